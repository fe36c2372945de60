/*
 * Lets the user pick a recipient for a parcel's working data, checks that user's rights and sends
 * the parcel on, changing its origin user first when that was edited. UndirbuaSendingu works out
 * the sender, fills the window and shows it; each activation then reads the parcel's origin from
 * the server. butStadfestaClick runs the checks in order, then breytaUppruna and senda, and either
 * of these may finish through ljuka, which unloads the window. What counts as a change is decided
 * by comparing the fields with sUpphafsUppruni and sUpphafsMottakandi, so those two must be set
 * before the user starts to edit.
 */
#include "handover/frmSenda.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "handover/handoverprep.h"
#include "handover/requests.h"
#include "parcels/groups.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace handover {

namespace {

// The property on txtPLandnr that holds the land number key, while the field's text shows the
// display form.
const char* const TagProperty = "Tag";
constexpr int AthHamark = 499;
constexpr int NotendaLesStaerd = 80;
constexpr int FyrstiNotandi = 100; // user numbers below it are no users
// Sent in place of the remark when the text itself has been stored separately by skrifalangan.
const QString Langur = QStringLiteral("LANGUR");
// The values of sRofi, which tell lstNotDblClick which field receives the chosen number.
const QString Mottakandinn = QStringLiteral("2");
const QString Upprunans = QStringLiteral("1");
const QString SendaNotenda = QStringLiteral("SENDA_NOTENDA");
const QString BreytaUppruna = QStringLiteral("BREYTAUPPRUNA");
const QString AfhendaQta = QStringLiteral("AFHENDA_QTA");

enum NotandaSvid { NNumer = 1, NNafn = 2 };

// An empty field, or one holding only a minus sign, reads as 0, which the callers take as no user.
// The 64-bit result leaves room for the steps of one made by Page Up and Page Down.
qint64 gildi(const QLineEdit* svid)
{
    return svid->text().trimmed().toLongLong();
}

QLineEdit* numerSvid(QWidget* parent, const QString& name, const QString& toolTip)
{
    QLineEdit* svid = forms::editField(parent, name, toolTip);
    svid->setValidator(
        new QIntValidator(-std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), svid));
    forms::beepOnRefusedInput(svid);
    return svid;
}

QLabel* nafnReitur(QWidget* parent, const QString& name)
{
    QLabel* nafn = forms::control<QLabel>(parent, name);
    nafn->setFrameShape(QFrame::Panel);
    nafn->setFrameShadow(QFrame::Sunken);
    nafn->setEnabled(false);
    return nafn;
}

} // namespace

frmSenda::frmSenda(QWidget* parent) : QWidget(parent)
{
    // The controls must exist before setUpForm, which is given butTilbaka as the cancel button.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmSenda"),
                            .caption = QStringLiteral("Senda gögn áfram"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = 6630,
                            .heightTwips = 4785,
                            .fixedSize = true,
                            .cancel = butTilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .restoreOnActivate = true,
                            .activate = [this] { lesaUppruna(); }});
    // Runs before the signals below are connected, so nothing it does to the fields reaches their
    // handlers.
    hlada();
    connect(butStadfesta, &QPushButton::clicked, this, &frmSenda::butStadfestaClick);
    connect(butLNot, &QPushButton::clicked, this, &frmSenda::butLNotClick);
    connect(ButUnot, &QPushButton::clicked, this, &frmSenda::ButUnotClick);
    connect(lstNot, &QListWidget::itemDoubleClicked, this, &frmSenda::lstNotDblClick);
    // The clicked signal comes from the user's own click and not from setChecked in code.
    connect(chkuppruni, &QCheckBox::clicked, this, &frmSenda::chkuppruniClick);
    // textChanged also fires when code sets the text, so a number picked from the list or stepped
    // with Page Up and Page Down goes through notandiBreyttur like a typed one.
    connect(txtINyrNot, &QLineEdit::textChanged, this, [this] {
        core::SkrifaLogg(QStringLiteral("txtINyrNot_change"));
        notandiBreyttur(txtINyrNot, txtPNafnMott);
        core::SkrifaLogg(QStringLiteral("txtINyrNot_change líkur"));
    });
    // The origin that lesaUppruna fills in passes here too, so a valid origin enables the confirm
    // button while the recipient is still empty.
    connect(txtIUppruni, &QLineEdit::textChanged, this,
            [this] { notandiBreyttur(txtIUppruni, txtPNafnUpp); });
    // The filter sees the keys before the fields do, which lets it take Return, Page Up and Page
    // Down for itself.
    txtINyrNot->installEventFilter(this);
    txtIUppruni->installEventFilter(this);
}

void frmSenda::buildLayout()
{
    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"));
    Label1 = forms::control<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Landeign"));
    txtPLandnr = forms::editField(Frame1, QStringLiteral("txtPLandnr"), QStringLiteral("Landnúmer lóðar"));
    txtPLandnr->setEnabled(false);
    txtPHeiti = forms::editField(Frame1, QStringLiteral("txtPHeiti"), QStringLiteral("Heiti lóðar"));
    QFont stor = txtPHeiti->font();
    stor.setPointSizeF(12);
    txtPHeiti->setFont(stor);
    txtPHeiti->setEnabled(false);

    Frame2 = forms::control<QGroupBox>(this, QStringLiteral("Frame2"));
    lbUppruni = forms::control<QLabel>(Frame2, QStringLiteral("lbUppruni"), QStringLiteral("Uppruni"));
    txtIUppruni = numerSvid(Frame2, QStringLiteral("txtIUppruni"), QStringLiteral("Notandanúmer sendanda"));
    txtIUppruni->setEnabled(false);
    txtPNafnUpp = nafnReitur(Frame2, QStringLiteral("txtPNafnUpp"));
    ButUnot = forms::commandButton(Frame2, QStringLiteral("ButUnot"), QStringLiteral("..."));
    ButUnot->hide();
    Label2 = forms::control<QLabel>(Frame2, QStringLiteral("Label2"), QStringLiteral("Notandi"));
    txtINotId = numerSvid(Frame2, QStringLiteral("txtINotId"), QStringLiteral("Notandanúmer sendanda"));
    txtINotId->setEnabled(false);
    txtPNafnNot = nafnReitur(Frame2, QStringLiteral("txtPNafnNot"));
    Label3 = forms::control<QLabel>(Frame2, QStringLiteral("Label3"), QStringLiteral("Senda til"));
    txtINyrNot = numerSvid(Frame2, QStringLiteral("txtINyrNot"), QStringLiteral("Notandanúmer móttakanda"));
    txtPNafnMott = nafnReitur(Frame2, QStringLiteral("txtPNafnMott"));
    butLNot = forms::commandButton(Frame2, QStringLiteral("butLNot"), QStringLiteral("..."));

    Label4 =
        forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Skýringar / Athugasemdir"));
    fpAth = forms::control<QPlainTextEdit>(this, QStringLiteral("fpAth"));
    // Setting the text inside its own change signal calls this handler once more, now with 499
    // characters, and that call does nothing. A pasted text of 510 characters loses its last 11.
    // The cursor is moved because setPlainText puts it back at the start.
    connect(fpAth, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = fpAth->toPlainText();
        if (t.size() > AthHamark) {
            fpAth->setPlainText(t.left(AthHamark));
            fpAth->moveCursor(QTextCursor::End);
        }
    });
    chkuppruni = forms::control<QCheckBox>(this, QStringLiteral("chkuppruni"),
                                           QStringLiteral("Breyta uppruna á öllum færslum notanda"));
    chkuppruni->setToolTip(QStringLiteral("Færa allt sem er í vinnugrunni þessa notanda og breyta uppruna "
                                          "færslna sem viðkomandi á í vinnugrunni"));
    // Stays hidden unless hlada finds both rights it depends on.
    chkuppruni->hide();
    butStadfesta = forms::commandButton(this, QStringLiteral("butStadfesta"), QStringLiteral("Sta&ðfesta"),
                                        QStringLiteral("Senda lóð"));
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"),
                                      QStringLiteral("Loka glugga"));

    auto* lod = new QGridLayout(Frame1);
    lod->addWidget(Label1, 0, 0, 1, 2);
    lod->addWidget(txtPLandnr, 1, 0);
    lod->addWidget(txtPHeiti, 1, 1);
    lod->setColumnStretch(1, 1);

    auto* notendur = new QGridLayout(Frame2);
    // One entry for each row of the grid; a null button marks the sender's row, which has no list
    // to choose from.
    const struct {
        QLabel* texti;
        QLineEdit* numer;
        QLabel* nafn;
        QPushButton* listi;
    } radir[] = {{lbUppruni, txtIUppruni, txtPNafnUpp, ButUnot},
                 {Label2, txtINotId, txtPNafnNot, nullptr},
                 {Label3, txtINyrNot, txtPNafnMott, butLNot}};
    int rod = 0;
    for (const auto& r : radir) {
        notendur->addWidget(r.texti, rod, 0);
        notendur->addWidget(r.numer, rod, 1);
        notendur->addWidget(r.nafn, rod, 2);
        if (r.listi)
            notendur->addWidget(r.listi, rod, 3);
        ++rod;
    }
    notendur->setColumnStretch(2, 1);
    notendur->setColumnMinimumWidth(3, forms::twipsToPixelsX(375, this));

    auto* takkar = new QHBoxLayout;
    takkar->addWidget(chkuppruni, 1);
    takkar->addWidget(butStadfesta);
    takkar->addWidget(butTilbaka);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    main->addWidget(Frame2);
    main->addWidget(Label4);
    main->addWidget(fpAth, 1);
    main->addLayout(takkar);

    // The user list lies over both frames, outside the layout.
    lstNot = forms::control<QListWidget>(this, QStringLiteral("lstNot"));
    lstNot->setGeometry(forms::twipsToPixelsX(2670, this), forms::twipsToPixelsY(75, this),
                        forms::twipsToPixelsX(3300, this), forms::twipsToPixelsY(2205, this));
    lstNot->hide();
}

// Opens the parts of the window that depend on the user's rights. The origin field and its list
// button need SENDA_NOTENDA, and the box for moving everything needs BREYTAUPPRUNA on top of it.
void frmSenda::hlada()
{
    m_sendaNotenda = core::heldurRetti(SendaNotenda);
    if (m_sendaNotenda) {
        ButUnot->show();
        txtIUppruni->setEnabled(true);
        lbUppruni->show();
        txtPNafnUpp->show();
        if (core::heldurRetti(BreytaUppruna))
            chkuppruni->show();
    }
    // Confirming becomes possible when a number of at least 100 arrives in the recipient or origin
    // field, through notandiBreyttur.
    butStadfesta->setEnabled(false);
}

// Read from the property and not from the visible text, which may be written differently. Before
// the first fylla the result is empty.
QString frmSenda::landnr() const
{
    return txtPLandnr->property(TagProperty).toString();
}

void frmSenda::fylla(const QString& landnr, const QString& birtLandnr, const QString& heiti,
                     const QString& notId, const QString& nafnNot, const QString& ath)
{
    txtPLandnr->setText(birtLandnr);
    // Must be in place before the window is activated, since lesaUppruna asks for the origin of
    // the parcel named here.
    txtPLandnr->setProperty(TagProperty, landnr);
    txtPHeiti->setText(heiti);
    txtINotId->setText(notId);
    txtPNafnNot->setText(nafnNot);
    fpAth->setPlainText(ath);
    // The recipient is unchanged until the user enters another one here;
    // visiting another window does not make a typed recipient the old one.
    sUpphafsMottakandi = txtINyrNot->text();
    // Another parcel: its origin is read when the window is next activated.
    sUpphafsUppruni.clear();
    // With the field and the remembered origin both empty they compare equal, so the next
    // lesaUppruna puts the new parcel's origin in. Clearing a filled field also disables the
    // confirm button until a valid number arrives.
    txtIUppruni->clear();
}

// The parcel's origin as the server holds it now. The field follows it only
// while the user has not put another origin there: one typed or chosen
// before a look at another window stays, and is what is sent.
void frmSenda::lesaUppruna()
{
    // The earlier value is kept for the comparison below. If 1200 was read and still stands in the
    // field, a new server value of 1300 replaces it. If the user has put 1500 there, 1500 stays,
    // and breytaUppruna later compares it with 1300.
    const QString lesinn = sUpphafsUppruni;
    sUpphafsUppruni = QString::number(records::AthugaStoduLodar(landnr(), 0, true));
    if (txtIUppruni->text() == lesinn)
        txtIUppruni->setText(sUpphafsUppruni);
}

// Remembers the target field before the request and empties the list, so a refused request shows
// an empty list and not the users of an earlier parcel. The right asked for is the one
// butStadfestaClick checks again on confirming.
void frmSenda::FaNotList(const QString& strlnr, const QString& strRofi)
{
    sRofi = strRofi;
    lstNot->clear();
    core::Reply svar(SaekjaNotendurMedRettindi, core::argText({"KORVALE", AfhendaQta, "L", strlnr}), 1,
                     NotendaLesStaerd);
    if (!svar.ok())
        return;
    // The number must stand before the first colon, because lstNotDblClick reads it back from this
    // text.
    for (const core::ReplyRow& row : svar)
        lstNot->addItem(row.text(NNumer) + QStringLiteral(": ") + row.text(NNafn));
}

void frmSenda::butLNotClick()
{
    FaNotList(landnr(), Mottakandinn);
    lstNot->show();
    // The list is no part of the layout and overlaps the frames, so it has to be brought to the
    // front.
    lstNot->raise();
}

void frmSenda::ButUnotClick()
{
    FaNotList(landnr(), Upprunans);
    lstNot->show();
    lstNot->raise();
}

void frmSenda::lstNotDblClick()
{
    const QListWidgetItem* item = lstNot->currentItem();
    if (!item)
        return;
    // "123: name" gives "123"; a colon within the name does no harm, as only the part before the
    // first one is taken.
    const QString numer = item->text().section(u':', 0, 0).trimmed();
    (sRofi == Mottakandinn ? txtINyrNot : txtIUppruni)->setText(numer);
    lstNot->hide();
}

// Moving everything needs a recipient, so ticking the box with none entered proposes the user in
// the origin field: with origin 1200 and an empty recipient, the recipient becomes 1200. A
// recipient already entered is kept, and unticking does not take the proposal back.
void frmSenda::chkuppruniClick()
{
    if (chkuppruni->isChecked() && gildi(txtINyrNot) == 0)
        txtINyrNot->setText(txtIUppruni->text());
}

// Runs on each change, also halfway through typing. For 123 the texts "1" and "12" only disable
// the button, and the name is first looked up at "123". The button follows whichever of the two
// fields changed last.
void frmSenda::notandiBreyttur(QLineEdit* svid, QLabel* nafn)
{
    const bool notandi = gildi(svid) >= FyrstiNotandi;
    butStadfesta->setEnabled(notandi);
    if (notandi)
        nafn->setText(core::FaNotanda(svid->text()));
}

// Unlike notandiBreyttur this looks the name up for a number below 100 as well, since the user
// asked for it with a key.
void frmSenda::synaNafn(QLineEdit* svid, QLabel* nafn)
{
    nafn->setText(core::FaNotanda(svid->text()));
}

// Return shows the name, Page Down adds one to the number and Page Up takes one away: 1200 becomes
// 1201 or 1199, and an empty field counts as 0. Events other than key presses in the two number
// fields go to the base class untouched.
bool frmSenda::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != txtINyrNot && watched != txtIUppruni))
        return QWidget::eventFilter(watched, event);
    auto* svid = static_cast<QLineEdit*>(watched);
    const bool mottakandi = svid == txtINyrNot;
    QLabel* nafn = mottakandi ? txtPNafnMott : txtPNafnUpp;
    // Only keys in the recipient field are logged; for the origin field the call does nothing.
    auto logg = [mottakandi](const char* texti) {
        if (mottakandi)
            core::SkrifaLogg(QString::fromUtf8(texti));
    };
    bool tekid = true;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        logg("txtINyrNot_KeyDown-Return");
        synaNafn(svid, nafn);
        break;
    case Qt::Key_PageDown:
        logg("txtINyrNot_KeyDown-PgDn");
        svid->setText(QString::number(gildi(svid) + 1));
        // The new text has already run notandiBreyttur, but that skips the name below 100, so it
        // is asked for here whatever the number.
        synaNafn(svid, nafn);
        break;
    case Qt::Key_PageUp:
        logg("txtINyrNot_KeyDown-PgUp");
        svid->setText(QString::number(gildi(svid) - 1));
        synaNafn(svid, nafn);
        break;
    default:
        tekid = false;
        break;
    }
    logg("txtINyrNot_KeyDown líkur");
    // Returning true ends the event here, so a handled key reaches neither the field nor the
    // window; other keys go on to the field as usual.
    return tekid || QWidget::eventFilter(watched, event);
}

// Each check returns before anything has been changed on the server, so the user can correct the
// fields and confirm again. The origin is dealt with before the parcel is sent, because ljuka
// closes the window and senda still needs its fields.
void frmSenda::butStadfestaClick()
{
    const QString land = landnr();
    // 1. The recipient (or, without one, the origin) must be allowed to
    // hold the parcel. A number no user can have is refused the same way.
    const QLineEdit* notandaSvid = gildi(txtINyrNot) == 0 ? txtIUppruni : txtINyrNot;
    const qint64 notandi = gildi(notandaSvid);
    // The number has to fit 16 bits, -32768 to 32767. With 40000 in the field the test below stops
    // at its first half, and the rights are not asked for.
    const bool iLagi =
        notandi >= std::numeric_limits<qint16>::min() && notandi <= std::numeric_limits<qint16>::max();
    if (!iLagi || core::AthugaRettindi(int(notandi), AfhendaQta, core::AthugaRettindiNotanda, land) == 0) {
        forms::iMsgBox(QStringLiteral("Notandi ") + core::FaNotanda(notandaSvid->text()) +
                           QStringLiteral(" ekki með vinnugrunnsréttindi fyrir landeignina"),
                       forms::vbOKOnly);
        return;
    }
    // 2. The other parcels of its group go along.
    if (parcels::SynaHop(parcels::groupKey(land, parcels::GroupScope::Concerning), false, false)) {
        bool flagg = false;
        parcels::ListaSafnRef medlimir = std::make_unique<parcels::ListaSafn>();
        // A true result ends the confirmation here, ahead of the origin change and the sending.
        if (parcels::AthugaHopvinnslu(parcels::groupKey(land, parcels::GroupScope::WholeGroup), false, flagg,
                                      medlimir))
            return;
    }
    // 3.-4. The origin.
    if (core::heldurRetti(SendaNotenda)) {
        bool haetta = false;
        // True means that ljuka has already unloaded the window, so no member may be used after
        // it. With both values false the confirmation goes on to senda.
        if (breytaUppruna(haetta) || haetta)
            return;
    }
    senda();
}

// Changes the origin when it was changed; true when the window finished,
// `haetta` when the confirmation ends here.
bool frmSenda::breytaUppruna(bool& haetta)
{
    const QString land = landnr();
    const QString nyrUppruni = txtIUppruni->text();
    const bool allt = chkuppruni->isChecked();
    // Compared as text with the origin last read from the server. With no change there is nothing
    // to do here, and a ticked box is then a contradiction the user has to resolve first.
    if (nyrUppruni == sUpphafsUppruni) {
        if (allt) {
            forms::iMsgBox(QStringLiteral("Hakað við að breyta uppruna en uppruna hefur ekki verið breytt"),
                           forms::vbOKOnly + forms::vbExclamation);
            txtIUppruni->setFocus();
            haetta = true;
        }
        return false;
    }
    int nidurstada = 0;
    if (allt) {
        const QString mottakandi = txtINyrNot->text();
        // This reaches beyond the parcel in the window, to everything with the old origin, so it
        // is asked about first. Any answer but yes stops the whole confirmation, sending included.
        if (forms::iMsgBox(QStringLiteral("Færa allt sem er í vinnugrunni og upprunnið hjá ") +
                               sUpphafsUppruni + QStringLiteral(" í vinnugrunn hjá ") + mottakandi +
                               QStringLiteral(" og í uppruna hjá ") + nyrUppruni,
                           forms::vbYesNo,
                           QStringLiteral("Breyta uppruna og setja í vinnugrunn annars")) != forms::vbYes) {
            haetta = true;
            return false;
        }
        // One request carries the old origin, the new one and the recipient, which is why senda
        // does nothing while the box is ticked.
        nidurstada = core::KallaABeidni(
            BreytaUpprunaAllra, core::argText({core::gNotandanumer, sUpphafsUppruni, nyrUppruni, mottakandi}),
            0);
    } else {
        // Changes the origin of this parcel alone; moving it to a recipient is left to senda.
        nidurstada = core::KallaABeidni(BreytaUpprunaLandeignar,
                                        core::argText({sUpphafsUppruni, nyrUppruni, land}), 0);
    }
    if (nidurstada != 0)
        return false;
    forms::iMsgBox(QStringLiteral("Búið að breyta uppruna"), forms::vbOKOnly);
    // With a new recipient as well, the window has to stay loaded, because senda reads its fields
    // next.
    if (txtINyrNot->text() != sUpphafsMottakandi)
        return false;
    ljuka();
    return true;
}

void frmSenda::senda()
{
    // The text is written back when semicolons were replaced, so the user sees the remark as it is
    // sent. Leaving an unchanged text alone keeps the cursor where it was.
    const QString oruggur = core::SkiptaUtSemikommum(fpAth->toPlainText());
    if (oruggur != fpAth->toPlainText())
        fpAth->setPlainText(oruggur);
    const QString ath = oruggur.trimmed();
    // An unchanged recipient means there is nobody new to send to, and with the box ticked the
    // recipient belongs to the request that moves everything. The window stays open in both cases.
    if (txtINyrNot->text() == sUpphafsMottakandi || chkuppruni->isChecked())
        return;
    QString athSvid = ath;
    if (langurTexti(ath)) {
        // The long text is stored before the parcel is sent. If that fails nothing is sent, so the
        // marker does not go out without its text.
        if (!core::skrifalangan(ath))
            return;
        athSvid = Langur;
    }
    // Zero means success. After a failure the window stays open with its fields as they were, and
    // the user can try again.
    if (core::KallaABeidni(SendaVinnugognNotanda,
                           core::argText({txtINotId->text(), landnr(), txtINyrNot->text(), athSvid}),
                           0) != 0) {
        core::BirtaSkilabod(128);
        return;
    }
    forms::iMsgBox(QStringLiteral("Búið að flytja gögn"), forms::vbOKOnly);
    ljuka();
}

// The common end of a finished origin change and a finished send. Unloading comes last, and both
// callers return straight afterwards without using the window again.
void frmSenda::ljuka()
{
    valuation::BirtaGagnagrunn(QStringLiteral("Matsgrunnur"));
    core::gVirkurGrunnur = 0;
    // The valuation-part window shown from the registered copy takes its
    // register view.
    valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, 0, 0);
    forms::closeForm(this, 0);
    forms::unloadWindow(this);
}

void UndirbuaSendingu(const QString& sveitarfelag, const QString& byggd, const QString& landnr,
                      const QString& heiti, int visir, const QString& birtLandnr)
{
    // Any index but 0 is a hand-over: another window is opened through its key with the location's
    // name, and frmSenda is not loaded.
    if (visir != 0) {
        const QString nafn = records::FaSveitarfelag(sveitarfelag + byggd, QStringLiteral("S"));
        forms::open(forms::keys::StillaAfhendingu, landnr, heiti, nafn, int(AfhendaStofnunTegund),
                    birtLandnr);
        return;
    }
    frmSenda& w = forms::instance<frmSenda>();
    // The sender is the main window's user unless the valuation-part window is loaded and names a
    // holder. Number and name are then replaced together, so the two fields describe the same
    // user.
    QString notId = syntNotandanumer();
    QString nafnNot = core::mainWindowLink().userNameText();
    if (auto* hub = forms::loadedInstance<valuation::frmVMhl>()) {
        const QString handhafi = hub->sendaAframTil();
        if (!handhafi.isEmpty()) {
            notId = handhafi;
            nafnNot = core::FaNotanda(handhafi);
        }
    }
    // Filling comes before showing, because showing may activate the window, and the activation
    // reads the origin of whichever parcel the window then holds.
    w.fylla(landnr, birtLandnr, heiti, notId, nafnNot, SaekjaSendingarathugasemd(landnr));
    w.syna();
}

void frmSenda::syna()
{
    core::mainWindowLink().showChild(this);
    // The recipient is the one entry a plain send needs from the user, so typing starts there.
    txtINyrNot->setFocus();
}

// Ties the key to the function, so that other windows can start a send through the opener without
// including this window's header.
void registerSending()
{
    forms::setOpener(forms::keys::UndirbuaSendingu, &UndirbuaSendingu);
}

} // namespace handover
