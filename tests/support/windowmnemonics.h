#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <functional>

// The Alt+letter keys of a window: every letter that two of its controls
// use at the same time, as "e: &Eigendur, &Eyða stofnhl.". Buttons, labels
// with a buddy and group boxes count on the page of a tab control they
// stand on (a hidden one too: it shows in some state of the window); the
// tabs' own captions count on every page.
inline QStringList mnemonicCollisions(QWidget& window)
{
    const auto letterOf = [](const QString& text) -> QChar {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&')
                continue;
            if (text[i + 1] != u'&')
                return text[i + 1].toLower();
            ++i;
        }
        return {};
    };
    const auto captionOf = [](QWidget* w) -> QString {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->buddy() ? l->text() : QString();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        return {};
    };
    // The page of a tab control a widget stands on; nullptr outside them.
    const auto pageOf = [&window](QWidget* w) -> QWidget* {
        for (QWidget* p = w; p && p != &window; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                         : nullptr);
                tabs && tabs->indexOf(p) >= 0)
                return p;
        return nullptr;
    };

    QList<QWidget*> pages{nullptr};
    QStringList tabCaptions;
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            pages << tabs->widget(i);
            tabCaptions << tabs->tabText(i);
        }
    }
    QStringList collisions;
    for (QWidget* page : pages) {
        QMap<QChar, QStringList> used;
        for (const QString& caption : tabCaptions)
            if (const QChar c = letterOf(caption); !c.isNull())
                used[c] << caption;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            const QWidget* on = pageOf(w);
            if (on && on != page)
                continue;
            const QString caption = captionOf(w);
            if (const QChar c = letterOf(caption); !c.isNull())
                used[c] << caption;
        }
        for (auto it = used.cbegin(); it != used.cend(); ++it) {
            const QString line =
                QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
            if (it.value().size() > 1 && !collisions.contains(line))
                collisions << line;
        }
    }
    return collisions;
}
