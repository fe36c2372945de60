#pragma once

#include "buildingfixtures.h"

#include "core/transactions.h"
#include "core/user.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "search/frmLeit.h"
#include "support/dialoganswerer.h"
#include "support/gridhelpers.h"
#include "support/screens.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmBRein.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QStringList>

// What the tests of the units-of-use window share: the sample user in the
// working database, the window opened from part 01's building record, and
// what the server received and the window shows.

inline const QString Yes = QStringLiteral("&Já");
inline const QString No = QStringLiteral("&Nei");

// The sample user in the working database, on the sample parcel.
inline void vinna(int virkurGrunnur = 1)
{
    core::gNotandanumer = 312;
    core::gBreytingarheimild = 1;
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = virkurGrunnur;
    records::gValinLandeign = {QStringLiteral("000001"), QStringLiteral("0123"), QStringLiteral("100345"),
                               QStringLiteral("L100345"), QStringLiteral("Melavegur 3")};
}

// Part 01 of the sample parcel in its building record, then "&Notaeining";
// nullptr when the units window does not show.
inline valuation::frmBRein* openUnits(WindowFixture& fx, const QString& mhlnr = QStringLiteral("01"))
{
    valuation::registerBuildingWindows();
    if (!openPart(mhlnr))
        return nullptr;
    fx.server.clearReceived();
    click(buildingWindow()->butRein);
    valuation::frmBRein* w = forms::loadedInstance<valuation::frmBRein>();
    // The user works in it: boxes it raises belong to it, not to a window
    // of an earlier test.
    return w && w->isVisible() && activate(*w) ? w : nullptr;
}

// Runs what the windows have posted and not yet run (a step deferred past
// a window's close, a deferred delete), so that what did not happen can be
// told from what has not happened yet.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The requests received since the log was cleared, as "<number> <text>".
inline QStringList sent(const WindowFixture& fx)
{
    QStringList s;
    for (const auto& r : fx.server.received())
        s << QString::number(r.number) + u' ' + r.text;
    return s;
}

// The floors grid's rows that hold a floor or the total, as "H area volume walls".
inline QStringList floors(const valuation::frmBRein& w)
{
    QStringList rows;
    for (int r = 1; r <= w.sprHaed->MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 4; ++c)
            cells << w.sprHaed->GetText(c, r);
        if (!cells.join(QString()).trimmed().isEmpty())
            rows << cells.join(u'|');
    }
    return rows;
}

inline QStringList boxTexts(const DialogAnswerer& answerer)
{
    QStringList texts;
    for (const auto& s : answerer.shown())
        texts << s.text;
    return texts;
}

// The road a user takes in the started sample client: the working list,
// L100345, "&Matshlutar", "&Vinnugrunnur" (its box names the group's
// L100350), part 01, "&Skráning", "&Notaeining". nullptr at the first step
// that fails.
inline valuation::frmBRein* walkToUnits(SampleClient& client)
{
    QApplication::setActiveWindow(&*client.mat);
    click(forms::instance<search::frmLeit>().butVinnug[0]);
    parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
    if (!listi)
        return nullptr;
    int row = 0;
    for (int r = 1; r <= listi->sprLand->MaxRows() && !row; ++r)
        if (listi->sprLand->GetText(parcels::colLandnr, r) == QLatin1String("100345"))
            row = r;
    if (row == 0)
        return nullptr;
    QTest::mouseClick(listi->sprLand->viewport(), Qt::LeftButton, {},
                      cellCentre(*listi->sprLand, row, parcels::colHeiti));
    click(listi->Command1);
    valuation::frmVMhl* hub = forms::loadedInstance<valuation::frmVMhl>();
    if (!hub || !hub->isVisible())
        return nullptr;
    client.answerer.pushClick(Ok);
    click(hub->butVinnug);
    if (!client.answerer.shown().constLast().text.contains(QLatin1String("100350")) || core::gVirkurGrunnur != 1)
        return nullptr;
    int part = 0;
    for (int r = 1; r <= hub->sprVMhl->MaxRows() && !part; ++r)
        if (hub->sprVMhl->GetText(valuation::colMhlnr, r) == QLatin1String("01"))
            part = r;
    if (part == 0)
        return nullptr;
    QTest::mouseClick(hub->sprVMhl->viewport(), Qt::LeftButton, {}, cellCentre(*hub->sprVMhl, part, 2));
    click(hub->butSkra);
    valuation::frmSBygg* bygg = buildingWindow();
    if (!bygg || !bygg->isVisible() || !bygg->butRein->isEnabled())
        return nullptr;
    click(bygg->butRein);
    return forms::loadedInstance<valuation::frmBRein>();
}
