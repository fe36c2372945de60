#pragma once

#include "core/mainlink.h"

#include <QString>
#include <QStringList>

class QWidget;

// A main window that keeps what the routines did to it, in order: the panel
// texts it was given and the idle timer switched off and on.
class RecordingLink : public core::MainWindowLink {
public:
    explicit RecordingLink(const QString& statusText = QString()) : text(statusText) {}

    QStringList events;
    QString text;
    bool idle = false;

    void setStatusText(const QString& t) override;
    QString statusText() const override { return text; }
    void setIdleTimerEnabled(bool e) override;
    bool idleTimerEnabled() const override { return idle; }
    void closeMainWindow() override;
    QWidget* mainWidget() const override { return nullptr; }
    void showChild(QWidget* w) override;
    QString userNumberText() const override { return {}; }
    QString userNameText() const override { return {}; }
};
