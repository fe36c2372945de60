#pragma once

// The linking workbench's tests: the sample world they run against, the
// windows they register and the reading of its lists. Each test program is
// one file, so the helpers keep file-local names.

#include "app/registerwindows.h"
#include "core/mainlink.h"
#include "core/login.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "https/frmskjalalisti.h"
#include "parcels/frmHopur.h"
#include "parcels/parcelwindows.h"
#include "properties/creationdialogs.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "properties/propertydialog.h"
#include "records/frmVelja.h"
#include "support/mnemonicwatch.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

using properties::frmTengjaFasteign;

namespace {

const QString Yes = QStringLiteral("&Já");
const QString No = QStringLiteral("&Nei");

// The workbench's part of the sample world, with what it reads from beside it
// (any long text is stored).
inline QString linkingWorld()
{
    return sampleScenario(QStringLiteral("linking.txt")) + sampleScenario(QStringLiteral("move.txt")) +
           sampleScenario(QStringLiteral("property.txt")) + sampleScenario(QStringLiteral("login.txt")) +
           sampleScenario(QStringLiteral("search.txt")) + QString(on(787).status(0));
}

inline void signedIn()
{
    core::gNotandanumer = 312;
    core::gNotandanafn = QStringLiteral("prufa");
    core::gSkrifheimild = 1;
    core::gVirkurGrunnur = 1;
}

inline QStringList texts(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Text();
    return out;
}

inline QStringList keys(const grid::ListView& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.Item(i)->Key();
    return out;
}

// Queues an "OK" for each of `count` message boxes.
inline void okTimes(WindowFixture& fx, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        fx.answerer.pushClick(QStringLiteral("OK"));
}

// The texts of the dialogs shown so far, but the first `skip` (the workbench).
inline QStringList boxTexts(const WindowFixture& fx, qsizetype skip = 1)
{
    QStringList out;
    for (const auto& d : fx.answerer.shown().mid(skip))
        out << d.text;
    return out;
}

// Opens the workbench through its opener, by default on L100345 (unit
// 2012345, name 4011234), and runs `check` on it while it is shown; closes it after.
inline void openOn(WindowFixture& fx, const std::function<void(frmTengjaFasteign&)>& check,
                   const QString& matseining = QStringLiteral("2012345"), const QString& landnr = QStringLiteral("100345"),
                   const QString& heinum = QStringLiteral("4011234"))
{
    bool shown = false;
    fx.answerer.push([&](QDialog& d) {
        shown = true;
        auto& w = static_cast<frmTengjaFasteign&>(d);
        QCOMPARE(grid::gAdgerdargluggi, static_cast<grid::ActionWindow*>(&w));
        check(w);
        if (w.isVisible())
            click(w.cmdhaetta);
    });
    QVERIFY(forms::open(forms::keys::frmTengjaFasteign, landnr, u'L' + landnr, matseining, heinum));
    QVERIFY(shown);
    QCOMPARE(grid::gAdgerdargluggi, nullptr);
}

// The workbench and the parcel windows it opens.
inline void registerWorkbenchWindows()
{
    properties::registerLinkingWorkbench();
    parcels::registerParcelWindows();
}

} // namespace
