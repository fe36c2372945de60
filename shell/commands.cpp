/*
 * Holds the main window's menu bar and pop-up menus as one constant table, with the functions its
 * rows run and the lookups over it. A row ties an item's name and caption to the opener it needs
 * and to a plain function taking Mat. The parcel commands ask valinLina for the selected row when
 * they run and pass its values on to the window they open. One of them, fravisa, also hears back
 * from its window, through core::gbFravisad.
 */
#include "shell/commands.h"

#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/translator.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/printerchoice.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "shell/Mat.h"
#include "shell/frmPrt.h"
#include "shell/frmUm.h"
#include "shell/menucommands.h"

#include <QAction>
#include <QColorDialog>
#include <QMdiArea>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

#include <cstring>

namespace shell {

namespace {

namespace k = forms::keys;

// --- What the items do -------------------------------------------------------------------------

template <const forms::Opener<void()>& key> void opna(Mat&)
{
    // The key is a template argument and not a parameter, so each use makes a plain void(Mat&)
    // function that fits Command::run.
    forms::open(key);
}

// The printer choice: the printer setup window, the printer it names made
// the current one, then the system's printer dialog.
void veljaPrentaraUrValmynd(Mat& mat)
{
    forms::open(k::frmPrt);
    // Esc on the setup window cancels the whole choice.
    if (frmPrt::haettMedEsc())
        return;
    const QString nafn = core::gPrentari.trimmed();
    // A missing entry in the general settings file reads "unknown".
    if (!nafn.isEmpty() && !nafn.startsWith(QLatin1String("un")))
        grid::veljaPrentara(nafn);
    QPrinter printer;
    grid::beinaAPrentara(printer);
    // Comes before the dialog is constructed: Qt's own dialogs fetch their translated texts while
    // they are built, so the texts have to be in place by then.
    core::installIcelandicTexts();
    QPrintDialog dialog(&printer, &mat);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    // Cancelling here undoes nothing: the printer taken from the setup window above stays the
    // current one. On acceptance the dialog has written its choice into `printer`, whose name then
    // replaces it.
    if (forms::execModal(dialog) == QDialog::Accepted)
        grid::veljaPrentara(printer.printerName());
}

// The colour dialog, starting at `litur` (0xBBGGRR); the colour chosen, or
// the starting one when the user cancels.
unsigned veljaLit(Mat& mat, unsigned litur)
{
    core::installIcelandicTexts();
    QColorDialog dialog(core::bgrColour(litur), &mat);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (forms::execModal(dialog) != QDialog::Accepted)
        return litur;
    const QColor c = dialog.selectedColor();
    // Packs the colour with red in the lowest byte, the reverse of Qt's own RGB order. Red 255,
    // green 128, blue 0 gives 255 + 128 * 256 = 33023, or 0x0080FF.
    return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
}

// The colour goes to three places: the global, the user's setting as a decimal number, and the bar
// itself. After a cancelled dialog the old colour is simply stored and applied again.
void liturHnappalinu(Mat& mat)
{
    core::gBakgrunnslitur = veljaLit(mat, core::gBakgrunnslitur);
    core::setUserSetting(QStringLiteral("Litir"), QStringLiteral("Back"),
                         QString::number(core::gBakgrunnslitur));
    mat.setBarColour(core::gBakgrunnslitur);
}

// The colour of the column headings of every grid loaded now; grids made
// later take gSkuggalitur.
void liturDalkaskyringa(Mat& mat)
{
    core::gSkuggalitur = veljaLit(mat, core::gSkuggalitur);
    core::setUserSetting(QStringLiteral("Litir"), QStringLiteral("Shadow"),
                         QString::number(core::gSkuggalitur));
    for (QWidget* w : forms::loadedWindows())
        for (grid::SpreadGrid* g : w->findChildren<grid::SpreadGrid*>())
            g->setShadowColor(core::bgrColour(core::gSkuggalitur));
}

void lokaGlugga(Mat& mat)
{
    QWidget* active = forms::activeChildWindow(&mat);
    // No window at all and the main window itself both count as no open child; without the second
    // test the command would unload the main window.
    if (!active || active == &mat)
        forms::iMsgBox(QStringLiteral("Allir gluggar lokaðir"), forms::vbOKOnly);
    else
        forms::unloadWindow(active);
}

// Tells the user when no parcel is selected, where the parcel commands below return without a
// word.
void breytaLandeign(Mat&)
{
    const ValinLina v = valinLina();
    if (!v.hasLandnr()) {
        forms::iMsgBox(QStringLiteral("Vantar að velja landeign"), forms::vbOKOnly);
        return;
    }
    // Row numbers only have meaning within their own grid, so the row is handed to frmVLand only
    // when the selection came from its sprLand. For a selection in another list the step is
    // skipped.
    if (parcels::frmVLand* listi = forms::loadedInstance<parcels::frmVLand>();
        listi && listi->sprLand == v.grid)
        listi->storeCurrentParcel(v.row, true);
    // The window is opened without arguments, so the land number travels in this global and has to
    // be set before the open call.
    records::gValinLandeign.Landnr = v.landnr();
    forms::open(k::BreytaLandeign);
}

void afhendingarlisti(Mat&)
{
    const ValinLina v = valinLina();
    if (v.hasLandnr())
        forms::open(k::SynaAfhendingarsogu, v.landnr(), v.text(parcels::colHeiti));
}

// Rejection of the selected parcel.
void fravisa(Mat&)
{
    const ValinLina v = valinLina();
    if (!v.hasLandnr())
        return;
    // Held in a local so that the refresh after the window names the same parcel, whatever row is
    // selected by then.
    const QString landnr = v.landnr();
    // The window reports a rejection through this flag, so it is cleared first. A true left from
    // an earlier rejection would make a cancelled window look like a new one and refresh the list
    // below.
    core::gbFravisad = false;
    // && stops at a mismatch, so the question comes up only when the status check answers with the
    // current registrant number. Any reply other than yes ends the command before the window is
    // opened.
    if (records::AthugaStoduLodar(landnr, 0, true) == core::gNotandanumer &&
        forms::iMsgBox(QStringLiteral("Þú ert upprunaaðli ætlar þú samt að frávísa?"), forms::vbYesNo) !=
            forms::vbYes)
        return;
    forms::open(k::StillaAfhendingu, landnr, v.text(parcels::colHeiti), v.text(parcels::colSveitarfelag), 4,
                v.text(parcels::colLnr));
    // Reading the flag here relies on forms::open returning only after the window has been
    // answered.
    if (core::gbFravisad)
        parcels::EndurnyjaLandeignalista(landnr);
}

void matsstig(Mat&)
{
    const ValinLina v = valinLina();
    if (v.hasLandnr())
        forms::open(k::SaekjMhlogEiningar, v.landnr(), v.text(parcels::colHeiti), 2);
}

// A window of the selected parcel's key and land number as shown.
template <const forms::Opener<void(QString, QString)>& Key> void medLykli(Mat&)
{
    // Shared by mnuAth, mnuFaurtekid and mnuuppruni, whose openers take the same two texts. The
    // test is on the key and not on hasLandnr, because the key is what the window is given.
    const ValinLina v = valinLina();
    if (!v.lykill().isEmpty())
        forms::open(Key, v.lykill(), v.text(parcels::colLnr));
}

void thinglystSkjol(Mat&)
{
    const ValinLina v = valinLina();
    if (v.hasLandnr())
        forms::open(k::SaekjaSkjol, v.landnr(), QStringLiteral("L"));
}

void tekklisti(Mat&)
{
    const ValinLina v = valinLina();
    if (v.hasLandnr())
        forms::open(k::SaekjaTekklistann, v.landnr(), 1);
}

// --- The table ---------------------------------------------------------------------------------

using K = Command::Kind;
// Short names for the rows below. They combine with |: Hidden | Disabled is 1 | 2 = 3. A row that
// gives no flags gets NoFlags, 0.
constexpr unsigned Hidden = Command::Hidden;
constexpr unsigned Disabled = Command::Disabled;

// The rows fill Command in field order, with the flags last and optional. Each parent menu stands
// above the rows that name it. Names have to be unique, since findCommand stops at the first
// match. The opener column decides whether an item is enabled and the action column what it does,
// so a row using opna names the same key in both. A null action, as for mnuEfni, keeps the item
// disabled.
const Command Table[] = {
    // Menu bar.
    {K::Menu, nullptr, "mnugs", "&Skrár", nullptr, nullptr, nullptr},
    {K::Item, "mnugs", "mnuOpna", "&Opna", nullptr, &k::frmLeit, [](Mat& m) { m.Command3D1Click(3); }},
    {K::Item, "mnugs", "mnuLoka", "&Loka", nullptr, nullptr, lokaGlugga},
    {K::Item, "mnugs", "mnuPrinter", "&Stilla prentara", nullptr, &k::frmPrt, veljaPrentaraUrValmynd},
    {K::Item, "mnugs", "mnuPrint", "&Prenta", nullptr, nullptr, [](Mat& m) { m.Command3D1Click(0); }},
    {K::Item, "mnugs", "mnuAfhend", "Skoða afhendingar", nullptr, &k::frmAfhendingar,
     opna<k::frmAfhendingar>},
    {K::Item, "mnugs", "mnuBreyttBstig", "Skoða Breytingar á byggingarstigi", nullptr, &k::frmskodun,
     opna<k::frmskodun>},
    {K::Item, "mnugs", "mnuStadaBstigs", "Skoða stöðu byggingarstigs í RB", nullptr, &k::frmSkodaBstig,
     opna<k::frmSkodaBstig>},
    {K::Item, "mnugs", "mnustillingar", "Stillingar", nullptr, &k::frmStillingar, opna<k::frmStillingar>},
    // Element 0 of the report items; the report menu adds the rest.
    {K::Item, "mnugs", "mnuReport", "Ekkert", nullptr, &k::frmFyrirspurnir,
     [](Mat& m) { m.onReportChosen(0); }},
    {K::Separator, "mnugs", "lina2", nullptr, nullptr, nullptr, nullptr},
    {K::Item, "mnugs", "mnuHae", "H&ætta", "Ctrl+H", &k::fmrHaetta, opna<k::fmrHaetta>},
    {K::Menu, nullptr, "mnuAnnad", "&Annað", nullptr, nullptr, nullptr},
    {K::Item, "mnuAnnad", "mnuLina", "Hnappa&lína", nullptr, nullptr, [](Mat& m) { SynaHnappalinu(m); },
     Command::Checkable},
    {K::Item, "mnuAnnad", "mnuBackColor", "Litur á &hnappalínu", nullptr, nullptr, liturHnappalinu},
    {K::Item, "mnuAnnad", "mnuShadowColor", "Litur á &dálkaskýringum", nullptr, nullptr, liturDalkaskyringa},
    // The open child windows are listed below the two items (Mat).
    {K::Menu, nullptr, "mnuGluggar", "&Gluggar", nullptr, nullptr, nullptr},
    {K::Item, "mnuGluggar", "mnuCascade", "&Raða gluggum", nullptr, nullptr,
     [](Mat& m) { m.mdiArea->cascadeSubWindows(); }},
    {K::Item, "mnuGluggar", "mnuArrange", "Raða &táknmyndum", nullptr, nullptr,
     [](Mat& m) { m.mdiArea->tileSubWindows(); }},
    {K::Item, nullptr, "mnuSyslumTilkynning", "&Tilkynningar", nullptr, &k::frmTilkynning,
     opna<k::frmTilkynning>, Hidden},
    {K::Menu, nullptr, "mnuHjalp", "&Hjálp", nullptr, nullptr, nullptr},
    {K::Item, "mnuHjalp", "mnuEfni", "Efnisyfirlit", nullptr, nullptr, nullptr},
    {K::Item, "mnuHjalp", "mnuLeitaAd", "Leita að ...", nullptr, nullptr, nullptr},
    {K::Item, "mnuHjalp", "mnuHelpOnHelp", "Hjálp við hjálpina", nullptr, nullptr, nullptr},
    {K::Separator, "mnuHjalp", "mnuBil", nullptr, nullptr, nullptr, nullptr},
    {K::Item, "mnuHjalp", "mnuUm", "Um ...", nullptr, &k::frmUm, opna<k::frmUm>},

    // The building pop-up over the windows of a valuation part, which set
    // records::gValinnMatshluti first.
    {K::Popup, nullptr, "mnuBygg", "Bygging", nullptr, nullptr, nullptr, Hidden | Disabled},
    {K::Item, "mnuBygg", "mnuBsaga", "Byggingsaga", nullptr, &k::SynaByggingarsogu,
     opna<k::SynaByggingarsogu>},

    // The pop-up over the parcel lists frmVLand and frmVLand2; the commands
    // act on the selected row of the list that opened it (valinLina).
    {K::Popup, nullptr, "mnuAfhendingar", "Afhendingar", nullptr, nullptr, nullptr, Hidden | Disabled},
    {K::Item, "mnuAfhendingar", "mnuNyLod", "Ný landeign", nullptr, nullptr, nullptr, Hidden},
    {K::Item, "mnuAfhendingar", "mnuBreytaLod", "Breyta landeign", nullptr, &k::BreytaLandeign,
     breytaLandeign},
    {K::Item, "mnuAfhendingar", "mnuAfhendingarlisti", "Afhendingarlisti", nullptr, &k::SynaAfhendingarsogu,
     afhendingarlisti},
    {K::Item, "mnuAfhendingar", "mnuFravisa", "Frávísa landeign", nullptr, &k::StillaAfhendingu, fravisa},
    {K::Item, "mnuAfhendingar", "mnuAthVinnugrunn", "Ath. vinnugrunn", nullptr, &k::AthugaVinnugrunn,
     opna<k::AthugaVinnugrunn>},
    {K::Menu, "mnuAfhendingar", "mnuSiur", "Síur", nullptr, nullptr, nullptr},
    {K::Item, "mnuSiur", "mnuSiaflokka", "Flokkar", nullptr, &k::frmSia, opna<k::frmSia>},
    {K::Item, "mnuSiur", "mnuSiaSvfn", "Sveitarfélög", nullptr, &k::frmSiaSvfn, opna<k::frmSiaSvfn>},
    {K::Item, "mnuSiur", "mnuSiaLod", "Tegund landeigna", nullptr, &k::frmSiaLod, opna<k::frmSiaLod>},
    {K::Item, "mnuAfhendingar", "mnusamþykkt", "Merkja sem samþykkt, fyrirhuguð breyting", nullptr, nullptr,
     nullptr, Hidden},
    {K::Item, "mnuAfhendingar", "mnuRaunbreyting", "Merkja sem raunbreytingu", nullptr, nullptr, nullptr,
     Hidden},
    {K::Menu, "mnuAfhendingar", "mnuVidhengi", "Viðhengi", nullptr, nullptr, nullptr},
    {K::Item, "mnuVidhengi", "mnuSkodaVidhengi", "Skoða viðhengi", nullptr, &k::SkodaVidhengi,
     opna<k::SkodaVidhengi>},
    {K::Item, "mnuVidhengi", "mnuSetjaInnVidhengi", "Setja inn viðhengi", nullptr, &k::SetjaInnVidhengi,
     opna<k::SetjaInnVidhengi>},
    {K::Item, "mnuVidhengi", "mnuskraesk", "Skrá Esk prósentur", nullptr, &k::frmEignaskipting,
     opna<k::frmEignaskipting>, Hidden},
    {K::Item, "mnuAfhendingar", "mnuSkraTeiknESK", "Skjalaskráning", nullptr, &k::SkraTeiknEsk,
     opna<k::SkraTeiknEsk>},
    {K::Item, "mnuAfhendingar", "mnuLoftmynd", "Skoða loftmynd", nullptr, &k::SkodaLoftmynd,
     opna<k::SkodaLoftmynd>},
    {K::Item, "mnuAfhendingar", "mnuSaekjaTeikn", "Sækja teikningar", nullptr, &k::SaekjaTeikningar,
     opna<k::SaekjaTeikningar>},
    {K::Item, "mnuAfhendingar", "mnuBstig", "Breyta byggingarstigi", nullptr, nullptr, nullptr, Hidden},
    {K::Item, "mnuAfhendingar", "mnuMstig", "Beiðni um breytt matsstig", nullptr, &k::SaekjMhlogEiningar,
     matsstig},
    {K::Item, "mnuAfhendingar", "mnuAth", "Skrá/Skoða athugasemdir", nullptr, &k::SaekjaAthugasemdir,
     medLykli<k::SaekjaAthugasemdir>},
    {K::Item, "mnuAfhendingar", "mnuBaetaIBidskra", "Setja í biðskrá sýsla", nullptr, &k::SetjaIBidskra,
     opna<k::SetjaIBidskra>, Hidden},
    {K::Item, "mnuAfhendingar", "mnuFaurtekid", "Sjá úrteknar landeignir", nullptr, &k::PrentaTekidUrLandeign,
     medLykli<k::PrentaTekidUrLandeign>},
    {K::Item, "mnuAfhendingar", "mnuuppruni", "Sjá uppruna landeignar", nullptr, &k::PrentaUpprunaLandeignar,
     medLykli<k::PrentaUpprunaLandeignar>},
    {K::Item, "mnuAfhendingar", "mnuskodaskonnud", "Skoða þinglýst skjöl", nullptr, &k::SaekjaSkjol,
     thinglystSkjol},
    {K::Item, "mnuAfhendingar", "mnutekklisti", "Skoða tékklista", nullptr, &k::SaekjaTekklistann, tekklisti,
     Hidden},

    // The pop-up over the registration table's ownership parts, which sets
    // records::frmBrFnum's land number first.
    {K::Popup, nullptr, "mnuBrFnum", "BreytaFnum", nullptr, nullptr, nullptr, Hidden | Disabled},
    {K::Item, "mnuBrFnum", "mnuBreytaFnum", "Skipta út fastanúmeri", nullptr, &k::Mat_mnuBreytaFnum,
     opna<k::Mat_mnuBreytaFnum>},

    // The notice filters, popped up by the notifications window frmTilkynning.
    {K::Popup, nullptr, "mnuTilkynningSiur", "Síur", nullptr, nullptr, nullptr, Hidden | Disabled},
    {K::Item, "mnuTilkynningSiur", "mnuTegSiur", "Tegundir", nullptr, &k::frmSiaTeg, opna<k::frmSiaTeg>},
    {K::Item, "mnuTilkynningSiur", "mnuSiaEmnr", "Embætti", nullptr, &k::frmSiaEmnr, opna<k::frmSiaEmnr>},
    // The stored query's pop-up over the query window that offered it
    // (reports::gFyrirspurnGluggi), and the link records' pop-up over its
    // selected valuation units (frmTengi), whose items run their openers.
    {K::Popup, nullptr, "mnusnið", "Snið", nullptr, nullptr, nullptr, Hidden},
    {K::Item, "mnusnið", "mnuSamtala", "Samtala", nullptr, nullptr, [](Mat&) { mnuSamtala(); }},
    {K::Item, "mnusnið", "mnuthus", "Þúsundir", nullptr, nullptr, [](Mat&) { mnuthus(); }},
    {K::Popup, nullptr, "mnubreytastafang", "breyta staðföngum", nullptr, nullptr, nullptr, Hidden},
    {K::Item, "mnubreytastafang", "mnubreytastadfangi", "Breyta staðfangi", nullptr, &k::mnubreytastadfangi,
     opna<k::mnubreytastadfangi>},
    {K::Item, "mnubreytastafang", "mnuEydamatseiningum", "Eyða matseiningum", nullptr, &k::mnuEydamatseiningum,
     opna<k::mnuEydamatseiningum>},
};

} // namespace

std::span<const Command> commands()
{
    return Table;
}

const Command* findCommand(QStringView name)
{
    // Names in the table are UTF-8 and some, such as "mnusnið" and "mnusamþykkt", have letters
    // outside ASCII, so each is decoded before it is compared. The comparison is exact, upper and
    // lower case included.
    for (const Command& c : Table)
        if (name == QString::fromUtf8(c.name))
            return &c;
    return nullptr;
}

// The Hidden and Disabled flags are not looked at. mnuLoka needs no opener and is available at
// once, mnuOpna becomes so when the opener of frmLeit is filled in, and mnuEfni, with no action,
// never is.
bool commandAvailable(const Command& command)
{
    if (command.kind != Command::Kind::Item || !command.run)
        return false;
    return !command.opener || forms::hasOpener(*command.opener);
}

const forms::PopupKey* popupKey(const Command& command)
{
    // The names are compared byte by byte, so a pop-up key has to spell its name in the same
    // encoding and case as the table row.
    for (const forms::PopupKey* key : forms::popups::All)
        if (std::strcmp(key->name, command.name) == 0)
            return key;
    return nullptr;
}

} // namespace shell
