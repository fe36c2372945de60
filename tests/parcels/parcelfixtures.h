#pragma once

#include "parcels/clsListi.h"
#include "support/serverscript.h"

#include <QStringList>

// What the tests of the action, link and group routines script and hold.

// A reply of `request` whatever its text: the status, these rows and the
// end row "&&&".
inline ServerScript rowsUntilEnd(int request, int stada, const QStringList& rows)
{
    ServerScript s = on(request).status(stada);
    for (const QString& row : rows)
        s.row(row);
    s.row(QStringLiteral("&&&"));
    return s;
}

// A caller's collection holding these land numbers, as the routines key
// them and show them.
inline parcels::ListaSafnRef holding(const QStringList& landnr)
{
    auto safn = std::make_unique<parcels::ListaSafn>();
    for (const QString& nr : landnr)
        parcels::baetaVid(safn.get(), parcels::clsListi{.Gildi = nr, .key = u'K' + nr, .birt = u'L' + nr});
    return safn;
}

// "value|shown" of each entry, in order.
inline QStringList entries(const parcels::ListaSafnRef& safn)
{
    QStringList out;
    for (int i = 1; i <= safn->count(); ++i)
        out << safn->Item(i)->Gildi + u'|' + safn->Item(i)->birt;
    return out;
}
