/*
 * Lets the user replace a property number and give a reason for it. The opener passes the parcel
 * and the old number through load(), and when the window first shows, the stored reason is fetched
 * for that number. Confirming checks the input, builds the request text and sends it; success
 * opens the follow-up window and closes this one, while a refusal shows a message and leaves the
 * input in place for another try. The row of the reason list is itself the reason's number, both
 * when read and when sent.
 */
#include "records/frmBrFnum.h"

#include "core/errortexts.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "records/requests.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace records {

namespace {

// Serves both as the most the input field accepts and as the least that confirming requires.
constexpr int FastanumerLengd = 7;
// Reasons above this one need an explanation, which is sent in place of the reason's text.
constexpr int SidastaAnSkyringar = 2;

// The server's refusals of a new number.
constexpr int ErTil = 78;
constexpr int Ogilt = 88;
constexpr int ISoguAnnarsLandnr = 97;
constexpr int TilIRB = 98;

// The order is part of the data exchanged with the server: "Viðbygging" is row 1 and is sent as
// "01". Reordering would change the meaning of stored reasons, and would also shift which ones
// need an explanation, now rows 3 to 5.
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
    // Gives -1 when nothing is selected, a value that breytaBeidni can also encode.
    return valdar.isEmpty() ? -1 : listi->row(valdar.constFirst());
}

} // namespace

frmBrFnum::frmBrFnum(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    // The list must hold its reasons before the next line, which measures the height of row 0 to
    // make room for seven rows.
    fyllaAstaedur();
    lstAstaeda->setFixedHeight(lstAstaeda->sizeHintForRow(0) * 7 + 2 * lstAstaeda->frameWidth());
    // The stored reason is read once, when the window first shows: coming
    // back to it after one of its own messages must not overwrite what the
    // user chose.
    forms::setUpForm(this, {.name = QStringLiteral("frmBrFnum"),
                           .caption = QStringLiteral("Breyta fastanúmeri"),
                           .fixedSize = true,
                           .cancel = butTilBaka,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .load = [this] {
                               fyllaAstaedur();
                               SaekjaAstaeduFastanumers();
                           }});
    connect(butStadfesta, &QPushButton::clicked, this, &frmBrFnum::butStadfestaClick);
}

void frmBrFnum::load(const QString& landnr, const QString& fastanumer)
{
    // Must be called before the window is shown, because the stored reason is looked up by the
    // number placed in txtGfnum here.
    bLandnr = landnr;
    txtGfnum->setText(fastanumer);
}

void frmBrFnum::buildLayout()
{
    txtGfnum = forms::control<QLineEdit>(this, QStringLiteral("txtGfnum"));
    // The old number is for display only, yet the field is also where the window keeps it: both
    // requests read it from here.
    txtGfnum->setEnabled(false);
    txtNfnum = forms::control<QLineEdit>(this, QStringLiteral("txtNfnum"));
    txtNfnum->setMaxLength(FastanumerLengd);
    auto* rammi = new QGroupBox(QStringLiteral("Ástæður fyrir myndun fasteignar"), this);
    lstAstaeda = forms::control<QListWidget>(rammi, QStringLiteral("lstAstaeda"));
    lstAstaeda->setSelectionMode(QAbstractItemView::SingleSelection);
    txtSkyring = forms::control<QLineEdit>(rammi, QStringLiteral("txtSkyring"));
    txtSkyring->setMaxLength(35);
    butStadfesta =
        forms::control<QPushButton>(this, QStringLiteral("butStadfesta"), QStringLiteral("&Staðfesta"));
    butTilBaka = forms::commandButton(this, QStringLiteral("butTilBaka"), QStringLiteral("Til &baka"));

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
    // Called from the constructor and again when the window loads; the check keeps the reasons
    // from being listed twice.
    if (lstAstaeda->count() == 0)
        lstAstaeda->addItems(Astaedur);
}

QString frmBrFnum::astaedaBeidni(const QString& fastanumer)
{
    return core::argText({fastanumer});
}

// Reason 4 is sent as "04". The sign is put on separately because padding -1 to two places would
// give "-1", as the sign takes up one of them.
QString frmBrFnum::breytaBeidni(const QString& landnr, const QString& gamla, const QString& nyja, int astaeda,
                                const QString& astaeduTexti)
{
    // Two digits, with the sign in front: -1 (nothing chosen) is "-01".
    const QString numer = (astaeda < 0 ? QStringLiteral("-") : QString()) +
                          QStringLiteral("%1").arg(std::abs(astaeda), 2, 10, QLatin1Char('0'));
    return core::argText({landnr, gamla, nyja, numer, astaeduTexti});
}

void frmBrFnum::SaekjaAstaeduFastanumers()
{
    core::Reply reply(records::SaekjaAstaeduFastanumers, astaedaBeidni(txtGfnum->text()), core::gRadafjoldi,
                      50);
    // Without a row the window opens with no reason chosen.
    if (!reply.next())
        return;
    const core::ReplyRow& rod = reply.row();
    const int astaeda = rod.number(1);
    // A reason the list does not hold selects nothing.
    if (astaeda < 0 || astaeda >= lstAstaeda->count())
        return;
    // Past the range check above, so the row exists.
    lstAstaeda->setCurrentRow(astaeda);
    // The second field is shown only for reasons that take an explanation; for the others the
    // request carries the list's own text, which is already visible.
    if (astaeda > SidastaAnSkyringar)
        txtSkyring->setText(rod.text(2));
}

void frmBrFnum::butStadfestaClick()
{
    const QString gamla = txtGfnum->text();
    // Semicolons separate the arguments of a request, so one typed by the user would shift the
    // fields after it. The checks below work on the replaced text, which is what gets sent.
    const QString nyja = core::SkiptaUtSemikommum(txtNfnum->text());
    const int astaeda = valinAstaeda(lstAstaeda);

    if (gamla.length() < FastanumerLengd) {
        forms::iMsgBox(QStringLiteral("Fastanúmer var vantar eða er rangt"), forms::vbCritical);
        return;
    }
    // Spaces alone do not count as an explanation. With no reason chosen the row is -1, which
    // passes this check.
    if (astaeda > SidastaAnSkyringar && txtSkyring->text().trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Það vantar nánari ástæðu!"), forms::vbOKOnly);
        return;
    }
    if (nyja.length() < FastanumerLengd) {
        forms::iMsgBox(QStringLiteral("Fastanúmer vantar eða er rangt"), forms::vbCritical);
        return;
    }
    // Compared once both numbers are known to be long enough, so two empty fields are reported as
    // missing, not as equal.
    if (nyja == gamla) {
        forms::iMsgBox(QStringLiteral("Fastanúmer það sama"), forms::vbCritical);
        return;
    }

    // Stays empty when no reason is chosen, and the request then carries "-01" with no text.
    QString astaeduTexti;
    if (astaeda > SidastaAnSkyringar)
        astaeduTexti = core::SkiptaUtSemikommum(txtSkyring->text());
    else if (astaeda >= 0)
        astaeduTexti = lstAstaeda->item(astaeda)->text();

    const int svar = core::KallaABeidni(
        BreytaFastanumeri, breytaBeidni(bLandnr, gamla, nyja, astaeda, astaeduTexti), core::gRadafjoldi);
    // Zero means the number was changed. Four refusals have their own wording, and other codes go
    // to the general message routine.
    switch (svar) {
    case 0:
        core::BirtaSkilabod(106);
        // The follow-up window is opened before this one is closed, and only on success.
        forms::open(forms::keys::frmNyRein_FaMatseiningar);
        forms::closeForm(this, QDialog::Accepted);
        return;
    case ErTil:
        forms::iMsgBox(QStringLiteral("Fastanúmer ") + nyja + QStringLiteral(" er þegar til!"),
                      forms::vbCritical);
        return;
    case Ogilt:
        forms::iMsgBox(QStringLiteral("Fastanúmer ") + nyja + QStringLiteral(" er ógilt!"), forms::vbCritical);
        return;
    case ISoguAnnarsLandnr:
        forms::iMsgBox(QStringLiteral("Fastanúmer ") + nyja + QStringLiteral(" er til í sögu á öðru landnr!"),
                      forms::vbCritical);
        return;
    case TilIRB:
        // This refusal concerns the old number, so the message names gamla where the three before
        // it name nyja.
        forms::iMsgBox(QStringLiteral("Fastanúmer ") + gamla + QStringLiteral(" er til í RB!"),
                      forms::vbCritical);
        return;
    default:
        core::BirtaSkilabod(svar);
        return;
    }
}

} // namespace records
