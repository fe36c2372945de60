#pragma once

// The sample user on L100350 (Melavegur 5), about to open the registration
// table of one of its valuation parts. When it goes, while the test's
// connection is still up, every window the test left open is closed and the
// write right given back.

#include "core/transactions.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "support/screens.h"
#include "support/scriptedserver.h"
#include "support/useractions.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>

// Every file or program the client hands to the desktop while it lives.
struct LaunchRecorder {
    LaunchRecorder()
    {
        forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
            targets << r.target;
            return 0;
        });
    }
    ~LaunchRecorder() { forms::setLaunchHandler(nullptr); }
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    QStringList targets;
};

struct OnMelavegur5 {
    explicit OnMelavegur5(int skrifheimild = 1)
    {
        regtable::registerRegtableWindows();
        core::gNotandanumer = 312;
        core::gSkrifheimild = skrifheimild;
        records::gValinLandeign = {.Landnr = QStringLiteral("100350"),
                                   .BirtLandnr = QStringLiteral("L100350"),
                                   .Heiti = QStringLiteral("Melavegur 5")};
    }
    ~OnMelavegur5()
    {
        for (QWidget* left : forms::loadedWindows())
            forms::unloadWindow(left);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::gSkrifheimild = 1;
    }
    OnMelavegur5(const OnMelavegur5&) = delete;
    OnMelavegur5& operator=(const OnMelavegur5&) = delete;

    // The table of valuation part `part`, or nullptr when it did not open.
    regtable::frmNyRein* open(const QString& part = QStringLiteral("02"))
    {
        forms::open(forms::keys::OpnaSkraningartoflu, QStringLiteral("100350"), part);
        return forms::loadedInstance<regtable::frmNyRein>();
    }
};

// The requests the server got, as "<number> <text>", without the database
// switches.
inline QStringList sentWithoutSwitches(const ScriptedServer& srv)
{
    QStringList s;
    for (const auto& r : srv.received())
        if (r.number != 109)
            s << QString::number(r.number) + u' ' + r.text;
    return s;
}

// The client started against the sample world and the table of part 02 of
// L100350 reached as the user reaches it: the working parcels, L100350,
// "&Matshlutar", "&Vinnugrunnur", part 02 and "&Skráning". nullptr when a
// step fails.
inline regtable::frmNyRein* tableThroughMenus(SampleClient& client)
{
    if (!client.start())
        return nullptr;
    QApplication::setActiveWindow(&*client.mat);
    valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
    if (!hub)
        return nullptr;
    click(hub->butSkra);
    regtable::frmNyRein* w = nullptr;
    const bool shown = QTest::qWaitFor([&w] {
        w = forms::loadedInstance<regtable::frmNyRein>();
        return w && w->isVisible();
    });
    return shown ? w : nullptr;
}

// The columns of a table of deletes with Alt+D on a grid of two stored rows
// and its empty third: the row, the server's answer, what was sent, the
// rows left.
inline void rowDeleteColumns()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("rowsAfter");
}
// The cases every such grid shares: row 2's delete (`row2` sent) refused
// keeps the row; the empty row sends nothing.
inline void sharedRowDeleteCases(const QString& row2)
{
    QTest::newRow("refused") << 2 << 1 << QStringList{row2} << 3;
    QTest::newRow("the empty row") << 3 << 0 << QStringList{} << 3;
}
