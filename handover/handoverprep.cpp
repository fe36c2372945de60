/*
 * Gathers what the hand-over dialog shows, decides what may be done in it and opens it.
 * StillaAfhendingu asks the server for the parcel's status, settles the kind, the user's right and
 * the action button, and puts the agency kind through the error check. It then adds the last
 * remark and the current class before the dialog is loaded. The class comes by way of the
 * frmFlokkar window, whose static fields must be set before SaekjaFlokka is called.
 * registerHandoverWindows puts this entry and the class picker under their opener keys.
 */
#include "handover/handoverprep.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/frmVillulisti.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "handover/FrmTekklisti.h"
#include "handover/comparisons.h"
#include "handover/confirmation.h"
#include "handover/frmAfhenda.h"
#include "handover/frmFlokkar.h"
#include "handover/frmSenda.h"
#include "handover/frmVilla.h"
#include "handover/handoveractions.h"
#include "handover/requests.h"
#include "parcels/groups.h"
#include "parcels/requests.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace handover {

namespace {

// Request 256 answers 100 when the parcel is not in the working database.
constexpr int EkkiIVinnugrunni = 100;
constexpr int StoduLesStaerd = 380;
constexpr int LinuLesStaerd = 256;
constexpr int VilluLesStaerd = 200;
constexpr int AthugasemdLesStaerd = 510;
// A row with this text in field 1 ends the findings; rows after it are not read.
const QString VilluLok = QStringLiteral("&&&&&&&");

// What one hand-over kind shows: the explanation (also the caption, unless
// the kind keeps the window's own) and the action button.
struct Tegund {
    QString skyring;
    bool fyrirsogn;
    int hnappur;
};

Tegund tegundar(int kind)
{
    switch (kind) {
    case AfhendaSyslumanniTegund:
        return {QStringLiteral("Afhenda landeign til sýslumanns"), true, AfhendaSyslumanni};
    case AfhendaStofnunTegund:
        return {QStringLiteral("Afhenda landeign til VKR"), false, AfhendaGogn};
    case StadfestaTegund:
        return {QStringLiteral("Staðfesta í Merkjabók"), true, StadfestaIMerkjabok};
    case FravisaTegund:
        return {QStringLiteral("Frávísa til upprunaaðila"), true, Fravisa};
    default:
        // An unknown kind gets no text and -1, the value that also replaces the button when the
        // user lacks the right.
        return {QString(), false, -1};
    }
}

// The land-information user's exception: a parcel not found in the working
// database whose open hand-over line is "W" with class EYL or SAL.
bool landupplysingar(const QString& landnr)
{
    // Asks with the land number alone, whereas StillaAfhendingu adds the user when it fetches the
    // class. A failed or empty reply leaves the kind blank, so the answer is then false.
    return SaekjaAfhendingarlinu(core::argText({landnr})).tilSyslumanns();
}

// The class shown in the dialog: the parcel's current class, from the tree.
QString synilegurFlokkur(const QString& kodi)
{
    // StillaAfhendingu fills this window just before the call; if it is not loaded, the class
    // shown is empty.
    frmFlokkar* flokkar = forms::loadedInstance<frmFlokkar>();
    return flokkar ? flokkar->veljaFlokk(kodi) : QString();
}

// A building officer hands a parcel to the agency only when no other member
// of its group has errors; false when one has (its errors were shown).
bool hopurAnVillna(const QString& landnr)
{
    parcels::ListaSafnRef medlimir = std::make_unique<parcels::ListaSafn>();
    // When the call answers false or leaves no list, there are no members to check and the parcel
    // may go on.
    if (!parcels::HaettaVidHop(parcels::groupKey(landnr, parcels::GroupScope::WholeGroup), medlimir, false) ||
        !medlimir)
        return true;
    // Stops at the first member with errors, so at most one error list appears, though members
    // before it may each have shown a box of notes.
    for (int i = 1; i <= medlimir->count(); ++i)
        if (!AthugaVillurLandeignar(medlimir->Item(i)->Gildi, QStringLiteral("999")))
            return false;
    return true;
}

} // namespace

bool flokkurTilSyslumanns(const QString& flokkur)
{
    return flokkur == u"EYL" || flokkur == u"SAL";
}

bool Afhendingarlina::tilSyslumanns() const
{
    return tegund == u"W" && flokkurTilSyslumanns(flokkur);
}

Afhendingarlina SaekjaAfhendingarlinu(const QString& texti)
{
    // Positions of the fields in a reply row. Inside this function Tegund is a field number and
    // hides the struct of that name above.
    enum Svid { Tegund = 1, Flokkur = 2, Hopur = 6 };
    Afhendingarlina lina;
    core::Reply svar(parcels::SaekjaAfhendingarlinu, texti, core::gRadafjoldi, LinuLesStaerd);
    if (!svar.ok())
        return lina;
    // Only the first row is used. Without rows the line keeps its defaults and `fannst` stays
    // false.
    for (const core::ReplyRow& row : svar) {
        lina = {.fannst = true, .tegund = row.text(Tegund), .flokkur = row.text(Flokkur), .hopur = row.number(Hopur)};
        break;
    }
    return lina;
}

bool langurTexti(const QString& ath)
{
    constexpr int LangurHamark = 255;
    // A remark of 255 characters still fits and one of 256 does not; a single "\n" or "\r" is
    // enough to make a short one long.
    return ath.size() > LangurHamark || ath.contains(u'\n') || ath.contains(u'\r');
}

QString syntNotandanumer()
{
    return core::mainWindowLink().userNumberText().trimmed();
}

// Collects the findings first and shows them afterwards. When there are errors, only their list is
// shown and the notes are left out.
bool AthugaVillurLandeignar(const QString& landnr, const QString& kodi)
{
    QStringList villur;
    QString athugasemdir;
    QString abendingar;
    {
        // The inner block ends the life of the reply before a modal window opens below.
        core::Reply svar(SaekjaVillurLandeignar, core::argText({landnr, kodi}), 0, VilluLesStaerd);
        // A reply that is not ok still lets the parcel go on when its status is positive; zero or
        // less stops it, with no box from here.
        if (!svar.ok())
            return svar.status() > 0;
        for (const core::ReplyRow& row : svar) {
            const QStringView tegund = row[1];
            if (tegund == VilluLok)
                break;
            // "V" is an error. "A" goes to the end of the box and other kinds go before it, so a
            // kind not named here is shown too.
            if (tegund == u"V")
                villur.append(row.text(3));
            else if (tegund == u"A")
                abendingar += row.text(3) + QLatin1Char('\n');
            else
                athugasemdir += row.text(3) + QLatin1Char('\n');
        }
    }
    if (!villur.isEmpty()) {
        grid::frmVillulisti listi;
        for (const QString& villa : villur)
            listi.lstVillur->Add(QString(), villa);
        listi.setWindowTitle(QStringLiteral("Villur á L") + landnr);
        forms::execModal(listi);
        return false;
    }
    if (!athugasemdir.isEmpty() || !abendingar.isEmpty())
        forms::iMsgBox(athugasemdir + abendingar, forms::vbInformation, QStringLiteral("ATH"));
    // A parcel without findings may go on.
    return true;
}

QString SaekjaSendingarathugasemd(const QString& landnr)
{
    core::Reply svar(LesaSendingarathugasemd, core::argText({landnr}), 1, AthugasemdLesStaerd);
    if (!svar.ok())
        return QString();
    // Returns from inside the loop: the first row, taken as a whole line and not as a field, is
    // the remark.
    for (const core::ReplyRow& row : svar)
        return core::trimBlanks(row.line()).toString();
    return QString();
}

void StillaAfhendingu(const QString& landnr, const QString& heiti, const QString& sveitarfelag, int kind,
                      const QString& birtLandnr)
{
    // Land number 123456 and user 42 give "123456;42;". The same text fetches the hand-over line
    // further down.
    const QString stoduTexti = core::argText({landnr, core::gNotandanumer});
    core::Reply stada(SaekjaAfhendingarstodu, stoduTexti, core::gRadafjoldi, StoduLesStaerd);
    bool undanthaga = false;
    // Only status 100 can open the exception, and only for a land-information user; another
    // failure ends with the message below.
    if (stada.status() == EkkiIVinnugrunni && core::gbLandupplysingar)
        undanthaga = landupplysingar(landnr);
    if (!stada.ok() && !undanthaga) {
        core::SetjaSkilabod(QStringLiteral("Landeign fannst ekki vinnugrunni"));
        forms::VenjulegurBendill();
        return;
    }
    core::SkrifaLogg(QStringLiteral("Stilla afhenda mynd fyrir landeign ") + birtLandnr);

    frmAfhenda& w = forms::instance<frmAfhenda>();
    // Read before the dialog is filled, because a dialog already on the screen must not be opened
    // a second time at the end.
    const bool synd = w.isVisible();
    Afhending a{.landnr = landnr,
                .birtLandnr = birtLandnr,
                .heiti = heiti,
                .notandanumer = syntNotandanumer(),
                .nafn = core::mainWindowLink().userNameText(),
                .sveitarfelag = sveitarfelag};
    // Under the exception there is no status to show, so the list stays empty.
    if (!undanthaga)
        for (const core::ReplyRow& row : stada)
            a.stada.append(row.line());

    // Has to come before the kind is looked up, since the text, the button, the right and the
    // choice of classes all follow the changed kind.
    if (kind == StadfestaTegund && parcels::ErAdeinsIVinnugrunni(landnr))
        kind = AfhendaSyslumanniTegund; // a parcel new to the register goes to the commissioner
    const Tegund t = tegundar(kind);
    a.skyring = t.skyring;
    a.skyringIFyrirsogn = t.fyrirsogn;
    // Kinds 1 and 2 write the user's right into the shared gBreytingarheimild; kinds 3 and 4 leave
    // it as it was and keep their button.
    bool virkur = true;
    if (kind == AfhendaSyslumanniTegund) {
        core::gBreytingarheimild = core::gbAfhendaSyslara ? 1 : 0;
        virkur = core::gBreytingarheimild != 0;
    } else if (kind == AfhendaStofnunTegund) {
        core::gBreytingarheimild = core::gbAfhendaStofnun ? 1 : 0;
        virkur = core::gBreytingarheimild != 0;
    }
    a.hnappur = virkur ? t.hnappur : -1;
    a.virkur = virkur;

    if (kind == AfhendaStofnunTegund) {
        // The check runs for each user and shows its findings, but its result closes the hand-over
        // only for a building officer.
        const bool anVillna = AthugaVillurLandeignar(landnr, QStringLiteral("999"));
        if (core::gbByggingarfulltruar) {
            if (!anVillna && !undanthaga) {
                a.afhendingLokud = true;
            } else if (anVillna && !hopurAnVillna(landnr)) {
                a.afhendingLokud = true;
                w.load(a);
                return;
            }
        }
    }

    a.athugasemd = SaekjaSendingarathugasemd(landnr);

    // Both fields have to be in place before SaekjaFlokka runs, and the class can be picked only
    // after that. `allir` is -1 for the commissioner and the confirming kinds and 0 for the
    // others.
    frmFlokkar::gstLandnr = landnr;
    frmFlokkar::allir = (kind == AfhendaSyslumanniTegund || kind == StadfestaTegund) ? -1 : 0;
    forms::instance<frmFlokkar>().SaekjaFlokka();
    a.flokkur = synilegurFlokkur(SaekjaAfhendingarlinu(stoduTexti).flokkur);
    w.load(a);

    // The execModal that opened the dialog is still running and goes on with the new contents;
    // another call would nest a second one inside it.
    if (synd)
        return;
    forms::execModal(w);
    forms::VenjulegurBendill();
}

void registerHandoverWindows()
{
    registerCheckListWindow();
    registerComparisons();
    registerCheckList();
    registerHandoverActions();
    registerConfirmation();
    registerSending();
    forms::setOpener(forms::keys::StillaAfhendingu, &StillaAfhendingu);
    forms::setOpener(forms::keys::frmFlokkar, [](QString landnr, int allir, int hamur, QString* valinn) {
        frmFlokkar::gstLandnr = landnr;
        frmFlokkar::allir = allir;
        // Set only on this road; StillaAfhendingu leaves the value that was there last.
        frmFlokkar::Hamur = hamur;
        frmFlokkar& flokkar = forms::instance<frmFlokkar>();
        flokkar.SaekjaFlokka();
        QString texti;
        // Tested after the filling: if the window is no longer loaded, nothing is opened and an
        // empty text goes back. `valinn` may be null when the caller wants no answer.
        if (forms::isLoaded(&flokkar)) {
            forms::execModal(flokkar);
            texti = flokkar.valinnTexti();
        }
        if (valinn)
            *valinn = texti;
    });
}

} // namespace handover
