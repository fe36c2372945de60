/*
 * Lets the user enter or change one owner of the property in records::gFastanumer and sends the
 * record. A caller that changes an existing owner fills the fields through breytaEiganda, and
 * grind supplies the grid whose active row is updated. The event filter checks the owner number
 * and the kennitala as the user moves on, and the name comes from looking up the kennitala.
 * Confirming builds a twelve-field record and hands it to SkraBreytingarEiganda, which sends it
 * and rewrites the row. Confirming and cancelling both end by showing the property's registered
 * share total.
 */
#include "owners/InsEig.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/messages.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/maskedfield.h"
#include "forms/msgbox.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "owners/EigSkpt.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"

#include <QDate>
#include <QDoubleValidator>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace owners {

namespace {

// In twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, so this is 570 by 81
// pixels.
constexpr int Breidd = 8550;
constexpr int Haed = 1215;
const QString Ologlegt = QStringLiteral("Ólöglegt eigandanúmer");


// Standard notation keeps out exponents such as "1E2", and the Icelandic locale makes the comma
// the decimal mark, which hlutfall relies on. Shares above 100 can be typed, since the limit is
// 999.9999.
QLineEdit* hlutfallsreitur(QWidget* parent, const QString& name)
{
    QLineEdit* f = forms::control<QLineEdit>(parent, name);
    auto* v = new QDoubleValidator(0, 999.9999, 4, f);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale(QLocale::Icelandic));
    f->setValidator(v);
    f->setAlignment(Qt::AlignRight);
    forms::beepOnRefusedInput(f);
    return f;
}

// Leaving a field only counts when the user moves on within the dialog
// (Tab, Shift+Tab, a click), not when the dialog places the focus itself or
// a message box takes it for a while.
bool fer(QEvent* e)
{
    // The cast holds only for focus events, so the caller must test the event type first.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason;
}

} // namespace

// The layout must be built first, because setUpForm is given HaettaCMD and the connections need
// the buttons. Qt runs slots in the order they were connected, so HaettaCMDClick comes after
// anything setUpForm has connected to that button.
InsEig::InsEig(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("InsEig"),
                            .caption = QStringLiteral("Skráning umráðanda"),
                            .widthTwips = Breidd,
                            .heightTwips = Haed,
                            .fixedSize = true,
                            .cancel = HaettaCMD,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { Form_Load(); },
                            .activate = [this] { Form_Activate(); }});
    connect(Command1, &QPushButton::clicked, this, &InsEig::Command1Click);
    connect(HaettaCMD, &QPushButton::clicked, this, &InsEig::HaettaCMDClick);
    for (QLineEdit* f : {PICeignr, PICkt, PICnafn, PICepros})
        f->installEventFilter(this);
}

void InsEig::buildLayout()
{
    QPalette litir = palette();
    litir.setColor(QPalette::WindowText, eigandalitur());
    litir.setColor(QPalette::Text, eigandalitur());
    setPalette(litir);
    QFont feitt = font();
    feitt.setBold(true);
    setFont(feitt);
    QFont venjulegt = feitt;
    venjulegt.setBold(false);

    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"));
    Label1 = forms::control<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Eig.nr."));
    PICeignr = forms::maskedField(Frame1, QStringLiteral("PICeignr"), QStringLiteral("999"));
    Label2 = forms::control<QLabel>(Frame1, QStringLiteral("Label2"), QStringLiteral("Kennitala"));
    PICkt = forms::maskedField(Frame1, QStringLiteral("PICkt"), QStringLiteral("999999-9999"));
    Label3 = forms::control<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("Nafn"));
    PICnafn = forms::control<QLineEdit>(Frame1, QStringLiteral("PICnafn"));
    PICnafn->setMaxLength(44);
    forms::refuseSeparators(PICnafn);
    Label4 = forms::control<QLabel>(Frame1, QStringLiteral("Label4"), QStringLiteral("Hlutfall"));
    PICepros = hlutfallsreitur(Frame1, QStringLiteral("PICepros"));
    PICeheim = forms::maskedField(this, QStringLiteral("PICeheim"), QStringLiteral("99"));
    PICgpros = hlutfallsreitur(this, QStringLiteral("PICgpros"));
    PICgheim = forms::maskedField(this, QStringLiteral("PICgheim"), QStringLiteral("99"));
    PICtilv = forms::control<QLineEdit>(this, QStringLiteral("PICtilv"));
    PICtilv->setMaxLength(7);
    PICkaupd = forms::control<QLineEdit>(this, QStringLiteral("PICkaupd"));
    PICfluttd = forms::control<QLineEdit>(this, QStringLiteral("PICfluttd"));
    // These fields are never shown; they only carry values from breytaEiganda or Command1Click
    // into the record.
    for (QLineEdit* f : {PICeheim, PICgpros, PICgheim, PICtilv, PICkaupd, PICfluttd})
        f->hide();
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Staðfesta"));
    HaettaCMD = forms::commandButton(this, QStringLiteral("HaettaCMD"), QStringLiteral("Til &baka"));
    // The dialog's bold font is inherited by its children, so labels and buttons are set back to
    // normal and only the field contents stand out.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Command1, HaettaCMD})
        w->setFont(venjulegt);

    PICeignr->setMinimumWidth(40);
    PICkt->setMinimumWidth(100);
    PICnafn->setMinimumWidth(220);
    PICepros->setMinimumWidth(70);
    auto* reitir = new QGridLayout(Frame1);
    reitir->setContentsMargins(6, 2, 6, 4);
    reitir->setVerticalSpacing(1);
    int d = 0;
    for (auto [label, reitur] : {std::pair<QLabel*, QLineEdit*>{Label1, PICeignr}, {Label2, PICkt},
                                 {Label3, PICnafn}, {Label4, PICepros}}) {
        reitir->addWidget(label, 0, d);
        // The column moves on only here, after both widgets are placed, so each label sits above
        // its own field.
        reitir->addWidget(reitur, 1, d++);
    }
    reitir->setColumnStretch(2, 1);
    auto* hnappar = new QVBoxLayout;
    hnappar->setSpacing(2);
    hnappar->addWidget(Command1);
    hnappar->addWidget(HaettaCMD);
    auto* allt = new QHBoxLayout(this);
    allt->setContentsMargins(6, 4, 6, 4);
    allt->addWidget(Frame1, 1);
    allt->addLayout(hnappar);
    setTabOrder(PICeignr, PICkt);
    setTabOrder(PICkt, PICnafn);
    setTabOrder(PICnafn, PICepros);
    setTabOrder(PICepros, Command1);
    setTabOrder(Command1, HaettaCMD);
}

// The frame has centred the dialog over the main window, not the screen: a
// main window that does not fill the screen would have it open off to one
// side of the grid it changes. The focus is placed now, so that the first
// activation finds it where it belongs.
void InsEig::Form_Load()
{
    Form_Activate();
}

void InsEig::Form_Activate()
{
    // The flag is global and this class never clears it. Later activations, such as the return
    // from a message box, therefore leave the focus where the user had it.
    if (gEigandaHamur == BreytaEiganda && !gbHlutfallFokus) {
        PICepros->setFocus(Qt::OtherFocusReason);
        gbHlutfallFokus = true;
    }
}

bool InsEig::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int lykill = static_cast<QKeyEvent*>(e)->key();
        const bool enter = lykill == Qt::Key_Return || lykill == Qt::Key_Enter;
        if (o == PICeignr && enter) {
            PICeignrAthuga();
            return true;
        }
        // Tab is swallowed as well, so the focus moves on only when PICktLeit finds a name and
        // moves it itself.
        if (o == PICkt && (enter || lykill == Qt::Key_Tab)) {
            PICktLeit();
            return true;
        }
        if (o == PICepros && enter) {
            forms::focusButton(Command1);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && o == PICnafn) {
        // The name cannot be typed: focus entering its field is passed on to the share. Shift+Tab
        // from the share therefore ends up in the share again.
        PICepros->setFocus(Qt::TabFocusReason);
    } else if (e->type() == QEvent::FocusOut && fer(e)) {
        auto* reitur = static_cast<QLineEdit*>(o);
        const bool ma = o == PICeignr ? PICeignrAthuga() : o == PICkt ? PICktFara() : true;
        // The focus change is still under way here, so going back waits until the event loop runs
        // again. The reason given is one that fer ignores, so the field left this way is not
        // checked in turn. The timer is tied to the field and lapses if the field is destroyed
        // first.
        if (!ma)
            QTimer::singleShot(0, reitur, [reitur] { reitur->setFocus(Qt::OtherFocusReason); });
    }
    return QDialog::eventFilter(o, e);
}

void InsEig::ologlegt()
{
    core::beep();
    core::SetjaSkilabod(Ologlegt);
}

void InsEig::breytaEiganda(const Eigandi& e)
{
    setWindowTitle(QStringLiteral("Breyta Eigandafærslu"));
    PICeignr->setText(e.eignr);
    PICkt->setText(e.kt);
    PICnafn->setText(e.nafn);
    PICtilv->setText(e.tilv);
    PICepros->setText(e.epros);
    PICeheim->setText(e.eheim);
    PICgpros->setText(e.gpros);
    PICgheim->setText(e.gheim);
    PICkaupd->setText(e.kaupd);
    PICfluttd->setText(e.fluttd);
    // Number and kennitala identify the owner record, as in EydaEiganda, so they are locked while
    // it is changed. That leaves the share as the one visible field to edit.
    PICkt->setReadOnly(true);
    PICeignr->setReadOnly(true);
}

// Returns true when the number may stand, after moving the focus to the kennitala; on false the
// event filter brings the user back. The user's right decides which numbers are allowed and how
// short ones are filled out.
bool InsEig::PICeignrAthuga()
{
    int rettur = core::AthugaRettindi(core::gNotandanumer, core::RetturStadfestaStofnhluta.toString(),
                                      core::AthugaRettindiNotanda, records::gEignarnumer);
    // The right is withdrawn when the property's status is above 0. The status is asked for only
    // when the user has the right to begin with.
    if (rettur == 1 && records::AthugaStoduEignar(records::gFastanumer, core::gInnskradNumer) > 0)
        rettur = 0;
    core::SetjaSkilabod(QString());
    const QString numer = PICeignr->text().trimmed();
    if (numer.isEmpty()) {
        ologlegt();
        PICeignr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Refuses numbers that come to zero, such as "000".
    if (core::leadingNumber(numer) == 0) {
        ologlegt();
        return false;
    }
    if (numer.size() < 3) {
        // Fills up to three digits: with the right "5" becomes "005" and "12" becomes "012";
        // without it they become "205" and "212". A full number entered without the right must
        // already start with 2, so "105" is refused below.
        const QString framan = rettur != 0 ? QStringLiteral("00") : QStringLiteral("20");
        PICeignr->setText(framan.left(3 - numer.size()) + numer);
    } else if (rettur == 0 && numer.front() != u'2') {
        ologlegt();
        return false;
    }
    PICkt->setFocus(Qt::TabFocusReason);
    return true;
}

void InsEig::PICktLeit()
{
    const QString kt = PICkt->text();
    const QString nafn = records::FinnaAdila(kt.left(6) + kt.right(4));
    if (nafn.isEmpty())
        return;
    // Must be set before the focus moves. The move below counts as a Tab, so PICktFara runs at
    // once, and the remembered kennitala together with the filled name spares it a second lookup.
    m_flett = kt;
    PICnafn->setText(nafn.trimmed());
    PICepros->setFocus(Qt::TabFocusReason);
}

// Unlike PICktLeit, this writes the name even when nothing was found, so the previous owner's name
// cannot stay beside a new kennitala. The empty name also forces a new lookup next time, although
// the kennitala is already remembered. False sends the user back to the field.
bool InsEig::PICktFara()
{
    const QString kt = PICkt->text();
    if (kt == m_flett && !PICnafn->text().trimmed().isEmpty())
        return true;
    const QString nafn = records::FinnaAdila(kt.left(6) + kt.right(4)).trimmed();
    m_flett = kt;
    PICnafn->setText(nafn);
    return !nafn.isEmpty();
}

// Always four decimals with a comma: "12,5" gives "12,5000", and an empty field gives "0,0000".
QString InsEig::hlutfall(const QString& texti)
{
    const double gildi = core::KommuIPunkt(texti.trimmed()).toDouble();
    return QString::number(gildi, 'f', 4).replace(u'.', u',');
}

QString InsEig::idag()
{
    const QDate d = QDate::currentDate();
    return d.toString(QStringLiteral("dd")) + core::gDateSign + d.toString(QStringLiteral("MM")) + core::gDateSign +
           d.toString(QStringLiteral("yyyy"));
}

void InsEig::Command1Click()
{
    // A name of two characters or fewer counts as missing. As the name comes from the lookup, this
    // also stops a kennitala that matched nobody.
    if (PICnafn->text().trimmed().size() <= 2) {
        core::beep();
        forms::iMsgBox(QStringLiteral("Eiganda vantar"), forms::vbInformation);
        return;
    }
    // Answering no closes the dialog without sending anything; it does not lead back to the
    // fields.
    if (forms::iMsgBox(QStringLiteral("Staðfesta skráningu"), forms::vbYesNo + forms::vbQuestion) !=
        forms::vbYes) {
        forms::closeForm(this, QDialog::Rejected);
        return;
    }
    // The hidden fields get fixed values and today's date here, whatever breytaEiganda put in
    // them. PICgpros is the exception and goes out as it was filled.
    PICeheim->setText(QStringLiteral("21"));
    PICgheim->setText(QStringLiteral("21"));
    PICtilv->setText(QStringLiteral("      "));
    PICkaupd->setText(idag());
    PICfluttd->setText(PICkaupd->text());
    const QString kt = PICkt->text();
    // The order is the record's field order and must match what SetjaEigandaIGrind reads: 2 owner
    // number, 3 kennitala, 4 name, 5 share and 11 the date from PICkaupd.
    const QString faersla = core::argText(
        {records::gFastanumer, PICeignr->text().trimmed(), (kt.left(6) + kt.right(4)).trimmed(),
         PICnafn->text().trimmed(), hlutfall(PICepros->text()), PICeheim->text().trimmed(), hlutfall(PICgpros->text()),
         PICgheim->text().trimmed(), PICtilv->text().trimmed(), QStringLiteral("  "), PICkaupd->text().trimmed(),
         PICfluttd->text().trimmed()});
    if (grind) {
        // The row gets its owner colour back before the request, so it does so even when the
        // request fails.
        if (grind->ActiveRow() > 0)
            litaTexta(*grind, grind->ActiveRow(), eigandalitur());
        SkraBreytingarEiganda(*grind, faersla);
    }
    // Fetched after the record has been sent, so that the total reflects the change.
    core::SetjaSkilabod(SaekjaProsentur(records::gFastanumer) + QStringLiteral("%="));
    forms::closeForm(this, QDialog::Accepted);
}

// Runs after the cancel button closed the dialog.
void InsEig::HaettaCMDClick()
{
    // The row is recoloured only in the BreytaEiganda mode, which LitaVidHaettu checks itself.
    if (grind)
        LitaVidHaettu(*grind);
    core::SetjaSkilabod(SaekjaProsentur(records::gFastanumer) + QStringLiteral("%="));
}

} // namespace owners
