/*
 * Changes the main window's database panel and attachment mark on request, registering itself with
 * core for as long as it lives. The busy look replaces the panel's colours and frame, and the
 * saved originals return when it ends.
 */
#include "shell/matpanels.h"

#include <QLabel>

namespace shell {

MatPanels::MatPanels(QObject* mat, QLabel* panBas, QLabel* PicVidhengi)
    : QObject(mat), m_panBas(panBas), m_picVidhengi(PicVidhengi)
{
    core::setMainPanels(this);
}

MatPanels::~MatPanels()
{
    // Another object may have been installed since; only its own registration is withdrawn.
    if (core::mainPanels() == this)
        core::setMainPanels(nullptr);
}

void MatPanels::setDatabaseText(const QString& text)
{
    if (m_panBas)
        m_panBas->setText(text);
    // A switch while the panel looks busy is the caption it shows again.
    if (m_busy)
        m_texti = text;
}

void MatPanels::setDatabaseBusy(bool busy)
{
    // A second request for busy must stop here, or the highlighted look would be saved as the
    // original.
    if (!m_panBas || busy == m_busy)
        return;
    m_busy = busy;
    QLabel& pan = *m_panBas;
    if (busy) {
        m_texti = pan.text();
        m_skuggi = pan.frameShadow();
        m_fylla = pan.autoFillBackground();
        m_bakgrunnur = pan.backgroundRole();
        m_letur = pan.foregroundRole();
        pan.setFrameShadow(QFrame::Sunken);
        pan.setBackgroundRole(QPalette::Highlight);
        pan.setForegroundRole(QPalette::HighlightedText);
        pan.setAutoFillBackground(true);
        // The calculation holds the event loop: the busy look must show now.
        pan.repaint();
        return;
    }
    pan.setFrameShadow(m_skuggi);
    pan.setBackgroundRole(m_bakgrunnur);
    pan.setForegroundRole(m_letur);
    pan.setAutoFillBackground(m_fylla);
    pan.setText(m_texti);
}

void MatPanels::setAttachmentMarkVisible(bool visible)
{
    // The QPointer is null once the label is destroyed, and the call then does nothing.
    if (m_picVidhengi)
        m_picVidhengi->setVisible(visible);
}

} // namespace shell
