#include "parcels/frmHopur.h"

#include "core/actionwindow.h"
#include "core/errortexts.h"
#include "core/formframe.h"
#include "core/listprint.h"
#include "core/listview.h"
#include "core/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/twips.h"
#include "core/user.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "parcels/groups.h"
#include "parcels/requests.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace parcels {

namespace {

struct Dalkshaus {
    const char* texti;
    int breidd; // twips
};

const std::array<Dalkshaus, frmHopur::DalkaFjoldi> Dalkar = {{
    {"Landeignanr. frá", 1500},
    {"Mhl frá", 700},
    {"Notkun", 1500},
    {"Landeignanr Til", 1500},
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

const QString Flutningur = QStringLiteral("Flutningur");
const QString Tenging = QStringLiteral("Tenging");
const QString Endir808 = QStringLiteral("&&&&");
constexpr int LesStaerd808 = 100;
constexpr int LesStaerd707 = 80;
// The window never gets smaller than this either way.
constexpr int MinnstaStaerd = 3000; // twips

QString dalkur(const core::ListItem& rod, int n)
{
    return rod.SubItem(n);
}

QString snyrt(const core::ListItem& rod, int n)
{
    return core::trimBlanks(rod.SubItem(n)).toString();
}

bool afturkallanleg(const core::ListItem& rod)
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
    core::setUpForm(this, {.name = QStringLiteral("frmHopur"),
                           .caption = QStringLiteral("Hópvinnsla nr:"),
                           .widthTwips = 7875,
                           .heightTwips = 5415,
                           .cancel = cmdTilBaka,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .activate = [this] { lstvHopurClick(); }});
    setMinimumSize(core::twipsToPixelsX(MinnstaStaerd, this), core::twipsToPixelsY(MinnstaStaerd, this));
}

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

void frmHopur::lstvHopurClick()
{
    if (const core::ListItem* rod = lstvHopur->SelectedItem())
        cmdTakaAftur->setEnabled(afturkallanleg(*rod));
}

void frmHopur::lstvHopurDblClick()
{
    if (const core::ListItem* rod = lstvHopur->SelectedItem())
        core::iMsgBox(dalkur(*rod, RadnrTil), core::vbOKOnly, QStringLiteral("Athugasemd"));
}

void frmHopur::Prenta()
{
    core::PrentaLista(*lstvHopur, QStringLiteral("Áður framkvæmdar aðgerðir : ") + windowTitle());
}

void frmHopur::TilBaka()
{
    if (hopurEydaUrVinnugrunni) {
        bool eftir = false;
        for (int i = 1; i <= lstvHopur->Count() && !eftir; ++i) {
            const core::ListItem& rod = *lstvHopur->Item(i);
            eftir = afturkallanleg(rod) && dalkur(rod, MhlTil) != dalkur(rod, MhlFra);
        }
        gHopurAfgreiddur = !eftir;
    }
    if (lstvHopur->Count() > 0 && Hamur == 3)
        gHopurAfgreiddur = false;
}

void frmHopur::TakaAftur()
{
    core::ListItem* rod = lstvHopur->SelectedItem();
    if (!rod)
        return;
    if (rod->SubItem(Adgerd) == Flutningur)
        flytjaTilBaka(*rod);
    else
        aftengja(*rod);
}

bool frmHopur::kallandiSamthykkir()
{
    core::ActionWindow* kallandi = core::gAdgerdargluggi;
    if (!kallandi || (Hamur != 1 && Hamur != 2))
        return true;
    kallandi->setBreytt(true);
    const bool obirt = Hamur == 2 ? core::hasPendingLink(*kallandi) : core::hasPlannedMove(*kallandi);
    if (!obirt)
        return true;
    const QString fyrsta = Hamur == 2 ? QStringLiteral("Það eru óstaðfestar tengingar í fyrri skjámynd")
                                      : QStringLiteral("Það eru óstaðfestir (framkvæmdir) flutningar í fyrri skjámynd");
    const QString spurning = fyrsta +
                             QStringLiteral("\nef þú heldur áfram þá mun það detta út. Þ.e.a.s fara aftur í "
                                            "fyrra horf.\nHalda áfram?");
    if (core::iMsgBox(spurning, core::vbYesNo) == core::vbNo) {
        kallandi->setBreytt(false);
        return false;
    }
    return true;
}

void frmHopur::aftengja(const core::ListItem& rod)
{
    const QString kodi = snyrt(rod, RadnrFra);
    const QString fra = dalkur(rod, FastnumFra);
    const QString til = dalkur(rod, FastnumTil);
    QString tengitexti;
    if (kodi == u"5" && fra != til)
        tengitexti = QStringLiteral(" og tengja aftur við ");
    else if (kodi == u"1")
        tengitexti = QStringLiteral(" og gera aftur að aðaleiningu á ");
    const QString spurning = tengitexti.isEmpty()
                                 ? QStringLiteral("HA hvað nú")
                                 : QStringLiteral("Aftengja matseiningu ") + dalkur(rod, Matseining) +
                                       QStringLiteral(" frá ") + til + tengitexti + fra;
    if (core::iMsgBox(spurning, core::vbYesNo) == core::vbNo) {
        endurfylla();
        return;
    }
    if (!kallandiSamthykkir())
        return;

    QString texti = core::argText({core::gNotandanumer, core::SaekjaSvid(rod.Tag(), 3),
                                   kodi == u"1" ? snyrt(rod, Matseining) : QStringLiteral("0"), kodi});
    if (kodi == u"5")
        texti += dalkur(rod, Matseining) + u';';
    const int stada = core::KallaABeidni(FramkvaemaTengingu, texti, 0);
    QString bod;
    if (stada < 0 || stada == 100)
        bod = QStringLiteral("Færsla fannst ekki");
    else if (stada == 1)
        bod = QStringLiteral("Fasteign ekki til");
    else if (stada == 2)
        bod = QStringLiteral("Tókst ekki að breyta aðaleign í aukaeign");
    else if (stada == 3)
        bod = QStringLiteral("Aðaleign er upptekin í breytingu");
    if (!bod.isEmpty())
        core::iMsgBox(bod, core::vbInformation);
    endurfylla();
}

void frmHopur::flytjaTilBaka(core::ListItem& rod)
{
    const bool milliLoda = rod.Text() != dalkur(rod, LandnrTil);
    if (milliLoda && !core::gbFlytjaMilliLoda) {
        core::iMsgBox(QStringLiteral("Þú hefur ekki réttindi til að framkvæma flutning á milli landeigna"),
                      core::vbOKOnly);
        return;
    }
    const QString spurning = QStringLiteral("Taka mhl ") + dalkur(rod, MhlTil) + QStringLiteral(" af landeign ") +
                             dalkur(rod, LandnrTil) + QStringLiteral(" og setja aftur í mhl ") +
                             dalkur(rod, MhlFra) + QStringLiteral(" á landeign ") + rod.Text();
    if (core::iMsgBox(spurning, core::vbYesNo) == core::vbNo) {
        endurfylla();
        return;
    }
    if (Hamur == 1 && !kallandiSamthykkir())
        return;

    const QString tag = rod.Tag();
    if (milliLoda && !hopurEydaUrVinnugrunni &&
        core::KallaABeidni(TakaAfturFlutning, core::argText({core::SaekjaSvid(tag, 2), snyrt(rod, MhlTil)}), 0) ==
            0) {
        QString tengdar;
        core::Reply svar = core::Reply::pending(LesStaerd808);
        svar.until(Endir808);
        for (const core::ReplyRow& r : svar)
            tengdar += r.text(1) + QStringLiteral(" tengist mhl ") + r.text(2) + u'\n';
        if (!tengdar.isEmpty() &&
            core::iMsgBox(tengdar + QStringLiteral("Er ætlunin að flytja þessa mhl einnig?"),
                          core::vbYesNo + core::vbDefaultButton2, QStringLiteral("Matseiningar tengjast í annan mhl!")) ==
                core::vbNo) {
            core::VenjulegurBendill(this);
            return;
        }
    }

    QString texti = core::argText({core::SaekjaSvid(tag, 2), core::SaekjaSvid(tag, 1), snyrt(rod, MhlTil),
                                   snyrt(rod, MhlFra), core::gNotandanumer, " ", "Afturkallað",
                                   dalkur(rod, HeitinrFra), dalkur(rod, HeitinrTil)});
    if (hopurEydaUrVinnugrunni)
        texti += QStringLiteral("1;");
    core::SkrifaLogg(QStringLiteral("sent í flytjamhl ") + texti);
    const int stada = core::KallaABeidni(FlytjaMatshluta, texti, 0);
    const QString svarrod = einRod(LesStaerd707);
    if (stada != 0) {
        const QString villa =
            QStringLiteral("Villa: ") + svarrod + QStringLiteral(" (") + QString::number(stada) + u')';
        core::SetjaSkilabod(villa);
        core::iMsgBox(villa, core::vbOKOnly);
    } else {
        rod.SetForeColor(Qt::black);
    }
    endurfylla();
}

void frmHopur::endurfylla()
{
    const QString landnr = core::windowTag(this);
    lstvHopur->Clear();
    if (Hamur == 3)
        SynaFlutninga(landnr + QStringLiteral(";0;"));
    else
        SynaHop(landnr + QStringLiteral(";1;"), true, false);
    if (lstvHopur->Count() > 0) {
        lstvHopurClick();
        return;
    }
    cmdTakaAftur->setEnabled(false);
    if (hopurEydaUrVinnugrunni)
        gHopurAfgreiddur = true;
    if (Hamur == 1 && core::gAdgerdargluggi)
        core::gAdgerdargluggi->setAdurEnabled(false);
    core::closeForm(this, QDialog::Accepted);
}

void frmHopur::buildLayout()
{
    Label1 = core::control<QLabel>(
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

    lstvHopur = core::control<core::ListView>(this, QStringLiteral("lstvHopur"));
    for (const Dalkshaus& d : Dalkar)
        lstvHopur->AddColumnHeader(QString::fromUtf8(d.texti), d.breidd);

    cmdTakaAftur = core::commandButton(this, QStringLiteral("cmdTakaAftur"), QStringLiteral("Taka &aftur"));
    cmdTakaAftur->setEnabled(false);
    cmdTilBaka = core::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("&Til baka"));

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
