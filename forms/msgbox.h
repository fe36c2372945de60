#pragma once

#include "core/messages.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

namespace forms {

// The program's title, shown on boxes that are given no title.
QString applicationTitle();

// Default button of the box being shown: 0 = cmd1, 1 = cmd2, 2 = cmd3.
extern int gSjalfgefinnHnappur;
// Answer of the last modal dialog, in the system's numbering (1 OK, 2 Cancel,
// 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
extern int gGluggaSvar;

using core::MsgBoxAnswer;
using core::MsgBoxStyle;
using enum core::MsgBoxAnswer;
using enum core::MsgBoxStyle;

// Shows the program's own message box and returns the answer. `style` is the
// sum of the button set (0-5), 16 x the icon (0-4) and 256 x the default
// button (0-2). An empty title gives the program's title; an empty caption
// keeps the button set's own.
int iMsgBox(const QString& text, int style = 0, const QString& title = QString(),
            const QString& caption1 = QString(), const QString& caption2 = QString(),
            const QString& caption3 = QString());

// The text with a break point (a zero-width space) in every run of more than
// `run` characters without a blank, so that a wrapping label can break a long
// word, a path or a server row instead of growing as wide as it.
QString breakableText(const QString& text, int run = 20);

// The message box form. Filled by iMsgBox; every call makes a new one.
class frmBodBox : public QDialog {
    Q_OBJECT
public:
    explicit frmBodBox(QWidget* parent = nullptr);

    // Fills and lays the box out (steps before it is shown).
    void fill(const QString& text, int style, const QString& title, const QString& caption1,
              const QString& caption2, const QString& caption3);

    int iButton = 0; // the button set being shown

    QPushButton* cmd1;
    QPushButton* cmd2;
    QPushButton* cmd3;
    QLabel* lblSkilabod;
    QLabel* imgBodMynd;

    // The icon shown (1 stop, 2 question, 3 exclamation, 4 information).
    int iconIndex() const { return m_icon; }
    // The button Escape presses, or nullptr when the set has none.
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void answer(int buttonIndex);
    void placeTwips(QWidget* w, double left, double top, double width, double height);
    QPushButton* m_cancel = nullptr;
    QScrollArea* m_scroll = nullptr; // holds the text when it is taller than the screen allows
    int m_icon = 4;
    bool m_answered = false;
};

} // namespace forms
