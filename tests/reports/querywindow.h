#pragma once

#include "core/user.h"
#include "forms/windowregistry.h"
#include "reports/frmFyrirspurnir.h"
#include "support/screens.h"
#include "support/useractions.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>

// What the tests of the query window share: the window opened on its own or
// through the main window's menus, and its value controls.

// A query window for query `number` as the report menu opens it, for user 312.
inline std::unique_ptr<reports::frmFyrirspurnir> openQuery(const QString& number = QStringLiteral("12"))
{
    core::gNotandanumer = 312;
    core::gInnskradNumer = 312;
    auto w = std::make_unique<reports::frmFyrirspurnir>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->faGildi(number, QStringLiteral("Eignir"), QStringLiteral("Eignir eftir svæði"));
    w->show();
    return w;
}

// The value control `i` (from 1) of a query window; nullptr when it has none
// of that kind.
template <class W> W* gildi(QWidget& w, int i)
{
    return w.findChild<W*>(QStringLiteral("Gildi") + QString::number(i));
}

// "Eignir í sveitarfélagi" of the main window's "&Skrár"; nullptr when missing.
inline QAction* queryMenuItem(shell::Mat& mat)
{
    return menuItem(mat, QStringLiteral("mnugs"), QStringLiteral("Eignir í sveitarfélagi"));
}

// The query window opened through the menu bar: "&Skrár", "Eignir í
// sveitarfélagi"; nullptr when a step fails or no window comes.
inline reports::frmFyrirspurnir* openQueryFromMenu(shell::Mat& mat)
{
    if (!chooseMenuItem(mat, mat.findChild<QMenu*>(QStringLiteral("mnugs")), queryMenuItem(mat)))
        return nullptr;
    reports::frmFyrirspurnir* w = nullptr;
    if (!QTest::qWaitFor([&w] { return (w = forms::loadedInstance<reports::frmFyrirspurnir>()) != nullptr; }))
        return nullptr;
    return w;
}

// "Sækja gögn" for "0000: Reykjavíkurborg" and the first usage code.
inline void fetchReykjavik(reports::frmFyrirspurnir& w)
{
    auto* svaedi = gildi<QComboBox>(w, 1);
    svaedi->setCurrentIndex(svaedi->findText(QStringLiteral("0000: Reykjavíkurborg")));
    gildi<QComboBox>(w, 2)->setCurrentIndex(0);
    click(w.cmdSaekja);
}
