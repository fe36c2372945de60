#include "shell/menucommands.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "handover/frmFlokkar.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "properties/frmTengi.h"
#include "properties/unitdeletion.h"
#include "records/codelists.h"
#include "records/parcelstatus.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "reports/frmFyrirspurnir.h"
#include "search/frmLHeiti.h"
#include "shell/requests.h"

#include <QApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QTabWidget>

namespace shell {

namespace {

namespace k = forms::keys;

// The grid that took the last right button press, and the parcel list that
// opened the parcel pop-up last.
QPointer<grid::SpreadGrid> g_pressed;
QPointer<grid::SpreadGrid> g_offered;

// Watches the right button over the parcel lists' grids (sprLand).
class PressWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            auto* w = qobject_cast<QWidget*>(watched);
            grid::SpreadGrid* grid = nullptr;
            for (int up = 0; w && up < 2 && !grid; ++up, w = w->parentWidget())
                grid = qobject_cast<grid::SpreadGrid*>(w);
            g_pressed = grid && grid->objectName() == QLatin1String("sprLand") ? grid : nullptr;
        }
        return false;
    }
};

void tilkynna(const char* texti, int still = forms::vbOKOnly)
{
    forms::iMsgBox(QString::fromUtf8(texti), still);
}

// --- The parcel pop-up -----------------------------------------------------------------------

// "Setja í biðskrá sýsla": the parcel into the district commissioner's
// queue under a class the user picks.
void SetjaIBidskra()
{
    const ValinLina v = valinLina();
    if (!v.hasLandnr())
        return;
    const QString landnr = v.landnr();
    QString kodi;
    for (;;) {
        QString valinn;
        forms::open(k::frmFlokkar, landnr, 0, 1, &valinn);
        // No classes to offer: the window unloaded itself, and the command
        // ends as on Cancel.
        if (!forms::loadedInstance<handover::frmFlokkar>())
            return;
        if (!valinn.isEmpty())
            kodi = handover::flokkskodi(valinn);
        if (!kodi.isEmpty())
            break;
        if (forms::iMsgBox(QStringLiteral("Ekki leyfilegur flokkur valinn. Velja aftur?"),
                           forms::vbRetryCancel) != forms::vbRetry) {
            forms::unloadWindow(forms::loadedInstance<handover::frmFlokkar>());
            return;
        }
    }
    forms::unloadWindow(forms::loadedInstance<handover::frmFlokkar>());
    const int svar =
        core::KallaABeidni(SetjaIBidskraBeidni, core::argText({landnr, core::gNotandanumer, kodi}), 0);
    if (svar == 0)
        forms::iMsgBox(QStringLiteral("Landeign ") + landnr + QStringLiteral(" sett í biðskrá sýslumanns"));
    else if (svar == LandeignIVinnugrunni)
        tilkynna("Landeign þegar í vinnugrunni");
    else
        tilkynna("Villa við að setja landeign í biðskrá sýslumanns", 48);
}

// "Ath. vinnugrunn": who holds the parcel, or its hand-over state; a free
// parcel says nothing.
void AthugaVinnugrunn()
{
    const ValinLina v = valinLina();
    if (v.hasLandnr())
        records::AthugaStoduLodar(v.landnr(), -1);
}

// The parcel's name number, from the working database or else the
// register; "0" when neither has it (a reply without a row included).
QString heitisnumer(const QString& landnr)
{
    const QString texti = core::argText({landnr});
    for (const int beidni : {records::SaekjaHeitiVinnugrunns, SaekjaHeitiLandeignar}) {
        core::Reply svar(beidni, texti, 1, 220);
        QString numer;
        if (svar.ok())
            for (const core::ReplyRow& row : svar) {
                numer = row.text(1).left(7);
                break;
            }
        if (!numer.isEmpty() && numer != QLatin1String("0"))
            return numer;
    }
    return QStringLiteral("0");
}

void SkodaLoftmynd()
{
    const ValinLina v = valinLina();
    if (!v.grid)
        return;
    const QString numer = heitisnumer(v.landnr());
    if (numer == QLatin1String("0")) {
        tilkynna("Heitisnúmer finnst ekki");
        return;
    }
    opnaIVafra(core::gLoftmyndir + numer);
}

void SaekjaTeikningar()
{
    const ValinLina v = valinLina();
    bool tala = false;
    const qlonglong landnr = v.grid ? v.landnr().toLongLong(&tala) : 0;
    if (!tala) {
        tilkynna("Gat ekki sótt teikningar");
        return;
    }
    const QString stilling = records::SaekjaStillingu(v.text(parcels::colSvfnb).left(4));
    if (stilling.isEmpty()) {
        tilkynna("Gat ekki sótt teikningar");
        return;
    }
    opnaIVafra(core::SaekjaSvid(stilling, 1) + QString::number(landnr) + core::SaekjaSvid(stilling, 2));
}

// "Skoða viðhengi" and the tool bar's attachment picture: the document web
// searched for the parcel, by the desktop's handler.
void SkodaVidhengi()
{
    const ValinLina v = valinLina();
    if (!v.hasLandnr())
        return;
    forms::openAddress(skjalasafnSlod(records::SaekjaStillingu(QStringLiteral("Skjalasafn")), v.landnr()));
}

// --- The query result's format menu ----------------------------------------------------------

const QColor Graenn(0, 255, 0);

// --- The link records' pop-up over their selected valuation units ---------------------------

// "Breyta staðfangi": one of the parcel's addresses onto the selected units.
// The addresses offered and the list reloaded are those of frmTengi's own
// parcel.
void BreytaStadfangiEininga()
{
    properties::frmTengi* tengi = forms::loadedInstance<properties::frmTengi>();
    if (!tengi)
        return;
    const QString landnr = tengi->landnr();
    records::gValStyring = nullptr;
    search::veljaStadfang(landnr);
    if (records::gValinnKodi.Kodi <= 0)
        return;
    core::gValidHeitisnumer = QString::number(records::gValinnKodi.Kodi);
    const QString stadfang = records::gValinnKodi.Texti;
    records::gValinnKodi.Kodi = 0;
    records::gValinnKodi.Texti.clear();

    QString einingar;
    QString birting;
    for (const properties::frmTengi::ValinEining& e : tengi->valdarEiningar()) {
        einingar += e.eining + QLatin1Char('#');
        birting += e.eining + QStringLiteral("  ") + e.epilog + QStringLiteral("  ") + e.texti + QLatin1Char('\r');
    }
    if (einingar.isEmpty())
        return;
    if (forms::iMsgBox(QStringLiteral("Setja staðfang ") + stadfang +
                           QStringLiteral(" á eftirfarandi matseiningar:") + QLatin1Char('\r') + birting,
                       forms::vbYesNo, QStringLiteral("Setja staðfang ")) != forms::vbYes)
        return;
    if (!core::skrifalangan(einingar))
        return;
    if (core::KallaABeidni(BreytaStadfangi, core::argText({core::gValidHeitisnumer}), 0) != 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að breyta staðfangi "));
        return;
    }
    properties::fasteYfirlit(landnr);
}

// "Eyða matseiningum": the selected units into the deletion window, which
// asks why and deletes them under frmTengi's parcel.
void EydaMatseiningum()
{
    properties::frmTengi* tengi = forms::loadedInstance<properties::frmTengi>();
    if (!tengi)
        return;
    properties::EydingMatseininga eyding;
    for (const properties::frmTengi::ValinEining& e : tengi->valdarEiningar())
        eyding.Eydaspredd.append({e.eining, e.epilog, e.texti});
    if (eyding.Eydaspredd.isEmpty())
        return;
    // The deletion window deletes under this key.
    records::gFasteignarLandnr = tengi->landnr();
    forms::open(k::frmEydaFast, eyding);
    if (QPointer<properties::frmTengi> enn = forms::loadedInstance<properties::frmTengi>())
        enn->reloadUnits();
}

} // namespace

QString ValinLina::text(int col) const
{
    return grid ? grid->GetText(col, row) : QString();
}

QString ValinLina::lykill() const
{
    return text(parcels::colLandnr);
}

QString ValinLina::landnr() const
{
    return core::HreinsaNumer(lykill());
}

ValinLina valinLina()
{
    ValinLina v;
    v.grid = g_offered;
    if (!v.grid)
        if (parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>())
            v.grid = listi->sprLand;
    if (!v.grid)
        return v;
    v.row = v.grid->ActiveRow();
    if (v.row < 1 || v.row > v.grid->MaxRows())
        return {};
    v.grid->setRow(v.row);
    return v;
}

void watchParcelPopup(QMenu* menu, QObject* owner)
{
    qApp->installEventFilter(new PressWatch(owner));
    QObject::connect(menu, &QMenu::aboutToShow, owner, [] {
        g_offered = g_pressed;
        g_pressed = nullptr;
    });
}

void forgetParcelPopup()
{
    g_offered = nullptr;
}

// The Chrome browser: under the program folders the environment names, or
// on the path.
static QString chromeProgram()
{
    for (const char* var : {"ProgramFiles", "ProgramFiles(x86)"}) {
        const QString root = qEnvironmentVariable(var);
        if (root.isEmpty())
            continue;
        const QString exe = root + QStringLiteral("/Google/Chrome/Application/chrome.exe");
        if (QFileInfo::exists(exe))
            return exe;
    }
    for (const char* name : {"google-chrome", "google-chrome-stable", "chrome"}) {
        const QString exe = QStandardPaths::findExecutable(QLatin1String(name));
        if (!exe.isEmpty())
            return exe;
    }
    return QString();
}

void opnaIVafra(QString address)
{
    const QString vafri =
        core::userSetting(QStringLiteral("Almennt"), QStringLiteral("Vafri"), QStringLiteral("Sjálfgefið"));
    if (vafri == QLatin1String("Chrome")) {
        const QString chrome = chromeProgram();
        if (chrome.isEmpty()) {
            tilkynna("Fann ekki Chrome vafra");
            return;
        }
        if (!forms::launch({forms::LaunchRequest::Kind::Program, chrome, {address}}))
            forms::iMsgBox(forms::notOpenedAddressText(address), forms::vbInformation);
        return;
    }
    if (vafri == QLatin1String("Edge"))
        address = QStringLiteral("microsoft-edge:") + address;
    forms::openAddress(address);
}

QString skjalasafnSlod(const QString& stilling, const QString& landnr)
{
    static const QString Leit = QStringLiteral("searchItem=2&searchValue=");
    if (stilling.isEmpty())
        return QStringLiteral("https://skjalavefur.korvale.is/Skjalavefur/leita.aspx?") + Leit + landnr;
    if (!stilling.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return QStringLiteral("https:") + stilling + Leit + landnr;
    return stilling + Leit + landnr;
}

QString snidTolu(const QString& texti, bool flokkad, int aukastafir)
{
    const QLocale is(QLocale::Icelandic, QLocale::Iceland);
    bool tala = false;
    const double gildi = is.toDouble(texti.trimmed(), &tala);
    if (!tala)
        return texti;
    QLocale snid = is;
    snid.setNumberOptions(flokkad ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return snid.toString(gildi, 'f', aukastafir);
}

// The result list of the query window that offered the format menu, with
// the sub-item `j` of the column clicked last; nullptr when the window is
// gone, no row is selected, no column was clicked or the list is empty.
static grid::ListView* snidListi(int& j)
{
    reports::frmFyrirspurnir* gluggi = reports::gFyrirspurnGluggi;
    if (!gluggi)
        return nullptr;
    grid::ListView* listi = gluggi->lstvutlistun;
    j = gluggi->gDalkur - 1;
    if (!listi->SelectedItem() || j < 1 || listi->Count() == 0)
        return nullptr;
    return listi;
}

void mnuSamtala()
{
    int j = 0;
    grid::ListView* listi = snidListi(j);
    if (!listi)
        return;
    const bool merkt = listi->Item(1)->SubItemForeColor(j) == Graenn;
    const QString haus = listi->ColumnHeaderAt(j + 1).Text;
    const QString spurning =
        (merkt ? QStringLiteral("Taka samtölu af dálk ") : QStringLiteral("Setja samtölu á dálk ")) + haus;
    if (forms::iMsgBox(spurning, forms::vbYesNo) == forms::vbNo)
        return;
    for (int i = 1; i <= listi->Count(); ++i)
        listi->Item(i)->SetSubItemForeColor(j, merkt ? QColor(Qt::black) : Graenn);
    listi->viewport()->update();
}

void mnuthus()
{
    int j = 0;
    grid::ListView* listi = snidListi(j);
    if (!listi)
        return;
    // The decimals come from row 2; a list of one row takes its own.
    const QString profun = listi->Item(listi->Count() >= 2 ? 2 : 1)->SubItem(j);
    const qsizetype komma = profun.indexOf(QLatin1Char(','));
    const int aukastafir = komma < 0 ? 0 : int(std::min<qsizetype>(profun.size() - komma - 1, 10));
    const bool flokkad = listi->Item(1)->SubItemTag(j) != QStringLiteral("Þ");
    const QString merki = flokkad ? QStringLiteral("Þ") : QString();
    for (int i = 1; i <= listi->Count(); ++i) {
        grid::ListItem* lina = listi->Item(i);
        lina->SetSubItem(j, snidTolu(lina->SubItem(j), flokkad, aukastafir));
        lina->SetSubItemTag(j, merki);
    }
}

void registerMenuCommands()
{
    forms::setOpener(k::SetjaIBidskra, &SetjaIBidskra);
    forms::setOpener(k::AthugaVinnugrunn, &AthugaVinnugrunn);
    forms::setOpener(k::SkodaLoftmynd, &SkodaLoftmynd);
    forms::setOpener(k::SaekjaTeikningar, &SaekjaTeikningar);
    forms::setOpener(k::SkodaVidhengi, &SkodaVidhengi);
    forms::setOpener(k::mnubreytastadfangi, &BreytaStadfangiEininga);
    forms::setOpener(k::mnuEydamatseiningum, &EydaMatseiningum);
}

} // namespace shell
