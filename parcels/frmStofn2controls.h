#pragma once

#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "forms/msgbox.h"
#include "forms/windowroutines.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStringList>

// The control makers the parcel editor's pages share.
namespace parcels::stofn2 {

inline QLineEdit* field(QWidget* parent, const QString& name, const QString& toolTip = QString())
{
    auto* f = forms::control<QLineEdit>(parent, name);
    if (!toolTip.isEmpty())
        f->setToolTip(toolTip);
    return f;
}

// A field typed through a mask; its blanks show as nothing.
inline QLineEdit* masked(QWidget* parent, const QString& name, const QString& mask)
{
    auto* f = field(parent, name);
    f->setInputMask(mask + QStringLiteral("; "));
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

// A field that takes only what the pattern allows.
inline QLineEdit* pattern(QWidget* parent, const QString& name, const QString& re,
                          const QString& toolTip = QString())
{
    auto* f = field(parent, name, toolTip);
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(re), f));
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

inline QComboBox* list(QWidget* parent, const QString& name, const QString& toolTip = QString())
{
    auto* c = forms::control<QComboBox>(parent, name);
    if (!toolTip.isEmpty())
        c->setToolTip(toolTip);
    return c;
}

inline QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

// One "label + field" row of a grid layout, the field spanning `span` columns.
inline void row(QGridLayout* g, int r, const QString& caption, QWidget* w, int span = 1)
{
    g->addWidget(new QLabel(caption, w->parentWidget()), r, 0);
    g->addWidget(w, r, 1, 1, span);
}

// A fixed list and the position it starts at.
struct FastListi {
    QStringList items;
    int start;
};

inline void fylla(QComboBox* listi, const FastListi& f)
{
    const QSignalBlocker blocker(listi);
    listi->clear();
    listi->addItems(f.items);
    listi->setCurrentIndex(f.start);
}

// Selects the first item that begins with the text; none when no item does.
inline void veljaILista(QComboBox* listi, const QString& texti)
{
    listi->setCurrentIndex(-1);
    forms::FinnaILista(listi, texti);
}

// The code of a list's chosen item: its first character.
inline QString kodi(const QComboBox* listi)
{
    return listi->currentText().left(1);
}

// Refuses with the message in a plain box.
inline bool neita(const char* texti)
{
    forms::iMsgBox(QString::fromUtf8(texti), forms::vbOKOnly);
    return false;
}

// Enter or Tab without a modifier: the key that moves on to the next field.
inline bool erFaersla(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers adrir = e.modifiers() & ~Qt::KeypadModifier;
    return adrir == Qt::NoModifier &&
           (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter || e.key() == Qt::Key_Tab);
}

} // namespace parcels::stofn2
