/*
 * Lets the user edit the two percentages of a link in a modal dialog and passes them to the opener
 * registered under BreytaTengi, which carries out the change and reports success through a bool.
 * The dialog's own opener fills the fields before showing it. A tag stored on the window then
 * decides whether a successful change is also written to a loaded LodUppgjor window. Success
 * closes the dialog, as does losing the activation, while a failed change leaves it open with what
 * was typed.
 */
#include "valuation/tengiPros.h"

#include "forms/activationloss.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "core/textroutines.h"
#include "valuation/LodUppgjor.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace valuation {

namespace {

// Window tag that makes breytaCMDClick write the new percentages to LodUppgjor too; any other tag
// skips that step.
const QString LodTag = QStringLiteral("LOD");

QLineEdit* prosentuReitur(QWidget* parent, const QString& name)
{
    QLineEdit* f = forms::control<QLineEdit>(parent, name);
    // A percentage with "," or "." as its decimal sign.
    static const QRegularExpression tala(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,4})?"));
    // The pattern limits the form, not the size: "12,5", "999" and an empty field pass, while
    // "1234" and "-5" are refused. The field is the validator's parent and deletes it.
    f->setValidator(new QRegularExpressionValidator(tala, f));
    f->setAlignment(Qt::AlignRight);
    forms::beepOnRefusedInput(f);
    return f;
}

} // namespace

tengiPros::tengiPros(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come before setUpForm, which is handed HaettaCMD as the cancel button, and before the
    // connect on breytaCMD; both buttons are created here.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("tengiPros"),
                            .caption = QStringLiteral("Breyta prósentum"),
                            .fixedSize = true,
                            .cancel = HaettaCMD,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .restoreOnActivate = true});
    connect(breytaCMD, &QPushButton::clicked, this, &tengiPros::breytaCMDClick);
    // The change itself is the link record's; without it there is nothing to send.
    breytaCMD->setEnabled(forms::hasOpener(forms::keys::BreytaTengi));
}

void tengiPros::buildLayout()
{
    Label4 = forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Matsnr."));
    fnumText = forms::fontLabel(this, QStringLiteral("fnumText"), QString(), 12, true);
    MhlLabel = forms::control<QLabel>(this, QStringLiteral("MhlLabel"), QStringLiteral("Mhl."));
    mheinText = forms::fontLabel(this, QStringLiteral("mheinText"), QString(), 12, true);
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Matsprósenta"));
    Mapros = prosentuReitur(this, QStringLiteral("Mapros"));
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Flatarmálsprósenta"));
    FlPros = prosentuReitur(this, QStringLiteral("FlPros"));
    breytaCMD = forms::commandButton(this, QStringLiteral("breytaCMD"), QStringLiteral("B&reyta"));
    HaettaCMD = forms::commandButton(this, QStringLiteral("HaettaCMD"), QStringLiteral("Til &baka"));
    // Both fields send their events through eventFilter, which handles Enter and the selection on
    // focus.
    Mapros->installEventFilter(this);
    FlPros->installEventFilter(this);

    auto* reitir = new QGridLayout;
    reitir->addWidget(Label4, 0, 0);
    reitir->addWidget(MhlLabel, 0, 1);
    reitir->addWidget(fnumText, 1, 0);
    reitir->addWidget(mheinText, 1, 1);
    reitir->addWidget(Label1, 2, 0);
    reitir->addWidget(Label2, 2, 1);
    reitir->addWidget(Mapros, 3, 0);
    reitir->addWidget(FlPros, 3, 1);
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(breytaCMD);
    hnappar->addStretch(1);
    hnappar->addWidget(HaettaCMD);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(reitir);
    allt->addSpacing(8);
    allt->addLayout(hnappar);
}

// Runs before the dialog is shown. The tag is kept on the window itself, where breytaCMDClick
// reads it back.
void tengiPros::load(const QString& hluti, const QString& matsprosenta, const QString& flatarmalsprosenta,
                     const QString& matsnr, const QString& tag)
{
    mheinText->setText(hluti);
    fnumText->setText(matsnr.trimmed());
    Mapros->setText(matsprosenta);
    FlPros->setText(flatarmalsprosenta);
    forms::setWindowTag(this, tag);
}

void tengiPros::breytaCMDClick()
{
    // The link record carries its percentages with a decimal comma; an
    // empty one goes on empty, not as a nought nobody typed.
    const QString mapros = core::PunktIKommu(Mapros->text().trimmed());
    const QString flpros = core::PunktIKommu(FlPros->text().trimmed());
    // Read before the opener runs, like the two percentages, because the window carrying the tag
    // may be gone afterwards.
    const QString tag = forms::windowTag(this);
    bool tokst = false;
    // The change's own message may close this dialog under it (it is no
    // longer the active window); the row is written all the same.
    QPointer<tengiPros> sjalfur(this);
    // tokst starts false and only the opener can set it, so a change that reports nothing counts
    // as failed and the dialog stays open.
    forms::open(forms::keys::BreytaTengi, mapros, flpros, &tokst);
    if (!tokst)
        return;
    // Uses only local copies up to the closing test, so it works even if this dialog has been
    // destroyed. When no LodUppgjor is loaded, the write is skipped.
    if (tag == LodTag)
        if (LodUppgjor* uppgjor = forms::loadedInstance<LodUppgjor>())
            uppgjor->SkrifaProsentur(mapros, flpros);
    // sjalfur is tested first because isVisible() needs a living object. A dialog that is already
    // hidden is not closed a second time.
    if (sjalfur && isVisible())
        forms::closeForm(this, QDialog::Accepted);
}

// m_varVirkur carries the activation state from one event to the next. The timer has this dialog
// as its context, so the delayed close is dropped if the dialog is destroyed first.
void tengiPros::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Closed later, out of the activation change under way.
    if (forms::activationTakenBy(this, event, m_varVirkur))
        QTimer::singleShot(0, this, [this] { forms::closeForm(this, QDialog::Rejected); });
}

bool tengiPros::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting at once would be undone when a mouse click gave the focus, since the press then
    // places the cursor; the zero timer selects after that.
    if (watched == Mapros && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Mapros, [f = Mapros] { f->selectAll(); });
    if ((watched == Mapros || watched == FlPros) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks from Mapros to FlPros and on to breytaCMD without pressing it. A
            // disabled button cannot take the focus, so HaettaCMD stands in when there is no
            // opener for the change.
            QWidget* naest = watched == Mapros ? static_cast<QWidget*>(FlPros) : breytaCMD;
            if (!naest->isEnabled())
                naest = HaettaCMD;
            naest->setFocus(Qt::TabFocusReason);
            // The key ends here; passed on, it would reach QDialog, where Enter clicks the default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerPercentagesWindow()
{
    // Has to run before anyone opens the window by its key. Callers pass the part first and matsnr
    // fourth, in the order load expects.
    forms::setOpener(forms::keys::tengiPros,
                     [](QString hluti, QString mapros, QString flpros, QString matsnr, QString tag) {
                         tengiPros& w = forms::instance<tengiPros>();
                         // Filled before execModal, so the fields already hold this link's values
                         // when the dialog appears.
                         w.load(hluti, mapros, flpros, matsnr, tag);
                         forms::execModal(w);
                     });
}

} // namespace valuation
