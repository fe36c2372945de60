/*
 * Sets itself as the one interceptor for modal dialogs while it lives, so each dialog handed over
 * arrives in onDialog. That records what the dialog shows, then runs the action at the front of
 * the queue on it, or marks the record unexpected when the queue is empty. The checks read what is
 * left: unexpected records from m_accepted on, and actions still queued.
 */
#include "support/dialoganswerer.h"

#include "forms/modal.h"
#include "forms/msgbox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

DialogAnswerer::DialogAnswerer()
{
    forms::setModalInterceptor([this](QDialog& d) { onDialog(d); });
}

DialogAnswerer::~DialogAnswerer()
{
    // The interceptor holds this object's address, so it must not outlive it. One set earlier is
    // not put back.
    forms::setModalInterceptor({});
}

void DialogAnswerer::push(Action action)
{
    m_queue.push_back(std::move(action));
}

void DialogAnswerer::pushClick(const QString& caption)
{
    push([caption](QDialog& d) { click(d, caption); });
}

void DialogAnswerer::pushKey(int key)
{
    push([key](QDialog& d) {
        QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
        QTest::keyClick(target, Qt::Key(key));
    });
}

void DialogAnswerer::takeBackLast()
{
    if (!m_queue.empty())
        m_queue.pop_back();
}

void DialogAnswerer::click(QDialog& dialog, const QString& caption)
{
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (b->isVisible() && b->text() == caption) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    qWarning("DialogAnswerer: no visible button \"%s\" on %s", qPrintable(caption),
             qPrintable(dialog.objectName()));
}

// Counts accepted ones too, unlike unexpectedDialogs().
int DialogAnswerer::unexpectedCount() const
{
    int n = 0;
    for (const Shown& s : m_shown)
        n += s.unexpected ? 1 : 0;
    return n;
}

QString DialogAnswerer::unexpectedDialogs() const
{
    QStringList lines;
    // With three dialogs shown and m_accepted at 2, only the third is looked at.
    for (qsizetype i = m_accepted; i < m_shown.size(); ++i) {
        const Shown& s = m_shown.at(i);
        if (s.unexpected)
            lines << QStringLiteral("%1 \"%2\" \"%3\"").arg(s.form, s.title, s.text);
    }
    return lines.join(QLatin1Char('\n'));
}

void DialogAnswerer::acceptUnexpected()
{
    m_accepted = m_shown.size();
}

bool DialogAnswerer::checkNoUnexpected(std::source_location where) const
{
    return QTest::qCompare(unexpectedDialogs(), QString(), "unexpected dialogs", "none", where.file_name(),
                           int(where.line()));
}

bool DialogAnswerer::checkAsExpected(std::source_location where) const
{
    bool asExpected = checkNoUnexpected(where);
    // Tested even after the first check has failed, so one run reports both kinds.
    if (pending() > 0) {
        const QString what = QStringLiteral("%1 expected dialog(s) never shown").arg(pending());
        QTest::qFail(qPrintable(what), where.file_name(), int(where.line()));
        asExpected = false;
    }
    return asExpected;
}

CheckedAnswerer::~CheckedAnswerer()
{
    checkAsExpected();
}

void DialogAnswerer::clear()
{
    m_queue.clear();
    m_shown.clear();
    // An index into m_shown: left at its old value, it would hide new unexpected dialogs.
    m_accepted = 0;
}

void DialogAnswerer::onDialog(QDialog& dialog)
{
    Shown s;
    s.form = dialog.objectName();
    s.title = dialog.windowTitle();
    QStringList texts;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->isVisibleTo(&dialog) && !l->text().isEmpty())
            texts << l->text();
    s.text = texts.join('\n');
    QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // Left to right, then top to bottom: buttons at x 90 and 10 are listed as 10, 90, whatever
    // order findChildren gives.
    std::stable_sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
    });
    for (QPushButton* b : buttons) {
        if (!b->isVisibleTo(&dialog))
            continue;
        s.buttons << b->text();
        if (b->isDefault())
            s.defaultButton = b->text();
    }
    if (auto* box = qobject_cast<forms::frmBodBox*>(&dialog))
        s.icon = box->iconIndex();
    if (m_queue.empty()) {
        s.unexpected = true;
        m_shown.append(s);
        qWarning("DialogAnswerer: unexpected dialog %s \"%s\"", qPrintable(s.form), qPrintable(s.text));
        return;
    }
    m_shown.append(s);
    // Taken off the queue before it runs: the action may bring up another dialog, which re-enters
    // onDialog and must find the next action in front.
    Action a = std::move(m_queue.front());
    m_queue.pop_front();
    a(dialog);
}
