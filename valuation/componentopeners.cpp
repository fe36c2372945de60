/*
 * Fetches one component record and brings it up in its window, by way of global record variables.
 * Each opener sends its request; a refused answer leads to the question about a new record and a
 * set of default values, an accepted one is parsed into the same variable. The Syna functions take
 * no record but read those globals, so the record and its save code must be in place before they
 * are called. For a found record the changed mark is cleared after the window is filled, so that
 * filling it does not count as an edit.
 */
#include "valuation/componentopeners.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/msgbox.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "records/smallrequests.h"
#include "valuation/fixedlists.h"
#include "valuation/frmLandRett.h"
#include "valuation/frmSHlun.h"
#include "valuation/frmSPlan.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace valuation {

namespace {

constexpr int SaekjaFlot = 662;
constexpr int SaekjaHlunnindi = 663;
constexpr int SaekjaLandrettindi = 753;
// Given as vistkodi, this suppresses the question: the user is only told that the record was not
// found.
constexpr int EkkiSpurt = -1;

// The record is missing: true when the user asks for a new one.
bool nyFaersla(int vistkodi, const QString& spurning)
{
    forms::VenjulegurBendill();
    if (vistkodi == EkkiSpurt) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
        return false;
    }
    return forms::iMsgBox(QStringLiteral("Færsla fannst ekki,\n") + spurning, forms::vbYesNo) == forms::vbYes;
}

QString idag()
{
    // The day comes from this computer's clock, not from the server, and is written day first with
    // leading zeros before StillaDagsetningu handles it.
    return core::StillaDagsetningu(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

void OpnaHlunnindi(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply svar(SaekjaHlunnindi, core::argText({landnr, mhlnr}), 1, 190);
    if (!svar.ok()) {
        // A No returns before any global is touched, so the previous record and its save code stay
        // as they were.
        if (!nyFaersla(vistkodi, QStringLiteral("skrá ný hlunnindi ?")))
            return;
        // The caller's vistkodi is dropped here, since it belongs to a record that exists; a new
        // one must be saved with the creating request.
        records::gVistkodiHlunninda = records::StofnaHlunnindi;
        // The parcel number is taken from the selected parcel, not from the landnr argument used
        // in the request, so gValinLandeign must already hold the parcel in question.
        records::gHlunnindafaersla = {.Landnr = records::gValinLandeign.Landnr,
                                      .Mhlnr = mhlnr,
                                      .Skrad = idag(),
                                      .Matsadferd = QString(),
                                      .Nettotekjur = QStringLiteral("0"),
                                      .Avoxtunarkrafa = QStringLiteral("0,0"),
                                      .Heimild = 0,
                                      .Matsmadur = 0,
                                      .Grunnmat = QStringLiteral("0"),
                                      .Matseiningarnumer = QStringLiteral("0")};
        SynaHlunnindi(false);
        forms::VenjulegurBendill();
        return;
    }
    records::gVistkodiHlunninda = vistkodi;
    // An accepted answer without rows shows no window, though the save code above has been
    // replaced by then.
    if (svar.next()) {
        records::LesaHlunnindafaerslu(svar.row().line());
        // The lock is applied twice: load is told of it while filling the window, and LaesaGlugga
        // then works on the loaded window.
        const bool laest = core::gSkrifheimild == 0;
        SynaHlunnindi(laest);
        // This has to follow SynaHlunnindi; cleared earlier, a mark set while the fields are
        // filled would make going back ask about saving an untouched record.
        records::gFaerslaBreytt = 0;
        if (laest)
            forms::LaesaGlugga(forms::loadedInstance<valuation::frmSHlun>());
    }
    forms::VenjulegurBendill();
}

void OpnaFlot(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply svar(SaekjaFlot, core::argText({landnr, mhlnr}), 1, 80);
    if (!svar.ok()) {
        if (!nyFaersla(vistkodi, QStringLiteral("skrá nýjan flöt ?")))
            return;
        records::gVistkodiFlatar = records::StofnaFlot;
        // As with a new benefit, the parcel comes from gValinLandeign while the part number comes
        // from the argument. Amounts start as the texts "0" or "0,0", with a decimal comma.
        records::gFlatarfaersla = {.Landnr = records::gValinLandeign.Landnr,
                                   .Mhlnr = mhlnr,
                                   .Eining = QString(),
                                   .Flatarmal = QStringLiteral("0,0"),
                                   .Skrad = idag(),
                                   .TegundMats = QString(),
                                   .Afskriftir = QString(),
                                   .Heimild = 0,
                                   .Matsmadur = 0,
                                   .Est = QStringLiteral("0"),
                                   .Aest = QStringLiteral("0"),
                                   .Grunnmat = QStringLiteral("0"),
                                   .Matseiningarnumer = QStringLiteral("0")};
        // The changed mark is left alone for a new plan; only the branch for a found one resets
        // it.
        SynaFlot();
    } else {
        // From here on vistkodi plays no part: for a plan it only decides whether a missing record
        // is offered as a new one.
        records::gVistkodiFlatar = records::BreytaFleti;
        if (svar.next()) {
            records::LesaFlatarfaerslu(svar.row().line());
            SynaFlot();
            records::gFaerslaBreytt = 0;
        }
    }
    // Both branches meet here, so a new plan is locked as well when gSkrifheimild is 0. The
    // pointer is null if no plan window is loaded, for instance after an accepted answer without
    // rows, hence the test.
    valuation::frmSPlan* w = forms::loadedInstance<valuation::frmSPlan>();
    if (w && core::gSkrifheimild == 0)
        forms::LaesaGlugga(w);
    forms::VenjulegurBendill(w);
}

void OpnaLandrettindi(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply svar(SaekjaLandrettindi, core::argText({landnr, mhlnr, 1}), 1, 180);
    if (!svar.ok()) {
        if (!nyFaersla(vistkodi, QStringLiteral("skrá ný landréttindi ?")))
            return;
        records::gVistkodiLandrettinda = records::StofnaLandrettindi;
        // Here the parcel number is the landnr argument itself, not the selected parcel as in the
        // other two openers.
        records::gLandrettindafaersla = {.Landnr = landnr,
                                         .Mhlnr = mhlnr,
                                         .Skrad = idag(),
                                         .Heimild = QString(),
                                         .SidastBreytt = QString(),
                                         .BreyttAf = QStringLiteral("0"),
                                         .Staerd = QStringLiteral("0,0"),
                                         .Eining = QString(),
                                         .Einingaverd = QStringLiteral("0"),
                                         .Matseiningarnumer = QStringLiteral("0")};
        // A record that does not exist yet has no valuation units, so the list is empty.
        SynaLandrettindi({});
    } else {
        records::gVistkodiLandrettinda = records::BreytaLandrettindum;
        if (svar.next()) {
            records::LesaLandrettindafaerslu(svar.row().line());
            QStringList matseiningar;
            // The first row was used up as the record, so this loop reads only the units: an
            // answer of three rows gives one record and two units. Reading the units first would
            // swallow the record.
            while (svar.next())
                matseiningar << records::LesaMatseininguLandrettinda(svar.row().line());
            SynaLandrettindi(matseiningar);
            records::gFaerslaBreytt = 0;
        }
    }
    // As with plans, the lock comes after both branches and so covers a new land right too.
    valuation::frmLandRett* w = forms::loadedInstance<valuation::frmLandRett>();
    if (w && core::gSkrifheimild == 0)
        forms::LaesaGlugga(w);
}

void SynaHlunnindi(bool laest)
{
    forms::instance<valuation::frmSHlun>().load(records::gHlunnindafaersla, records::gValinLandeign, laest);
}

void SynaFlot()
{
    forms::instance<valuation::frmSPlan>().load(records::gFlatarfaersla, records::gValinLandeign);
}

void SynaLandrettindi(const QStringList& matseiningar)
{
    // The name comes first: it is asked of the server before the window shows.
    const QString heiti = records::FaHeiti(records::gHeitisnumer);
    // Whether the window treats the record as new is worked out from the save code, so
    // gVistkodiLandrettinda must be set before this call. The heading data comes from the selected
    // parcel.
    forms::instance<valuation::frmLandRett>().load(
        records::gLandrettindafaersla, {.heiti = heiti,
                                        .birtLandnr = records::gValinLandeign.BirtLandnr,
                                        .matseiningar = matseiningar,
                                        .ny = records::gVistkodiLandrettinda == records::StofnaLandrettindi});
}

void registerComponentOpeners()
{
    // The template types must match the functions' parameters, and this has to run before a row is
    // opened through these names.
    forms::setOpenerWith<QString, QString, int>(QStringLiteral("OpnaFlot"), OpnaFlot);
    forms::setOpenerWith<QString, QString, int>(QStringLiteral("OpnaHlunnindi"), OpnaHlunnindi);
    forms::setOpenerWith<QString, QString, int>(QStringLiteral("OpnaLandrettindi"), OpnaLandrettindi);
}

} // namespace valuation
