#pragma once

#include "forms/openers.h"

#include <QString>

// Every way from one window to another, in one table.
//
// A window or routine that another part of the client reaches has a key
// here; its own module fills the opener in (setOpener) in its folder's
// register…Windows(), which app::registerAllWindows() calls at start-up. A
// caller runs it with forms::open(key, args...); a command whose opener is
// not filled in stays disabled. A key's name is the routine's ("OpnaMatshluta")
// or, for a command of one window that another module carries out,
// "<form>.<control>" ("frmVMhl.butVinnug", the key frmVMhl_butVinnug).
//
// A key that no module fills in leaves the commands that use it disabled.

namespace valuation {
struct NyMatseining;
}
namespace properties {
struct EydingMatseininga;
struct FasteignIGlugga;
}
namespace reports {
class frmFyrirspurnir;
}
namespace regtable {
struct Reinarhaus;
}
namespace grid {
class ListView;
}

namespace forms::keys {

// --- Application shell (shell/) -------------------------------------------------

// The search window "Leit" (search/searchwindows.cpp): start-up, "&Opna", the tool bar.
inline constexpr Opener<void()> frmLeit{"frmLeit"};
// The stop question "Hætta" (Mat): "H&ætta", Ctrl+H.
inline constexpr Opener<void()> fmrHaetta{"fmrHaetta"};
// The printer setup, modal (shell/shellwindows.cpp): "&Stilla prentara".
inline constexpr Opener<void()> frmPrt{"frmPrt"};
// The settings dialog with the main window as owner (shell/shellwindows.cpp): "Stillingar".
inline constexpr Opener<void()> frmStillingar{"frmStillingar"};
// The about box, modal (shell/shellwindows.cpp): "Um ...".
inline constexpr Opener<void()> frmUm{"frmUm"};
// The attachment window, centred and modal (shell/shellwindows.cpp).
inline constexpr Opener<void()> frmVidhengi{"frmVidhengi"};
// The change-of-number window, modal (shell/shellwindows.cpp).
inline constexpr Opener<void()> frmBrFnum{"frmBrFnum"};
// The notifications frmTilkynning (handover/noticewindows.cpp): building officers' start-up, "&Tilkynningar".
inline constexpr Opener<void()> frmTilkynning{"frmTilkynning"};
// A new stored query window frmFyrirspurnir (query number, caption, description)
// (reports/frmFyrirspurnir.cpp): the report menu.
inline constexpr Opener<void(QString, QString, QString)> frmFyrirspurnir{"frmFyrirspurnir"};
// The user's hand-overs frmAfhendingar (handover/frmAfhendingar.cpp): "Skoða afhendingar".
inline constexpr Opener<void()> frmAfhendingar{"frmAfhendingar"};
// Building-stage changes frmskodun (reports/frmskodun.cpp): "Skoða Breytingar á byggingarstigi".
inline constexpr Opener<void()> frmskodun{"frmskodun"};
// Building-stage status frmSkodaBstig (reports/frmSkodaBstig.cpp): "Skoða stöðu byggingarstigs í RB".
inline constexpr Opener<void()> frmSkodaBstig{"frmSkodaBstig"};
// The document web of the selected parcel (shell/menucommands.cpp): "Skoða viðhengi", the tool bar's picture.
inline constexpr Opener<void()> SkodaVidhengi{"SkodaVidhengi"};
// The aerial photo of the selected parcel (shell/menucommands.cpp): "Skoða loftmynd".
inline constexpr Opener<void()> SkodaLoftmynd{"SkodaLoftmynd"};
// The drawings of the selected parcel (shell/menucommands.cpp): "Sækja teikningar".
inline constexpr Opener<void()> SaekjaTeikningar{"SaekjaTeikningar"};
// The working-database check of the selected parcel (shell/menucommands.cpp): "Ath. vinnugrunn".
inline constexpr Opener<void()> AthugaVinnugrunn{"AthugaVinnugrunn"};
// The district commissioner's queue for the selected parcel (shell/menucommands.cpp): "Setja í biðskrá sýsla".
inline constexpr Opener<void()> SetjaIBidskra{"SetjaIBidskra"};
// The map view frmBrowser, modal (shell/shellwindows.cpp): who opens it (3 the address-point
// window, 5 the new-parcel window's coordinate grid), the address, the caption once loaded.
inline constexpr Opener<void(int, QString, QString)> frmBrowser{"frmBrowser"};
// The focus into the municipality combo that sets the search area (shell/Mat.cpp).
inline constexpr Opener<void()> Mat_cmbSveit{"Mat.cmbSveit"};
// The map's point goes back to the address-point window (search/frmHnit.cpp).
inline constexpr Opener<void()> frmHnit_Kortapunktur{"frmHnit.Kortapunktur"};
// The map's point goes back to the parcel editor's coordinate grid (parcels/frmStofn2hnit.cpp).
inline constexpr Opener<void()> frmStofn2_Kortapunktur{"frmStofn2.Kortapunktur"};

// --- Parcels (parcels/) ----------------------------------------------------

// The parcel filter frmSiaLod, modal (parcels/parcelwindows.cpp): "Tegund landeigna", the list's link.
inline constexpr Opener<void()> frmSiaLod{"frmSiaLod"};
// The class filter frmSia, modal (parcels/parcelwindows.cpp): "Flokkar", the list's link.
inline constexpr Opener<void()> frmSia{"frmSia"};
// The municipality filter frmSiaSvfn, modal (parcels/parcelwindows.cpp): "Sveitarfélög", the list's link.
inline constexpr Opener<void()> frmSiaSvfn{"frmSiaSvfn"};
// SetjaInnVidhengi: the attachment window for the parcel list's row (parcels/parcelwindows.cpp).
inline constexpr Opener<void()> SetjaInnVidhengi{"SetjaInnVidhengi"};
// The register view frmLand of records::gValinLandeign (parcels/frmLand.cpp).
inline constexpr Opener<void()> frmLand{"frmLand"};
// OpnaLandeign: views records::gValinLandeign, ending in the register view (parcels/parcelopeners.cpp).
inline constexpr Opener<void()> OpnaLandeign{"OpnaLandeign"};
// The parcel editor on records::gValinLandeign (parcels/parcelopeners.cpp): "Breyta landeign".
inline constexpr Opener<void()> BreytaLandeign{"BreytaLandeign"};
// A new parcel in the parcel editor frmStofn2 (parcels/parcelopeners.cpp): the list's "Stofna".
inline constexpr Opener<void()> frmStofn2{"frmStofn2"};
// PrentaUpprunaLandeignar(land key, land number shown): the origin report (reports/originreports.cpp).
inline constexpr Opener<void(QString, QString)> PrentaUpprunaLandeignar{"PrentaUpprunaLandeignar"};
// PrentaTekidUrLandeign(land key, land number shown): parcels taken out (reports/originreports.cpp).
inline constexpr Opener<void(QString, QString)> PrentaTekidUrLandeign{"PrentaTekidUrLandeign"};

// --- Hand-over (handover/) ----------------------------------------------------------

// (land number, name, municipality, mode, land number shown): the hand-over window (handover/handoverprep.cpp).
inline constexpr Opener<void(QString, QString, QString, int, QString)> StillaAfhendingu{"StillaAfhendingu"};
// frmFlokkar(land number, restricted too (-1/0), mode, chosen node's text out): the class picker,
// modal (handover/handoverprep.cpp).
inline constexpr Opener<void(QString, int, int, QString*)> frmFlokkar{"frmFlokkar"};
// The hand-over dialog's roads back (0), to the agency (1), to a district commissioner (2)
// and reject (4), by the button's index (handover/handoveractions.cpp).
inline constexpr Opener<void(int)> frmAfhenda_Command1{"frmAfhenda.Command1"};
// The hand-over dialog's confirmation into the register (handover/confirmation.cpp).
inline constexpr Opener<void()> frmAfhenda_Stadfesta{"frmAfhenda.Stadfesta"};
// SynaAfhendingarsogu(land number, name): hand-over history of a parcel (handover/frmAfhlst.cpp):
// "Afhendingarlisti".
inline constexpr Opener<void(QString, QString)> SynaAfhendingarsogu{"SynaAfhendingarsogu"};
// SaekjaAthugasemdir(land key, land number shown): the remarks window frmAthugasemd, modal
// (handover/noticewindows.cpp).
inline constexpr Opener<void(QString, QString)> SaekjaAthugasemdir{"SaekjaAthugasemdir"};
// The notice filters frmSiaTeg and frmSiaEmnr, modal (handover/noticewindows.cpp): "Tegundir", "Embætti".
inline constexpr Opener<void()> frmSiaTeg{"frmSiaTeg"};
inline constexpr Opener<void()> frmSiaEmnr{"frmSiaEmnr"};
// SaekjaTekklistann(land number, kind): the check list FrmTekklisti, 1 = view only, shown
// modal and unloaded (handover/FrmTekklisti.cpp).
inline constexpr Opener<void(QString, int)> SaekjaTekklistann{"SaekjaTekklistann"};
// UndirbuaSendingu(municipality, part, land number, name, which, land number shown): sending (handover/frmSenda.cpp).
inline constexpr Opener<void(QString, QString, QString, QString, int, QString)> UndirbuaSendingu{
    "UndirbuaSendingu"};

// --- Queries and reports (reports/) -----------------------------------------------

// KeyraExcel: a query window's result into a workbook (reports/frmFyrirspurnir.cpp): its "Setja í Excel".
inline constexpr Opener<void(reports::frmFyrirspurnir*)> KeyraExcel{"KeyraExcel"};
// PrentaSkyrslu: a query window's result printed with its totals (reports/queryprintout.cpp): its "Prenta".
inline constexpr Opener<void(reports::frmFyrirspurnir*)> PrentaSkyrslu{"PrentaSkyrslu"};
// PrentaUpprunaFasteignar(property, property shown, kind 0 origin): the origin of a property
// printed (reports/originreports.cpp).
inline constexpr Opener<void(QString, QString, int)> PrentaUpprunaFasteignar{"PrentaUpprunaFasteignar"};
// PrentaUthlutun(land number shown, part, output mode, only new): the property numbers
// allotted on a parcel, printed (reports/allocation.cpp).
inline constexpr Opener<void(QString, QString, int, bool)> PrentaUthlutun{"PrentaUthlutun"};

// --- Registered documents -------------------------------------------------------------

// frmskjalalisti.saekjaskjol(land number, kind "L"): the registered documents (https/frmskjalalisti.cpp).
inline constexpr Opener<void(QString, QString)> SaekjaSkjol{"SaekjaSkjol"};
// PrentaSkjolAEign(property or parcel number): the deed-document report "Skjöl á eign" (reports/deeddocuments.cpp).
inline constexpr Opener<void(QString)> PrentaSkjolAEign{"PrentaSkjolAEign"};
// The link-records window's pop-up over its selected valuation units (shell/menucommands.cpp): "Breyta staðfangi"
// and "Eyða matseiningum".
inline constexpr Opener<void()> mnubreytastadfangi{"mnubreytastadfangi"};
inline constexpr Opener<void()> mnuEydamatseiningum{"mnuEydamatseiningum"};

// --- Valuation (valuation/, records/) ----------------------------

// The valuation-part list frmVMhl of records::gValinLandeign (valuation/valuationwindows.cpp).
inline constexpr Opener<void()> SynaMatshlutalista{"SynaMatshlutalista"};
// The list's "Vinnugrunnur": takes the parcel to the working database (valuation/valuationwindows.cpp).
inline constexpr Opener<void()> frmVMhl_butVinnug{"frmVMhl.butVinnug"};
// The list's "Henda": discards the working copy (valuation/valuationwindows.cpp).
inline constexpr Opener<void()> frmVMhl_butHenda{"frmVMhl.butHenda"};
// The list's settlement of the parcel (valuation/settlement.cpp).
inline constexpr Opener<void()> frmVMhl_Command1{"frmVMhl.Command1"};
// The list's settlement of one valuation part, by its number (valuation/settlement.cpp).
inline constexpr Opener<void(QString)> frmVMhl_butVelja{"frmVMhl.butVelja"};
// The list's settlement of the valuation part in its active row (valuation/settlement.cpp).
inline constexpr Opener<void()> frmVMhl_butMUppgj{"frmVMhl.butMUppgj"};
// The list's settlement of the parcel (valuation/settlement.cpp).
inline constexpr Opener<void()> frmVMhl_butEtengi{"frmVMhl.butEtengi"};
// GeraUppgjor(land number, method, name, municipality): a new settlement of
// the parcel computed by the server (properties/settlementrequests.cpp).
inline constexpr Opener<void(QString, QString, QString, QString)> GeraUppgjor{"GeraUppgjor"};
// frmfluttmats(land key): the move and merge window, modal (valuation/frmfluttmats.cpp).
inline constexpr Opener<void(QString)> frmfluttmats{"frmfluttmats"};
// OpnaMatshluta(land number, part, save code): the building record frmSBygg (valuation/buildingwindows.cpp).
inline constexpr Opener<void(QString, QString, int)> OpnaMatshluta{"OpnaMatshluta"};
// OpnaMatshlutaIVinnugrunni(land number, part, save code): the base record frmSMhl (valuation/frmSMhl.cpp).
inline constexpr Opener<void(QString, QString, int)> OpnaMatshlutaIVinnugrunni{"OpnaMatshlutaIVinnugrunni"};
// OpnaSkraningartoflu(land number, part): the registration table frmNyRein (regtable/frmNyRein.cpp).
inline constexpr Opener<void(QString, QString)> OpnaSkraningartoflu{"OpnaSkraningartoflu"};
// OpnaFlot(land number, part, save code): the area record (valuation/componentopeners.cpp).
inline constexpr Opener<void(QString, QString, int)> OpnaFlot{"OpnaFlot"};
// OpnaHlunnindi(land number, part, save code): the benefits record (valuation/componentopeners.cpp).
inline constexpr Opener<void(QString, QString, int)> OpnaHlunnindi{"OpnaHlunnindi"};
// OpnaLandrettindi(land number, part, save code): the land-rights record (valuation/componentopeners.cpp).
inline constexpr Opener<void(QString, QString, int)> OpnaLandrettindi{"OpnaLandrettindi"};
// (land number, part, unit, tag): an existing valuation unit in FastMynd (properties/FastMynd.cpp).
inline constexpr Opener<void(QString, QString, QString, QString)> LesaMatseiningu{"LesaMatseiningu"};
// FastMynd(new unit): a new valuation unit (properties/FastMynd.cpp).
inline constexpr Opener<void(valuation::NyMatseining)> FastMynd{"FastMynd"};
// frmEydaFast(units): the valuation-unit deletion and reason dialog (properties/unitdeletion.cpp).
inline constexpr Opener<void(properties::EydingMatseininga)> frmEydaFast{"frmEydaFast"};
// frmTengjaFasteign(land key, land number shown, unit, name number): the
// property-linking workbench, modal (properties/frmTengjaFasteign.cpp).
inline constexpr Opener<void(QString, QString, QString, QString)> frmTengjaFasteign{"frmTengjaFasteign"};
// frmNyFasteign(property): the property dialog in change mode, modal (properties/frmNyFasteign.cpp).
inline constexpr Opener<void(properties::FasteignIGlugga)> frmNyFasteign{"frmNyFasteign"};
// frmFasteignir(land key, land number shown, part, municipality): the properties of one
// valuation part, modal (properties/frmFasteignir.cpp).
inline constexpr Opener<void(QString, QString, QString, QString)> frmFasteignir{"frmFasteignir"};
// FrmFasteign(property): the property card, modal; FrmFasteign with full access, its
// older twin FrmFasteigno without (properties/propertycard.cpp).
inline constexpr Opener<void(QString)> FrmFasteign{"FrmFasteign"};
// FrmFasteignNotaein(property): the units of use of a property, modal
// (properties/FrmFasteignNotaein.cpp).
inline constexpr Opener<void(QString)> FrmFasteignNotaein{"FrmFasteignNotaein"};
// frmFasteignSaga(property, property shown): the history of a property, modal
// (properties/frmFasteignSaga.cpp).
inline constexpr Opener<void(QString, QString)> frmFasteignSaga{"frmFasteignSaga"};
// SynaTengifaerslur(name, land key, land number shown): the connection-records window
// (properties/frmTengi.cpp).
inline constexpr Opener<void(QString, QString, QString)> SynaTengifaerslur{"SynaTengifaerslur"};
// Villuleit(land key, land number shown): the error search before a parcel's work
// is confirmed, from the connection-records window and the reason dialog of a new
// unit (properties/villuleit.cpp; filled once frmVilla.butBod and
// BeraSamanStofnhluta are, by handover/).
inline constexpr Opener<void(QString, QString)> Villuleit{"Villuleit"};
// frmVilla.butBod(index, land key, land number shown): the check list's
// confirmation into the register (2) or to the district commissioner (5):
// the hand-over dialog set up for the parcel (handover/frmVilla.cpp).
inline constexpr Opener<void(int, QString, QString)> frmVilla_butBod{"frmVilla.butBod"};
// BeraSamanStofnhluta(list, land key, heading shown in/out, result out): the
// parcel's component changes (request 640) added to the list; the result
// -1 when a changed component was listed, else 0; the heading flag is left
// as it was (handover/comparisons.cpp).
inline constexpr Opener<void(grid::ListView*, QString, bool*, int*)> BeraSamanStofnhluta{
    "BeraSamanStofnhluta"};
// SkodaUppgjor(land number, name, municipality): the older settlement view
// (properties/settlementrequests.cpp).
inline constexpr Opener<void(QString, QString, QString)> SkodaUppgjor{"SkodaUppgjor"};
// tengiPros(part, valuation %, area %, unit number, "LOD"): the percentage window (valuation/tengiPros.cpp).
inline constexpr Opener<void(QString, QString, QString, QString, QString)> tengiPros{"tengiPros"};
// BreytaTengi(valuation %, area %, &accepted): the link record of records::gValinnMatshluti and
// records::gFastanumer given new percentages (properties/settlementrequests.cpp).
inline constexpr Opener<void(QString, QString, bool*)> BreytaTengi{"BreytaTengi"};
// SaekjaHaedir(land number, part): the units of use frmBRein of the open building record (valuation/buildingwindows.cpp).
inline constexpr Opener<void(QString, QString)> SaekjaHaedir{"SaekjaHaedir"};
// frmBRein's hidden "renumber a space" (land number, part, space key): the renumbering dialog (valuation/frmNyhaed.cpp).
inline constexpr Opener<void(QString, QString, QString)> frmBRein_butNyhaed{"frmBRein.butNyhaed"};
// SynaByggingarsogu: the building history of records::gValinnMatshluti (valuation/buildingwindows.cpp).
inline constexpr Opener<void()> SynaByggingarsogu{"SynaByggingarsogu"};
// The building documents frmByggSkjol of the parcel list's active row (valuation/buildingwindows.cpp).
inline constexpr Opener<void()> frmByggSkjol{"frmByggSkjol"};
// The same from the main window's pop-up, "Skjalaskráning" (valuation/buildingwindows.cpp).
inline constexpr Opener<void()> SkraTeiknEsk{"SkraTeiknEsk"};
// SaekjMhlogEiningar(land number, name, kind): the tree FrmMhlEiningarRB (valuation/valuationwindows.cpp).
inline constexpr Opener<void(QString, QString, int)> SaekjMhlogEiningar{"SaekjMhlogEiningar"};
// The division window frmEignaskipting of the valuation-part list's row (owners/ownerswindows.cpp).
inline constexpr Opener<void()> frmEignaskipting{"frmEignaskipting"};
// A registered document opened by its number; a non-empty second argument
// marks an electronic document of a deed registration (https/deeddocuments.cpp).
inline constexpr Opener<void(QString, QString)> SkodaSkjal{"SkodaSkjal"};
// The registration table's ownership parts reloaded after a change of number (regtable/ownershipparts.cpp).
inline constexpr Opener<void()> frmNyRein_FaMatseiningar{"frmNyRein.FaMatseiningar"};
// "Skipta út fastanúmeri" of the main window's pop-up mnuBrFnum: the number
// of the registration table's active ownership part replaced (regtable/ownershipparts.cpp).
inline constexpr Opener<void()> Mat_mnuBreytaFnum{"Mat.mnuBreytaFnum"};
// frmNyRein2(header): the register copy of a registration table, from the
// editable table's "Skoða í Merkjabók" (regtable/frmNyRein2.cpp).
inline constexpr Opener<void(regtable::Reinarhaus)> frmNyRein2{"frmNyRein2"};
// "Skrifa skráningu" of frmNyRein: the table written into a workbook (regtable/workbookwriter.cpp).
inline constexpr Opener<void()> frmNyRein_cmdSkrifaExcel{"frmNyRein.cmdSkrifaExcel"};
// "&Opna Excel" (0) and "E&xcel gögn" (1) of frmNyRein: a filled workbook read
// back into the table (regtable/workbookreader.cpp).
inline constexpr Opener<void(int)> frmNyRein_Command1{"frmNyRein.Command1"};
// "&Uppgjör" and "Sk&oða" of frmNyRein's ownership parts: the valuation part's
// settlement computed and shown, or the last one shown (regtable/regtablecommands.cpp).
inline constexpr Opener<void()> frmNyRein_butUppgj{"frmNyRein.butUppgj"};
inline constexpr Opener<void()> frmNyRein_butSkoda{"frmNyRein.butSkoda"};
// "&Nýtt matsnr." of frmNyRein's ownership parts: a valuation-unit number
// given to the active part or the chosen rows (regtable/unitnumbering.cpp).
inline constexpr Opener<void()> frmNyRein_butMatsnr{"frmNyRein.butMatsnr"};
// "Skrifa skráningu" of frmNyRein2: the table written into a workbook (regtable/workbookwriter.cpp).
inline constexpr Opener<void()> frmNyRein2_cmdSkrifaExcel{"frmNyRein2.cmdSkrifaExcel"};

} // namespace forms::keys
