// Executing the composed link in the workbench ("Framkvæma"): the parcel of
// the units taken into the working database when nobody holds it, the main
// unit and the pending units sent in one request (727), then the lists shown
// again and the linked units valued anew (728).

#include "properties/frmTengjaFasteign.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "records/parcelstatus.h"

#include <QPushButton>

#include <optional>

namespace properties {

namespace {

// Turns the composed link list into one request and brings the window up to date with the result.
// cmdFramkvaemaClick checks the choice, has lodIVinnugrunni make sure that the user holds the
// units' parcel, settles the main unit and sends the rest after it. Only a reply that counts as
// done leads to eftirTengingu, which clears the pending count, loads the lists again and then
// builds the valuation request from the reloaded links. The wait pointer is held in an optional
// owned by the click handler, so it lasts across both steps.
constexpr qsizetype MestaLengdTengingar = 250;
const QString Jardarfaersla = QStringLiteral("00");

// The message of a reply of 727 that has one; an empty text for the rest.
QString tengingarbod(int svar)
{
    // Reply 0 and positive replies not listed give an empty text, so the caller shows no message
    // for them.
    switch (svar) {
    case 99:
        return QStringLiteral("Of margir eigendur til að flytja");
    case 1:
        return QStringLiteral("Tókst ekki að flytja eigendur");
    case 2:
        return QStringLiteral("Tókst ekki að breyta aðaleign í aukaeign");
    case 3:
        return QStringLiteral("Aðaleign er upptekin í breytingu");
    case 7:
        return QStringLiteral("Eignin hefur áður verið tengd! Takið það aftur fyrst ef tengja á eignina eitthvað "
                              "annað");
    default:
        return svar < 0 ? QStringLiteral("Færsla fannst ekki") : QString();
    }
}

} // namespace

// True means that the user holds the parcel and the link may be sent. The wait pointer is created
// only when a take-in starts, in the caller's variable, so it stays on after a successful return.
bool frmTengjaFasteign::lodIVinnugrunni(std::optional<forms::Bidbendill>& bidbendill)
{
    const QString landnr = core::trimBlanks(tilLandnrTag()).toString();
    const int handhafi = records::AthugaStoduLodar(landnr, 0);
    // Held by this user already: there is nothing to take in. Any other holder than 0 stops the
    // execution, with that user named in the message.
    if (handhafi == core::gNotandanumer)
        return true;
    if (handhafi != 0) {
        const QString numer = QString::number(handhafi);
        forms::iMsgBox(QStringLiteral("Vinsamlegast athugið að lóðin er þegar í vinnugrunni.") + u'\n' +
                           core::FaNotanda(numer) + u'(' + numer + QStringLiteral(") hefur lóðina í vinnugrunni.") +
                           QStringLiteral(" Tenging verður ekki framkvæmd"),
                       forms::vbOKOnly);
        return false;
    }
    // Nobody holds it: the parcel is taken in with the parcels linked to it.
    parcels::ListaSafnRef taka = std::make_unique<parcels::ListaSafn>();
    // Stops when the call answers true but leaves no parcels in the list. When it answers false
    // the work goes on, and with an empty list only the parcel itself is taken in.
    if (parcels::AthugaTengdarLandeignir(core::argText({landnr}), taka, false) && (!taka || taka->count() == 0))
        return false;
    // The numbers are copied now because the loop below empties taka, and they are needed again
    // for the linking at the end.
    QStringList tengja;
    for (int i = 1; taka && i <= taka->count(); ++i)
        tengja << taka->Item(i)->Gildi;
    bidbendill.emplace(this);
    QString lnr = landnr;
    // The first round takes the parcel itself, each later one the first entry left in taka, until
    // it is empty. Parcel 100 with 101 and 102 linked gives three requests, in that order.
    for (;;) {
        const int svar =
            core::KallaABeidni(parcels::FlytjaLandeignIVinnugrunn, core::argText({core::gNotandanumer, lnr}), 0);
        if (svar < 0) {
            // Refused by the connector: its word is shown and the others go on.
            forms::iMsgBox(core::SaekjaBod(), forms::vbCritical);
        } else if (svar != 0 || core::gBeidniStada.errorCode() != 0) {
            // The wait pointer is dropped before the message, so the user does not answer the box
            // under it.
            bidbendill.reset();
            forms::iMsgBox(core::gBeidniStada.errorCode() != 0
                               ? QStringLiteral("Villa: ") + QString::fromLatin1(core::gBeidniStada.Villukodi) +
                                     QStringLiteral(" flytja lóð í vinnugrunn")
                               : QStringLiteral("Villa: flytja í vinnugrunn"),
                           forms::vbOKOnly);
            return false;
        }
        if (!taka || taka->count() == 0)
            break;
        lnr = taka->Item(1)->Gildi;
        taka->Remove(1);
    }
    // Linking waits until every parcel has been through the take-in, since it ties the units'
    // parcel to each of the others.
    for (const QString& tengd : std::as_const(tengja))
        parcels::TengjaLandeignir(tilLandnrTag(), tengd, QString::number(core::gNotandanumer));
    return true;
}

void frmTengjaFasteign::cmdFramkvaemaClick()
{
    if (core::gSkrifheimild == 0)
        return;
    const grid::ListItem* valin = m_lstvFasteignir->SelectedItem();
    if (!valin) {
        forms::iMsgBox(QStringLiteral(" Villa við framkvæmd tengingar ") + QStringLiteral("Engin fasteign valin"));
        return;
    }
    if (valin->SubItem(FLandnr) != BirtLandnr) {
        forms::iMsgBox(QStringLiteral("þú ert reyna að tengja við fasteign á uppruna landeign"), forms::vbCritical);
        return;
    }
    grid::ListView& til = *m_lstvTIL;
    // From the take-in on, every way out puts the pointer back.
    std::optional<forms::Bidbendill> bidbendill;
    // With an empty link list no parcel is taken in; the search for a main unit below then finds
    // none and ends the command.
    if (til.Count() > 0 && !lodIVinnugrunni(bidbendill))
        return;

    // A single unit is the main unit without being asked for; with several, the first bold line
    // gives it.
    if (til.Count() == 1)
        til.Item(1)->SetBold(true);
    QString adal;
    for (int i = 1; i <= til.Count() && adal.isEmpty(); ++i)
        if (til.Item(i)->Bold())
            adal = til.Item(i)->Text();
    if (adal.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Veljið aðaleiningu. Hægri smellið á þá sem á að vera aðaleining og veljið "
                                      "að gera að aðaleiningu"),
                       forms::vbExclamation);
        return;
    }
    // On a farm, a property in state "2" whose marking is not that of the farm's own record needs
    // a yes before it is linked.
    if (gerdLandeignar == u"J" && valin->SubItem(FStada) == stoduTexti(u"2") &&
        valin->SubItem(FMerking) != Jardarfaersla &&
        forms::iMsgBox(QStringLiteral("Ertu viss um að þú viljir virkja aukafasteign á jörð"), forms::vbYesNo,
                       QStringLiteral("Aðvörun")) != forms::vbYes)
        return;

    // Each field ends with ";", and the units follow the fixed part: user 12, property 2001, main
    // unit 3001 and one more unit give "12;2001;3001;1;3002;". Bold lines are left out because the
    // main unit already has its own field, and ghosted lines are not sent.
    QString texti = core::argText({core::gNotandanumer, matseining, adal, 1});
    for (int i = 1; i <= til.Count(); ++i) {
        const grid::ListItem* lina = til.Item(i);
        if (lina->Bold() || lina->Ghosted())
            continue;
        texti += lina->Text() + u';';
        // Measured on the whole text with the fixed part included: 250 characters pass, 251 are
        // refused. The check stands before the sending, so a text that is too long sends nothing.
        if (texti.size() > MestaLengdTengingar) {
            forms::iMsgBox(QStringLiteral("Of margar tengingar í einu, fækkið tenginum og reynið aftur"),
                           forms::vbExclamation, QStringLiteral("Of langur strengur"));
            return;
        }
    }

    const int svar = core::KallaABeidni(parcels::FramkvaemaTengingu, texti, 0);
    if (const QString bod = tengingarbod(svar); !bod.isEmpty())
        forms::iMsgBox(bod, forms::vbInformation);
    // 99 has a message of its own and still counts as done, so the lists are loaded again for it
    // as for 0.
    if (svar == 0 || svar == 99)
        eftirTengingu();
    forms::VenjulegurBendill(this);
    cmdFramkvaema->setEnabled(false);
}

void frmTengjaFasteign::eftirTengingu()
{
    fjoldiBaettVid = 0;
    // The links are loaded before the valuation text is put together, so the loop below reads the
    // rows as they stand after the execution.
    SaekjaTengdarMatseiningar();
    SaekjaFasteignir();
    cmbheitiClick();
    cmdhaetta->setText(QStringLiteral("Til &baka"));
    cmdAdur->setEnabled(true);
    core::SetjaSkilabod(QStringLiteral("Endurreikna matið"));

    // The property, then each unit that is in effect with its property.
    QString eignir = matseining;
    // Numbers are joined by "," and the list is closed by ";" and the user, as in
    // "2001,3001,2001;12;". A property may occur several times, since each unit brings its own
    // along.
    for (int i = 1; i <= m_lstvTIL->Count(); ++i) {
        const grid::ListItem* lina = m_lstvTIL->Item(i);
        if (lina->Ghosted())
            continue;
        eignir += u',' + lina->Text();
        const QString eign = core::SaekjaSvid(lina->Tag(), 1);
        if (!eign.isEmpty())
            eignir += u',' + eign;
    }
    const int mat = core::KallaABeidni(ReiknaMatTengingar, eignir + u';' + QString::number(core::gNotandanumer) + u';', 0);
    // A failed valuation only brings a message; the link itself has been made by then and stays.
    if (mat < 0) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki. mat ekki reiknað."), forms::vbInformation);
    } else if (mat > 0) {
        core::BirtaSkilabod(105);
        forms::iMsgBox(QStringLiteral("Mat ekki reiknað."), forms::vbInformation);
    }
    if (synaHop(false))
        cmdAdur->setEnabled(true);
}

} // namespace properties
