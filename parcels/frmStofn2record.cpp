// The parcel editor's records: the whole parcel as the server registers it,
// the name record and address identifier of an address, and "Vista", which
// saves the address shown.
#include "parcels/frmStofn2.h"

#include "records/codelists.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "records/namecheck.h"
#include "records/recordvars.h"
#include "search/addressroutines.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

namespace parcels {

namespace {

constexpr int FaerslaLesStaerd = 512;
constexpr int HeitiLesStaerd = 256;
// Reply field of the main address's name number (638) and of a side address's (649, 650).
constexpr int SvidHeinumLandeignar = 1;
constexpr int SvidHeinumHeitis = 9;
// A side address's name already exists.
constexpr int HeitiTil = 268;

// The code of a list's chosen item: its first character.
QString kodi(const QComboBox* listi)
{
    // The code is whatever stands first in the item, so every item text must begin with it. An
    // empty text gives an empty code, and the field still keeps its place in the record.
    return listi->currentText().left(1);
}

// A number field with the decimal comma the requests carry.
QString medKommu(const QLineEdit* svid)
{
    // Every dot is replaced, not just the last: 12.5 goes out as 12,5, and a text without a dot is
    // unchanged.
    return QString(svid->text()).replace(u'.', u',');
}

QString frjalst(const QLineEdit* svid)
{
    return core::SkiptaUtSemikommum(svid->text());
}

} // namespace

// Read from the chosen item's data, not its text. With no designator chosen the result is empty,
// which the records built here send as an empty field.
QString frmStofn2::gotuaudkenni() const
{
    if (cboGotur->currentIndex() < 0)
        return QString();
    return cboGotur->currentData(records::ItemDataRole).toString();
}

// Builds the 27 fields of SkraLandeign by position. The trailing numbers are those positions, so a
// field added or dropped in the middle shifts all that follow. The designator goes out three
// times: its text at 13 and 26, its identifier at 24.
QString frmStofn2::landeignarfaersla() const
{
    // The key is cut from both ends: 123456 gives 1234 and 56, and a separator between the two
    // parts would fall away.
    const QString svfnb = svfnbOsnidid();
    const QString gata = cboGotur->currentText();
    return core::argText({
        landnr(),                                                           // 1
        svfnb.left(4),                                                      // 2
        svfnb.right(2),                                                     // 3
        txtLodnr->text(),                                                   // 4
        txtINotk->text(),                                                   // 5
        frjalst(txtHTexti),                                                 // 6
        kodi(cmbGerd),                                                      // 7
        "0",                                                                // 8
        medKommu(txtFFlmal),                                                // 9
        optHa->isChecked() ? QStringLiteral("ha") : forms::windowTag(optM2), // 10
        RadnumerLodar,                                                      // 11
        intNotandi->text(),                                                 // 12
        gata,                                                               // 13
        txtIHnum->text(),                                                   // 14
        txtPAukaHnum->text(),                                               // 15
        kodi(cmbNumok),                                                     // 16
        txtTvnr->text(),                                                    // 17
        txtIHeinum->text(),                                                 // 18
        kodi(cmbEigul),                                                     // 19
        kodi(cmbEigul2),                                                    // 20
        kodi(cmbEiguj),                                                     // 21
        kodi(cmbEiguj2),                                                    // 22
        medKommu(txtFLproc),                                                // 23
        gotuaudkenni(),                                                     // 24
        frjalst(txtLysing),                                                 // 25
        gata,                                                               // 26
        txtRomv->text(),                                                    // 27
    });
}

// The record of a side address, the same for StofnaHeiti and BreytaHeiti; cmdVistaClick picks the
// request from the number in txtIHeinum. The order is its own and shares no positions with
// landeignarfaersla.
QString frmStofn2::heitisfaersla() const
{
    const QString svfnb = txtSvfnb->text();
    return core::argText({
        core::gVirkurGrunnur,
        landnr(),
        txtIHeinum->text(),
        svfnb.left(4) + svfnb.right(2),
        "",
        cboGotur->currentText(),
        txtIHnum->text().trimmed(),
        txtPAukaHnum->text(),
        kodi(cmbNumok),
        txtTvnr->text(),
        core::gNotandanumer,
        cboGotur->currentText().trimmed(),
        frjalst(txtLysing),
        gotuaudkenni(),
        txtRomv->text(),
    });
}

// Built from the fields as they stand at the call. cmdVistaClick calls it after the reply has been
// written to txtIHeinum, so a new address is registered under the number it was just given.
QString frmStofn2::stadgreinir() const
{
    return core::argText({
        frjalst(txtLysing),
        txtPAukaHnum->text(),
        txtIHeinum->text(),
        landnr(),
        gotuaudkenni(),
        txtIHnum->text().trimmed(),
        "",
        frjalst(txtSerNf),
        frjalst(txtSerTo),
        frjalst(txtSerTa),
        frjalst(txtSerEi),
        txtRomv->text(),
    });
}

// Builds the record, has the address checked, stores it with the request for a main or a side
// address, and then brings the page in line with what was stored. Each refusal returns before
// BuidAdVista is set, so the typed values stay and the address still counts as unsaved.
void frmStofn2::cmdVistaClick()
{
    core::SetjaSkilabod(QString());
    // The shared unsaved-change mark is clear however the save ends.
    const auto lokid = qScopeGuard([] { records::gFaerslaBreytt = 0; });
    if (cboGotur->currentIndex() < 0) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Ekki búið að velja staðvísir"));
        return;
    }
    // Decided once, before the reply can overwrite txtIHeinum. Comparing again after the save
    // could take a main address for a side one.
    const bool adal = txtIHeinum->text() == HeinumLodar;
    const QString faersla = adal ? landeignarfaersla() : heitisfaersla();

    const QString villa = records::AthugaHeitiLandeignar(
        landnr(), txtIHeinum->text(), svfnbOsnidid(), cboGotur->currentText(), txtIHnum->text(),
        txtPAukaHnum->text(), txtLysing->text(), gotuaudkenni());
    // The check answers with the message to show; a blank answer lets the save go on.
    if (!villa.trimmed().isEmpty()) {
        forms::iMsgBox(villa, forms::vbOKOnly);
        return;
    }

    if (adal) {
        // Also inside an open transaction: the address is saved on its own.
        core::Reply svar(SkraLandeign, faersla, 1, FaerslaLesStaerd);
        if (!svar.ok()) {
            forms::iMsgBox(QStringLiteral("Villa við að vista staðfang ") + QString::number(svar.status()),
                          forms::vbExclamation, QStringLiteral("Villa"));
            return;
        }
        // A reply without a row leaves the number in the field as it was.
        if (svar.next())
            txtIHeinum->setText(svar.row().text(SvidHeinumLandeignar));
    } else {
        // The number 0 stands for an address not yet created; any other number changes an existing
        // one.
        const bool nytt = txtIHeinum->text().trimmed() == QLatin1String("0");
        core::Reply svar(nytt ? StofnaHeiti : BreytaHeiti, faersla, 1, HeitiLesStaerd);
        // Tested before the general failure, so that a name already taken gets its own message and
        // not message 105.
        if (svar.status() == HeitiTil) {
            forms::iMsgBox(QStringLiteral("Villa heiti þegar til"), forms::vbExclamation,
                          QStringLiteral("Villa"));
            return;
        }
        if (!svar.ok()) {
            core::BirtaSkilabod(105);
            return;
        }
        core::BirtaSkilabod(106);
        if (svar.next())
            txtIHeinum->setText(svar.row().text(SvidHeinumHeitis));
    }

    // Taken after the reply, so the reads and the name below use the number the server answered
    // with.
    const QString heinum = txtIHeinum->text();
    search::SkraStadgreini(stadgreinir());
    // Set while the addresses are filled from code and cleared straight after. No return may come
    // between the two, or the mark would stay set.
    bFyllir = true;
    SaekjaStadfongLandeignar(*this, landnr(), HeinumLodar, heinum);
    bFyllir = false;
    // Changed points are stored once the address itself is. What is registered is the active row,
    // and the mark is cleared so that the next save does not send it again.
    if (breytthnit) {
        skraHnit(sprHnit->ActiveRow());
        breytthnit = false;
    }
    // Reached on success alone. tabStofnhlutiClick reads this mark when the user leaves the
    // address page.
    BuidAdVista = true;
    const QString heiti = records::FaHeiti(heinum).trimmed();
    // The parcel goes by the name of its main address, so a side address leaves the shared parcel
    // name alone.
    if (adal) {
        records::gValinLandeign.Heiti = heiti;
        // The valuation-part window of the parcel, when it is open, shows the name too.
        if (valuation::frmVMhl* matshlutar = forms::loadedInstance<valuation::frmVMhl>())
            matshlutar->txtPLodNafn->setText(heiti);
    }
    txtHeita->setText(heiti);
}

} // namespace parcels
