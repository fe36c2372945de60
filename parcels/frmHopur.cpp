/*
 * Lists the moves and links already carried out for a parcel or its group and lets the user undo
 * them one row at a time. Rows come in through baetaVid, with the values for the requests in
 * hidden-away columns and in the row's tag. TakaAftur sends a row to flytjaTilBaka or aftengja;
 * both confirm with the user, send a request and then have endurfylla read the list anew, which
 * closes the window once it is empty. Hamur decides which list is read and whether the calling
 * window is consulted, and the window's tag must hold the land number key. The outcome is left in
 * gHopurAfgreiddur.
 */
#include "parcels/frmHopur.h"

#include "core/replycodes.h"
#include "grid/actionwindow.h"
#include "core/errortexts.h"
#include "forms/formframe.h"
#include "grid/listprint.h"
#include "grid/listview.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/twips.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/groups.h"
#include "parcels/requests.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace parcels {

namespace {

// The text is UTF-8 and is converted when the header is added.
struct Dalkshaus {
    const char* texti;
    int breidd; // twips
};

// The position in this table is the column number that the rest of the class uses, so the order
// must follow the column constants in the header. The array takes its size from DalkaFjoldi: an
// entry left out would still compile and give a column with no title and zero width.
const std::array<Dalkshaus, frmHopur::DalkaFjoldi> Dalkar = {{
    // Wide enough for their headers whole.
    {"Landeignanr. frá", 1700},
    {"Mhl frá", 700},
    {"Notkun", 1500},
    {"Landeignanr Til", 1700},
    {"Mhl til", 700},
    {"Notandi", 900},
    {"Aðgerð", 1100},
    {"RaðnrFrá", 900},
    {"RaðnrTil", 900},
    {"Matseining", 1000},
    {"fastnumfra", 1000},
    {"fastnumtil", 1000},
    {"HeitinrFra", 1000},
    {"HeitinrTil", 1000},
}};

// This text and the next are compared with the action column as it stands, so they must match what
// the rows are filled with letter for letter.
const QString Flutningur = QStringLiteral("Flutningur");
const QString Tenging = QStringLiteral("Tenging");
// The row that ends the list of linked units in the reply read by flytjaTilBaka.
const QString Endir808 = QStringLiteral("&&&&");
constexpr int LesStaerd808 = 100;
constexpr int LesStaerd707 = 80;
// The window never gets smaller than this either way.
constexpr int MinnstaStaerd = 3000; // twips

QString dalkur(const grid::ListItem& rod, int n)
{
    return rod.SubItem(n);
}

// For values where padding blanks would do harm, such as the code that aftengja compares with "5"
// and "1".
QString snyrt(const grid::ListItem& rod, int n)
{
    return core::trimBlanks(rod.SubItem(n)).toString();
}

// Moves and links can be undone from here; a row with another action, such as a merger, leaves the
// button disabled.
bool afturkallanleg(const grid::ListItem& rod)
{
    const QString adgerd = rod.SubItem(frmHopur::Adgerd);
    return adgerd == Tenging || adgerd == Flutningur;
}

// The first row of a reply just sent; empty when none came.
QString einRod(int lesStaerd)
{
    for (const core::ReplyRow& rod : core::Reply::pending(lesStaerd))
        return rod.line();
    return QString();
}

} // namespace

frmHopur::frmHopur(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    // Before the frame's own close, so the close rule runs first.
    connect(cmdTilBaka, &QPushButton::clicked, this, &frmHopur::TilBaka);
    connect(cmdTakaAftur, &QPushButton::clicked, this, &frmHopur::TakaAftur);
    connect(lstvHopur, &QTreeWidget::itemClicked, this, &frmHopur::lstvHopurClick);
    connect(lstvHopur, &QTreeWidget::itemDoubleClicked, this, &frmHopur::lstvHopurDblClick);
    lstvHopur->installEventFilter(this);
    forms::setUpForm(this, {.name = QStringLiteral("frmHopur"),
                           .caption = QStringLiteral("Hópvinnsla nr:"),
                           .widthTwips = 7875,
                           .heightTwips = 5415,
                           .cancel = cmdTilBaka,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .activate = [this] { lstvHopurClick(); }});
    setMinimumSize(forms::twipsToPixelsX(MinnstaStaerd, this), forms::twipsToPixelsY(MinnstaStaerd, this));
}

// Ctrl+P prints the list. Alt is excluded because AltGr is reported as Ctrl+Alt on some keyboards.
// A key release re-evaluates the button, since moving the selection with the arrow keys emits no
// itemClicked.
bool frmHopur::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lstvHopur) {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_P && (k->modifiers() & Qt::ControlModifier) &&
                !(k->modifiers() & Qt::AltModifier)) {
                Prenta();
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease) {
            lstvHopurClick();
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmHopur::hreinsa()
{
    lstvHopur->Clear();
}

// Column 0 is the item's own text, so the loop starts at MhlFra and the first element of dalkar is
// not used. The tag carries the fields that the undo requests later cut out with SaekjaSvid.
void frmHopur::baetaVid(const Lina& lina)
{
    grid::ListItem* item = lstvHopur->Add(lina.key, lina.texti);
    for (int d = MhlFra; d < DalkaFjoldi; ++d)
        item->SetSubItem(d, lina.dalkar[size_t(d)]);
    item->SetTag(lina.tag);
}

void frmHopur::veljaFyrstu()
{
    // Rows are counted from 1. The list may be empty, hence the test of the selected item before
    // the button is enabled.
    lstvHopur->SetSelectedItem(lstvHopur->Item(1));
    const grid::ListItem* valin = lstvHopur->SelectedItem();
    cmdTakaAftur->setEnabled(valin && valin->Text() != valin->SubItem(LandnrTil));
}

int frmHopur::fjoldi() const
{
    return lstvHopur->Count();
}

// With no row selected the button keeps the state it had.
void frmHopur::lstvHopurClick()
{
    if (const grid::ListItem* rod = lstvHopur->SelectedItem())
        cmdTakaAftur->setEnabled(afturkallanleg(*rod));
}

void frmHopur::lstvHopurDblClick()
{
    if (const grid::ListItem* rod = lstvHopur->SelectedItem())
        forms::iMsgBox(dalkur(*rod, RadnrTil), forms::vbOKOnly, QStringLiteral("Athugasemd"));
}

// Widens the window until the columns through the action column show without scrolling. By the
// header table these seven ask for 8300 twips, more than the 7875 the window starts with. The
// columns after them are reached by scrolling.
void frmHopur::synaDalkaHeila()
{
    // The columns keep their widths: the printed list reads them.
    int breidd = 0;
    for (int c = 0; c <= Adgerd; ++c)
        breidd += lstvHopur->columnWidth(c);
    const QMargins spassia = layout()->contentsMargins();
    // The column widths alone are not enough: margins, the list's frame and a vertical scroll bar
    // also take room.
    breidd += spassia.left() + spassia.right() + 2 * lstvHopur->frameWidth() +
              style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstvHopur);
    // Grows the window but does not shrink one that is already wide enough.
    if (breidd > width())
        resize(breidd, height());
}

void frmHopur::Prenta()
{
    grid::PrentaLista(*lstvHopur, QStringLiteral("Áður framkvæmdar aðgerðir : ") + windowTitle());
}

void frmHopur::TilBaka()
{
    // When the parcel is being deleted from the working database, the group counts as settled if
    // no undoable row remains whose unit numbers differ. A move from 01 to 02 still in the list
    // sets gHopurAfgreiddur to false; one from 01 to 01 does not hold it back.
    if (hopurEydaUrVinnugrunni) {
        bool eftir = false;
        for (int i = 1; i <= lstvHopur->Count() && !eftir; ++i) {
            const grid::ListItem& rod = *lstvHopur->Item(i);
            eftir = afturkallanleg(rod) && dalkur(rod, MhlTil) != dalkur(rod, MhlFra);
        }
        gHopurAfgreiddur = !eftir;
    }
    // Comes last so that it overrides the result above: in mode 3 any remaining row means the
    // group is not settled.
    if (lstvHopur->Count() > 0 && Hamur == 3)
        gHopurAfgreiddur = false;
}

void frmHopur::TakaAftur()
{
    grid::ListItem* rod = lstvHopur->SelectedItem();
    if (!rod)
        return;
    // Every action other than a move is handled as a link.
    if (rod->SubItem(Adgerd) == Flutningur)
        flytjaTilBaka(*rod);
    else
        aftengja(*rod);
}

// An undo makes the calling window lose changes that are planned there but not confirmed, so the
// user is asked first. This concerns planned moves in mode 1 and pending links in mode 2; in other
// modes, or without a calling window, the answer is yes.
bool frmHopur::kallandiSamthykkir()
{
    grid::ActionWindow* kallandi = grid::gAdgerdargluggi;
    if (!kallandi || (Hamur != 1 && Hamur != 2))
        return true;
    // Marked as changed before the question is put, and taken back only if the user declines. When
    // nothing is pending the mark stays, because the undo goes ahead.
    kallandi->setBreytt(true);
    const bool obirt = Hamur == 2 ? grid::hasPendingLink(*kallandi) : grid::hasPlannedMove(*kallandi);
    if (!obirt)
        return true;
    const QString fyrsta = Hamur == 2 ? QStringLiteral("Það eru óstaðfestar tengingar í fyrri skjámynd")
                                      : QStringLiteral("Það eru óstaðfestir (framkvæmdir) flutningar í fyrri skjámynd");
    const QString spurning = fyrsta +
                             QStringLiteral("\nef þú heldur áfram þá mun það detta út. Þ.e.a.s fara aftur í "
                                            "fyrra horf.\nHalda áfram?");
    if (forms::iMsgBox(spurning, forms::vbYesNo + forms::vbDefaultButton2) == forms::vbNo) {
        kallandi->setBreytt(false);
        return false;
    }
    return true;
}

void frmHopur::aftengja(const grid::ListItem& rod)
{
    const QString kodi = snyrt(rod, RadnrFra);
    const QString fra = dalkur(rod, FastnumFra);
    const QString til = dalkur(rod, FastnumTil);
    QString tengitexti;
    // Code 5 links the unit back to the property it came from, and code 1 makes it the main unit
    // again. With code 5, a unit moved from A to B gives "frá B og tengja aftur við A".
    if (kodi == u"5" && fra != til)
        tengitexti = QStringLiteral(" og tengja aftur við ");
    else if (kodi == u"1")
        tengitexti = QStringLiteral(" og gera aftur að aðaleiningu á ");
    const QString spurning = tengitexti.isEmpty()
                                 ? QStringLiteral("HA hvað nú")
                                 : QStringLiteral("Aftengja matseiningu ") + dalkur(rod, Matseining) +
                                       QStringLiteral(" frá ") + til + tengitexti + fra;
    // "Já" undoes work that was done: Enter keeps it.
    if (forms::iMsgBox(spurning, forms::vbYesNo + forms::vbDefaultButton2) == forms::vbNo) {
        endurfylla();
        return;
    }
    if (!kallandiSamthykkir())
        return;

    // The unit's place in the request depends on the code. For unit 010101, code 1 sends it as the
    // third value, followed by 1; code 5 sends 0 and 5 there and adds 010101 at the end.
    QString texti = core::argText({core::gNotandanumer, core::SaekjaSvid(rod.Tag(), 3),
                                   kodi == u"1" ? snyrt(rod, Matseining) : QStringLiteral("0"), kodi});
    if (kodi == u"5")
        texti += core::argText({dalkur(rod, Matseining)});
    const int stada = core::KallaABeidni(FramkvaemaTengingu, texti, 0);
    QString bod;
    if (stada < 0 || stada == core::FaerslaFannstEkki)
        bod = QStringLiteral("Færsla fannst ekki");
    else if (stada == 1)
        bod = QStringLiteral("Fasteign ekki til");
    else if (stada == 2)
        bod = QStringLiteral("Tókst ekki að breyta aðaleign í aukaeign");
    else if (stada == 3)
        bod = QStringLiteral("Aðaleign er upptekin í breytingu");
    if (!bod.isEmpty())
        forms::iMsgBox(bod, forms::vbInformation);
    // Read again whatever the status was, so the list shows what is stored now and not what was
    // expected.
    endurfylla();
}

void frmHopur::flytjaTilBaka(grid::ListItem& rod)
{
    // The item's text is the parcel the unit came from. If it differs from LandnrTil the move
    // crossed parcels, and undoing it needs the separate right checked below.
    const bool milliLoda = rod.Text() != dalkur(rod, LandnrTil);
    if (milliLoda && !core::gbFlytjaMilliLoda) {
        forms::iMsgBox(QStringLiteral("Þú hefur ekki réttindi til að framkvæma flutning á milli landeigna"),
                      forms::vbOKOnly);
        return;
    }
    // The row is read backwards: a move from 01 on parcel 100 to 02 on parcel 200 asks whether to
    // take 02 off 200 and put it back in 01 on 100.
    const QString spurning = QStringLiteral("Taka mhl ") + dalkur(rod, MhlTil) + QStringLiteral(" af landeign ") +
                             dalkur(rod, LandnrTil) + QStringLiteral(" og setja aftur í mhl ") +
                             dalkur(rod, MhlFra) + QStringLiteral(" á landeign ") + rod.Text();
    // "Já" undoes work that was done: Enter keeps it.
    if (forms::iMsgBox(spurning, forms::vbYesNo + forms::vbDefaultButton2) == forms::vbNo) {
        endurfylla();
        return;
    }
    if (Hamur == 1 && !kallandiSamthykkir())
        return;

    const QString tag = rod.Tag();
    // The order of the conditions matters: the request is sent only for a move between parcels
    // outside a deletion from the working database. Status 0 means that the rows of linked units
    // can be read.
    if (milliLoda && !hopurEydaUrVinnugrunni &&
        core::KallaABeidni(TakaAfturFlutning, core::argText({core::SaekjaSvid(tag, 2), snyrt(rod, MhlTil)}), 0) ==
            0) {
        QString tengdar;
        core::Reply svar = core::Reply::pending(LesStaerd808);
        svar.until(Endir808);
        for (const core::ReplyRow& r : svar)
            tengdar += r.text(1) + QStringLiteral(" tengist mhl ") + r.text(2) + u'\n';
        // No linked units, no question. Declining stops before the move is sent, so the list needs
        // no refill.
        if (!tengdar.isEmpty() &&
            forms::iMsgBox(tengdar + QStringLiteral("Er ætlunin að flytja þessa mhl einnig?"),
                          forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("Matseiningar tengjast í annan mhl!")) ==
                forms::vbNo) {
            forms::VenjulegurBendill(this);
            return;
        }
    }

    // Field 2 of the tag goes with MhlTil, as in the request above, and field 1 with MhlFra. The
    // present place is thus sent first and the original one second, the reverse of the move being
    // undone.
    QString texti = core::argText({core::SaekjaSvid(tag, 2), core::SaekjaSvid(tag, 1), snyrt(rod, MhlTil),
                                   snyrt(rod, MhlFra), core::gNotandanumer, " ", "Afturkallað",
                                   dalkur(rod, HeitinrFra), dalkur(rod, HeitinrTil)});
    if (hopurEydaUrVinnugrunni)
        texti += core::argText({1});
    core::SkrifaLogg(QStringLiteral("sent í flytjamhl ") + texti);
    const int stada = core::KallaABeidni(FlytjaMatshluta, texti, 0);
    // Fetched straight after the call, before the status is judged, because the error message
    // quotes it.
    const QString svarrod = einRod(LesStaerd707);
    if (stada != 0) {
        const QString villa =
            QStringLiteral("Villa: ") + svarrod + QStringLiteral(" (") + QString::number(stada) + u')';
        core::SetjaSkilabod(villa);
        forms::iMsgBox(villa, forms::vbOKOnly);
    } else {
        rod.SetForeColor(Qt::black);
    }
    // Clears the list, so rod must not be used after this call.
    endurfylla();
}

// Mode 3 lists the moves concerning the parcel, the other modes the whole group. If rows remain
// the window stays open and the button is set for the current selection.
void frmHopur::endurfylla()
{
    const QString landnr = forms::windowTag(this);
    lstvHopur->Clear();
    if (Hamur == 3)
        SynaFlutninga(groupKey(landnr, GroupScope::Concerning));
    else
        SynaHop(groupKey(landnr, GroupScope::WholeGroup), true, false);
    if (lstvHopur->Count() > 0) {
        lstvHopurClick();
        return;
    }
    // Nothing is left to undo: the group is reported as settled when a deletion is under way, the
    // calling window's access to earlier actions is switched off in mode 1, and the window closes.
    cmdTakaAftur->setEnabled(false);
    if (hopurEydaUrVinnugrunni)
        gHopurAfgreiddur = true;
    if (Hamur == 1 && grid::gAdgerdargluggi)
        grid::gAdgerdargluggi->setAdurEnabled(false);
    forms::closeForm(this, QDialog::Accepted);
}

void frmHopur::buildLayout()
{
    Label1 = forms::control<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral(
            "Ath. að ekki er hægt að taka aftur sameiningar nema með því að eyða úr vinnugrunni."));
    Label1->setWordWrap(true);
    QFont stort = Label1->font();
    stort.setPointSize(12);
    Label1->setFont(stort);
    QPalette litir = Label1->palette();
    litir.setColor(QPalette::WindowText, litir.color(QPalette::Highlight));
    Label1->setPalette(litir);

    lstvHopur = forms::control<grid::ListView>(this, QStringLiteral("lstvHopur"));
    // Headers are added in table order, which is what makes a table position equal to a column
    // number.
    for (const Dalkshaus& d : Dalkar)
        lstvHopur->AddColumnHeader(QString::fromUtf8(d.texti), d.breidd);

    cmdTakaAftur = forms::commandButton(this, QStringLiteral("cmdTakaAftur"), QStringLiteral("Taka &aftur"));
    // Stays disabled until a row that can be undone is selected.
    cmdTakaAftur->setEnabled(false);
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("&Til baka"));

    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(cmdTakaAftur);
    hnappar->addWidget(cmdTilBaka);

    auto* allt = new QVBoxLayout(this);
    allt->addWidget(Label1);
    allt->addWidget(lstvHopur, 1);
    allt->addLayout(hnappar);
}

} // namespace parcels
