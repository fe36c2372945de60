#pragma once

// The designators window's tests: the Kjalarnes list the server gives and
// the window opened on it. Each test program is one file, so the helpers
// keep file-local names.

#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/requests.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "search/frmGotur.h"
#include "search/requests.h"
#include "support/gridhelpers.h"
#include "support/recordinglink.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using search::frmGotur;

namespace {

constexpr int Lista = core::LesaStadvisa;

constexpr int Skyring = search::SaekjaSkyringuStadvisis;

// Kjalarnes (0000-03) as request 852 lists it:
// district;identifier;type;name;Roman;suffix;addresses;accusative;dative;genitive;short name
const QString Hof = QStringLiteral("162;30010;2;Hof;;;1;Hof;Hofi;Hofs;Hof");
const QString EsjubergI = QStringLiteral("162;30020;2;Esjuberg;I;;1;Esjuberg;Esjubergi;Esjubergs;Esjuberg");
const QString EsjubergII = QStringLiteral("162;30021;2;Esjuberg;II;;0;Esjuberg;Esjubergi;Esjubergs;Esjuberg");
const QString Grundarhverfi =
    QStringLiteral("162;30030;3;Grundarhverfi;;;5;Grundarhverfi;Grundarhverfi;Grundarhverfis;Grundarhv.");
const QString Saurbaer = QStringLiteral("162;30050;0;Saurbær;;;0;Saurbæ;Saurbæ;Saurbæjar;Saurbær");
const QStringList Allir = {Hof, EsjubergI, EsjubergII, Grundarhverfi, Saurbaer};

const QString ListText = QStringLiteral("0000;03;0;");

inline QString single(const QString& id)
{
    return QStringLiteral("0000;03;1;") + id + u';';
}

inline QString idOf(const QString& row)
{
    return row.section(u';', 1, 1);
}

// The list, each designator on its own as the list has it, and no
// explanations.
inline ServerScript kjalarnes(const QStringList& rows = Allir)
{
    ServerScript s = on(Lista, ListText);
    for (const QString& r : rows)
        s.row(r);
    s.row(QStringLiteral("&&&"));
    for (const QString& r : rows)
        s += on(Lista, single(idOf(r))).row(r).row(QStringLiteral("&&&"));
    return s + on(Skyring).error(100);
}

// What opening the window on a designator sends.
inline QList<Sent> openedOn(const QString& id)
{
    return {{Lista, ListText}, {Lista, single(id)}, {Skyring, id + u';'}};
}

// The window as the parcel editor opens it for Kjalarnes, with its chosen
// designator and district box; `actions` act on it while it is shown.
inline int open(DialogAnswerer& answerer, const std::function<void(frmGotur&)>& actions,
                const QString& gata = QStringLiteral("30010"), const QString& hverfi = QStringLiteral("0"))
{
    core::gNotandanumer = 312;
    frmGotur& w = forms::instance<frmGotur>();
    w.KalladFra = QStringLiteral("frmStofn2");
    w.sveit = QStringLiteral("0000");
    w.Byggd = QStringLiteral("03");
    w.Gata = gata;
    w.txtSveitarfelag->setText(QStringLiteral("0000-03"));
    w.txtHverfi->setText(hverfi);
    answerer.push([&w, actions](QDialog&) { actions(w); });
    return forms::execModal(w);
}

// The requests of opening on `gata`, then `more`, and nothing else.
inline void expectSentAfterOpening(const WindowFixture& fx, const QString& gata, const QList<Sent>& more,
                                   std::source_location where = std::source_location::current())
{
    QStringList lines;
    for (const Sent& s : openedOn(gata) + more)
        lines << QString::number(s.request) + u' ' + s.text;
    QTest::qCompare(fx.server.requestLines(), lines, "requests sent", "requests expected", where.file_name(),
                    int(where.line()));
}

// No test leaves the window loaded for the next.
inline void unloadGotur()
{
    if (frmGotur* w = forms::loadedInstance<frmGotur>())
        forms::unloadWindow(w);
}

} // namespace
