#pragma once

#include "core/mainpanels.h"

#include <QFrame>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QLabel;

namespace shell {

// Carries out on the main window's own database panel and attachment mark
// what the subsystems' windows ask of them. A child of the main window: it
// installs itself when made and lets go when the window goes.
class MatPanels : public QObject, public core::MainPanels {
public:
    MatPanels(QObject* mat, QLabel* panBas, QLabel* PicVidhengi);
    ~MatPanels() override;

    void setDatabaseText(const QString& text) override;
    void setDatabaseBusy(bool busy) override;
    void setAttachmentMarkVisible(bool visible) override;

private:
    QPointer<QLabel> m_panBas;
    QPointer<QLabel> m_picVidhengi;
    // The database panel's look and caption from before it became busy.
    bool m_busy = false;
    QString m_texti;
    QFrame::Shadow m_skuggi = QFrame::Plain;
    bool m_fylla = false;
    QPalette::ColorRole m_bakgrunnur = QPalette::Window;
    QPalette::ColorRole m_letur = QPalette::WindowText;
};

} // namespace shell
