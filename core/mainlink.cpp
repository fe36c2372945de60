/*
 * Holds the link through which core code reaches the main window, and counts beeps. g_link is
 * never null, because g_plain takes over when no other link is installed.
 */
#include "core/mainlink.h"

#include "core/endprogram.h"

#include <QApplication>
#include <QWidget>

namespace core {

namespace {

class PlainLink : public MainWindowLink {
public:
    void setStatusText(const QString& text) override { m_text = text; }
    QString statusText() const override { return m_text; }
    void setIdleTimerEnabled(bool enabled) override { m_idle = enabled; }
    bool idleTimerEnabled() const override { return m_idle; }
    void closeMainWindow() override { endProgram(); }
    QWidget* mainWidget() const override { return nullptr; }
    void showChild(QWidget* window) override
    {
        if (window)
            window->show();
    }
    QString userNumberText() const override { return {}; }
    QString userNameText() const override { return {}; }

private:
    QString m_text;
    bool m_idle = false;
};

PlainLink g_plain;
MainWindowLink* g_link = &g_plain;
int g_beeps = 0;

} // namespace

void setMainWindowLink(MainWindowLink* link)
{
    if (!link) {
        // A fresh object drops the old status text and idle flag.
        g_plain = PlainLink();
        g_link = &g_plain;
    } else {
        // The link is not owned, so its owner must install another before destroying it.
        g_link = link;
    }
}

MainWindowLink& mainWindowLink()
{
    return *g_link;
}

void beep()
{
    ++g_beeps;
    // Under a plain QCoreApplication, or with no application, the cast gives null and only the
    // count rises.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int beepCount()
{
    return g_beeps;
}

void resetBeepCount()
{
    g_beeps = 0;
}

} // namespace core
