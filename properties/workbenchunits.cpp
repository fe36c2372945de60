/*
 * Fills the left-hand list with the units of a parcel and moves them to and from the link list of
 * the panel w.tengingar. A parcel number typed in tilLandnr is cleaned into the field's tag,
 * checked, and then drives the name box, which in turn decides which of two requests fills the
 * list. Every unit line carries its number as the key "K…" and its owner as the tag
 * "property;flag", and the moving code reads its decisions from these. The chosen property and the
 * count of waiting links are shared through the window w. A moved unit waits in the link list with
 * the row state None until it is executed or taken back.
 */
#include "properties/workbenchunits.h"

#include "core/login.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/localmenu.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/parcelheading.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "properties/frmTengjaFasteign.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "properties/workbenchlinks.h"
#include "properties/workbenchproperties.h"
#include "records/parcelstatus.h"
#include "records/smallrequests.h"
#include "search/frmLeit.h"
#include "valuation/frmfluttmats.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

namespace properties {

namespace {

constexpr int EiningaLesStaerd = 220;
constexpr int HeitaLesStaerd = 250;
constexpr int NafnaLesStaerd = 200;
// Compared with w.fjoldiBaettVid before a unit is added: with 26 waiting the 27th still goes in,
// with 27 waiting the next is refused.
constexpr int MestiFjoldiIEinu = 27;
const QString Endir = QStringLiteral("&");
const QString OllHeiti = QStringLiteral("Öll heiti");
const QString RettindiStofna = QStringLiteral("FASTEIGNURFNUM");

// A text of several parts, made in one piece.
QString skeyta(std::initializer_list<QStringView> hlutar)
{
    qsizetype lengd = 0;
    for (QStringView h : hlutar)
        lengd += h.size();
    QString texti;
    texti.reserve(lengd);
    for (QStringView h : hlutar)
        texti.append(h);
    return texti;
}

// The reply's rows up to the end marker, each made into a line by `bua` (a
// null line leaves the row out), into the emptied list in one go. A row
// whose key an earlier row took is left out. The first line `valin` holds
// true for is selected.
template <class MakeRow, class Chosen>
void fylla(grid::ListView& listi, core::Reply& svar, MakeRow bua, Chosen valin)
{
    QList<grid::ListItem*> radir;
    TeknirLyklar lyklar;
    grid::ListItem* valinLina = nullptr;
    for (const core::ReplyRow& rod : svar.until(Endir)) {
        // The key is claimed before the line is built, so no line is made for a number that is
        // already listed.
        if (!lyklar.taka(rod[1]))
            continue;
        grid::ListItem* lina = bua(rod, skeyta({u"K", rod[1]}));
        if (!lina) {
            // A row that `bua` left out gives its key back. Otherwise a later row with the same
            // number would count as a duplicate and be dropped, although nothing was listed for
            // it.
            lyklar.sleppa(rod[1]);
            continue;
        }
        radir.append(lina);
        if (!valinLina && valin(rod, *lina))
            valinLina = lina;
    }
    listi.AddItems(radir);
    if (valinLina) {
        listi.SetSelectedItem(valinLina);
        // A hidden list scrolls to its current line as it shows; laying it
        // out for that now would only be done again then.
        if (listi.isVisible())
            listi.scrollToItem(valinLina);
    }
}

// The texts of the unit above that the next unit shares where its own are
// the same: a parcel's units mostly come by property and have few usages
// and names, and a shared text is neither made nor stored again.
class SomuTextar {
public:
    const QString& tag(QStringView eign, QStringView flagg)
    {
        // Compares the last tag with the parts without building a new text. For "1234" and "1" the
        // size must be 4 + 1 + 1 = 6, with ";" at position 4; the size check comes first, so that
        // t[eign.size()] lies within the text.
        const QStringView t(m_tag);
        if (t.size() != eign.size() + 1 + flagg.size() || !t.startsWith(eign) || t[eign.size()] != u';' ||
            !t.endsWith(flagg))
            m_tag = skeyta({eign, u";", flagg});
        return m_tag;
    }
    const QString& notkun(QStringView texti) { return somu(m_notkun, texti); }
    const QString& heinum(QStringView texti) { return somu(m_heinum, texti); }

private:
    static const QString& somu(QString& fyrri, QStringView texti)
    {
        // The returned reference is to the member and holds its value until the next differing
        // text. QString shares its data on copying, so the caller has to use it before asking for
        // the next one, as einingarlina does.
        if (fyrri != texti)
            fyrri = texti.toString();
        return fyrri;
    }
    QString m_tag, m_notkun, m_heinum;
};

// A unit row: bold when the flag is "0", or "1" with a property; otherwise
// in `annars` (plain when invalid), the list's background colour where its
// text is not to show (the key stays).
grid::ListItem* einingarlina(const core::ReplyRow& rod, const QString& lykill, int textaSvid, const QColor& annars,
                             SomuTextar& somu)
{
    // Null makes `fylla` skip the row and release its key: with gbByggingarfulltruar set, units
    // with the flag "0" are not listed.
    const QStringView flagg = rod[8];
    if (flagg == u"0" && core::gbByggingarfulltruar)
        return nullptr;
    grid::ListItem* lina = grid::ListView::MakeItem(lykill, rod.text(textaSvid));
    lina->SetTag(somu.tag(rod[2], flagg));
    lina->SetSubItem(EStadsetn, rod.text(3));
    lina->SetSubItem(EStadfang, skeyta({rod[6], u" ", rod[7]}));
    lina->SetSubItem(ENotkun, somu.notkun(rod[5]));
    lina->SetSubItem(Eheinum, somu.heinum(rod[9]));
    aherslaEiningar(*lina, rod[2], flagg, annars);
    return lina;
}

// The main unit of the property `matseining`, which the list selects.
bool adaleining(const core::ReplyRow& rod, const grid::ListItem& lina, const QString& matseining)
{
    // Relies on `fylla` calling this after the line is built, since aherslaEiningar has set the
    // bold by then. With the flag "1" bold also means that the property is not "0", so units of no
    // property are not chosen even when `matseining` is "0".
    return lina.Bold() && rod[8] == u"1" && rod[2] == matseining;
}

// The owning property and the unit flag of a unit or link line (Tag
// "property;flag"). The flag is read as a number: anything else is -1.
struct Eigandi {
    QString eign;
    int flagg = -1;

    explicit Eigandi(const grid::ListItem& lina)
    {
        // "1234;1" gives the property 1234 and the flag 1; "1234;" gives 1234 and -1. Without a
        // ";" indexOf returns -1, left(-1) takes the whole text as the property, and the flag
        // stays -1.
        const QString tag = lina.Tag();
        const qsizetype skil = tag.indexOf(u';');
        eign = tag.left(skil);
        bool tala = false;
        const int f = skil < 0 ? 0 : QStringView(tag).mid(skil + 1).toInt(&tala);
        if (tala)
            flagg = f;
    }
};

// A line of the link list composed here and not yet executed.
bool iBid(const grid::ListItem& lina)
{
    return grid::targetRowState(lina) == grid::TargetRowState::None;
}

} // namespace

// --- The unit list ------------------------------------------------------------------

void setUpEiningar(grid::ListView& listi)
{
    setjaDalka(listi, {{"Fasteign", 1676},
                       {"Staðsetn.", 1587},
                       {"Staðfang", 2999},
                       {"Notkun", 2999},
                       {"Landnr", 0},
                       {"heinum", 0}});
}

void aherslaEiningar(grid::ListItem& lina, QStringView eign, QStringView flagg, const QColor& annars)
{
    // The bold is more than looks: adaleining and uppfaeraTakaAf read it back as the sign of a
    // main unit. ("1234", "1") becomes bold, while ("0", "1") and ("1234", "2") take the colour
    // `annars`, if it is valid.
    if (flagg == u"0" || (flagg == u"1" && eign != u"0"))
        lina.SetBold(true);
    else if (annars.isValid())
        lina.SetForeColor(annars);
}

void afritaUndirlidi(const grid::ListItem& fra, grid::ListItem& til)
{
    // Key and text are left to the caller, because the two lists show different texts for the same
    // unit. The tag must go along, as Eigandi reads the owner and the flag from it in either list.
    for (int n = EStadsetn; n <= ELandnr; ++n)
        til.SetSubItem(n, fra.SubItem(n));
    til.SetTag(fra.Tag());
}

bool SaekjaMatseiningarLandeignar(grid::ListView& listi, const QString& heinum, const QString& landnr,
                                  const QString& matseining)
{
    // Emptied before the request, so a refusal leaves an empty list and not the units of the name
    // chosen before. `landnr` takes no part in the request; it is only written into each line.
    listi.Clear();
    core::Reply svar(LesaMatseiningarLandeignar, core::argText({core::trimBlanks(heinum).toString()}),
                     core::gRadafjoldi, EiningaLesStaerd);
    if (!svar.ok())
        return false;
    const QColor bakgrunnur = listi.palette().color(QPalette::Base);
    SomuTextar somu;
    fylla(
        listi, svar,
        [&](const core::ReplyRow& rod, const QString& lykill) {
            const QStringView flagg = rod[8];
            // Other flags than "1" and "0" hide their text; a main unit of no
            // property shows plain.
            const bool falin = flagg != u"1" && flagg != u"0";
            // This reply has the line's text in field 11, the one in HeitiUpplLand in field 10. A
            // unit flagged "2" is written in the background colour, but its line can still be
            // selected and its key read.
            grid::ListItem* lina = einingarlina(rod, lykill, 11, falin ? bakgrunnur : QColor(), somu);
            if (lina)
                lina->SetSubItem(ELandnr, landnr);
            return lina;
        },
        [&](const core::ReplyRow& rod, const grid::ListItem& lina) { return adaleining(rod, lina, matseining); });
    forms::VenjulegurBendill();
    return true;
}

void HeitiUpplLand(grid::ListView& listi, const QString& landnr, const QString& matseining)
{
    listi.Clear();
    core::SkrifaLogg(QStringLiteral("HeitiUpplLand fyrir ") + landnr);
    core::Reply svar(SaekjaHeitaupplysingarLandeignar, core::argText({core::trimBlanks(landnr).toString()}),
                     core::gRadafjoldi, HeitaLesStaerd);
    if (!svar.ok()) {
        // A refusal's row is dropped unread: the next request drops it.
        core::SkrifaLogg(QStringLiteral("fann ekki heiti (öll)"));
        forms::VenjulegurBendill();
        return;
    }
    core::SkrifaLogg(QStringLiteral("sækja buf "));
    const QColor bakgrunnur = listi.palette().color(QPalette::Base);
    SomuTextar somu;
    fylla(
        listi, svar,
        [&](const core::ReplyRow& rod, const QString& lykill) {
            // Unlike the list by name, this one passes the background colour for every row. A unit
            // with the flag "1" and the property "0" therefore does not show its text here, while
            // SaekjaMatseiningarLandeignar shows it plain.
            return einingarlina(rod, lykill, 10, bakgrunnur, somu);
        },
        [&](const core::ReplyRow& rod, const grid::ListItem& lina) { return adaleining(rod, lina, matseining); });
    forms::VenjulegurBendill();
}

// --- The panel ---------------------------------------------------------------------

WorkbenchUnitsPanel::WorkbenchUnitsPanel(frmTengjaFasteign& gluggi, QWidget* rammi) : QObject(&gluggi), w(gluggi)
{
    const QString landnrAbending = QStringLiteral("Landnúmer lóðar");
    Label1_3 = forms::control<QLabel>(rammi, QStringLiteral("Label1_3"), QStringLiteral("Landeignanúmer til að tengja"));
    Label1_3->setToolTip(landnrAbending);
    tilLandnr = forms::editField(rammi, QStringLiteral("tilLandnr"));
    forms::refuseSeparators(tilLandnr);
    tilLandnr->setMinimumWidth(forms::twipsToPixelsX(1200, rammi));
    tilLandnr->setMaximumWidth(forms::twipsToPixelsX(1600, rammi));
    cmdFinnaLandnr = forms::commandButton(rammi, QStringLiteral("cmdFinnaLandnr"), QStringLiteral(".."),
                                          QStringLiteral("Leita að landnúmer eftir heiti eða númeri"));
    cmdFinnaLandnr->setMaximumWidth(forms::twipsToPixelsX(400, rammi));
    Label5 = forms::control<QLabel>(rammi, QStringLiteral("Label5"), QStringLiteral("Sýna"));
    cmbheiti = forms::control<QComboBox>(rammi, QStringLiteral("cmbheiti"));
    cmbheiti->setToolTip(QStringLiteral("Öll heiti sem eru á landi"));
    cmbheiti->setMinimumWidth(forms::twipsToPixelsX(2000, rammi));
    Label_Heiti = forms::control<QLabel>(rammi, QStringLiteral("Label_Heiti"));
    Label_Svfn = forms::control<QLabel>(rammi, QStringLiteral("Label_Svfn"));
    Label3 = forms::control<QLabel>(rammi, QStringLiteral("Label3"));
    lstvFRA = forms::control<grid::ListView>(rammi, QStringLiteral("lstvFRA"));
    setUpEiningar(*lstvFRA);

    // The two moving buttons and the menu belong to the window itself and not to `rammi`, unlike
    // the controls above.
    cmdBaetaVid = forms::commandButton(&w, QStringLiteral("cmdBaetaVid"), QStringLiteral(">>"),
                                       QStringLiteral("Tengia saman eignir"));
    cmdTakaAf = forms::commandButton(&w, QStringLiteral("cmdTakaAf"), QStringLiteral("<<"),
                                     QStringLiteral("Tekur áður tengda matseiningu af og setja í fyrra horf"));

    static const forms::MenuItem Valmynd[] = {{"mnuStofnaFast", "Stofna fasteign"}};
    mnuStofna = forms::buildMenu(&w, "mnuStofna", QStringLiteral("Stofna"), Valmynd);
    mnuStofnaFast = forms::menuItem(mnuStofna, "mnuStofnaFast");

    // textChanged is also emitted when code sets the text, which setjaAfturLandnr depends on.
    connect(tilLandnr, &QLineEdit::textChanged, this, &WorkbenchUnitsPanel::tilLandnrChange);
    connect(cmdFinnaLandnr, &QPushButton::clicked, this, &WorkbenchUnitsPanel::cmdFinnaLandnrClick);
    // `activated` comes only from the user's choice, not from setCurrentIndex, so code that sets
    // the name must call cmbheitiClick itself.
    connect(cmbheiti, &QComboBox::activated, this, &WorkbenchUnitsPanel::cmbheitiClick);
    tengjaLista(*lstvFRA, this, [this] { lstvFRAClick(); });
    connect(lstvFRA, &QTreeWidget::itemDoubleClicked, this, &WorkbenchUnitsPanel::cmdBaetaVidClick);
    connect(lstvFRA, &grid::ListView::MouseDown, this, &WorkbenchUnitsPanel::lstvFRAMouseDown);
    connect(cmdBaetaVid, &QPushButton::clicked, this, &WorkbenchUnitsPanel::cmdBaetaVidClick);
    connect(cmdTakaAf, &QPushButton::clicked, this, &WorkbenchUnitsPanel::cmdTakaAfClick);
}

QString WorkbenchUnitsPanel::tilLandnrTag() const
{
    // The parcel number as cleaned by HreinsaNumer, not the text as typed. The tag has to be set
    // before the lists are loaded, since the requests are made from it.
    return forms::windowTag(tilLandnr);
}

// --- The left-hand parcel -------------------------------------------------------------

void WorkbenchUnitsPanel::SaekjaHeiti(const QString& landnr)
{
    // Index 0 is "Öll heiti". It stays chosen when the request is refused or when none of the
    // names has the number w.heinum.
    int valid = 0;
    {
        // Keeps the box silent while it is emptied, refilled and set. The units are then loaded by
        // the call after the block, once the choice is final.
        const QSignalBlocker hljott(cmbheiti);
        cmbheiti->clear();
        cmbheiti->addItem(OllHeiti);
        core::SkrifaLogg(QStringLiteral("SækjaHeiti fyrir landnr ") + landnr);
        core::Reply svar(SaekjaOllHeitiLandeignar, core::trimBlanks(landnr).toString(), core::gRadafjoldi,
                         NafnaLesStaerd);
        if (!svar.ok())
            core::SkrifaLogg(QStringLiteral("Fann ekki heiti fyrir landnr ") + landnr);
        else
            for (const core::ReplyRow& rod : svar.until(Endir)) {
                bool tala = false;
                const int heitisnr = rod[3].toInt(&tala);
                // The number is kept as the item's data, from which cmbheitiClick makes its
                // request; one that cannot be read as a number is stored as 0.
                cmbheiti->addItem(rod.text(1) + u' ' + rod.text(2), tala ? heitisnr : 0);
                // The item was just appended, so its index is count() - 1: the first name after
                // "Öll heiti" gets 1. If several rows match, the last one is chosen.
                if (rod[3] == w.heinum)
                    valid = cmbheiti->count() - 1;
            }
        cmbheiti->setCurrentIndex(valid);
    }
    cmbheitiClick();
    forms::VenjulegurBendill();
}

void WorkbenchUnitsPanel::cmbheitiClick()
{
    // The choice is told apart by its text, since the first item has no number of its own. Both
    // branches empty lstvFRA and fill it again from the server, so changes made to its lines on
    // screen last until the next call.
    if (cmbheiti->currentText() != OllHeiti)
        SaekjaMatseiningarLandeignar(*lstvFRA, QString::number(cmbheiti->currentData().toInt()), tilLandnrTag(),
                                     w.matseining);
    else
        HeitiUpplLand(*lstvFRA, tilLandnrTag(), w.matseining);
}

void WorkbenchUnitsPanel::tilLandnrChange()
{
    // While w.fyrstaVirkjun is set the text may be filled in without any request being sent; the
    // tag is not touched either.
    if (w.fyrstaVirkjun)
        return;
    const QString tag = core::HreinsaNumer(tilLandnr->text());
    forms::setWindowTag(tilLandnr, tag);
    // Runs on each keystroke: "12345" updates the tag and stops here, and the sixth digit starts
    // the checks and the loading.
    if (tag.size() != 6)
        return;
    // The workbench's own parcel needs none of the checks below. A number put back by
    // setjaAfturLandnr also comes through here, which ends the nested call without a further
    // message.
    if (tag == w.Landnr) {
        SaekjaHeiti(tag);
        tilLandnrLostFocus();
        return;
    }
    const QString texti = tilLandnr->text();
    if (!valuation::frmfluttmats::ErSamaSveitarfelag(w.Landnr, tag)) {
        forms::iMsgBox(QStringLiteral("Landeign ") + texti + QStringLiteral(" og ") + w.BirtLandnr +
                           QStringLiteral(" ekki í sama sveitarfélagi og byggð"),
                       forms::vbExclamation);
        setjaAfturLandnr();
        return;
    }
    // 0 means that the parcel is not in the working database, and a positive number is the user
    // who holds it. The user's own number and negative values pass on to the loading.
    const int handhafi = records::AthugaStoduLodar(tag, 0);
    if (handhafi == 0) {
        forms::iMsgBox(QStringLiteral("Landeign ") + texti + QStringLiteral(" er ekki í vinnugrunni."),
                       forms::vbInformation);
        setjaAfturLandnr();
        return;
    }
    if (handhafi > 0 && handhafi != core::gNotandanumer) {
        forms::iMsgBox(QStringLiteral("Notandi ") + core::FaNotanda(QString::number(handhafi)) +
                           QStringLiteral(" er með eignina í vinnugrunn"),
                       forms::vbCritical, QStringLiteral("Í vinnugrunni"));
        setjaAfturLandnr();
        return;
    }
    SaekjaHeiti(tag);
    tilLandnrLostFocus();
}

// The text first: its change handling brings the right-hand parcel back.
void WorkbenchUnitsPanel::setjaAfturLandnr()
{
    tilLandnr->setText(w.BirtLandnr);
    // Sets the tag directly as well, because the handler leaves it alone in some cases: setText
    // emits nothing when the text is unchanged. At this point the tag still holds the refused
    // number otherwise.
    forms::setWindowTag(tilLandnr, w.Landnr);
}

void WorkbenchUnitsPanel::tilLandnrLostFocus()
{
    const QString texti = tilLandnr->text();
    // Called both for the field and directly after a load, so a text that was already dealt with
    // ends here and its heading is not read again.
    if (texti == sidastaLandnr)
        return;
    // Must come before cmbheitiClick, which takes the parcel from the tag.
    forms::setWindowTag(tilLandnr, core::HreinsaNumer(texti));
    core::SkrifaLogg(QStringLiteral("Sækja eftir ") + cmbheiti->currentText());
    cmbheitiClick();
    forms::Stundaglas(&w);
    core::SkrifaLogg(QStringLiteral("Fá sveitarfélagsheiti"));
    // When the heading cannot be read the labels are emptied, so that the name and municipality of
    // the previous parcel do not stand beside the new number.
    if (!forms::lesaLandeignarhaus(tilLandnrTag(), Label_Heiti, Label_Svfn)) {
        Label_Heiti->clear();
        Label_Svfn->clear();
    }
    sidastaLandnr = texti;
    if (w.tengingar->lstvTIL->Count() == 0) {
        cmdBaetaVid->setEnabled(false);
        cmdTakaAf->setEnabled(false);
    }
    w.tengingar->SynaValdaFasteign();
    forms::VenjulegurBendill(&w);
}

void WorkbenchUnitsPanel::cmdFinnaLandnrClick()
{
    if (core::gSkrifheimild == 0)
        return;
    {
        // The search closes the working-database windows when it comes up;
        // the workbench stays open under it (see its closeEvent).
        m_leitOpin = true;
        search::frmLeit2 leit(&w);
        forms::execModal(leit);
        m_leitOpin = false;
    }
    // A refused switch closes the program: nothing more is read for it.
    if (!core::SkiptaUmGrunn(1))
        return;
    SaekjaHeiti(tilLandnrTag());
    tilLandnrLostFocus();
}

// --- Choosing units and the take-off button ------------------------------------------

void WorkbenchUnitsPanel::lstvFRAClick()
{
    // Set to 0 first, so that the early return without a selection leaves no old count in the
    // window.
    w.fjoldiMatseininga = 0;
    const grid::ListItem* eining = lstvFRA->SelectedItem();
    if (!eining)
        return;
    // A unit whose text equals w.valinFasteign already belongs to the chosen property, so there is
    // nothing to link.
    cmdBaetaVid->setEnabled(eining->Text() != w.valinFasteign && core::gSkrifheimild != 0);
    w.fjoldiMatseininga = int(lstvFRA->selectedItems().size());
    w.tengingar->lbvaldarmatseiningar->setText(QStringLiteral("Valdar matseiningar ") +
                                              QString::number(w.fjoldiMatseininga));
    w.tengingar->litaTengjaMarga();
}

void WorkbenchUnitsPanel::uppfaeraTakaAf()
{
    cmdTakaAf->setEnabled(core::gSkrifheimild != 0);
    const grid::ListItem* lina = w.tengingar->lstvTIL->SelectedItem();
    if (!lina)
        return;
    // With w.matseining "1234", a waiting line or a bold line tagged "5678;1" gives "<<", while a
    // bold line tagged "1234;1" gives "0<". The caption does not steer the click: cmdTakaAfClick
    // looks only at whether the line is waiting.
    if (iBid(*lina) || (lina->Bold() && Eigandi(*lina).eign != w.matseining)) {
        cmdTakaAf->setText(QStringLiteral("<<"));
        cmdTakaAf->setToolTip(QStringLiteral("Tekur áður tengda matseiningu af og setja í fyrra horf"));
    } else {
        cmdTakaAf->setText(QStringLiteral("0<"));
        cmdTakaAf->setToolTip(QStringLiteral("Aftengir matseiningu"));
    }
}

void WorkbenchUnitsPanel::lstvFRAMouseDown(Qt::MouseButton hnappur, const QPoint& stadur)
{
    const grid::ListItem* eining = lstvFRA->SelectedItem();
    // The menu opens only over a unit of no property, shown as "F0", and for a user who holds the
    // right RettindiStofna as well as write access.
    if (hnappur != Qt::RightButton || !eining || core::gSkrifheimild == 0 || eining->Text() != u"F0" ||
        !core::heldurRetti(RettindiStofna))
        return;
    // mid(1) drops the leading "K" of the key, which leaves the unit's number.
    mnuStofnaFast->setText(QStringLiteral("Stofna fasteign fyrir (") + eining->Key().mid(1) + QStringLiteral(" - ") +
                           eining->SubItem(EStadsetn) + QStringLiteral(" - ") + eining->SubItem(ENotkun) +
                           QStringLiteral(") og breyta í aðaleign"));
    mnuStofna->popup(lstvFRA->viewport()->mapToGlobal(stadur));
}

// --- Moving a unit into the link list --------------------------------------------------

void WorkbenchUnitsPanel::cmdBaetaVidClick()
{
    grid::ListItem* eining = lstvFRA->SelectedItem();
    if (!eining || core::gSkrifheimild == 0)
        return;
    const Eigandi eigandi(*eining);
    if (eigandi.eign == w.matseining) {
        cmdBaetaVid->setEnabled(false);
        return;
    }
    const QString texti = eining->Text();
    // A unit with the flag 0 or 1 stands for its whole property, so a merge is offered in place of
    // a link. Units shown as "F0" and those with other flags, such as 2 or the unreadable -1, go
    // on to the link list by themselves.
    if (texti != QStringLiteral("F0") && (eigandi.flagg == 1 || eigandi.flagg == 0)) {
        // The unit carries its property with it: the two are merged.
        if (forms::iMsgBox(QStringLiteral("Er ætlunin að sameina fasteign ") + texti + QStringLiteral(" við ") +
                               w.valinFasteign,
                           forms::vbYesNo) != forms::vbYes)
            return;
        const grid::ListView& fasteignir = *w.eignir->lstvFasteignir;
        for (int i = 1; i <= fasteignir.Count(); ++i) {
            const grid::ListItem* fasteign = fasteignir.Item(i);
            // Looks the unit's property up in the property list by its shown text; a new,
            // unconfirmed one must not be merged. The list counts from 1.
            if (fasteign->Text() == texti && fasteign->SubItem(FStada) == stoduTexti(u"0")) {
                forms::iMsgBox(QStringLiteral("Ekki hægt að sameina óstaðfesta nýja fasteign (") + fasteign->Text() +
                                   QStringLiteral(") við aðra"),
                               forms::vbExclamation);
                return;
            }
        }
        core::SkrifaLogg(QStringLiteral("cmdBaetaVid.skrifalangan ") + eigandi.eign);
        // SameinaEignir merges the list stored here, so the storing has to succeed first. The list
        // is one property closed by "#", for example "5678#".
        if (!core::skrifalangan(eigandi.eign + u'#'))
            return;
        w.eignir->SameinaEignir(core::argText({w.matseining, core::gNotandanumer}));
        return;
    }
    grid::ListView& til = *w.tengingar->lstvTIL;
    // A unit has the same key in both lists, so the key shows whether it is already linked or
    // waiting, even after lstvFRA was loaded again.
    if (frmTengjaFasteign::ErLykillILista(eining->Key(), til)) {
        forms::iMsgBox(QStringLiteral("Matseining ") + texti + QStringLiteral(" er nú þegar undireign á ") +
                       w.valinFasteign);
        return;
    }
    // Enabled before the limit is checked, so that a user who has reached it can still execute the
    // waiting links.
    w.tengingar->cmdFramkvaema->setEnabled(true);
    if (w.fjoldiBaettVid >= MestiFjoldiIEinu) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að tengja fleiri í einu, framkvæmið þær sem eru komnar áður "
                                      "fleirum er bætt við"),
                       forms::vbExclamation);
        return;
    }
    // The key "K1234" becomes the shown text "1234". The line, its columns and its tag are copied
    // before the unit is removed from lstvFRA, and `eining` is not used after that.
    grid::ListItem* bid = til.Add(eining->Key(), eining->Key().mid(1));
    afritaUndirlidi(*eining, *bid);
    grid::setTargetRowState(*bid, grid::TargetRowState::None);
    ++w.fjoldiBaettVid;
    lstvFRA->Remove(eining->Index());
    if (grid::ListItem* naesta = lstvFRA->SelectedItem())
        lstvFRA->SetSelectedItem(naesta);
    w.cmdhaetta->setText(frmTengjaFasteign::HaettaVid);
}

// --- Taking units back or off ------------------------------------------------------------

void WorkbenchUnitsPanel::cmdTakaAfClick()
{
    grid::ListItem* lina = w.tengingar->lstvTIL->SelectedItem();
    if (!lina || core::gSkrifheimild == 0)
        return;
    // The selected line decides for all: a waiting one is moved back alone, with nothing sent to
    // the server, while otherwise every selected line is taken off by a request.
    if (iBid(*lina))
        faeraTilBaka(*lina);
    else
        takaAfTengdar();
}

void WorkbenchUnitsPanel::takaAfTengdar()
{
    // Waiting links exist only on screen, and the reload of lstvFRA at the end knows nothing of
    // them, so they must be executed or moved back first.
    if (grid::hasPendingLink(w)) {
        forms::iMsgBox(QStringLiteral("Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst"));
        return;
    }
    grid::ListView& til = *w.tengingar->lstvTIL;
    const QColor raudur(255, 0, 0);
    QList<grid::ListItem*> teknar;
    for (int i = 1; i <= til.Count(); ++i) {
        grid::ListItem* lina = til.Item(i);
        // A line whose request fails is skipped and stays in the list. Those taken are gathered
        // and removed afterwards, since removing them here would shift the indexes this loop
        // counts by.
        if (!lina->isSelected() || !records::TakaAfFasteign(lina->Text()))
            continue;
        // The unit may belong to a parcel or name not shown on the left, in which case there is no
        // line to turn into a unit of no property.
        if (grid::ListItem* eining = lstvFRA->Item(lina->Key())) {
            eining->SetTag(QStringLiteral("0;1"));
            eining->SetText(QStringLiteral("F0"));
        }
        lina->SetForeColor(raudur);
        teknar.append(lina);
    }
    cmdTakaAf->setEnabled(false);
    int stada = 0;
    for (grid::ListItem* lina : std::as_const(teknar)) {
        stada = lina->Index();
        til.Remove(stada);
    }
    til.clearSelection();
    if (stada > 0 && stada <= til.Count()) {
        til.SetSelectedItem(til.Item(stada));
        til.setFocus();
        uppfaeraTakaAf();
    }
    cmbheitiClick();
}

void WorkbenchUnitsPanel::faeraTilBaka(grid::ListItem& lina)
{
    grid::ListView& til = *w.tengingar->lstvTIL;
    const Eigandi eigandi(lina);
    // A unit of no property has no main unit to wait for. Otherwise the move is refused while
    // another waiting line of the same property has the flag 1: "5678;2" stays until "5678;1" has
    // been moved back.
    if (eigandi.eign != u"0") {
        for (int i = 1; i <= til.Count(); ++i) {
            const grid::ListItem* onnur = til.Item(i);
            if (onnur != &lina && iBid(*onnur) && Eigandi(*onnur).eign == eigandi.eign &&
                Eigandi(*onnur).flagg == 1) {
                forms::iMsgBox(QStringLiteral("Ekki hægt að færa undireign(") + lina.Text() +
                               QStringLiteral(") til baka án þessa að færa aðaleign(") + eigandi.eign +
                               QStringLiteral(") líka til baka"));
                return;
            }
        }
    }
    // A reload may have listed the unit on the left again; then only the link line is removed and
    // no second line is made.
    if (!frmTengjaFasteign::ErLykillILista(lina.Key(), *lstvFRA)) {
        // The text is rebuilt from the tag, since the link line shows the unit's number. The
        // property "0" gives "F0" again, which the pop-up and cmdBaetaVidClick test for.
        grid::ListItem* eining = lstvFRA->Add(lina.Key(), u'F' + eigandi.eign);
        afritaUndirlidi(lina, *eining);
        // An unreadable flag goes back to an empty text, which aherslaEiningar treats like the
        // other flags that are not bold: the line gets the background colour.
        const QString flagg = eigandi.flagg < 0 ? QString() : QString::number(eigandi.flagg);
        aherslaEiningar(*eining, eigandi.eign, flagg, lstvFRA->palette().color(QPalette::Base));
    }
    // Comes last among the uses of `lina`, which is a line of this very list.
    til.Remove(lina.Index());
    if (w.fjoldiBaettVid > 0)
        --w.fjoldiBaettVid;
    if (grid::ListItem* naesta = til.SelectedItem())
        til.SetSelectedItem(naesta);
    else
        cmdTakaAf->setEnabled(false);
}

} // namespace properties
