/*
 * Builds and prepares the pages of the registration-table windows, and switches the database
 * connection for them. reinarTafla makes a grid from its column table, and upphafsstillaToflur
 * then gives the finished grids the look of the settings, so it has to come after them.
 */
#include "regtable/regtablelayout.h"

#include "core/transactions.h"
#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/popups.h"
#include "grid/spreadgrid.h"
#include "records/recordvars.h"
#include "regtable/regtablecolumns.h"
#include "core/runmodes.h"

#include <QCursor>
#include <QDate>
#include <QDateEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace regtable {

grid::SpreadGrid* reinarTafla(QWidget* parent, const QString& name, int rows, grid::GridColumns columns,
                              const QString& toolTip)
{
    auto* g = forms::control<grid::SpreadGrid>(parent, name);
    grid::setUpGrid(*g, columns);
    g->setMaxRows(rows);
    if (!toolTip.isEmpty())
        g->setToolTip(toolTip);
    return g;
}

QWidget* einSida(QWidget* w)
{
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    // The layout makes `w` a child of the page, which then owns it; the page itself has no parent
    // until the caller places it.
    l->addWidget(w);
    return p;
}

QString dagsSnid()
{
    // Only the first character of the setting counts, and an empty setting gives a point: "-"
    // makes "dd-MM-yyyy".
    const QString s = core::gDateSign.isEmpty() ? QStringLiteral(".") : core::gDateSign.left(1);
    return QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy");
}

void upphafsstillaToflur(const QList<grid::SpreadGrid*>& toflur, const grid::SpreadGrid* yfirlit,
                         grid::SpreadGrid& rymislysingar, QDateEdit& skraningardags)
{
    const QColor skuggi = core::bgrColour(core::gSkuggalitur);
    for (grid::SpreadGrid* g : toflur) {
        g->setShadowColor(skuggi);
        if (g != yfirlit) {
            // Row -1 with column -1 stands for the whole grid.
            g->setRow(-1);
            g->setCol(-1);
            g->setForeColor(Qt::black);
        }
    }
    for (int c : {int(rMstigDags), int(rBstigDags)}) {
        rymislysingar.setRow(-1);
        rymislysingar.setCol(c);
        rymislysingar.setTypeDateSeparator(core::gDateSign.isEmpty() ? QStringLiteral(".")
                                                                     : core::gDateSign.left(1));
    }
    skraningardags.setDisplayFormat(dagsSnid());
    skraningardags.setDate(QDate::currentDate());
}

void laesaToflu(grid::SpreadGrid& g)
{
    for (int c = 1; c <= g.MaxCols(); ++c) {
        g.setRow(-1);
        g.setCol(c);
        g.setLock(true);
    }
}

bool skiptaUmGrunn(int grunnur, Skipti skipti)
{
    static bool iGangi = false;
    if (core::switchRefused())
        return false;
    // Asked after switchRefused, so a refused switch gives False even here. A call made while a
    // switch runs returns True at once and starts nothing.
    if (iGangi || (skipti == Skipti::EfAnnar && core::gVirkurGrunnur == grunnur))
        return true;
    // Puts the flag back on every way out, so a failed switch does not block the next one.
    const QScopedValueRollback gangur(iGangi, true);
    return core::SkiptaUmGrunn(grunnur);
}

void synaByggingarvalmynd(const QString& lykill, const QString& mhlnr, const QString& haed,
                          const QString& numer)
{
    // Set before the pop-up opens, so the choice is in place for whatever is picked there.
    records::gValinnMatshluti = {lykill, mhlnr, haed, numer};
    forms::popUp(forms::popups::mnuBygg, QCursor::pos());
}

} // namespace regtable
