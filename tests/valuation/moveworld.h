#pragma once

#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "core/login.h"
#include "core/transactions.h"
#include "core/user.h"
#include "support/serverscript.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmfluttmats.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <source_location>

// What the tests of the move and merge window script: parcel 100345 with
// parts 00 to 05 (part 03 moved in from 100350 earlier in group 17), and the
// target 100350 with parts 01, 02 and 07.

// One row of request 660: part, usage and registration method.
inline QString partRow(const QString& landnr, const QString& mhl, const QString& notkun,
                       const QString& adferd)
{
    return QStringList{mhl, "1",     "1", "M",    notkun, "12.05.2020", "4011234", "4011234", "",
                       "",  "100,0", "1", "10,0", adferd, "S",          landnr,    "0",       u'L' + landnr}
        .join(u';');
}

inline ServerScript parts(const QString& texti, const QString& landnr, const QStringList& radir)
{
    ServerScript s = on(660, texti);
    for (const QString& r : radir) {
        const QStringList f = r.split(u'|');
        s.row(partRow(landnr, f.value(0), f.value(1), f.value(2)));
    }
    return s;
}

inline const QString MovedIn =
    QStringLiteral("100350;03;100345;03;prufa;17;Geymsla;1;1;;;1;;;;4011250;4011234;L100350;L100345;;");

inline ServerScript startParts()
{
    return parts(
        "1;100345;", "100345",
        {"00|Lóð|", "01|Einbýlishús|F", "02|Bílskúr|H", "03|Geymsla|F", "04|Sumarhús|F", "05|Skúr|F"});
}

// Loading the window on 100345: its kind, header, parts and group.
inline ServerScript loadWorld()
{
    return on(879, "100345;").row("L") + on(706, "100345;").row("Melavegur;3;Reykjavíkurborg;Vesturbær") +
           startParts() + on(720, "100345;1;").status(69).row(MovedIn).row("&&&");
}

// The target 100350, which the user holds, in the same municipality.
inline ServerScript targetWorld()
{
    return on(520, "100350;").row("312;x;W;312;0;") + on(291, "312;prufa;").row("Prufa Prófdóttir") +
           on(109, "1").status(0) + on(882, "100345;100350;").row("1;") +
           parts("1;100350;", "100350", {"01|Einbýlishús|F", "02|Bílskúr|F", "07|Geymsla|F"}) +
           on(706, "100350;").row("Melavegur;5;Reykjavíkurborg;Vesturbær");
}

// The signed-in user of the sample, with the right to move between parcels.
inline void signedIn()
{
    core::gNotandanumer = 312;
    core::gNotandanafn = QStringLiteral("prufa");
    core::gbFlytjaMilliLoda = true;
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = 1;
}

// The window shown (not modally) on a parcel, as the operation window.
struct MoveWindow {
    explicit MoveWindow(const QString& landnr = QStringLiteral("100345"))
    {
        w.Landnr = landnr;
        w.show();
    }
    valuation::frmfluttmats w;
    grid::ActionWindowScope scope{&w};
};

// The row (from 0) of a list whose text is `text`; -1 when none is.
inline int rowOf(const grid::ListView& list, const QString& text)
{
    for (int i = 1; i <= list.Count(); ++i)
        if (list.Item(i)->Text() == text)
            return i - 1;
    return -1;
}

inline QStringList texts(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Text();
    return out;
}

// Fails the test unless the server received what the window on 100345 asks
// when it takes 100350 as its target (the server scripted with targetWorld()).
inline bool expectTargetTaken(const WindowFixture& fx,
                              std::source_location where = std::source_location::current())
{
    return fx.expectSent({{520, "100350;"},
                          {291, "312;prufa;"},
                          {109, "1"},
                          {882, "100345;100350;"},
                          {660, "1;100345;"},
                          {660, "1;100350;"},
                          {706, "100350;"},
                          {720, "100345;1;"},
                          {720, "100345;1;"}},
                         where);
}

// Types the target 100350 into the shown window (the server scripted with
// targetWorld()); the log holds nothing before or after.
inline void enterTarget(WindowFixture& fx, valuation::frmfluttmats& w)
{
    fx.server.clearReceived();
    type(w.tilListi->tilLandnr, QStringLiteral("L100350"));
    expectTargetTaken(fx);
    fx.server.clearReceived();
}

// Plans the move of the source row `mhl` with the fee answer "Nei" when
// the frame asks for one; the number the panel proposed.
inline QString planMove(valuation::frmfluttmats& w, const QString& mhl)
{
    click(w.fraListi->lstvFRA, rowOf(*w.fraListi->lstvFRA, mhl));
    click(w.cmdBaetaVid);
    const QString proposed = w.skipulag->txtMhl->text();
    if (w.skipulag->frGjaldtaka->isEnabled())
        click(w.skipulag->opGjald[1]);
    click(w.skipulag->cmdStadfesta[0]);
    return proposed;
}
