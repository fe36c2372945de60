#include "records/frmBstig.h"

#include "core/codelists.h"
#include "core/request.h"
#include "core/twips.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "records/pick.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace records {

frmBstig::frmBstig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBstig"));
    setWindowTitle(QStringLiteral("Listi yfir byggingarstig"));
    core::registerWindow(this);
    buildLayout();
    resize(core::twipsToPixelsX(4800, this), core::twipsToPixelsY(4600, this));

    connect(lstBstig, &QListWidget::itemDoubleClicked, this, &frmBstig::velja);
    connect(cmdTilBaka, &QPushButton::clicked, this, &QDialog::reject);
    core::setCancelButton(this, cmdTilBaka);
    core::whenActivated(this, [this] { core::UpphafsstillaGlugga(this); });
    lstBstig->installEventFilter(this);
}

void frmBstig::buildLayout()
{
    lstBstig = new QListWidget(this);
    lstBstig->setObjectName(QStringLiteral("lstBstig"));
    lstBstig->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdTilBaka = new QPushButton(QStringLiteral("Til &baka"), this);
    cmdTilBaka->setObjectName(QStringLiteral("cmdTilBaka"));
    cmdTilBaka->setToolTip(QStringLiteral("Loka mynd"));
    cmdTilBaka->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdTilBaka);

    auto* all = new QVBoxLayout(this);
    all->addWidget(lstBstig, 1);
    all->addLayout(buttons);
}

void frmBstig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        core::MidjaGlugga(this);
    }
}

bool frmBstig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstBstig && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            velja();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmBstig::velja()
{
    const int at = core::ListControl(lstBstig).currentIndex();
    // Enter with no line selected must not erase the receiving field.
    if (at < 0)
        return;
    skrifaVal(gValStyring, core::SaekjaSvid(lstBstig->item(at)->text(), 1, QStringLiteral(":")));
    gValinnKodi.Kodi = 1;
    gValStyring = nullptr;
    accept();
}

} // namespace records
