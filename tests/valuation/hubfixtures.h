#pragma once

#include "core/requests.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "shell/Mat.h"
#include "shell/shellwindows.h"
#include "shell/startup.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationfixtures.h"
#include "valuation/valuationparts.h"
#include "valuation/valuationwindows.h"

#include <QStringList>
#include <QTest>

#include <optional>

// The valuation-part window of the sample parcel L100345 as the tests of its
// commands open it.

// Rows of request 660 for the sample parcel, all 18 fields.
inline const QString Row00 =
    QStringLiteral("00;2;11;L;Lóð;01.03.2019;4011234;4011234;;;0;0;100;1;;0;0;L100345");
inline const QString Row01 =
    QStringLiteral("01;1;1;M;Einbýlishús;12.05.2020;4011234;4011234;;;612.5;1;68.5;0;;100345;0;L100345");
inline const QString Row02 = QStringLiteral(
    "02;1;1;M;Bílskúr;12.05.2020;4011240;4011234;Melavegur;3a;98.0;2;31.5;1;;100345;0;L100345");
inline const QString Row03 =
    QStringLiteral("03;0;0;P;Ræktað land;01.06.2021;4011234;4011234;;;;;;1;;100345;0;L100345");

inline const QString RettindiMannvirki = QStringLiteral("312;KORVALE;BREYTA_MANNVIRKI;L;100345;");

// The parcel's valuation parts in both databases, the database switch, and
// every right refused unless a test grants it.
inline ServerScript hub(const QStringList& rows = {Row00, Row01, Row02, Row03},
                        const QString& landnr = QStringLiteral("100345"))
{
    ServerScript s = on(core::AthugaRettindiNotanda).status(0) + on(core::VeljaGagnagrunn).status(0);
    for (const QString& hamur : {QStringLiteral("0"), QStringLiteral("1")}) {
        ServerScript list = on(660, hamur + u';' + landnr + u';');
        for (const QString& row : rows)
            list.row(row);
        s += list;
    }
    return s;
}

// The sample user holds the right (a regular expression of rights).
inline ServerScript granted(const QString& right)
{
    return onMatch(core::AthugaRettindiNotanda, QStringLiteral("^312;KORVALE;") + right + u';').status(1);
}

inline void chooseSampleParcel()
{
    core::gNotandanumer = 312;
    sampleParcel();
}

// The hub of the sample parcel: in the register copy (mode 0), or in a
// working database (mode 1) with the window loaded first, as taking the
// parcel over leaves it. openParcelHub does the same for the parcel already
// in records::gValinLandeign.
inline valuation::frmVMhl& openParcelHub(int hamur = 0, int laesing = 0, int skrifheimild = 1)
{
    core::gNotandanumer = 312;
    if (hamur == 1) {
        forms::instance<valuation::frmVMhl>();
        core::gVirkurGrunnur = 1;
        core::gSkrifheimild = skrifheimild;
    }
    valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, hamur, laesing);
    return forms::instance<valuation::frmVMhl>();
}

inline valuation::frmVMhl& openHub(int hamur = 0, int laesing = 0, int skrifheimild = 1)
{
    chooseSampleParcel();
    return openParcelHub(hamur, laesing, skrifheimild);
}

// The run command's client on the sample world, logged in as `prufa`, with
// the valuation-part window of L100345 opened by the working parcel list's
// "&Matshlutar". Windows it leaves loaded are unloaded when it goes.
struct SampleHub : SampleClient {
    // Starts the client against the sample world, read as the run command
    // reads it, and opens the window; false at the first step that fails.
    // `again` are sample files scripted once more after the world.
    bool open(const QStringList& again = {})
    {
        if (!start(QStringLiteral("prufa"), QStringLiteral("prufa1"), again))
            return false;
        parcels::opnaVinnugogn();
        parcels::frmVLand& listi = forms::instance<parcels::frmVLand>();
        int row = 0;
        for (int r = 1; r <= listi.sprLand->MaxRows(); ++r)
            if (listi.sprLand->GetText(parcels::colLandnr, r) == QStringLiteral("100345"))
                row = r;
        if (row < 1 || !listi.sprLand->SetActiveCell(1, row) || !listi.Command1->isEnabled())
            return false;
        click(listi.Command1);
        w = forms::loadedInstance<valuation::frmVMhl>();
        return w && w->isVisible();
    }

    // No dialog came that was not expected, and every request was answered.
    void verifyClean() const
    {
        if (!answerer.checkNoUnexpected())
            return;
        for (const standin::ReceivedRequest& r : srv.received())
            QVERIFY2(r.answered, qPrintable(QString::number(r.number) + u' ' + r.text));
    }

    valuation::frmVMhl* w = nullptr;
};
