// The parcel editor's address and owner commands: a new address, the
// street designator and its maintenance, deleting a side address or an
// owner, and the pickers of the location key and the usage code.
#include "parcels/frmStofn2.h"

#include "records/codelists.h"
#include "core/errortexts.h"
#include "grid/gridroutines.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "grid/roweditor.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "records/frmNotk.h"
#include "records/ownersgrid.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "search/colGotur.h"
#include "search/frmGotur.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace parcels {

namespace {

// The address is in use: the server keeps it.
constexpr int StadfangINotkun = 99;
// Kinds of street designator that the kind list shows.
constexpr int Gotuheiti = 1;
constexpr int FjoldiTegunda = 4;
// The usage codes the picker lists.
constexpr int FyrstaNotkun = 0;
constexpr int SidastaNotkun = 99;

} // namespace

void frmStofn2::connectCommands()
{
    connect(cmdnyttstadfang, &QPushButton::clicked, this, &frmStofn2::cmdnyttstadfangClick);
    connect(cboGotur, &QComboBox::currentIndexChanged, this, &frmStofn2::cboGoturClick);
    connect(cmdGotur, &QPushButton::clicked, this, &frmStofn2::cmdGoturClick);
    connect(cmdEyda, &QPushButton::clicked, this, &frmStofn2::cmdEydaClick);
    connect(butHenda, &QPushButton::clicked, this, &frmStofn2::butHendaClick);
    connect(cmdsveitarfelog, &QPushButton::clicked, this, &frmStofn2::cmdsveitarfelogClick);
    connect(butLNotk, &QPushButton::clicked, this, &frmStofn2::butLNotkClick);
}

// --- Addresses ------------------------------------------------------------------------------

// The fields wait for a new address of the designator chosen, so that the
// next save makes a new address of the same street.
void frmStofn2::cmdnyttstadfangClick()
{
    txtIHeinum->setText(QStringLiteral("0"));
    for (QLineEdit* svid :
         {txtIHnum, txtPAukaHnum, txtLysing, txtTvnr, txtSerNf, txtSerTo, txtSerTa, txtSerEi, txtHeita})
        svid->clear();
    grid::HreinsaToflu(sprHnit);
    // The map buttons belong to the grid, not to the points cleared.
    merkjaKortahnappa(*sprHnit);
    txtIHnum->setFocus();
}

void frmStofn2::cboGoturClick()
{
    const search::clsgotur* gata = search::valinnStadvisir(cboGotur);
    if (!gata)
        return;
    if (gata->tegund == Gotuheiti) {
        // A street's addresses have no Roman numeral.
        txtRomv->setVisible(false);
        cmbNumok->setCurrentIndex(Gotuheiti);
    } else if (gata->tegund >= 0 && gata->tegund < FjoldiTegunda) {
        cmbNumok->setCurrentIndex(gata->tegund);
    }
}

// The designators of the settlement are maintained in their own window;
// afterwards the list and the addresses are read again, the designator
// chosen before chosen again.
void frmStofn2::cmdGoturClick()
{
    search::frmGotur& gotur = forms::instance<search::frmGotur>();
    if (cboGotur->currentIndex() >= 0)
        gotur.Gata = gotuaudkenni();
    gotur.KalladFra = QStringLiteral("frmStofn2");
    const QString sveitarfelag = txtsveitarfelag->text();
    gotur.sveit = sveitarfelag.left(4);
    gotur.Byggd = sveitarfelag.right(2);
    gotur.txtSveitarfelag->setText(sveitarfelag);
    gotur.txtHverfi->setText(txtHverfi->text());
    forms::execModal(gotur);

    const QString svfnb = txtSvfnb->text();
    records::SaekjaGotur(cboGotur, svfnb.left(4) + u';' + svfnb.right(2) + u';');
    bFyllir = true;
    SaekjaStadfongLandeignar(*this, landnr(), HeinumLodar, txtIHeinum->text());
    txtHeita->setText(records::FaHeiti(txtIHeinum->text()).trimmed());
    bFyllir = false;
}

// A side address is deleted after a question; the page then shows the
// main address with its points. The main address stays with its parcel.
void frmStofn2::cmdEydaClick()
{
    const QString heinum = txtIHeinum->text();
    if (heinum == HeinumLodar) {
        forms::iMsgBox(QStringLiteral("Ekki er leyfilegt að eyða staðfangi landeignar!"), forms::vbOKOnly,
                      QStringLiteral("Aðvörun"));
        return;
    }
    if (forms::iMsgBox(QStringLiteral("Eyða staðfangi, ") + heinum + QStringLiteral(", ") + txtHeita->text(),
                      forms::vbYesNo, QStringLiteral("Eyða staðfangi")) != forms::vbYes)
        return;
    const int stada = core::KallaABeidni(EydaHeiti, core::argText({heinum, core::gVirkurGrunnur}), 0);
    if (stada == StadfangINotkun) {
        forms::iMsgBox(QStringLiteral("Staðfang er í notkun, ekki hægt að eyða"), forms::vbExclamation);
        return;
    }
    if (stada != 0)
        return;
    bFyllir = true;
    SaekjaStadfongLandeignar(*this, landnr(), HeinumLodar, HeinumLodar);
    bFyllir = false;
    lesaStadfang(HeinumLodar);
    // After the reads, each of which clears the status panel.
    core::BirtaSkilabod(111);
}

// --- Owners ---------------------------------------------------------------------------------

// The owner row the cursor is on goes after a question (also Alt+D on the
// grid); the owners are read again with an empty row for a new one.
void frmStofn2::butHendaClick()
{
    grid::SpreadGrid& grid = *sprEigendur;
    const int row = grid.ActiveRow();
    if (row < 1 || row > grid.MaxRows() || grid.GetText(EigEignr, row).trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Enginn eigandi valinn"));
        core::beep();
    } else {
        // The cells as the grid shows them: the kennitala with its hyphen.
        const QStringList reitir{grid.GetText(EigEignr, row), grid.GetText(EigKennitala, row),
                                 grid.GetText(EigNafn, row)};
        if (forms::iMsgBox(QStringLiteral("Eyða eiganda \n") + reitir.join(u' '), forms::vbYesNo) ==
            forms::vbYes) {
            const QString key = landnr();
            const int stada = core::KallaABeidni(
                EydaEigandaLandeignar,
                core::argText({key, reitir[0], reitir[1], reitir[2], core::gNotandanumer}), 0);
            if (stada != 0) {
                core::SetjaSkilabod(QStringLiteral("Tókst ekki að eyða færslu (") + QString::number(stada) +
                                    u')');
            } else {
                records::SaekjaEigendur(key, records::SaekjaEigendurVinnugrunns, grid);
                m_eigendur->clearChanges();
                records::gFaerslaBreytt = 0;
                // A new owner is typed into the last row.
                grid.setRow(grid.MaxRows());
                grid.setCol(EigEignr);
                grid.setLock(false);
                core::SetjaSkilabod(QStringLiteral("Færslu eytt"));
            }
        }
    }
    if (grid.isEnabled())
        grid.setFocus();
}

// --- Pickers --------------------------------------------------------------------------------

void frmStofn2::cmdsveitarfelogClick()
{
    records::gValStyring = txtSvfnb;
    records::frmNotk listi(this);
    // An empty field lists every settlement; a typed one those of its municipality.
    records::SaekjaByggdir(listi, svfnbOsnidid().isEmpty() ? QString() : txtSvfnb->text());
    records::hreinsaVal();
}

void frmStofn2::butLNotkClick()
{
    records::gValStyring = txtINotk;
    records::frmNotk listi(this);
    records::SaekjaNotkunarlista(listi, FyrstaNotkun, SidastaNotkun, 0);
    records::hreinsaVal();
}

} // namespace parcels
