#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QDialog;

// Answers the program's modal dialogs in tests and records what they showed.
// Queue one action per expected dialog; a dialog with nothing queued is
// recorded as unexpected and closed unanswered.
class DialogAnswerer {
public:
    struct Shown {
        QString form;           // the dialog's object name, e.g. "frmBodBox"
        QString title;          // window caption
        QString text;           // the texts of its labels, joined by "\n"
        QStringList buttons;    // captions of its visible push buttons, in order
        int icon = 0;           // message box only: 1 stop, 2 question, 3 exclamation, 4 information
        QString defaultButton;  // caption of the default push button
        bool unexpected = false;
    };
    using Action = std::function<void(QDialog&)>;

    DialogAnswerer();
    ~DialogAnswerer();

    void push(Action action);
    // Clicks the visible button with this caption ("&" access keys included).
    void pushClick(const QString& caption);
    // Presses a key on the dialog (Escape, Enter).
    void pushKey(int key);
    // Takes back the action queued last, for a dialog that may not come.
    void takeBackLast();

    const QList<Shown>& shown() const { return m_shown; }
    int pending() const { return int(m_queue.size()); }
    int unexpectedCount() const;
    void clear();

    static void click(QDialog& dialog, const QString& caption);

private:
    void onDialog(QDialog& dialog);
    std::deque<Action> m_queue;
    QList<Shown> m_shown;
};
