#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// The Alt+letters of a window's buttons and tabs (shown or not) that more
// than one of them uses, or that one of `taken` uses too (the main window's
// menu titles, for a child window): each as "Alt+X: caption, caption". An
// empty list when every letter does one thing.
inline QStringList mnemonicCollisions(const QWidget& window, const QStringList& taken = {})
{
    QMap<QString, QStringList> letters;
    const auto add = [&letters](const QString& caption) {
        if (const QKeySequence k = QKeySequence::mnemonic(caption); !k.isEmpty())
            letters[k.toString()] << caption;
    };
    for (const QString& t : taken)
        add(t);
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        add(b->text());
    for (const QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            add(bar->tabText(i));
    QStringList out;
    for (auto i = letters.cbegin(); i != letters.cend(); ++i)
        if (i.value().size() > 1)
            out << i.key() + QStringLiteral(": ") + i.value().join(QStringLiteral(", "));
    return out;
}

// The titles of a menu bar's menus, with their letters.
inline QStringList menuTitles(const QMenuBar& bar)
{
    QStringList t;
    for (const QAction* a : bar.actions())
        t << a->text();
    return t;
}
