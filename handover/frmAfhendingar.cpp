/*
 * Shows the hand-overs of one user within a period in a child of the main window, where they can
 * be sorted, printed or exported. A fetch clears the list, fills it from the server's reply,
 * measures the columns and widens the window where they do not fit. Column widths take two steps
 * that must keep their order: maelaDalka() stores the pixels each column needs in m_tharf, and
 * jafnaDalka() applies them to the room there is. For a printed summary teljaLinu() counts lines
 * into colTeljarar and gathers their class codes in colFlokkar, after byrjaTalningu() has emptied
 * both; FaFlokkaheiti() then turns the codes into the names fetched when the window was built.
 */
#include "handover/frmAfhendingar.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/formframe.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroom.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "handover/handoverlistprint.h"
#include "handover/handoverprep.h"
#include "handover/requests.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cmath>
#include <vector>

namespace handover {

namespace {

using forms::placeTwips;

constexpr int LesStaerd = 1000;
constexpr int FlokkaLesStaerd = 256;
// What a collection says of a key it already holds.
constexpr int LykillTekinn = 457;

// Put in the list where a hand-over has no class, and counted as a class code like the others.
const QString Vantar = QStringLiteral("van");
// The name given to a code that the fetched class names do not hold.
const QString Oskilgreint = QStringLiteral("Óskilgreint eða vantar");

// Request 709's reply fields.
enum Svid { Landnr = 1, Heiti, Dags, Lysing, Svfn1, Svfn2, Flokkur, Tegund, Efj };

// The width is a lower bound: jafnaDalka() makes a column wider when its heading or texts need
// more.
struct Dalkur {
    const char* heiti;
    int breidd; // twips
    bool haegri;
};

// The columns of LvwAfhendingar, at their design widths or as wide as their
// texts; the fifth, "Lýsing", takes the room the others leave in the list.
const Dalkur Dalkar[] = {
    {"Landeign", 900, false}, {"Heiti", 2000, false},      {"Sv.fél.nr.", 850, false},
    {"Dags", 1100, false},    {"Lýsing", 3500, false},     {"Flokkun", 1440, false},
    {"Efj.", 500, true},      {"Undirflokkur", 200, true},
};
// Counts from 1, as the list's column headers do, whereas m_tharf, Dalkar and the header's
// sections count from 0. Hence the shifts by one wherever they meet.
constexpr int LysingDalkur = 5;

// The design, in twips.
constexpr int Breidd = 8355, Haed = 5385;
constexpr int Minnst = 5000;
constexpr int ListiX = 120, ListiY = 240, ListiBreidd = 7935, ListiHaed = 3375;
constexpr int RammiHaed = 975;
constexpr int HaettaBreidd = 1215, HaettaHaed = 375;

} // namespace

frmAfhendingar::frmAfhendingar(QWidget* parent) : QWidget(parent)
{
    Label3 = forms::control<QLabel>(this, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Smellið á dálkaheiti til að raða listanum eftir þeim dálk"));
    LvwAfhendingar = forms::control<grid::ListView>(this, QStringLiteral("LvwAfhendingar"));
    for (int i = 0; i < int(std::size(Dalkar)); ++i) {
        LvwAfhendingar->AddColumnHeader(QString::fromUtf8(Dalkar[i].heiti), Dalkar[i].breidd);
        if (Dalkar[i].haegri)
            LvwAfhendingar->SetColumnHeaderAlignment(i + 1, Qt::AlignRight);
    }
    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Tímabil"));
    Label1 = forms::control<QLabel>(Frame1, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Frá:"));
    fpDagFra = forms::control<forms::DateField>(Frame1, QStringLiteral("fpDagFra"));
    Label2 = forms::control<QLabel>(Frame1, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Til:"));
    fpDagTil = forms::control<forms::DateField>(Frame1, QStringLiteral("fpDagTil"));
    fpDagTil->setToolTip(QStringLiteral("Veldu til hvaða dagsetningar á að leita"));
    // The period starts as the current month up to today.
    const QDate idag = QDate::currentDate();
    // Opened on 17 March, the window proposes 1 March to 17 March; on the first of a month both
    // dates are the same day.
    fpDagFra->setDate(QDate(idag.year(), idag.month(), 1));
    fpDagTil->setDate(idag);
    CmdSaekja = forms::commandButton(Frame1, QStringLiteral("CmdSaekja"), QStringLiteral("Sæ&kja"),
                                     QStringLiteral("Sækja afhendingar samkvæmt dagsetningum"));
    cmdPrenta = forms::commandButton(Frame1, QStringLiteral("cmdPrenta"), QStringLiteral("&Prenta"));
    chkexcel = forms::control<QCheckBox>(Frame1, QStringLiteral("chkexcel"));
    chkexcel->setText(QStringLiteral("Excel"));
    cmdHaetta = forms::commandButton(this, QStringLiteral("cmdHaetta"), QStringLiteral("Til &baka"));

    Label3->move(forms::twipsToPixelsX(195, this), forms::twipsToPixelsY(45, this));
    Label3->adjustSize();
    placeTwips(LvwAfhendingar, ListiX, ListiY, ListiBreidd, ListiHaed);
    placeTwips(Frame1, ListiX, ListiY + ListiHaed, ListiBreidd, RammiHaed);
    Label1->move(forms::twipsToPixelsX(600, this), forms::twipsToPixelsY(360, this));
    Label2->move(forms::twipsToPixelsX(2880, this), forms::twipsToPixelsY(360, this));
    placeTwips(fpDagFra, 1080, 330, 1600, 300);
    placeTwips(fpDagTil, 3360, 330, 1600, 300);
    placeTwips(CmdSaekja, 5040, 300, 1155, 345);
    placeTwips(cmdPrenta, 6600, 300, 1155, 345);
    placeTwips(chkexcel, 6615, 660, 1155, 270);
    placeTwips(cmdHaetta, 6465, 4785, HaettaBreidd, HaettaHaed);

    // m_tharf has to be filled before anything resizes the list, because resizing leads to
    // jafnaDalka(), which reads it.
    maelaDalka();
    // The viewport is watched as well as the window: a scroll bar that appears or goes changes the
    // room for the columns without the window being resized.
    LvwAfhendingar->viewport()->installEventFilter(this);

    connect(CmdSaekja, &QPushButton::clicked, this, &frmAfhendingar::CmdSaekja_Click);
    connect(cmdPrenta, &QPushButton::clicked, this, &frmAfhendingar::cmdPrenta_Click);
    connect(LvwAfhendingar, &grid::ListView::ColumnClick, this, &frmAfhendingar::LvwAfhendingar_ColumnClick);

    forms::setUpForm(this, {.name = QStringLiteral("frmAfhendingar"),
                            .caption = QStringLiteral("Afhendingar notanda"),
                            .widthTwips = Breidd,
                            .heightTwips = Haed,
                            .cancel = cmdHaetta,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
    // Adds the user's number to the caption that setUpForm was given, so it has to come after that
    // call.
    setWindowTitle(windowTitle() + u' ' + QString::number(core::gNotandanumer));
    SaekjaFlokkaheiti();
}

frmAfhendingar::~frmAfhendingar() = default;

void frmAfhendingar::SaekjaFlokkaheiti()
{
    colFlokkaheiti.clear();
    core::Reply reply(LesaFlokka, QString(), core::gRadafjoldi, FlokkaLesStaerd);
    // Without the names the window still works; FaFlokkaheiti() then answers with the text for an
    // unknown class.
    if (!reply.ok())
        return;
    // A class the server sends twice keeps its first name; one box says so.
    core::ReplyRowErrors villur;
    for (const core::ReplyRow& row : reply) {
        auto flokkur = std::make_unique<parcels::clsListi>();
        flokkur->Gildi = row.text(2);
        flokkur->key = row.text(1);
        // Field 1 is the code and field 2 the name. A row that is refused is reported only when it
        // has a code; one with an empty code is passed over in silence.
        if (!colFlokkaheiti.Add(std::move(flokkur), row.text(1)) && !row.text(1).isEmpty())
            villur.report(LykillTekinn, QStringLiteral("Flokkurinn ") + row.text(1) +
                                            QStringLiteral(" kemur tvisvar í flokkaskránni"));
    }
}

// Lines are appended to those already there; emptying the list first is up to the caller, as
// CmdSaekja_Click() does.
void frmAfhendingar::FaAfhendingarNotanda(const QString& fra, const QString& til)
{
    core::Reply reply(SaekjaAfhendingarNotanda, core::argText({syntNotandanumer(), fra, til}),
                      core::gRadafjoldi, LesStaerd);
    if (reply.ok()) {
        QList<grid::ListItem*> linur;
        // The new lines are numbered on from the ones present: with 10 in the list they get 10,
        // 11, 12. Two hand-overs of the same parcel thus still get different numbers.
        const int fyrir = LvwAfhendingar->Count();
        // Each text noted for the columns' widths as it is set.
        grid::TextColumnWidths textar = LvwAfhendingar->NewLineTexts();
        for (const core::ReplyRow& row : reply) {
            const QString landnr = row.text(Landnr);
            auto* lina = grid::ListView::MakeItem('K', fyrir + linur.size(), landnr);
            textar.add(0, landnr);
            // Sets a cell and notes its text for the width in one go, so that the two cannot drift
            // apart. Column 0 is the line's own text and is noted separately above.
            const auto setja = [&](int dalkur, const QString& texti) {
                lina->SetSubItem(dalkur, texti);
                textar.add(dalkur, texti);
            };
            setja(1, row.text(Heiti));
            // The two number fields are shown as one, so 12 and 34 become "12-34".
            setja(2, row.text(Svfn1) + u'-' + row.text(Svfn2));
            setja(3, row.text(Dags));
            setja(4, row.text(Lysing));
            const QString flokkur = row.text(Flokkur);
            // teljaLinu() later reads the class from this column and the subclass from column 7,
            // so moving either means changing both places.
            setja(5, flokkur.isEmpty() ? Vantar : flokkur);
            setja(6, row.text(Efj));
            setja(7, row.text(Tegund));
            linur.append(lina);
        }
        LvwAfhendingar->AddItems(linur, textar);
    }
    // Done after a failed reply too, so that the widths fit whatever the list now holds. Measuring
    // comes first, since widening works from the stored needs.
    maelaDalka();
    rymkaFyrirDalka();
    forms::VenjulegurBendill();
}

QString frmAfhendingar::timabil() const
{
    return QStringLiteral("Tímabil ") + fpDagFra->text() + QStringLiteral(" til ") + fpDagTil->text();
}

void frmAfhendingar::CmdSaekja_Click()
{
    LvwAfhendingar->Clear();
    // The fresh lines stand in the order the server sent them. m_sortOrder is kept, so the next
    // click on a heading reverses the direction last used.
    m_sorted = false;
    forms::Stundaglas(this);
    FaAfhendingarNotanda(fpDagFra->text(), fpDagTil->text());
    forms::VenjulegurBendill(this);
}

void frmAfhendingar::cmdPrenta_Click()
{
    if (chkexcel->isChecked()) {
        AfhendingarExcel(*this);
    } else {
        colFlokkar.clear();
        PrentaAfhendingarlista(*this);
    }
}

// Every click reverses the direction, whichever column it was.
void frmAfhendingar::LvwAfhendingar_ColumnClick(int index)
{
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sorted = true;
    LvwAfhendingar->SortByColumn(index, m_sortOrder);
}

// Without this a second count would add to the numbers of the one before it.
void frmAfhendingar::byrjaTalningu()
{
    colTeljarar.clear();
    colFlokkar.clear();
}

// Takes over the counter. If one with the same class, subclass and user exists, that one is raised
// and the new one discarded: a second line of class "A1" and subclass "B" turns its Gildi from "1"
// into "2". The number is kept as text, hence the conversion both ways.
void frmAfhendingar::TeljaAfhendingu(std::unique_ptr<reports::clsTeljari> teljari)
{
    const QString lykill = teljari->key + teljari->SubKey.trimmed() + teljari->notandi;
    if (reports::clsTeljari* fyrir = colTeljarar.Item(lykill)) {
        fyrir->Gildi = QString::number(fyrir->Gildi.toLongLong() + 1);
        return;
    }
    colTeljarar.Add(std::move(teljari), lykill);
}

void frmAfhendingar::BaetaIFlokkalista(const QString& kodi)
{
    // The result is ignored on purpose: a class met before needs no second entry.
    colFlokkar.Add(std::make_unique<QString>(kodi), kodi);
}

// n is a position in colFlokkar, not a code; a position that holds nothing is treated as an empty
// code. The answer is a copy, so it stays valid when the collections are cleared.
parcels::clsListi frmAfhendingar::FaFlokkaheiti(int n) const
{
    const QString* kodi = colFlokkar.Item(n);
    const QString k = kodi ? *kodi : QString();
    if (const parcels::clsListi* flokkur = colFlokkaheiti.Item(k))
        return *flokkur;
    return parcels::clsListi{.Gildi = Oskilgreint, .key = k};
}

void frmAfhendingar::teljaLinu(const grid::ListItem& lina)
{
    auto teljari = std::make_unique<reports::clsTeljari>();
    teljari->Gildi = QStringLiteral("1");
    teljari->key = lina.SubItem(5);
    teljari->SubKey = lina.SubItem(7);
    // The list already shows "van" for an empty class; this also catches one made up of blanks
    // only.
    if (teljari->key.trimmed().isEmpty())
        teljari->key = Vantar;
    // Copied out now, because the next line gives the counter away.
    const QString kodi = teljari->key;
    TeljaAfhendingu(std::move(teljari));
    BaetaIFlokkalista(kodi);
}

QSize frmAfhendingar::sizeHint() const
{
    return {forms::twipsToPixelsX(Breidd, this), forms::twipsToPixelsY(Haed, this)};
}

void frmAfhendingar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The rule works on the window's outer size: the frame of its sub-window in
// the main window, or its own frame. A minimised window is left alone.
void frmAfhendingar::Form_Resize()
{
    QWidget* gluggi = forms::subWindowOf(this);
    if (!gluggi)
        gluggi = this;
    // The resize below can bring the program back in here before it returns. The flag makes that
    // inner call leave at once, and the outer one does the placing afterwards.
    if (gluggi->isMinimized() || m_resizing)
        return;
    QSize ytri = gluggi->frameGeometry().size();
    const int minnstX = forms::twipsToPixelsX(Minnst, this), minnstY = forms::twipsToPixelsY(Minnst, this);
    if (ytri.width() < minnstX || ytri.height() < minnstY) {
        m_resizing = true;
        // resize() takes the size without the frame, so the frame's share is worked out first:
        // inner width 290, outer 300 and minimum 333 give 290 - 300 + 333 = 323, which is 333
        // outside. For a sub-window in the main window the two sizes are equal. If either side is
        // too small, both are set to the minimum.
        gluggi->resize(gluggi->size() - ytri + QSize(minnstX, minnstY));
        m_resizing = false;
        ytri = gluggi->frameGeometry().size();
    }
    const double w = forms::pixelsToTwipsX(ytri.width(), this);
    const double h = forms::pixelsToTwipsY(ytri.height(), this);
    // The list takes the outer size less fixed margins, in twips. At the design size of 8355 by
    // 5385 it becomes 7955 by 3085, the period frame starts at 240 + 3085 = 3325, and the back
    // button stands at 6360, 4385.
    const double listiBreidd = w - 400;
    const double listiHaed = h - 2300;
    placeTwips(LvwAfhendingar, ListiX, ListiY, listiBreidd, listiHaed);
    // A negative list height counts as 0 here, so the frame never climbs above the top of the
    // list.
    placeTwips(Frame1, ListiX, ListiY + std::max(0.0, listiHaed), listiBreidd, RammiHaed);
    placeTwips(cmdHaetta, w - 1995, h - 1000, HaettaBreidd, HaettaHaed);
    jafnaDalka();
}

bool frmAfhendingar::eventFilter(QObject* watched, QEvent* event)
{
    // The room inside the list's frame and scroll bars.
    if (event->type() == QEvent::Resize && watched == LvwAfhendingar->viewport())
        jafnaDalka();
    // The event is passed on, not consumed, so the list still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void frmAfhendingar::maelaDalka()
{
    const grid::ListView& listi = *LvwAfhendingar;
    // The list measures each line's texts once, as the lines come.
    const std::vector<int> textar = listi.contentWidths();
    // "Lýsing" needs its heading; the others their headings and their texts
    // ("Undirflokkur" stands over a one-letter column).
    for (int c = 0; c < int(m_tharf.size()); ++c) {
        // With a heading of 60 pixels and a widest text of 85 the column needs 85, but "Lýsing"
        // would need just the 60. A column with no measured texts also falls back on its heading.
        const int heiti = listi.header()->sectionSizeHint(c);
        m_tharf[size_t(c)] =
            c + 1 == LysingDalkur || c >= int(textar.size()) ? heiti : std::max(heiti, textar[size_t(c)]);
    }
}

void frmAfhendingar::rymkaFyrirDalka()
{
    // jafnaDalka() returns the pixels that are lacking, or 0 when the columns fit.
    forms::widenWindow(this, jafnaDalka());
}

// Every column but "Lýsing" at its design width or what its heading and
// texts need; "Lýsing" takes what the list has left inside its frame and
// scroll bar, when anything is left, so that no column is cut at the edge.
int frmAfhendingar::jafnaDalka()
{
    grid::ListView& listi = *LvwAfhendingar;
    int adrir = 0; // pixels, as shown
    for (int i = 1; i <= listi.ColumnHeaderCount(); ++i) {
        if (i == LysingDalkur)
            continue;
        // Rounded up, so that the conversion to twips does not shave off part of a text.
        const int breidd =
            std::max(Dalkar[i - 1].breidd, int(std::ceil(forms::pixelsToTwipsX(m_tharf[size_t(i - 1)], this))));
        if (listi.ColumnHeaderAt(i).Width != breidd)
            listi.SetColumnHeaderWidth(i, breidd);
        // The width is read back from the header after it was set, so the sum holds the pixels
        // really shown, rounding included.
        adrir += listi.header()->sectionSize(i - 1);
    }
    const int lysing = listi.viewport()->width() - adrir;
    // "Lýsing" keeps its old width in this case. With a viewport of 500 pixels and 430 taken by
    // the others, 70 are left; if its heading needs 90, the answer is 20.
    if (lysing < m_tharf[LysingDalkur - 1])
        return m_tharf[LysingDalkur - 1] - lysing;
    // Twips that show as no more pixels than there is room for.
    int twips = int(std::floor(forms::pixelsToTwipsX(lysing, this)));
    // Converting back may round up to a pixel more than there is, which would push the last column
    // past the edge; the loop steps down until it fits.
    while (twips > 0 && forms::twipsToPixelsX(twips, this) > lysing)
        --twips;
    listi.SetColumnHeaderWidth(LysingDalkur, twips);
    return 0;
}

void registerHandoverList()
{
    forms::setOpener(forms::keys::frmAfhendingar, [] {
        // This must be asked before instance() below, after which a window is loaded in either
        // case.
        const bool nyr = !forms::loadedInstance<frmAfhendingar>();
        frmAfhendingar& w = forms::instance<frmAfhendingar>();
        core::mainWindowLink().showChild(&w);
        // A new window opens at its design size (its outer size, as the
        // resize rule reads it) inside the main window.
        // It widens, where the main window has room, so that every heading
        // shows whole.
        if (QMdiSubWindow* sub = forms::subWindowOf(&w); sub && nyr) {
            // Only a new window is sized and centred; one already open keeps the place and size
            // the user gave it. showChild() has run by now, so the sub-window exists.
            sub->resize(forms::twipsToPixelsX(Breidd, &w), forms::twipsToPixelsY(Haed, &w));
            w.rymkaFyrirDalka();
            // Centred last, because the widening before it changes the width.
            forms::MidjaGlugga(&w);
        }
    });
}

} // namespace handover
