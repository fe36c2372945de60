// The parcel editor's work order and field events: what the page change
// checks and sets up, what marks the window as changed, the keyboard path
// between fields, the location key's lookups and the usage text.
#include "parcels/frmStofn2.h"

#include "records/codelists.h"
#include "forms/msgbox.h"
#include "forms/openers.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowroutines.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "search/addressroutines.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <utility>

namespace parcels {

namespace {

const QString EngarFleiri = QStringLiteral("Engar fleiri myndir í þessa átt!");
// A full location key, "####-##" with its hyphen.
constexpr int LengdLykils = 7;
// The change mark of a usage code typed or picked: the field's tab position.
constexpr int NotkunBreytt = 4;
// The base record was changed.
constexpr int GrunnurBreyttur = 1;

bool erFaersla(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers adrir = e.modifiers() & ~Qt::KeypadModifier;
    return adrir == Qt::NoModifier &&
           (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter || e.key() == Qt::Key_Tab);
}

// A focus lost to another control of the program; not to another window
// or a popup, after which the user comes back to the same field.
bool tapadHorf(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

} // namespace

void frmStofn2::connectFields()
{
    connect(tabStofnhluti, &QTabWidget::currentChanged, this, &frmStofn2::tabStofnhlutiClick);
    connect(intLandnr, &QLineEdit::textChanged, this, &frmStofn2::intLandnrChange);
    connect(txtSvfnb, &QLineEdit::textChanged, this, &frmStofn2::txtSvfnbChange);
    connect(txtINotk, &QLineEdit::textChanged, this, &frmStofn2::txtINotkChange);

    // The base record is changed by any change of these fields, also one
    // that code makes: the openers clear the mark once they have filled them.
    for (QLineEdit* svid : {txtLodnr, txtHTexti, txtFFlmal, txtFLproc, intNotandi})
        connect(svid, &QLineEdit::textChanged, this, [] { records::gBreytingarOvistadar = GrunnurBreyttur; });
    // The address shown is unsaved after the user typed in it; loading one
    // does not count.
    for (QLineEdit* svid : {txtIHnum, txtLysing, txtTvnr, txtSerNf, txtSerTo, txtSerTa, txtSerEi})
        connect(svid, &QLineEdit::textEdited, this, [this] { BuidAdVista = false; });
    connect(txtPAukaHnum, &QLineEdit::textEdited, this, [this](const QString& texti) {
        BuidAdVista = false;
        if (!texti.isEmpty() && texti != texti.toUpper())
            txtPAukaHnum->setText(texti.toUpper());
    });

    // The designator kind is shown, not chosen: the list takes the focus
    // on the keyboard path but no change.
    cmbNumok->setFocusPolicy(Qt::StrongFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{intLandnr, txtSvfnb, txtLodnr, txtINotk, txtHTexti,
                                                      intNotandi, txtIHnum, txtPAukaHnum, cmbNumok, txtLysing,
                                                      static_cast<QWidget*>(sprHnit)})
        w->installEventFilter(this);
    // The hint of the points goes when the mouse moves off them.
    for (QWidget* w : std::initializer_list<QWidget*>{tabStofnhluti, Frame1, frhnit}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool frmStofn2::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& e = *static_cast<QKeyEvent*>(event);
        if (naestaSvid(watched, e))
            return true;
        if (watched == txtSvfnb && e.text() == QLatin1String("?")) {
            // A field the window keeps from change takes no pick either.
            if (!txtSvfnb->isReadOnly())
                cmdsveitarfelogClick();
            return true;
        }
        // Of the locked list's keys only those that leave it are its own.
        if (watched == cmbNumok && e.key() != Qt::Key_Backtab && e.key() != Qt::Key_Escape)
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (watched == cmbNumok)
            return true;
        break;
    case QEvent::FocusOut:
        if (tapadHorf(event)) {
            if (watched == txtINotk)
                txtINotkLostFocus();
            else if (watched == txtLysing)
                core::AthugaVidskeyti(txtLysing);
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        // The hint under the points shows while the mouse is over them.
        if (watched == sprHnit)
            lbleyda->setVisible(event->type() == QEvent::Enter);
        break;
    case QEvent::MouseMove:
        if (watched == tabStofnhluti || watched == Frame1 || watched == frhnit) {
            auto* w = static_cast<QWidget*>(watched);
            const QPoint inni = sprHnit->mapFromGlobal(
                w->mapToGlobal(static_cast<QMouseEvent*>(event)->position().toPoint()));
            if (!sprHnit->rect().contains(inni))
                lbleyda->setVisible(false);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmStofn2::naestaSvid(QObject* svid, const QKeyEvent& e)
{
    if (!erFaersla(e))
        return false;
    const std::pair<QWidget*, QWidget*> slod[] = {
        {intLandnr, txtINotk},    {txtSvfnb, txtLodnr},     {txtLodnr, txtINotk},
        {txtINotk, txtHTexti},    {txtHTexti, cmbGerd},     {intNotandi, txtSvfnb},
        {txtIHnum, txtPAukaHnum}, {txtPAukaHnum, cmbNumok}, {cmbNumok, txtTvnr},
    };
    for (const auto& [fra, til] : slod) {
        if (svid == fra) {
            til->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// --- Pages --------------------------------------------------------------------------------

bool frmStofn2::erLandnr() const
{
    return core::leadingNumber(landnr()) > 0;
}

int frmStofn2::heitisnumer() const
{
    return core::leadingNumber(txtIHeinum->text().trimmed());
}

void frmStofn2::virkjaLandnr(int index, bool virkur)
{
    butLandnr[size_t(index)]->setEnabled(virkur);
}

void frmStofn2::faraAftur(int sida)
{
    const QScopedValueRollback<bool> aftur(m_sidaAftur, true);
    tabStofnhluti->setCurrentIndex(sida);
}

// The work order of a parcel: a land number before any other page, a stored
// address before leaving the address page, and no unsaved address change
// left behind there.
void frmStofn2::tabStofnhlutiClick(int sida)
{
    const int fyrri = std::exchange(m_sida, sida);
    if (sida < 0)
        return;
    // Going back from code only sets the page up: its checks passed on the
    // way in, and checking again could send the user back and forth.
    if (m_sidaAftur) {
        stillaSidu(sida);
        return;
    }
    const auto segja = [](const char* texti) { forms::iMsgBox(QString::fromUtf8(texti), forms::vbOKOnly); };
    const bool landnumer = erLandnr();
    const bool nyttHeiti = heitisnumer() == 0;
    if (!landnumer && fyrri == SidaLandeign) {
        segja("Vantar að úthluta landnúmeri");
        faraAftur(SidaLandeign);
        butLandnr[1]->setVisible(false);
        butLandnr[0]->setVisible(true);
        return;
    }
    if (fyrri != SidaHeiti) {
        stillaSidu(sida);
        return;
    }
    if (landnumer && nyttHeiti && HeinumLodar.isEmpty()) {
        segja("Vantar að úthluta heitisnúmeri");
        faraAftur(SidaHeiti);
        if (core::gSkrifheimild == 0)
            return;
        butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        return;
    }
    const char* obreytt = nullptr;
    if (landnumer && nyttHeiti)
        obreytt = "Nýtt staðfang hefur ekki verið vistað";
    else if (!BuidAdVista && txtIHeinum->text().trimmed() != HeinumLodar)
        obreytt = "Ekki búið að vista breytingar á staðfangi";
    if (obreytt) {
        segja(obreytt);
        faraAftur(SidaHeiti);
        cmdVista->setFocus();
        return;
    }
    stillaSidu(sida);
}

void frmStofn2::stillaSidu(int sida)
{
    const bool skrif = core::gSkrifheimild != 0;
    switch (sida) {
    case SidaLandeign:
        butLandnr[0]->setVisible(!erLandnr() && skrif);
        if (skrif) {
            butLandnr[1]->setVisible(false);
            virkjaLandnr(2, false);
        }
        butFyrri->setEnabled(false);
        break;
    case SidaHeiti:
        if (heitisnumer() == 0 && HeinumLodar.isEmpty() && skrif) {
            // A new parcel whose address is not stored yet: "Úthluta(1)" stores it.
            butLandnr[1]->setVisible(true);
            cmdEyda->setEnabled(false);
            cmdVista->setEnabled(false);
            frhnit->setEnabled(false);
        } else {
            butLandnr[1]->setVisible(false);
            if (heitisnumer() > 0)
                frhnit->setEnabled(true);
            // A window that held a new parcel before may show one to change now.
            if (skrif && !m_laest) {
                cmdEyda->setEnabled(true);
                cmdVista->setEnabled(true);
            }
        }
        butLandnr[0]->setVisible(false);
        if (skrif)
            virkjaLandnr(2, false);
        butFyrri->setEnabled(true);
        butNext->setEnabled(true);
        break;
    default:
        stillaEigendasidu();
        break;
    }
}

void frmStofn2::butNextClick()
{
    switch (tabStofnhluti->currentIndex()) {
    case SidaLandeign:
        if (core::gSkrifheimild != 0)
            butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        tabStofnhluti->setCurrentIndex(SidaHeiti);
        break;
    case SidaHeiti:
        tabStofnhluti->setCurrentIndex(SidaEigendur);
        break;
    default:
        forms::iMsgBox(EngarFleiri, forms::vbOKOnly);
        butNext->setEnabled(false);
        butFyrri->setEnabled(true);
        break;
    }
    butFyrri->setEnabled(tabStofnhluti->currentIndex() != SidaLandeign);
}

void frmStofn2::butFyrriClick()
{
    switch (tabStofnhluti->currentIndex()) {
    case SidaLandeign:
        forms::iMsgBox(EngarFleiri, forms::vbOKOnly);
        butFyrri->setEnabled(false);
        break;
    case SidaHeiti:
        tabStofnhluti->setCurrentIndex(SidaLandeign);
        break;
    default:
        tabStofnhluti->setCurrentIndex(SidaHeiti);
        if (HeinumLodar.isEmpty() && core::gSkrifheimild != 0)
            butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        butNext->setEnabled(true);
        break;
    }
}

// --- Fields -------------------------------------------------------------------------------

void frmStofn2::setNotkunartexti(const QString& texti)
{
    labNotkun->setText(texti);
    txtHTexti->setText(texti);
}

void frmStofn2::setSveitarfelag(const QString& nafn)
{
    labSveitarfelag->setText(nafn);
    labsveit->setText(nafn);
}

void frmStofn2::intLandnrChange()
{
    if (!erLandnr())
        return;
    virkjaLandnr(0, false);
    virkjaLandnr(1, true);
}

// A whole location key brings the municipality's name, the district and
// the street designators of the settlement (while the user fills the
// window), and decides whether a land number may be allocated.
void frmStofn2::txtSvfnbChange()
{
    const QString texti = txtSvfnb->text();
    if (texti.size() != LengdLykils) {
        virkjaLandnr(0, false);
    } else {
        if (records::gLandeignFyllt != 0) {
            const QString lykill = svfnbOsnidid();
            setSveitarfelag(records::FaSveitarfelag(lykill, QStringLiteral("S")));
            cmbHverfi->clear();
            cmbHverfi->setEditText(search::SaekjaHverfisnumer(lykill));
            txtHverfi->setText(cmbHverfi->currentText());
            records::SaekjaGotur(cboGotur, texti.left(4) + u';' + texti.right(2) + u';');
        }
        // A settlement "00" is the whole municipality, where no parcel lies.
        virkjaLandnr(0, texti.right(2) != QLatin1String("00") && !erLandnr() &&
                            !labSveitarfelag->text().trimmed().isEmpty());
        txtsveitarfelag->setText(texti);
    }
    records::gBreytingarOvistadar = GrunnurBreyttur;
}

void frmStofn2::txtINotkChange()
{
    // A code the picker wrote brings the picked text with it.
    if (records::gValStyring && records::gValinnKodi.Kodi > 0) {
        if (txtINotk->text() == records::lesaVal(records::gValStyring))
            setNotkunartexti(records::gValinnKodi.Texti);
        records::hreinsaVal();
    }
    if (records::gBreytingarOvistadar != NotkunBreytt)
        m_merkiFyrirNotkun = records::gBreytingarOvistadar;
    records::gBreytingarOvistadar = NotkunBreytt;
}

// Leaving the usage code fetches its text. A changed usage code does not by
// itself count as an unsaved change then; a change of another base field
// made before it still does.
void frmStofn2::txtINotkLostFocus()
{
    if (records::gBreytingarOvistadar < 0)
        return;
    const QString kodi = txtINotk->text().trimmed();
    bool tala = false;
    kodi.toInt(&tala);
    if (!tala)
        return;
    const bool annad = records::gBreytingarOvistadar != NotkunBreytt ? records::gBreytingarOvistadar > 0
                                                                     : m_merkiFyrirNotkun > 0;
    if (records::gLandeignFyllt != 0)
        setNotkunartexti(records::SaekjaNotkunartexta(kodi, 1));
    records::gBreytingarOvistadar = annad ? GrunnurBreyttur : -1;
    m_merkiFyrirNotkun = -1;
}

} // namespace parcels
