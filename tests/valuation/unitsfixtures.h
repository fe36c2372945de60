#pragma once

#include "buildingfixtures.h"

#include "core/transactions.h"
#include "core/user.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "support/dialoganswerer.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmBRein.h"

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
