/*
 * Keeps the list of units linked to the chosen property and sends the requests that change those
 * links. Rows fetched from the server carry the property number as the first field of their tag;
 * that field, bold and grey tell linked units from pending ones. Executing runs in a fixed order:
 * take the parcel into the working database, find the main unit, send the pending units, then
 * refetch the lists and ask for a new valuation. A second road, entered and left with one button,
 * pairs several units with several properties. The chosen property, the selection counts and the
 * neighbouring lists are shared through the window w.
 */
#include "properties/workbenchlinks.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/localmenu.h"
#include "forms/msgbox.h"
#include "forms/windowroutines.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "properties/workbenchproperties.h"
#include "properties/workbenchunits.h"
#include "records/parcelstatus.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

namespace properties {

namespace {

constexpr int EiningaLesStaerd = 220;
// Longest request text cmdFramkvaemaClick sends; one more character and the user is asked to link
// fewer units.
constexpr qsizetype MestaLengdTengingar = 250;
// A row that starts with this ends the unit list; as the first row it means that the property has
// no units.
const QString Endir = QStringLiteral("&");
// Value of Staðsetn. and of a property's marking that stands for the farm's own record.
const QString Jardarfaersla = QStringLiteral("00");

// lstvTIL, by the fields of request 538.
constexpr Dalkar TengdirDalkar{{"Matseinnr.", 1676, 1}, {"Staðsetn.", 1587, 2}, {"Staðfang", 2999, 4},
                               {"Notkun", 2999, 3},     {"Landnr", 0, 5},       {"Raðnr", 794, 6},
                               {"Fastnum", 0, 7}};

// The message of a reply of 727 that has one; an empty text for the rest.
QString tengingarbod(int svar)
{
    // An empty text means that there is nothing to show: 0 and the positive codes without a case
    // of their own pass silently. Negative codes share one text.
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

QList<grid::ListItem*> valdar(const grid::ListView& listi)
{
    // List order matters: cmdTengjaMargaClick pairs the n-th selected unit with the n-th selected
    // property.
    QList<grid::ListItem*> linur;
    for (int i = 1; i <= listi.Count(); ++i)
        if (listi.Item(i)->isSelected())
            linur.append(listi.Item(i));
    return linur;
}

// The units of a property, as request 538 gives them; not sent when the
// request was refused.
core::Reply tengdarEiningar(const QString& fasteign)
{
    return core::Reply(SaekjaMatseiningarFasteignar, core::argText({fasteign}), core::gRadafjoldi, EiningaLesStaerd);
}

} // namespace

// --- The link list ---------------------------------------------------------------------

void setUpTengdar(grid::ListView& listi)
{
    // The row text is the first column, so sub-item n stands in column n + 1: TRadnr is 5 and its
    // header is the sixth.
    setjaDalka(listi, TengdirDalkar);
    listi.SetColumnHeaderAlignment(TRadnr + 1, Qt::AlignRight);
}

void SaekjaTengdarMatseiningar(grid::ListView& listi, const QString& matseining)
{
    // Emptied before the request, so a refused one leaves an empty list rather than the units of
    // the property shown before.
    listi.Clear();
    core::Reply svar = tengdarEiningar(core::trimBlanks(matseining).toString());
    if (svar.ok()) {
        QList<grid::ListItem*> radir;
        TeknirLyklar lyklar;
        for (const core::ReplyRow& rod : svar.until(Endir)) {
            // A unit twice would give two lines one key: the first stays.
            if (!lyklar.taka(rod[1]))
                continue;
            grid::ListItem* lina = linaUrRod(rod, 1, TengdirDalkar);
            // Tag is "property;Raðnr". The property is stored just as it was passed in, untrimmed,
            // because mnuBreyaIadalClick compares this field with w.matseining to find the rows
            // that are already linked.
            lina->SetTag(matseining + u';' + rod.text(6));
            radir.append(lina);
        }
        listi.AddItems(radir);
    }
    // The state goes on once the lines are in the list, so that the grey
    // is the list's own.
    for (int i = 1; i <= listi.Count(); ++i) {
        // Raðnr 1 is the main unit. The others turn grey, which cmdFramkvaemaClick later reads as
        // "already linked, do not send again".
        grid::ListItem& lina = *listi.Item(i);
        grid::setTargetRowState(lina, lina.SubItem(TRadnr) == u"1" ? grid::TargetRowState::Executed
                                                                   : grid::TargetRowState::Inactive);
    }
    forms::VenjulegurBendill();
}

bool HefurTengdarMatseiningar(const QString& fasteign)
{
    // Used before a merge to see whether a property that goes away still has units. A refused
    // request answers false, as an empty list does.
    core::Reply svar = tengdarEiningar(fasteign);
    if (!svar.ok())
        return false;
    // Only the first row is looked at: the end mark there means no units, anything else is a unit.
    // The loop never reaches a second pass; a reply without rows falls through to false.
    for (const core::ReplyRow& rod : svar)
        return !rod.startsWith(Endir);
    return false;
}

// --- The panel ---------------------------------------------------------------------------

WorkbenchLinksPanel::WorkbenchLinksPanel(frmTengjaFasteign& gluggi, QWidget* rammi) : QObject(&gluggi), w(gluggi)
{
    cmdTengjaMarga = forms::commandButton(&w, QStringLiteral("cmdTengjaMarga"), QStringLiteral("++"),
                                          QStringLiteral("Tengia saman eignir"));
    lbmatseining = forms::fontLabel(rammi, QStringLiteral("lbmatseining"), QStringLiteral("Fasteign :"), 0, true);
    lstvTIL = forms::control<grid::ListView>(rammi, QStringLiteral("lstvTIL"));
    setUpTengdar(*lstvTIL);
    lblvaldarfasteignir = forms::control<QLabel>(&w, QStringLiteral("lblvaldarfasteignir"));
    lbvaldarmatseiningar = forms::control<QLabel>(&w, QStringLiteral("lbvaldarmatseiningar"));
    cmdFramkvaema = forms::commandButton(&w, QStringLiteral("cmdFramkvaema"), QStringLiteral("&Framkvæma"),
                                         QStringLiteral("Framkvæma tengingar í vinnugrunni"));
    static const forms::MenuItem Valmynd[] = {{"mnuBreyaIadal", "Breyta í aðaleign"}};
    mnuadaleign = forms::buildMenu(&w, "mnuadaleign", QStringLiteral("Aðaleign"), Valmynd);
    mnuBreyaIadal = forms::menuItem(mnuadaleign, "mnuBreyaIadal");
    // These three belong to linking many. The "++" button appears once new properties have been
    // created from origins, the two counts while the mode is on.
    for (QWidget* falin : std::initializer_list<QWidget*>{cmdTengjaMarga, lblvaldarfasteignir, lbvaldarmatseiningar})
        falin->hide();

    connect(cmdFramkvaema, &QPushButton::clicked, this, &WorkbenchLinksPanel::cmdFramkvaemaClick);
    connect(cmdTengjaMarga, &QPushButton::clicked, this, &WorkbenchLinksPanel::cmdTengjaMargaClick);
    connect(lstvTIL, &grid::ListView::MouseDown, this, &WorkbenchLinksPanel::lstvTILMouseDown);
    connect(mnuBreyaIadal, &QAction::triggered, this, &WorkbenchLinksPanel::mnuBreyaIadalClick);
}

void WorkbenchLinksPanel::SaekjaTengdarMatseiningar()
{
    // Qualified, since the bare name would find this member and not the free function that takes a
    // list.
    properties::SaekjaTengdarMatseiningar(*lstvTIL, w.matseining);
}

void WorkbenchLinksPanel::SynaValdaFasteign()
{
    // Text that is not a number gives 0, and then neither the label nor the units are touched. The
    // label comes from the current row of the property list but the units from w.matseining, so
    // callers set both to the same property first.
    const int numer = w.matseining.toInt();
    const grid::ListView& fasteignir = *w.eignir->lstvFasteignir;
    const auto* valin = static_cast<const grid::ListItem*>(fasteignir.currentItem());
    if (numer != 0 && valin)
        lbmatseining->setText(QStringLiteral("Fasteign: ") + valin->Text() + QStringLiteral("  ") +
                              valin->SubItem(FMerking) + QStringLiteral("  ") + valin->SubItem(FStadfang));
    if (numer > 0)
        SaekjaTengdarMatseiningar();
}

void WorkbenchLinksPanel::lstvTILMouseDown(Qt::MouseButton hnappur, const QPoint& stadur)
{
    // The pop-up acts on the selected row, not on the one under the pointer, and it is not offered
    // without write permission.
    const grid::ListItem* lina = lstvTIL->SelectedItem();
    if (hnappur != Qt::RightButton || !lina || core::gSkrifheimild == 0)
        return;
    // On a farm only the units of the farm's own record that are not its
    // main unit.
    if (w.gerdLandeignar == u"J" && (lina->SubItem(TFastnum) == u"1" || lina->SubItem(TStadsetn) != Jardarfaersla))
        return;
    // The caption names the unit, so it is written anew each time the menu opens.
    mnuBreyaIadal->setText(QStringLiteral("Breyta ") + lina->Text() + QStringLiteral(" í aðaleign"));
    mnuadaleign->popup(lstvTIL->viewport()->mapToGlobal(stadur));
}

void WorkbenchLinksPanel::mnuBreyaIadalClick()
{
    // A bold row is already the main unit, so there is nothing to do.
    grid::ListItem* valin = lstvTIL->SelectedItem();
    if (core::gSkrifheimild == 0 || !valin || valin->Bold())
        return;
    // Counts the pending rows, those whose tag does not begin with the chosen property. With three
    // rows, 3 pending means a purely local choice, 1 or 2 is refused as a mixture, and 0 goes to
    // the server.
    int bid = 0;
    for (int i = 1; i <= lstvTIL->Count(); ++i)
        if (core::SaekjaSvid(lstvTIL->Item(i)->Tag(), 1) != w.matseining)
            ++bid;
    // Clears bold from all rows before setting it, so at most one row is bold; cmdFramkvaemaClick
    // takes the first bold row it meets as the main unit.
    const auto gera = [&] {
        for (int i = 1; i <= lstvTIL->Count(); ++i)
            lstvTIL->Item(i)->SetBold(false);
        valin->SetBold(true);
    };
    if (bid == lstvTIL->Count()) {
        // Nothing linked yet: the choice goes with the next execution.
        gera();
        return;
    }
    if (bid > 0) {
        forms::iMsgBox(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"));
        return;
    }
    // All rows are linked, so the change is made on the server at once. A negative reply refetches
    // only the unit list, any other refetches the properties and units as well.
    const int stada = core::KallaABeidni(BreytaIAdaleign, core::argText({valin->Text()}), 0);
    if (stada < 0) {
        // The units stay as the server has them, not painted as pending.
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbInformation);
        SaekjaTengdarMatseiningar();
        return;
    }
    // The properties come first: SynaValdaFasteign reads the current row of that list for its
    // label.
    w.SaekjaFasteignir();
    SynaValdaFasteign();
    w.einingar->cmbheitiClick();
    // Told after the refetch, when the lists already show what the server holds.
    if (stada == 81)
        forms::iMsgBox(QStringLiteral("Ekki hægt að breyta aðaleign á jörðum"), forms::vbInformation);
}

// --- Executing ------------------------------------------------------------------------------

bool WorkbenchLinksPanel::lodIVinnugrunni(std::optional<forms::Bidbendill>& bidbendill)
{
    // True when the user holds the parcel or it has just been taken in; false stops the execution.
    // The busy pointer is put into the caller's optional, so it outlives this method and covers
    // the link request too.
    const QString landnr = core::trimBlanks(w.tilLandnrTag()).toString();
    // The reply is the number of the user who holds the parcel, 0 when nobody does.
    const int handhafi = records::AthugaStoduLodar(landnr, 0);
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
    // The call may leave taka null or empty, which is why both are tested from here on. A true
    // answer with nothing to take in ends the work.
    if (parcels::AthugaTengdarLandeignir(core::argText({landnr}), taka, false) && (!taka || taka->count() == 0))
        return false;
    // The numbers are copied because the loop below empties taka, and they are needed once more
    // for the linking at the end.
    QStringList tengja;
    for (int i = 1; taka && i <= taka->count(); ++i)
        tengja << taka->Item(i)->Gildi;
    bidbendill.emplace(&w);
    // The parcel itself goes first, then the head of taka until it is empty. For parcel 10 with 11
    // and 12 in taka the passes take 10, 11 and 12.
    QString lnr = landnr;
    for (;;) {
        const int svar =
            core::KallaABeidni(parcels::FlytjaLandeignIVinnugrunn, core::argText({core::gNotandanumer, lnr}), 0);
        if (svar < 0) {
            // Refused by the connector: its word is shown and the others go on.
            forms::iMsgBox(core::SaekjaBod(), forms::vbCritical);
        } else if (svar != 0 || core::gBeidniStada.errorCode() != 0) {
            // The busy pointer is dropped before the message, so that the user answers it with the
            // normal one.
            bidbendill.reset();
            core::tellRequestFailure(core::gBeidniStada.errorCode() != 0
                                         ? QStringLiteral("Villa: ") +
                                               QString::fromLatin1(core::gBeidniStada.Villukodi) +
                                               QStringLiteral(" flytja lóð í vinnugrunn")
                                         : QStringLiteral("Villa: flytja í vinnugrunn"),
                                     forms::vbOKOnly);
            return false;
        }
        if (!taka || taka->count() == 0)
            break;
        // Read before Remove, which takes the entry out of the list; the next parcel is then
        // number 1 again.
        lnr = taka->Item(1)->Gildi;
        taka->Remove(1);
    }
    // Linked only after the loop, when each parcel has had its request to enter the working
    // database.
    for (const QString& tengd : std::as_const(tengja))
        parcels::TengjaLandeignir(w.tilLandnrTag(), tengd, QString::number(core::gNotandanumer));
    return true;
}

void WorkbenchLinksPanel::cmdFramkvaemaClick()
{
    // Also called by mnuStofnaFastClick of the property panel, which first puts the new property's
    // unit into the list in bold.
    if (core::gSkrifheimild == 0)
        return;
    const grid::ListItem* valin = w.eignir->lstvFasteignir->SelectedItem();
    if (!valin) {
        forms::iMsgBox(QStringLiteral(" Villa við framkvæmd tengingar ") + QStringLiteral("Engin fasteign valin"));
        return;
    }
    // The property must lie on the parcel shown in the window; one that belongs to a parcel of
    // origin is refused.
    if (valin->SubItem(FLandnr) != w.BirtLandnr) {
        forms::iMsgBox(QStringLiteral("þú ert reyna að tengja við fasteign á uppruna landeign"), forms::vbCritical);
        return;
    }
    grid::ListView& til = *lstvTIL;
    // From the take-in on, every way out puts the pointer back.
    std::optional<forms::Bidbendill> bidbendill;
    // With an empty list the parcel is not taken in; the missing main unit then ends the method
    // below.
    if (til.Count() > 0 && !lodIVinnugrunni(bidbendill))
        return;

    // A single unit can only be the main unit, so the user is not asked to mark it.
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
    // Asks before an inactive property on a farm, other than the farm's own record, is given
    // units. The conditions run left to right, so the question appears only when all the others
    // hold.
    if (w.gerdLandeignar == u"J" && valin->SubItem(FStada) == stoduTexti(u"2") &&
        valin->SubItem(FMerking) != Jardarfaersla &&
        forms::iMsgBox(QStringLiteral("Ertu viss um að þú viljir virkja aukafasteign á jörð"), forms::vbYesNo,
                       QStringLiteral("Aðvörun")) != forms::vbYes)
        return;

    // The main unit has its own place after the property; the pending units follow it one by one.
    QString texti = core::argText({core::gNotandanumer, w.matseining, adal, 1});
    for (int i = 1; i <= til.Count(); ++i) {
        const grid::ListItem* lina = til.Item(i);
        // The bold unit is already in the text and the grey ones are already linked; what is left
        // is pending.
        if (lina->Bold() || lina->Ghosted())
            continue;
        texti += core::argText({lina->Text()});
        // Measured after each unit is added, on the whole text with its leading fields. Nothing
        // has been sent yet, so the list stays as composed and the user can take units off.
        if (texti.size() > MestaLengdTengingar) {
            forms::iMsgBox(QStringLiteral("Of margar tengingar í einu, fækkið tenginum og reynið aftur"),
                           forms::vbExclamation, QStringLiteral("Of langur strengur"));
            return;
        }
    }

    const int svar = core::KallaABeidni(parcels::FramkvaemaTengingu, texti, 0);
    if (const QString bod = tengingarbod(svar); !bod.isEmpty())
        forms::iMsgBox(bod, forms::vbInformation);
    // 99 is followed up like 0, although its message about too many owners is shown first. Other
    // replies leave the pending rows in the list.
    if (svar == 0 || svar == 99)
        eftirTengingu();
    forms::VenjulegurBendill(&w);
    // Reached once a request has been sent, whatever the reply. The early returns above leave the
    // button as it was, so the user can correct the choice and press again.
    cmdFramkvaema->setEnabled(false);
}

void WorkbenchLinksPanel::eftirTengingu()
{
    // Nothing is pending any more, so the count of added units starts again before the lists are
    // refetched.
    w.fjoldiBaettVid = 0;
    SaekjaTengdarMatseiningar();
    w.SaekjaFasteignir();
    w.einingar->cmbheitiClick();
    // The caption is also a state: lstvFasteignirClick drops pending units only while it reads
    // HaettaVid.
    w.cmdhaetta->setText(frmTengjaFasteign::TilBaka);
    w.cmdAdur->setEnabled(true);
    core::SetjaSkilabod(QStringLiteral("Endurreikna matið"));

    // The property, then each unit that is in effect with its property.
    QString eignir = w.matseining;
    // The numbers form one comma list. Property 2001 with main unit 3005, tagged "2001;1", gives
    // "2001,3005,2001"; grey rows are left out.
    for (int i = 1; i <= lstvTIL->Count(); ++i) {
        const grid::ListItem* lina = lstvTIL->Item(i);
        if (lina->Ghosted())
            continue;
        eignir += u',' + lina->Text();
        const QString eign = core::SaekjaSvid(lina->Tag(), 1);
        if (!eign.isEmpty())
            eignir += u',' + eign;
    }
    // A failure here is only reported: the links are already made and the method goes on to its
    // last step.
    const int mat = core::KallaABeidni(ReiknaMatTengingar, core::argText({eignir, core::gNotandanumer}), 0);
    if (mat < 0) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki. mat ekki reiknað."), forms::vbInformation);
    } else if (mat > 0) {
        core::BirtaSkilabod(105);
        forms::iMsgBox(QStringLiteral("Mat ekki reiknað."), forms::vbInformation);
    }
    w.virkjaAdur();
}

// --- Linking many -----------------------------------------------------------------------------

std::array<QWidget*, 8> WorkbenchLinksPanel::faldirIMorgum() const
{
    // Entering and leaving the mode walk this array by index against syniHnappa, so both need the
    // same order and the same length.
    return {w.cmdAdur,         cmdFramkvaema,        w.eignir->cmdBreyta,      w.cmdvottord,
            w.eignir->cmdNyFasteign, w.eignir->cmdNyAnUppruna, w.eignir->cmdSameina, w.einingar->cmdFinnaLandnr};
}

void WorkbenchLinksPanel::litaTengjaMarga()
{
    QPalette litir = cmdTengjaMarga->palette();
    // Equal counts are enough, 0 and 0 included. The other branch takes the application's colour,
    // not the button's own, since that may still be green.
    if (bTengjaMarga && w.fjoldiMatseininga == w.fjoldiFasteigna)
        litir.setColor(QPalette::Button, QColor(0, 255, 0));
    else
        litir.setColor(QPalette::Button, QGuiApplication::palette().color(QPalette::Button));
    cmdTengjaMarga->setPalette(litir);
    cmdTengjaMarga->setAutoFillBackground(true);
}

void WorkbenchLinksPanel::cmdTengjaMargaClick()
{
    // One button with two roles: the first press enters the mode, the next sends the pairs and
    // leaves it.
    if (core::gSkrifheimild == 0)
        return;
    grid::ListView& fra = *w.einingar->lstvFRA;
    if (!bTengjaMarga) {
        forms::iMsgBox(QStringLiteral("Veldu þær fasteignir og matseiningar sem þú villt tengja saman og ýttu síðan "
                                      "aftur á þennan takka"));
        bTengjaMarga = true;
        fra.setSelectionMode(QAbstractItemView::ExtendedSelection);
        w.einingar->cmdBaetaVid->hide();
        w.einingar->cmdTakaAf->hide();
        const auto hnappar = faldirIMorgum();
        for (std::size_t i = 0; i < hnappar.size(); ++i) {
            // isHidden tells whether the button itself was hidden, whatever the state of its
            // parents, so leaving the mode brings back just those that were on offer.
            syniHnappa[i] = !hnappar[i]->isHidden();
            hnappar[i]->hide();
        }
        lblvaldarfasteignir->show();
        lbvaldarmatseiningar->show();
        return;
    }
    // The mode stays on after this and the refusals below, so the user can change the selection
    // and press again.
    if (w.fjoldiMatseininga != w.fjoldiFasteigna) {
        forms::iMsgBox(QStringLiteral("Ekki sami fjöldi"));
        return;
    }
    // A main unit of a property cannot go to another: nothing is sent, so
    // that no unit is paired with a property it was not chosen for.
    QStringList einingar;
    // Checks all the units before the first request. The tag holds the unit's property and its
    // place there: a property other than 0 with place 1 is a main unit.
    for (const grid::ListItem* eining : valdar(fra)) {
        const QString eign = core::SaekjaSvid(eining->Tag(), 1);
        if (core::leadingNumber(eign) != 0 && core::SaekjaSvid(eining->Tag(), 2) == u"1") {
            forms::iMsgBox(QStringLiteral("Ekki hægt að tengja matseiningu ") + eign + QStringLiteral("   ") +
                           eining->Key());
            return;
        }
        einingar << core::HreinsaNumer(eining->Key());
    }
    qsizetype n = 0;
    // Pairs go by list order: with units A and B and properties P and Q selected, A goes to P and
    // B to Q. The bound on n is needed because the counts compared above are kept by the window,
    // not taken from these selections.
    for (const grid::ListItem* fasteign : valdar(*w.eignir->lstvFasteignir)) {
        if (n >= einingar.size())
            break;
        if (core::KallaABeidni(TengjaMatseiningar,
                               core::argText({core::gNotandanumer, core::HreinsaNumer(fasteign->Key()), einingar[n]}),
                               0) != 0) {
            forms::iMsgBox(QStringLiteral("Villa"));
            return;
        }
        ++n;
    }

    // Reached only when no request failed. The flag is cleared before the refetch, so that the
    // lists are filled in normal mode.
    bTengjaMarga = false;
    fra.setSelectionMode(QAbstractItemView::SingleSelection);
    w.einingar->cmdBaetaVid->show();
    w.einingar->cmdTakaAf->show();
    const auto hnappar = faldirIMorgum();
    for (std::size_t i = 0; i < hnappar.size(); ++i)
        hnappar[i]->setVisible(syniHnappa[i]);
    lblvaldarfasteignir->hide();
    lbvaldarmatseiningar->hide();
    fra.clearSelection();
    SaekjaTengdarMatseiningar();
    w.SaekjaFasteignir();
    w.einingar->cmbheitiClick();
    w.virkjaAdur();
}

} // namespace properties
