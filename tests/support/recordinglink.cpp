/*
 * Status texts, idle timer switches and closing go into one ordered event list, while showing a
 * child window is done but not recorded.
 */
#include "support/recordinglink.h"

#include <QWidget>

void RecordingLink::setStatusText(const QString& t)
{
    text = t;
    events << QStringLiteral("panel:") + t;
}

void RecordingLink::setIdleTimerEnabled(bool e)
{
    idle = e;
    events << (e ? QStringLiteral("idle on") : QStringLiteral("idle off"));
}

void RecordingLink::closeMainWindow()
{
    events << QStringLiteral("close");
}

void RecordingLink::showChild(QWidget* w)
{
    if (w)
        w->show();
}
