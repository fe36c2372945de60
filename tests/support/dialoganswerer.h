#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <source_location>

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
    // The unexpected dialogs not taken as seen, one a line with its form,
    // title and text; empty when there is none.
    QString unexpectedDialogs() const;
    // Takes the unexpected dialogs shown so far as seen, for a test that
    // expects one and has counted it: the checks below pass over them.
    void acceptUnexpected();
    // Fails the test, naming each dialog, when an unexpected one has come
    // that was not taken as seen; the fixtures run it when a test ends, and
    // a test runs it before a step that must start with none.
    bool checkNoUnexpected(std::source_location where = std::source_location::current()) const;
    // Every dialog came as expected: none unexpected (as above), and no
    // action left queued for one that never came. The fixtures' end check.
    bool checkAsExpected(std::source_location where = std::source_location::current()) const;
    void clear();

    static void click(QDialog& dialog, const QString& caption);

private:
    void onDialog(QDialog& dialog);
    std::deque<Action> m_queue;
    QList<Shown> m_shown;
    qsizetype m_accepted = 0;  // shown dialogs before this one are taken as seen
};

// The dialog answerer of a test that builds its surroundings by hand: when
// the test ends it runs the fixtures' end check, checkAsExpected().
class CheckedAnswerer : public DialogAnswerer {
public:
    CheckedAnswerer() = default;
    ~CheckedAnswerer();
    CheckedAnswerer(const CheckedAnswerer&) = delete;
    CheckedAnswerer& operator=(const CheckedAnswerer&) = delete;
};
