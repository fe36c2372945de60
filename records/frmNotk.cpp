#include "records/frmNotk.h"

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

namespace {
const QString Byggdir = QStringLiteral("Byggdir");
}

frmNotk::frmNotk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNotk"));
    setWindowTitle(QStringLiteral("Listi yfir notkun"));
    core::registerWindow(this, QStringLiteral("vg"));
    buildLayout();
    resize(core::twipsToPixelsX(5400, this), core::twipsToPixelsY(5200, this));

    connect(lstNotk, &QListWidget::itemDoubleClicked, this, &frmNotk::velja);
    connect(butMeira, &QPushButton::clicked, this, &frmNotk::meira);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    core::setCancelButton(this, Command1);
    core::whenActivated(this, [this] { core::UpphafsstillaGlugga(this); });
    lstNotk->installEventFilter(this);
}

void frmNotk::buildLayout()
{
    lstNotk = new QListWidget(this);
    lstNotk->setObjectName(QStringLiteral("lstNotk"));
    lstNotk->setSelectionMode(QAbstractItemView::SingleSelection);

    butMeira = new QPushButton(QStringLiteral("Meira"), this);
    butMeira->setObjectName(QStringLiteral("butMeira"));
    butMeira->setToolTip(QStringLiteral("Sækja fleiri notkunartexta"));
    Command1 = new QPushButton(QStringLiteral("Til &baka"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Loka mynd"));
    // Enter belongs to the list: it picks the selected line.
    for (QPushButton* b : {butMeira, Command1})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butMeira);
    buttons->addStretch(1);
    buttons->addWidget(Command1);

    auto* all = new QVBoxLayout(this);
    all->addWidget(lstNotk, 1);
    all->addLayout(buttons);
}

void frmNotk::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        core::MidjaGlugga(this);
    }
}

bool frmNotk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstNotk && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            velja();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNotk::velja()
{
    const int at = core::ListControl(lstNotk).currentIndex();
    // Without a selected line there is nothing to hand back; writing would
    // only put a 0 into the receiving field.
    if (at < 0)
        return;
    const QString lina = lstNotk->item(at)->text();
    const bool byggdir = core::windowTag(this) == Byggdir;
    QString textahluti;
    if (!lina.contains(':')) {
        gValinnKodi.Kodi = core::leadingNumber(lina.left(3));
        // Usage lines: code, a TAB, then the text.
        const qsizetype tab = lina.indexOf('\t');
        textahluti = tab >= 0 ? lina.mid(tab + 1) : lina.right(22);
    } else if (byggdir) {
        gValinnKodi.KodiTexti = core::SaekjaSvid(lina, 1, QStringLiteral(":"));
        textahluti = core::SaekjaSvid(lina, 2, QStringLiteral(":"));
    } else {
        gValinnKodi.Kodi = core::leadingNumber(core::SaekjaSvid(lina, 1, QStringLiteral(":")));
        textahluti = core::SaekjaSvid(lina, 2, QStringLiteral(":"));
    }
    gValinnKodi.Texti = textahluti.trimmed();
    // A code's leading zeros are not kept: 012 is written as 12.
    skrifaVal(gValStyring, byggdir ? gValinnKodi.KodiTexti : QString::number(gValinnKodi.Kodi));
    gValStyring = nullptr;
    accept();
}

void frmNotk::meira()
{
    if (core::windowTag(this) == Byggdir)
        core::SaekjaByggdir(*this, QString());
}

} // namespace records
