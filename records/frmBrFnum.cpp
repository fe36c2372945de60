#include "records/frmBrFnum.h"

#include "core/errortexts.h"
#include "core/msgbox.h"
#include "core/openers.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "records/requests.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace records {

namespace {

constexpr int FastanumerLengd = 7;
// Reasons above this one need an explanation, which is sent in place of the reason's text.
constexpr int SidastaAnSkyringar = 2;

// The server's refusals of a new number.
constexpr int ErTil = 78;
constexpr int Ogilt = 88;
constexpr int ISoguAnnarsLandnr = 97;
constexpr int TilIRB = 98;

const QStringList Astaedur = {
    QStringLiteral("Nýbygging"),
    QStringLiteral("Viðbygging"),
    QStringLiteral("Ofanábygging"),
    QStringLiteral("Breytt skipting"),
    QStringLiteral("Flutt af annari landeign"),
    QStringLiteral("Annað"),
};

int valinAstaeda(const QListWidget* listi)
{
    const QList<QListWidgetItem*> valdar = listi->selectedItems();
    return valdar.isEmpty() ? -1 : listi->row(valdar.constFirst());
}

} // namespace

frmBrFnum::frmBrFnum(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBrFnum"));
    setWindowTitle(QStringLiteral("Breyta fastanúmeri"));
    core::registerWindow(this);
    buildLayout();

    connect(butStadfesta, &QPushButton::clicked, this, &frmBrFnum::butStadfestaClick);
    connect(butTilBaka, &QPushButton::clicked, this, [this] { loka(QDialog::Rejected); });
    // The close box and Escape unload the window too, once it has closed.
    connect(this, &QDialog::finished, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                core::unloadWindow(this);
        });
    });

    fyllaAstaedur();
    lstAstaeda->setFixedHeight(lstAstaeda->sizeHintForRow(0) * 7 + 2 * lstAstaeda->frameWidth());
    setFixedSize(sizeHint());
}

void frmBrFnum::buildLayout()
{
    txtGfnum = new QLineEdit(this);
    txtGfnum->setObjectName(QStringLiteral("txtGfnum"));
    txtGfnum->setEnabled(false);
    txtNfnum = new QLineEdit(this);
    txtNfnum->setObjectName(QStringLiteral("txtNfnum"));
    txtNfnum->setMaxLength(FastanumerLengd);
    auto* rammi = new QGroupBox(QStringLiteral("Ástæður fyrir myndun fasteignar"), this);
    lstAstaeda = new QListWidget(rammi);
    lstAstaeda->setObjectName(QStringLiteral("lstAstaeda"));
    lstAstaeda->setSelectionMode(QAbstractItemView::SingleSelection);
    txtSkyring = new QLineEdit(rammi);
    txtSkyring->setObjectName(QStringLiteral("txtSkyring"));
    txtSkyring->setMaxLength(35);
    butStadfesta = new QPushButton(QStringLiteral("&Staðfesta"), this);
    butStadfesta->setObjectName(QStringLiteral("butStadfesta"));
    butTilBaka = new QPushButton(QStringLiteral("Til &baka"), this);
    butTilBaka->setObjectName(QStringLiteral("butTilBaka"));
    butTilBaka->setAutoDefault(false);

    auto* numer = new QGridLayout;
    numer->addWidget(new QLabel(QStringLiteral("Var"), this), 0, 0);
    numer->addWidget(new QLabel(QStringLiteral("Verður"), this), 0, 1);
    numer->addWidget(txtGfnum, 1, 0);
    numer->addWidget(txtNfnum, 1, 1);

    auto* astaeda = new QVBoxLayout(rammi);
    astaeda->addWidget(lstAstaeda);
    astaeda->addWidget(new QLabel(QStringLiteral("Nánari skýring"), rammi));
    astaeda->addWidget(txtSkyring);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butStadfesta);
    buttons->addWidget(butTilBaka);

    auto* all = new QVBoxLayout(this);
    all->addLayout(numer);
    all->addWidget(rammi);
    all->addLayout(buttons);
}

void frmBrFnum::fyllaAstaedur()
{
    if (lstAstaeda->count() == 0)
        lstAstaeda->addItems(Astaedur);
}

QString frmBrFnum::astaedaBeidni(const QString& fastanumer)
{
    return core::argText({fastanumer});
}

QString frmBrFnum::breytaBeidni(const QString& landnr, const QString& gamla, const QString& nyja, int astaeda,
                                const QString& astaeduTexti)
{
    // Two digits, with the sign in front: -1 (nothing chosen) is "-01".
    const QString numer = (astaeda < 0 ? QStringLiteral("-") : QString()) +
                          QStringLiteral("%1").arg(std::abs(astaeda), 2, 10, QLatin1Char('0'));
    return core::argText({landnr, gamla, nyja, numer, astaeduTexti});
}

// The stored reason is read once, when the window first shows: coming back
// to it after one of its own messages must not overwrite what the user chose.
void frmBrFnum::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_lesid)
        return;
    m_lesid = true;
    core::MidjaGlugga(this);
    fyllaAstaedur();
    SaekjaAstaeduFastanumers();
}

void frmBrFnum::SaekjaAstaeduFastanumers()
{
    if (core::KallaABeidni(records::SaekjaAstaeduFastanumers, astaedaBeidni(txtGfnum->text()),
                           core::gRadafjoldi) != 0)
        return;
    QString rod;
    if (core::LesaSvar(rod, 50) != 0)
        return;
    const int astaeda = core::leadingNumber(core::SaekjaSvid(rod, 1));
    // A reason the list does not hold selects nothing.
    if (astaeda < 0 || astaeda >= lstAstaeda->count())
        return;
    lstAstaeda->setCurrentRow(astaeda);
    if (astaeda > SidastaAnSkyringar)
        txtSkyring->setText(core::SaekjaSvid(rod, 2));
}

void frmBrFnum::butStadfestaClick()
{
    const QString gamla = txtGfnum->text();
    const QString nyja = core::SkiptaUtSemikommum(txtNfnum->text());
    const int astaeda = valinAstaeda(lstAstaeda);

    if (gamla.length() < FastanumerLengd) {
        core::iMsgBox(QStringLiteral("Fastanúmer var vantar eða er rangt"), 16);
        return;
    }
    if (astaeda > SidastaAnSkyringar && txtSkyring->text().trimmed().isEmpty()) {
        core::iMsgBox(QStringLiteral("Það vantar nánari ástæðu!"), 0);
        return;
    }
    if (nyja.length() < FastanumerLengd) {
        core::iMsgBox(QStringLiteral("Fastanúmer vantar eða er rangt"), 16);
        return;
    }
    if (nyja == gamla) {
        core::iMsgBox(QStringLiteral("Fastanúmer það sama"), 16);
        return;
    }

    QString astaeduTexti;
    if (astaeda > SidastaAnSkyringar)
        astaeduTexti = core::SkiptaUtSemikommum(txtSkyring->text());
    else if (astaeda >= 0)
        astaeduTexti = lstAstaeda->item(astaeda)->text();

    const int svar = core::KallaABeidni(
        BreytaFastanumeri, breytaBeidni(bLandnr, gamla, nyja, astaeda, astaeduTexti), core::gRadafjoldi);
    switch (svar) {
    case 0:
        core::BirtaSkilabod(106);
        core::openWindow(QStringLiteral("frmNyRein.FaMatseiningar"));
        loka(QDialog::Accepted);
        return;
    case ErTil:
        core::iMsgBox(QStringLiteral("Fastanúmer ") + nyja + QStringLiteral(" er þegar til!"), 16);
        return;
    case Ogilt:
        core::iMsgBox(QStringLiteral("Fastanúmer ") + nyja + QStringLiteral(" er ógilt!"), 16);
        return;
    case ISoguAnnarsLandnr:
        core::iMsgBox(QStringLiteral("Fastanúmer ") + nyja + QStringLiteral(" er til í sögu á öðru landnr!"),
                      16);
        return;
    case TilIRB:
        core::iMsgBox(QStringLiteral("Fastanúmer ") + gamla + QStringLiteral(" er til í RB!"), 16);
        return;
    default:
        core::BirtaSkilabod(svar);
        return;
    }
}

void frmBrFnum::loka(int result)
{
    done(result);
    core::unloadWindow(this);
}

} // namespace records
