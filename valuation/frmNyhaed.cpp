/*
 * Gives a floor space a new floor code and order number through a small modal dialog. The opener
 * fills the dialog with load and then runs it; butBreytaClick splits the present and the new key
 * into request fields and sends them. A refusal leaves the dialog open with what was typed, while
 * success closes it, has the floors read again and then shows the result. The land number sent
 * comes from m_landnr, so load must run before the dialog is shown.
 */
#include "valuation/frmNyhaed.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/maskedfield.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "valuation/requests.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace valuation {

namespace {

const QString Landeignanumer = QStringLiteral("Landeignanúmer");

} // namespace

frmNyhaed::frmNyhaed(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The layout must be built before setUpForm, which is handed butTilbaka as the cancel button.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmNyhaed"),
                            .caption = QStringLiteral("Breyta hæð/einingu"),
                            .fixedSize = true,
                            .cancel = butTilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .restoreOnActivate = true,
                            .activate = [this] { txtPNyhaedein->setFocus(Qt::OtherFocusReason); }});
    connect(butBreyta, &QPushButton::clicked, this, &frmNyhaed::butBreytaClick);
}

void frmNyhaed::buildLayout()
{
    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"), Landeignanumer);
    Label3 = forms::control<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("Matshluti"));
    txtPMhl = forms::maskedField(Frame1, QStringLiteral("txtPMhl"), QStringLiteral("99"));
    Label1 = forms::control<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Hæð - eining"));
    // The space keys take the units grid's form: floor code in characters 1
    // and 2, the order number in 4 and 5.
    txtPHaedein = forms::maskedField(Frame1, QStringLiteral("txtPHaedein"), QStringLiteral("X9-99"));
    Label2 = forms::control<QLabel>(Frame1, QStringLiteral("Label2"), QStringLiteral("Ný hæð - eining"));
    txtPNyhaedein = forms::maskedField(Frame1, QStringLiteral("txtPNyhaedein"), QStringLiteral("X9-99"));
    butBreyta = forms::commandButton(this, QStringLiteral("butBreyta"), QStringLiteral("&Breyta"));
    butBreyta->setDefault(true);
    // "&Breyta" keeps B: it is the dialog's errand; Escape goes back too.
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("&Til baka"));

    auto* reitir = new QGridLayout(Frame1);
    reitir->addWidget(Label3, 0, 0);
    reitir->addWidget(Label1, 0, 1);
    reitir->addWidget(Label2, 0, 2);
    reitir->addWidget(txtPMhl, 1, 0);
    reitir->addWidget(txtPHaedein, 1, 1);
    reitir->addWidget(txtPNyhaedein, 1, 2);
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(butBreyta);
    hnappar->addStretch(1);
    hnappar->addWidget(butTilbaka);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(Frame1);
    allt->addLayout(hnappar);
}

void frmNyhaed::load(const QString& landnr, const QString& mhlnr, const QString& lykill)
{
    // Only the last six characters of the land number and the last two of the part number are
    // kept; a shorter text is taken whole. The title is for display, and the request uses
    // m_landnr.
    m_landnr = landnr.right(6);
    Frame1->setTitle(Landeignanumer + u' ' + m_landnr);
    txtPMhl->setText(mhlnr.right(2));
    txtPHaedein->setText(lykill);
    // The new key starts as a copy of the present one, so the user changes just the characters
    // that differ.
    txtPNyhaedein->setText(lykill);
}

QString frmNyhaed::breytaBeidni(const QString& landnr, const QString& mhlnr, const QString& lykill,
                                const QString& nyrLykill)
{
    // Position 2 holds the dash and is skipped. With "01-03" changed to "02-05", the fields after
    // land and part are "01", "03", "02" and "05". A key too short for a piece gives an empty
    // field there.
    return core::argText(
        {landnr, mhlnr, lykill.mid(0, 2), lykill.mid(3, 2), nyrLykill.mid(0, 2), nyrLykill.mid(3, 2)});
}

// Without the right to change, or outside the working database, the click does nothing and shows
// no message.
void frmNyhaed::butBreytaClick()
{
    // Only a record the user may change, in the working database.
    if (core::gBreytingarheimild != 1 || core::gVirkurGrunnur != 1)
        return;
    // Both values are copied to locals because they are used after closeForm, when the dialog's
    // own members should no longer be relied on.
    const QString landnr = m_landnr;
    const QString mhlnr = txtPMhl->text();
    // Zero means that the change was taken. Any other answer returns before closeForm, so the user
    // can correct the key and try again.
    if (core::KallaABeidni(BreytaHaedOgEiningu,
                           breytaBeidni(landnr, mhlnr, txtPHaedein->text(), txtPNyhaedein->text()), 0) != 0) {
        // The sender has said it in a box where the code calls for one.
        core::BirtaSkilabodAnKassa(105);
        return;
    }
    forms::closeForm(this, QDialog::Accepted);
    // The reload's own request clears the status panel: the result is shown after it.
    forms::open(forms::keys::SaekjaHaedir, landnr, mhlnr);
    core::BirtaSkilabod(106);
}

void registerRenumberWindow()
{
    // Registering only stores the function. The dialog is fetched when the opener is called, and
    // load comes before execModal because execModal does not return until the dialog is done.
    forms::setOpener(forms::keys::frmBRein_butNyhaed, [](QString landnr, QString mhlnr, QString lykill) {
        frmNyhaed& w = forms::instance<frmNyhaed>();
        w.load(landnr, mhlnr, lykill);
        forms::execModal(w);
    });
}

} // namespace valuation
