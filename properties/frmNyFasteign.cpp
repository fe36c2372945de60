/*
 * Edits the name, class, description and marking of one property and stores them in a transaction.
 * The opener builds a dialog, passes its values in through fylla and runs it modally; activation
 * then asks the server whether the dwelling premises set the class. A class can be typed, in which
 * case it is checked when the field is left, or picked from the tree, and m_slegid tells the two
 * apart. The store reads the controls, hidden ones included, and takes the property's number from
 * the window tag of lbluppruni. m_vistar holds off the activation work while a store is under way.
 */
#include "properties/frmNyFasteign.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/focusleave.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "properties/FrmFasteignNotaein.h"
#include "properties/propertydialog.h"
#include "properties/requests.h"
#include "records/codelists.h"
#include "records/frmist120.h"
#include "records/pick.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace properties {

namespace {

constexpr int FlokkunAFasteign = 9999; // request 802: the dwelling premises set the class

// The code of a class field's text: what stands before its first ":".
QString flokkskodi(const QString& texti)
{
    // "2110: Texti" gives "2110"; a text without a colon comes back whole.
    return texti.section(u':', 0, 0).trimmed();
}

// A class the user may give a property: one in the list, and a group
// (a whole thousand) only when it may be chosen.
const records::clsist120* leyfdurFlokkur(const QString& kodi)
{
    const records::clsist120* flokkur = records::gIst120col.Item(QStringLiteral("K") + kodi);
    if (!flokkur)
        return nullptr;
    bool tala = false;
    const int numer = flokkur->ist120.toInt(&tala);
    // 2000 is a group and passes only when its leyfd is not 0; 2110 is not one and passes whatever
    // leyfd says. A code that is not a number is never taken for a group.
    const bool yfirflokkur = tala && numer >= 1000 && numer % 1000 == 0 && numer < 10000;
    return yfirflokkur && flokkur->leyfd == 0 ? nullptr : flokkur;
}

} // namespace

frmNyFasteign::frmNyFasteign(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmNyFasteign"),
                            .caption = QStringLiteral("Stofna fasteign"),
                            .widthTwips = 5820,
                            .heightTwips = 3810,
                            .fixedSize = true,
                            .cancel = CancelButton,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .activate = [this] { Form_Activate(); }});
    connect(cmdheiti, &QPushButton::clicked, this, &frmNyFasteign::cmdheitiClick);
    connect(OKButton, &QPushButton::clicked, this, &frmNyFasteign::OKButtonClick);
    txtist120->installEventFilter(this);
}

void frmNyFasteign::buildLayout()
{
    const auto feitt = [this](const QString& nafn, const QString& texti) {
        return forms::fontLabel(this, nafn, texti, 0, true);
    };
    txtuppruni = feitt(QStringLiteral("txtuppruni"), QStringLiteral("Uppruni:"));
    lbluppruni = forms::control<QLabel>(this, QStringLiteral("lbluppruni"));
    Label4 = forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Heiti:"));
    lblheiti = forms::control<QLabel>(this, QStringLiteral("lblheiti"));
    lblsveit = forms::control<QLabel>(this, QStringLiteral("lblsveit"));
    lblheinum = forms::control<QLabel>(this, QStringLiteral("lblheinum"));
    // Hidden but in use: the name number stands here for cmdheitiClick and for the stored record.
    lblheinum->hide();
    cmdheiti = forms::commandButton(this, QStringLiteral("cmdheiti"), QStringLiteral("&Breyta heiti"),
                                    QStringLiteral("Breyta heiti fasteignar"));
    Label6 = forms::control<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Flokkun:"));
    txtist120 = forms::editField(this, QStringLiteral("txtist120"));
    Label3 = forms::control<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Flokkun texti:"));
    txtflokkun = forms::editField(this, QStringLiteral("txtflokkun"));
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Merking:"));
    txtmerking = forms::editField(this, QStringLiteral("txtmerking"));
    lblstada = forms::control<QLabel>(this, QStringLiteral("lblstada"), QStringLiteral("Staða:"));
    cobstada = forms::control<QComboBox>(this, QStringLiteral("cobstada"));
    // The order matters: Form_Activate chooses by index, 0 for status 1 and 1 for status 2.
    cobstada->addItem(QStringLiteral("Virk"), 1);
    cobstada->addItem(QStringLiteral("Óvirk"), 2);
    // The status is shown, not changed here.
    cobstada->setEnabled(false);
    lblskilabod = feitt(QStringLiteral("lblskilabod"),
                        QStringLiteral("Ath flokkun er stillt í íbúðarmatsforsendum fyrir íbúðir"));
    lblskilabod->setStyleSheet(QStringLiteral("color: red"));
    lblskilabod->setWordWrap(true);
    lblskilabod->hide();
    OKButton = forms::commandButton(this, QStringLiteral("OKButton"), QStringLiteral("&Stofna"));
    CancelButton = forms::commandButton(this, QStringLiteral("CancelButton"), QStringLiteral("&Hætta við"));

    auto* reitir = new QGridLayout;
    reitir->addWidget(txtuppruni, 0, 0);
    reitir->addWidget(lbluppruni, 0, 1);
    reitir->addWidget(lblheinum, 0, 2);
    reitir->addWidget(Label4, 1, 0);
    reitir->addWidget(lblheiti, 1, 1);
    reitir->addWidget(cmdheiti, 1, 2);
    reitir->addWidget(lblsveit, 2, 1, 1, 2);
    reitir->addWidget(Label6, 3, 0);
    reitir->addWidget(txtist120, 3, 1, 1, 2);
    reitir->addWidget(Label3, 4, 0);
    reitir->addWidget(txtflokkun, 4, 1, 1, 2);
    reitir->addWidget(Label2, 5, 0);
    reitir->addWidget(txtmerking, 5, 1);
    reitir->addWidget(lblstada, 6, 0);
    reitir->addWidget(cobstada, 6, 1);
    reitir->setColumnStretch(1, 1);
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(OKButton);
    hnappar->addWidget(CancelButton);
    auto* l = new QVBoxLayout(this);
    l->addLayout(reitir);
    l->addWidget(lblskilabod);
    l->addStretch(1);
    l->addLayout(hnappar);
}

void frmNyFasteign::fylla(const FasteignIGlugga& f)
{
    // Set before Form_Load, because SynaFlokkun looks up the class text from Fasteignist120.
    FasteignBreyta = f.FasteignBreyta;
    Fasteignist120 = f.Fasteignist120;
    Form_Load();
    setWindowTitle(f.caption);
    OKButton->setText(f.okCaption);
    lbluppruni->setText(f.upprunaTexti);
    // This tag is the property's number for both AthugaFlokkun and OKButtonClick; the label's text
    // is for show.
    forms::setWindowTag(lbluppruni, f.upprunaTag);
    lblheiti->setText(f.lblheiti);
    txtflokkun->setText(f.txtflokkun);
    lblsveit->setText(f.lblsveit);
    // Runs after Form_Load, which writes the earlier m_heinum to the label.
    setFasteignHeinum(f.FasteignHeinum);
    FasteignLandnr = f.FasteignLandnr;
    txtmerking->setText(f.txtmerking);
    FasteignStada = f.FasteignStada;
}

void frmNyFasteign::setFasteignHeinum(const QString& heinum)
{
    // The field and the label are set together: Form_Load rewrites the label from m_heinum, and
    // the store reads the label.
    m_heinum = heinum;
    lblheinum->setText(heinum);
}

void frmNyFasteign::Form_Load()
{
    SynaFlokkun();
    m_slegid = false;
    // The fields are hidden, not emptied: OKButtonClick still sends the class and description they
    // hold.
    if (core::gbByggingarfulltruar)
        for (QWidget* w : std::initializer_list<QWidget*>{txtist120, Label6, Label3, txtflokkun})
            w->hide();
    lblheinum->setText(m_heinum);
    txtuppruni->setText(QStringLiteral("Fasteign:"));
}

void frmNyFasteign::SynaFlokkun()
{
    const QString kodi = flokkskodi(Fasteignist120);
    const records::KeyedCollection<records::clsist120>& listi = records::gIst120col;
    // The collection counts from 1. A code that matches no entry leaves the field as it was.
    for (int i = 1; i <= listi.count(); ++i) {
        const records::clsist120& flokkur = *listi.Item(i);
        if (flokkur.ist120 == kodi) {
            txtist120->setText(flokkur.ist120 + u':' + flokkur.Heiti);
            return;
        }
    }
}

bool frmNyFasteign::AthugaFlokkun(const QString& fastnr)
{
    // Only this one status counts as yes; every other result means no.
    return core::KallaABeidni(AthugaFlokkunFasteignar, core::argText({fastnr}), 0) == FlokkunAFasteign;
}

void frmNyFasteign::Form_Activate()
{
    // The boxes of a store give the focus back to the dialog: no check may
    // run inside the transaction, nor overwrite the status the store reads.
    if (m_vistar)
        return;
    lblskilabod->hide();
    if (AthugaFlokkun(forms::windowTag(lbluppruni)) && !core::gbByggingarfulltruar)
        lblskilabod->show();
    // Status 2 shows the second entry, every other value the first. The box only displays; the
    // store sends FasteignStada itself.
    cobstada->setCurrentIndex(FasteignStada == 2 ? 1 : 0);
}

void frmNyFasteign::cmdheitiClick()
{
    veljaHeiti(lblheinum, lblheiti, FasteignLandnr);
}

void frmNyFasteign::veljaFlokk()
{
    // A class picked in the tree needs no check on leaving, so earlier typing is forgotten here.
    m_slegid = false;
    // Names the field that receives the choice, which is why its text is compared before and
    // after.
    records::gValStyring = txtist120;
    const QString fyrir = txtist120->text();
    {
        records::frmist120 tre(this);
        tre.validIst120 = flokkskodi(fyrir);
        forms::execModal(tre);
    }
    const QString eftir = txtist120->text();
    // An unchanged text leaves everything as it is. After a pick the field holds the bare code,
    // such as "2110", which is looked up as "K2110"; the text then becomes "2110:" with the picked
    // name, and the description takes the class's birtheiti.
    if (eftir != fyrir) {
        if (const records::clsist120* flokkur = records::gIst120col.Item(QStringLiteral("K") + eftir)) {
            txtist120->setText(flokkur->ist120 + u':' + records::gValinnKodi.Texti);
            txtflokkun->setText(flokkur->birtheiti);
        }
    }
    // Comes last, since gValinnKodi.Texti is read just above; it runs when nothing was picked as
    // well.
    records::hreinsaVal();
}

bool frmNyFasteign::txtist120LostFocus()
{
    // Only typing calls for a check; a class put there by code or by the tree passes.
    if (!m_slegid)
        return true;
    const QString texti = txtist120->text();
    const records::clsist120* flokkur = nullptr;
    // Accepts "2110" or "2110:Texti"; "211" and "21105" fail without a lookup. The length test
    // must come before at(4), which needs at least five characters.
    if (texti.size() == 4 || (texti.size() >= 5 && texti.at(4) == u':'))
        flokkur = leyfdurFlokkur(flokkskodi(texti));
    if (!flokkur) {
        forms::iMsgBox(QStringLiteral("Ólögleg flokkun"), forms::vbExclamation);
        // m_slegid stays true here, so leaving the emptied field runs the check again.
        txtist120->clear();
        txtist120->setFocus(Qt::OtherFocusReason);
        return false;
    }
    txtist120->setText(flokkur->ist120 + u':' + flokkur->Heiti);
    txtflokkun->setText(flokkur->birtheiti);
    m_slegid = false;
    return true;
}

bool frmNyFasteign::eventFilter(QObject* hlutur, QEvent* atburdur)
{
    if (hlutur == txtist120) {
        switch (atburdur->type()) {
        case QEvent::KeyPress:
            // Handled here and swallowed, or the "?" would end up in the field.
            if (static_cast<QKeyEvent*>(atburdur)->text() == u"?") {
                veljaFlokk();
                return true;
            }
            // Keys without text, such as the arrows, move about without marking the field as typed
            // in.
            if (!static_cast<QKeyEvent*>(atburdur)->text().isEmpty() ||
                static_cast<QKeyEvent*>(atburdur)->key() == Qt::Key_Backspace ||
                static_cast<QKeyEvent*>(atburdur)->key() == Qt::Key_Delete)
                m_slegid = true;
            break;
        case QEvent::MouseButtonDblClick:
            veljaFlokk();
            return true;
        case QEvent::FocusOut: {
            // Another window taking the focus (a box, the tree, a chooser)
            // is not the user leaving the field.
            if (forms::fieldLeft(atburdur))
                txtist120LostFocus();
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(hlutur, atburdur);
}

void frmNyFasteign::OKButtonClick()
{
    const QString fastnr = forms::windowTag(lbluppruni);
    // A tag of "0" makes the button do nothing: no transaction is begun and the dialog stays open.
    if (fastnr == u"0")
        return;
    // Declared before the transaction guard, so on every return the guard is destroyed while
    // m_vistar is still true.
    const QScopedValueRollback vistar(m_vistar, true);
    core::TransactionGuard faersla;
    if (!faersla.begin(0)) {
        forms::closeForm(this, QDialog::Rejected);
        return;
    }
    if (txtmerking->text().isEmpty())
        txtmerking->setText(QStringLiteral("   "));
    // The free texts have their ";" replaced, as it would split the record into more fields; from
    // the class field only the code is sent.
    const QString skraning = core::argText(
        {fastnr, FasteignLandnr, lblheinum->text(), fastnr, core::SkiptaUtSemikommum(txtmerking->text()),
         flokkskodi(txtist120->text()), core::SkiptaUtSemikommum(txtflokkun->text()),
         QString::number(FasteignStada), QStringLiteral(" ")});
    // A record the server did not take, or a commit it refused (rolled back
    // at once, its own code kept for the message), leaves the property as it
    // was: the user is told and may try again.
    bool tokst = core::KallaABeidni(core::SkraFasteign, skraning, 0) == 0;
    if (tokst)
        tokst = faersla.commit(0);
    if (!tokst) {
        // Copied first, so the message shows the code of the refusal whatever the rollback does to
        // gBeidniStada.
        const QString kodi = QString::fromLatin1(core::gBeidniStada.Villukodi);
        // Rolled back before the refusal is told.
        faersla.rollback();
        forms::iMsgBox(QStringLiteral("Tókst ekki að breyta/búa til fasteign ") + kodi);
        return;
    }
    forms::closeForm(this, QDialog::Accepted);
}

void registerPropertyDialog()
{
    forms::setOpener(forms::keys::frmNyFasteign, [](FasteignIGlugga f) {
        // The dialog lives for one showing. fylla must precede execModal, as the first activation
        // reads the tag and FasteignStada.
        frmNyFasteign d(core::mainWindowLink().mainWidget());
        d.fylla(f);
        forms::execModal(d);
    });
}

} // namespace properties
