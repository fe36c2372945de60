/*
 * Shows and edits the base record of one valuation part, and saves it together with its fee
 * decision. The constructor builds the window once; load() with a record refills it for each part,
 * and vista() reads the values back from the fields to form the request. Pickers work through
 * shared state: records::gValStyring names the field waiting for a pick and records::gValinnKodi
 * holds it, and the field takes it over on a text change or on focus. records::gFaerslaBreytt is
 * -1 while there are edits to save, and records::gVistkodiStofnfaerslu decides whether a save
 * creates or changes. Paging and closing both go back to the part list window, frmVMhl, when it is
 * loaded.
 */
#include "valuation/frmSMhl.h"

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/focusleave.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "properties/propertynumbers.h"
#include "records/codelists.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "search/frmLHeiti.h"
#include "search/keypreview.h"
#include "valuation/baserecord.h"
#include "valuation/frmEydaMhl.h"
#include "valuation/frmVMhl.h"
#include "valuation/requests.h"
#include "valuation/valuationparts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace valuation {

namespace {

const QString Gjaldspurning = QStringLiteral("Á matshluti að koma til gjaldtöku?");
const QString GjaldtakaOsvorud = QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku");
const QString Geyma = QStringLiteral("Færslu hefur verið breytt, geyma breytingar ?");
const QString Kodar = QStringLiteral("Gerð/notkun matshluta. <shift-?> gefur lista.");

// The characters before the colon are the stored code: veljaEftirKoda() matches them when a record
// is shown and SetjaSamanStofnfaerslu() sends them. Here the code is two letters, so "AM:
// Mannvirki" goes out as "AM"; the texts after it are free to change, the codes are not.
const QStringList Upphaf{QStringLiteral("AM: Mannvirki"), QStringLiteral("JU: Útihús"),
                         QStringLiteral("JL: Ræktað land"), QStringLiteral("JN: Hlunnindi"),
                         QStringLiteral("SV: Sívinnsla")};
// One-letter codes. notkunarbil() picks the range of usage codes by this letter, and
// breytaILandrettindi() tests for "M" and "R".
const QStringList Tegundir{QStringLiteral("M:Bygging"), QStringLiteral("O:Hlunnindi"),
                           QStringLiteral("P:Flötur"), QStringLiteral("R:Landréttindi")};
// The order matters: breytaILandrettindi() selects index 0 to mean no units. The leading "1" is
// also what cmbTypaClick() and the Enter order look for when they choose between the usage field
// and the kind field.
const QStringList Typur{QStringLiteral("1: Engin notarými"), QStringLiteral("2: Notarými"),
                        QStringLiteral(" ")};
// Index 0 must stay the "no registration table" item, since breytaILandrettindi() selects it by
// position.
const QStringList Adferdir{QStringLiteral("0: Engin skráningartafla"), QStringLiteral("1: Skráningartafla")};

constexpr int VillaLesStaerd = 100;
// Longest usage text, in characters, kept from a pick when the usage field is left.
constexpr int NotkunStafir = 20;

// The usage codes a kind lists: by "?" in the field, or by the "..." button.
struct Notkunarbil {
    // The defaults are what an empty initialiser returns, and notkunarval() opens no picker when
    // fra is below 0.
    int fra = -1; // -1: no list
    int til = -1;
};

// With "?" a building's list starts at the code already typed: "350" gives 350 to 999, an empty
// field 200 to 999. The button ignores the typed code and gives 200 to 999. Land rights have a
// list from the button alone, so "?" on kind "R" falls through to no list, as does a part with no
// kind selected.
Notkunarbil notkunarbil(const QString& tegund, bool hnappur, const QString& gildi)
{
    if (tegund == QLatin1String("M"))
        return {hnappur || gildi.trimmed().isEmpty() ? 200 : core::leadingNumber(gildi), 999};
    if (tegund == QLatin1String("O"))
        return {100, 200};
    if (tegund == QLatin1String("P"))
        return {200, 500};
    if (tegund == QLatin1String("R") && hnappur)
        return {0, 99};
    return {};
}

// A field the window shows but never takes typing into.
QLineEdit* synisvid(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* f = forms::control<QLineEdit>(parent, name);
    f->setToolTip(toolTip);
    f->setReadOnly(true);
    // Read-only alone would still let Tab and the mouse put the focus here.
    f->setFocusPolicy(Qt::NoFocus);
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

// A number or code field: only what the pattern allows can be typed.
QLineEdit* numerasvid(QWidget* parent, const QString& name, const QString& monstur, const QString& toolTip)
{
    auto* f = forms::control<QLineEdit>(parent, name);
    f->setToolTip(toolTip);
    // The validator restrains typing, not setText(), so values from a record or a pick are shown
    // as they come. The line edit owns the validator and deletes it with itself.
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(monstur), f));
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

QComboBox* fastListi(QWidget* parent, const QString& name, const QStringList& items, const QString& toolTip)
{
    auto* c = forms::control<QComboBox>(parent, name);
    c->addItems(items);
    // Adding items to an empty combo box selects the first one; without this reset a record with
    // no matching code would appear to have the first code.
    c->setCurrentIndex(-1);
    c->setToolTip(toolTip);
    return c;
}

// In or out of the tab order; a field out of it can still be clicked into.
void iFlipaRod(QWidget* w, bool inni, Qt::FocusPolicy uti = Qt::ClickFocus)
{
    // Line edits keep the default ClickFocus so that a read-only value can still be selected and
    // copied; the callers pass NoFocus for combo boxes.
    w->setFocusPolicy(inni ? Qt::StrongFocus : uti);
}

// A pick made for `svid` and not yet taken over.
bool valFyrir(const QWidget* svid)
{
    // Both halves are needed: gValStyring is set as soon as a picker is opened, while the code is
    // still 0, and a pick may be waiting for another field.
    return records::gValinnKodi.Kodi > 0 && records::gValStyring == svid;
}

frmVMhl* matshlutagluggi()
{
    // Null while the list window is not loaded, so callers test it; asking does not create the
    // window.
    return forms::loadedInstance<frmVMhl>();
}

// The item of a fixed list whose text begins with `kodi` over its first
// `stafir` characters, among the first `fjoldi` items; none when no item does.
void veljaEftirKoda(QComboBox* listi, const QString& kodi, int stafir, int fjoldi)
{
    // Starting from no selection makes an unknown code show as blank, not as the code of the part
    // shown before. The comparison is exact over `stafir` characters: with 2, "AM" finds "AM:
    // Mannvirki", while "A" finds nothing.
    listi->setCurrentIndex(-1);
    for (int i = 0; i < std::min(fjoldi, listi->count()); ++i)
        if (listi->itemText(i).left(stafir) == kodi) {
            listi->setCurrentIndex(i);
            return;
        }
}

} // namespace

frmSMhl::frmSMhl(QWidget* parent) : QWidget(parent)
{
    // The controls must exist before the rest of the constructor: the cancel button is set to
    // butTilbaka, and load() writes to the fields.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmSMhl"),
                           .caption = QStringLiteral("Matshluti - stofn"),
                           .tag = QStringLiteral("vg"),
                           .widthTwips = 9600,
                           .heightTwips = 6100,
                           .fixedSize = true,
                           .centreOnLoad = true,
                           .restoreOnActivate = true,
                           .activate = [this] { activate(); }});
    // Escape presses "Til baka", which decides itself whether the window goes.
    forms::setCancelButton(this, butTilbaka);
    // The preview sees keys ahead of the focused field, which lets Page Up and Page Down change
    // part from anywhere in the window.
    search::setKeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    load();
}

// --- Layout -------------------------------------------------------------------------------

void frmSMhl::buildLayout()
{
    txtPStadgr = synisvid(this, QStringLiteral("txtPStadgr"), QStringLiteral("Staðgreinir lóðar"));
    txtPLodNafn = synisvid(this, QStringLiteral("txtPLodNafn"), QStringLiteral("Heiti lóðar (matshluta)"));
    QFont stor = txtPLodNafn->font();
    stor.setBold(true);
    stor.setPointSizeF(stor.pointSizeF() * 1.2);
    txtPLodNafn->setFont(stor);
    txtPLandnr = synisvid(this, QStringLiteral("txtPLandnr"), QStringLiteral("Landeignanúmer lóðar"));
    datDags = synisvid(this, QStringLiteral("datDags"), QStringLiteral("Hvenær matshluti var fyrst skráður"));
    txtPBreytt = synisvid(this, QStringLiteral("txtPBreytt"),
                          QStringLiteral("Hvenæar stofnfærslu matshluta var síðast breytt"));
    txtPMhl = numerasvid(this, QStringLiteral("txtPMhl"), QStringLiteral("[0-9]{0,2}"),
                         QStringLiteral("Númer matshluta"));
    // Unlike the validator, the maximum length also cuts text set by the program.
    txtPMhl->setMaxLength(2);
    intMannvhl = synisvid(this, QStringLiteral("intMannvhl"), QStringLiteral("Landnúmer lóðar"));
    txtPHeim = synisvid(this, QStringLiteral("txtPHeim"), QStringLiteral("Númer skráningaraðila"));
    txtPHeinum = numerasvid(this, QStringLiteral("txtPHeinum"), QStringLiteral("[0-9]{0,9}"),
                            QStringLiteral("Númer heitis"));
    butLheiti = forms::commandButton(this, QStringLiteral("butLheiti"), QStringLiteral("..."));
    txtHeiti = synisvid(this, QStringLiteral("txtHeiti"), QStringLiteral("Heiti matshluta"));
    cmbUpphaf = fastListi(this, QStringLiteral("cmbUpphaf"), Upphaf,
                          QStringLiteral("Upphafsgerð matshluta (ekki notað lengur)"));
    cmbTegund = fastListi(this, QStringLiteral("cmbTegund"), Tegundir, QStringLiteral("Gerð matshluta"));
    cmbTypa = fastListi(this, QStringLiteral("cmbTypa"), Typur,
                        QStringLiteral("Á að skrá notaeiningar á matshluta"));
    Label9 = forms::control<QLabel>(this, QStringLiteral("Label9"), QStringLiteral("Gerð"));
    Label8 = forms::control<QLabel>(this, QStringLiteral("Label8"), QStringLiteral("Notkun"));
    txtIGerd = numerasvid(this, QStringLiteral("txtIGerd"), QStringLiteral("[0-9]{0,5}"), Kodar);
    txtPNotk = numerasvid(this, QStringLiteral("txtPNotk"), QStringLiteral("[0-9]{0,3}"), Kodar);
    butLgerd = forms::commandButton(this, QStringLiteral("butLgerd"), QStringLiteral("..."));
    txtIEfjold = numerasvid(this, QStringLiteral("txtIEfjold"), QStringLiteral("[0-9]{0,5}"),
                            QStringLiteral("Fjöldi eigna í matshluta"));
    txtPSkjal = numerasvid(this, QStringLiteral("txtPSkjal"), QStringLiteral("[0-9]{0,9}"),
                           QStringLiteral("Númer skráningarskjals."));
    txtTexti = forms::control<QLineEdit>(this, QStringLiteral("txtTexti"));
    txtTexti->setToolTip(QStringLiteral("Skýringartexti matshluta"));
    cmbAdferd =
        fastListi(this, QStringLiteral("cmbAdferd"), Adferdir,
                  QStringLiteral("Hér verður að skrá 1 ef setja á inn skráningartöflu.  Einungis er 0 ef "
                                 "breyta á eldri skráningum"));

    frGjaldtaka = new records::FeeDecisionPanel(this, Gjaldspurning);

    butEignaheiti = forms::commandButton(this, QStringLiteral("butEignaheiti"), QStringLiteral("E&ignaheiti"));
    butEignaheiti->setVisible(false);
    butEignaheiti->setEnabled(false);
    butEyda = forms::commandButton(this, QStringLiteral("butEyda"), QStringLiteral("&Eyða færslu"),
                                  QStringLiteral("Eyða matshluta, ath. einungis má eyða matshluta sem hefur "
                                                 "engar nota- og matseiningar"));
    butNyskra = forms::commandButton(this, QStringLiteral("butNyskra"), QStringLiteral("Sta&ðfesta"),
                                    QStringLiteral("Staðfesta breytingar"));
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"),
                                     QStringLiteral("Loka glugga"));

    // Two columns of "label + field" under the parcel's heading.
    auto* g = new QGridLayout;
    // The label goes in column c and the field in c + 1. The two halves of the form start at
    // columns 0 and 3, leaving column 2 for the narrow "..." buttons.
    const auto rod = [this, g](int r, int c, const QString& texti, QWidget* svid, int breidd = 1) {
        g->addWidget(new QLabel(texti, this), r, c);
        g->addWidget(svid, r, c + 1, 1, breidd);
    };
    rod(0, 0, QStringLiteral("Greinitala"), txtPStadgr);
    g->addWidget(new QLabel(QStringLiteral("Heiti"), this), 0, 3);
    g->addWidget(txtPLodNafn, 0, 4, 1, 3);
    rod(1, 0, QStringLiteral("Landeignanúmer"), txtPLandnr);
    rod(1, 3, QStringLiteral("Skráð"), datDags);
    rod(2, 0, QStringLiteral("Matshlutanúmer"), txtPMhl);
    rod(2, 3, QStringLiteral("Breytt"), txtPBreytt);
    rod(3, 0, QStringLiteral("Mannvirkjahlutanr"), intMannvhl);
    rod(3, 3, QStringLiteral("Skráningaraðili"), txtPHeim);
    rod(4, 0, QStringLiteral("Heiti"), txtPHeinum);
    g->addWidget(butLheiti, 4, 2);
    g->addWidget(txtHeiti, 4, 3, 1, 4);
    rod(5, 0, QStringLiteral("Uppruni"), cmbUpphaf);
    rod(5, 3, QStringLiteral("Fjöldi eignat."), txtIEfjold);
    rod(6, 0, QStringLiteral("Tegund"), cmbTegund);
    rod(6, 3, QStringLiteral("Skjalanúmer"), txtPSkjal);
    rod(7, 0, QStringLiteral("Rými"), cmbTypa);
    // The usage code takes the place of the kind code.
    g->addWidget(Label9, 8, 0);
    // Both labels share cell 8,0 and both fields cell 8,1. cmbTypaClick() shows one pair and hides
    // the other, so they never overlap on screen.
    g->addWidget(Label8, 8, 0);
    g->addWidget(txtIGerd, 8, 1);
    g->addWidget(txtPNotk, 8, 1);
    g->addWidget(butLgerd, 8, 2);
    rod(9, 0, QStringLiteral("Texti"), txtTexti, 6);
    rod(10, 0, QStringLiteral("Skráningaraðferð"), cmbAdferd, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    g->setColumnMinimumWidth(2, 24);
    // A label ends clear of its field, not cut off by it ("Mannvirkjahlutanr").
    g->setHorizontalSpacing(std::max(g->horizontalSpacing(), 0) + forms::twipsToPixelsX(90, this));
    for (QPushButton* b : {butLheiti, butLgerd})
        b->setFixedWidth(28);

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(butEignaheiti);
    hnappar->addWidget(butEyda);
    hnappar->addStretch();
    hnappar->addWidget(butNyskra);
    hnappar->addWidget(butTilbaka);

    auto* allt = new QVBoxLayout(this);
    allt->addLayout(g);
    allt->addWidget(frGjaldtaka);
    allt->addStretch();
    allt->addLayout(hnappar);

    // The fields listed here get the Enter order, the "?" key and the work done on entering and
    // leaving. A new field that needs any of these must be added to the list.
    for (QWidget* w :
         {static_cast<QWidget*>(txtPMhl), static_cast<QWidget*>(txtPHeinum), static_cast<QWidget*>(cmbTegund),
          static_cast<QWidget*>(cmbTypa), static_cast<QWidget*>(txtIGerd), static_cast<QWidget*>(txtPNotk),
          static_cast<QWidget*>(txtTexti), static_cast<QWidget*>(cmbAdferd),
          static_cast<QWidget*>(txtPSkjal)})
        w->installEventFilter(this);
    // textChanged also fires for setText(), so filling the window from a record marks it changed
    // just as typing does.
    for (QLineEdit* f : {txtPMhl, txtPSkjal})
        connect(f, &QLineEdit::textChanged, this, [] { records::gFaerslaBreytt = -1; });
    // These three can receive a pick, so a change must do more than set the mark: it may be a
    // picker writing its code.
    for (QLineEdit* f : {txtPHeinum, txtIGerd, txtPNotk})
        connect(f, &QLineEdit::textChanged, this, [this, f] { changed(f); });
    // activated fires for a user's choice and not for setCurrentIndex(). Code that selects a unit
    // flag therefore has to call cmbTypaClick() itself.
    connect(cmbTypa, &QComboBox::activated, this, &frmSMhl::cmbTypaClick);
    for (QComboBox* c : {cmbTegund, cmbAdferd})
        connect(c, &QComboBox::activated, this, [] { records::gFaerslaBreytt = -1; });

    connect(butLheiti, &QPushButton::clicked, this, &frmSMhl::nafnaval);
    connect(butLgerd, &QPushButton::clicked, this, [this] {
        // isVisibleTo() asks whether the field would show with its window, which is the state
        // cmbTypaClick() sets, even while the window itself is hidden.
        if (txtIGerd->isVisibleTo(this))
            gerdaval();
        else
            notkunarval(true);
    });
    connect(butEyda, &QPushButton::clicked, this, &frmSMhl::butEydaClick);
    connect(butNyskra, &QPushButton::clicked, this, &frmSMhl::butNyskraClick);
    connect(butTilbaka, &QPushButton::clicked, this, &frmSMhl::butTilbakaClick);
}

// --- Load, show and activation ---------------------------------------------------------------

void frmSMhl::load()
{
    // State for a window with no record yet: the kind field is shown and the usage field hidden,
    // until a record's unit flag decides.
    Label9->setVisible(true);
    txtIGerd->setVisible(true);
    Label8->setVisible(false);
    txtPNotk->setVisible(false);
    cmbUpphaf->setEnabled(false);
    iFlipaRod(cmbUpphaf, false, Qt::NoFocus);
    leyfaMhlnr(records::gVistkodiStofnfaerslu == records::StofnaMatshluta);
    // Changing takes both a current database and the right to change. The two buttons are set
    // here, when the window is created, while activate() applies the same test to the fields each
    // time.
    const bool breyta = core::gVirkurGrunnur != 0 && core::gBreytingarheimild != 0;
    butEyda->setEnabled(breyta);
    butNyskra->setEnabled(breyta);
    records::gFaerslaBreytt = 0;
    frGjaldtaka->setEnabled(core::gbGjaldtaka);
    frGjaldtaka->hreinsa();
    forms::VenjulegurBendill();
}

void frmSMhl::load(const records::MatshlutaStofnfaersla& f, const records::ValinLandeign& landeign, bool nyr)
{
    // The locator is cut for display: "123456" with Greinitala "7" shows as "1234-56 7". Shorter
    // text is no error, since left() and mid() return what there is.
    txtPStadgr->setText(landeign.Stadgreinir.left(4) + u'-' + landeign.Stadgreinir.mid(4, 2) + u' ' +
                        landeign.Greinitala);
    txtPLodNafn->setText(landeign.Heiti);
    // The unit flag is set before cmbTypaClick() below reads it back from the list.
    forms::FinnaILista(cmbTypa, f.Rymi);
    veljaEftirKoda(cmbUpphaf, f.Uppruni, 2, 5);
    // Selecting the unit flag runs its rule, and marks the record changed
    // as a click does; the opener clears the mark for a stored part.
    cmbTypaClick();
    veljaEftirKoda(cmbTegund, f.Tegund, 1, 4);

    txtPLandnr->setText(landeign.BirtLandnr);
    txtPMhl->setText(f.Mhlnr);
    intMannvhl->setText(f.Mannvirkjahlutanr);
    txtPHeinum->setText(f.Heinum);
    txtHeiti->setText(f.Heiti.trimmed());
    // Each setText() on a code field runs changed(), which looks for a waiting pick; with none
    // waiting it leaves the description alone.
    txtPNotk->setText(QString::number(f.Notkun));
    txtTexti->setText(f.Texti.trimmed());
    txtIEfjold->setText(QString::number(f.FjoldiEigna));
    txtIGerd->setText(QString::number(f.Gerd));
    forms::FinnaILista(cmbAdferd, f.Skraningaradferd);
    datDags->setText(f.Skrad);
    txtPBreytt->setText(f.Breytt);
    txtPSkjal->setText(QString::number(f.Skjalnumer));
    txtPHeim->setText(QString::number(f.Skraningaradili));

    // A new part's number is typed; a stored part keeps its own.
    leyfaMhlnr(nyr);
    // Each part shows its own fee decision, never the one of the part shown before.
    frGjaldtaka->hreinsa();
    // A new part has no stored decision to ask the server for, so the panel is simply shown,
    // unanswered. For a stored part the panel is filled only when a decision is found under its
    // land and part number.
    if (nyr)
        frGjaldtaka->setVisible(true);
    else if (const auto akvordun = records::SaekjaGjaldtoku(core::argText({f.Landnr, f.Mhlnr})))
        frGjaldtaka->load(*akvordun);
    syna();
}

void frmSMhl::syna()
{
    // The same window object is shown again after a close, and closeEvent() left m_lokar true.
    // Unless it is reset, focusOut() would never run again. A usage pick left unfinished from the
    // last showing is dropped likewise.
    m_lokar = false;
    m_notkunarval = false;
    core::mainWindowLink().showChild(this);
    activate();
    txtPHeinum->setFocus();
}

void frmSMhl::activate()
{
    // Runs at each activation and not just on load, so the fields follow a change of database or
    // rights made while another window was in front.
    const bool breyta = core::gBreytingarheimild != 0 && core::gVirkurGrunnur != 0;
    for (QLineEdit* f : {txtPSkjal, txtPHeinum, txtIGerd, txtPNotk}) {
        f->setReadOnly(!breyta);
        iFlipaRod(f, breyta);
    }
    for (QComboBox* c : {cmbTegund, cmbTypa}) {
        c->setEnabled(breyta);
        iFlipaRod(c, breyta, Qt::NoFocus);
    }
    txtTexti->setEnabled(breyta);
    // With the fields closed, the focus goes to the one useful action left.
    if (!breyta)
        butTilbaka->setFocus();
}

void frmSMhl::leyfaMhlnr(bool leyft)
{
    // The focus policy set here is also what fieldKey() reads to decide whether Enter in the
    // document number goes round to the part number or skips to the name number.
    txtPMhl->setReadOnly(!leyft);
    iFlipaRod(txtPMhl, leyft);
}

void frmSMhl::cmbTypaClick()
{
    // Marks the record changed even when called from load(), so a caller that only displays must
    // have the mark cleared afterwards.
    records::gFaerslaBreytt = -1;
    // With nothing selected the text is empty and the kind pair is shown.
    const bool notkun = cmbTypa->currentText().startsWith(u'1');
    Label8->setVisible(notkun);
    txtPNotk->setVisible(notkun);
    Label9->setVisible(!notkun);
    txtIGerd->setVisible(!notkun);
}

// --- Keys and fields ---------------------------------------------------------------------------

bool frmSMhl::previewKey(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        // The key is consumed even when there is no part to go to, so the focused field never sees
        // it.
        FaraIMatshluta(e->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    // The last status message goes away at the next key; returning false lets the field handle the
    // key as usual.
    core::SetjaSkilabod(QString());
    return false;
}

void frmSMhl::mousePressEvent(QMouseEvent* e)
{
    core::SetjaSkilabod(QString());
    QWidget::mousePressEvent(e);
}

bool frmSMhl::eventFilter(QObject* watched, QEvent* e)
{
    auto* svid = qobject_cast<QWidget*>(watched);
    switch (e->type()) {
    case QEvent::KeyPress:
        // A true result swallows the key before the field sees it, which is how "?" is kept out
        // and Tab is replaced in the kind field.
        return fieldKey(svid, static_cast<QKeyEvent*>(e)) || QWidget::eventFilter(watched, e);
    case QEvent::FocusIn:
        focusIn(svid);
        break;
    case QEvent::FocusOut: {
        // Another window coming to the front (a box, a picker) is no leaving.
        if (forms::fieldLeft(e) && isVisible() && !m_lokar)
            focusOut(svid);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

bool frmSMhl::fieldKey(QWidget* svid, QKeyEvent* e)
{
    // The description is marked here, by key, and not through textChanged, so texts the lookups
    // put into it do not count as edits by themselves.
    if (svid == txtTexti)
        records::gFaerslaBreytt = -1;
    if (e->text() == QLatin1String("?")) {
        const bool skrifa = core::gSkrifheimild != 0;
        if (svid == txtPHeinum && skrifa)
            nafnaval();
        else if (svid == txtIGerd && skrifa)
            gerdaval();
        else if (svid == txtPNotk && skrifa)
            notkunarval(false);
        // The code fields never hold a "?".
        return svid == txtPHeinum || svid == txtIGerd || svid == txtPNotk;
    }
    // Tab is caught so that the description is looked up before the focus goes to it. Shift+Tab
    // arrives as Key_Backtab and goes backwards without a lookup.
    if (svid == txtIGerd && e->key() == Qt::Key_Tab) {
        gerdAfram();
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Enter follows its own order, separate from the tab order. It goes to whichever of the usage
    // and kind fields the unit flag shows, and from the last field round to the first one open to
    // typing.
    QWidget* naest = nullptr;
    if (svid == txtPMhl)
        naest = txtPHeinum;
    else if (svid == txtPHeinum)
        naest = cmbTegund;
    else if (svid == cmbTegund)
        naest = cmbTypa;
    else if (svid == cmbTypa)
        naest = cmbTypa->currentText().startsWith(u'1') ? txtPNotk : txtIGerd;
    else if (svid == txtPNotk)
        naest = txtTexti;
    else if (svid == txtTexti)
        naest = cmbAdferd;
    else if (svid == cmbAdferd)
        naest = txtPSkjal;
    else if (svid == txtPSkjal)
        naest = (txtPMhl->focusPolicy() & Qt::TabFocus) ? static_cast<QWidget*>(txtPMhl) : txtPHeinum;
    // Enter in the kind field does the same as Tab. It stands outside the chain above because
    // gerdAfram() moves the focus itself.
    if (svid == txtIGerd) {
        gerdAfram();
        return true;
    }
    if (!naest)
        return false;
    naest->setFocus(Qt::TabFocusReason);
    return true;
}

void frmSMhl::changed(QWidget* svid)
{
    records::gFaerslaBreytt = -1;
    takaVidVali(svid);
}

// A pick the picker wrote into the field is taken over once, by its Change
// or when the field gets the focus back.
void frmSMhl::takaVidVali(QWidget* svid)
{
    if (svid == txtPHeinum) {
        // Typing also ends up here. With no pick waiting for this field there is nothing to take
        // over.
        if (!valFyrir(txtPHeinum))
            return;
        // The name is taken only when the field already shows the picked code, so a half-typed
        // number does not receive the name of another. The pick is then cleared either way.
        if (records::lesaVal(records::gValStyring) == txtPHeinum->text())
            takaVidHeiti();
        records::hreinsaVal();
    } else if (svid == txtIGerd) {
        if (!valFyrir(txtIGerd))
            return;
        txtTexti->setText(records::gValinnKodi.Texti);
        records::hreinsaVal();
    } else if (svid == txtPNotk) {
        if (!valFyrir(txtPNotk) && !m_notkunarval)
            return;
        // The pick stays until the field is left, which decides the text.
        m_notkunarval = true;
        records::gValStyring = nullptr;
        const QString kodi = QString::number(records::gValinnKodi.Kodi);
        if (txtPNotk->text().trimmed() != kodi)
            txtPNotk->setText(kodi);
        txtTexti->setText(records::gValinnKodi.Texti);
    }
}

void frmSMhl::focusIn(QWidget* svid)
{
    // The value on entry is remembered only when no pick is waiting. After a pick, gFyrraGildi
    // thus still holds the code from before it, which leitaNotkunar() compares against. The kind
    // and usage fields share this one variable, each filling it on entry.
    if (svid == txtPHeinum)
        takaVidVali(svid);
    else if (svid == txtIGerd && !valFyrir(txtIGerd))
        gFyrraGildi = txtIGerd->text();
    else if (svid == txtPNotk && !valFyrir(txtPNotk) && !m_notkunarval)
        gFyrraGildi = txtPNotk->text();
    else
        takaVidVali(svid);
}

void frmSMhl::focusOut(QWidget* svid)
{
    if (svid == txtPMhl) {
        if (!AthugaMatshlutanumer(txtPMhl->text().trimmed())) {
            core::BirtaSkilabod(109);
            // The focus is still on its way to the next field while this event is handled. The
            // zero timer puts it back once that move is done; setting it directly would interfere
            // with the move.
            QTimer::singleShot(0, txtPMhl, [this] { txtPMhl->setFocus(); });
        }
    } else if (svid == txtPHeinum) {
        // A pick not yet taken wins over a lookup of the typed number, as it already carries its
        // text.
        if (valFyrir(txtPHeinum)) {
            takaVidHeiti();
            records::hreinsaVal();
        } else {
            leitaHeitis();
        }
    } else if (svid == txtPNotk) {
        leitaNotkunar();
    }
}

void frmSMhl::takaVidHeiti()
{
    const QString numer = QString::number(records::gValinnKodi.Kodi).trimmed();
    const QString heiti = records::gValinnKodi.Texti;
    // The pick is copied and cleared before setText(), whose change signal would otherwise find it
    // still waiting and enter this method again.
    records::hreinsaVal();
    txtPHeinum->setText(numer);
    txtPLodNafn->setText(heiti);
    txtHeiti->setText(heiti);
    // Keeping the number in the record makes leitaHeitis() see no change when the field is left,
    // which saves a request.
    records::gMatshlutaStofnfaersla.Heinum = txtPHeinum->text();
}

void frmSMhl::leitaHeitis()
{
    // The record holds the number last looked up, so passing through the field without a change
    // costs no request and leaves the shown name alone.
    if (txtPHeinum->text() == records::gMatshlutaStofnfaersla.Heinum)
        return;
    const QString heiti = records::FaHeiti(txtPHeinum->text()).trimmed();
    txtPLodNafn->setText(heiti);
    txtHeiti->setText(heiti);
    records::gMatshlutaStofnfaersla.Heinum = txtPHeinum->text();
}

void frmSMhl::leitaNotkunar()
{
    if (m_notkunarval) {
        // The picked text is cut to 20 characters here, and only if the code differs from the one
        // on entry.
        if (txtPNotk->text() != gFyrraGildi)
            txtTexti->setText(records::gValinnKodi.Texti.left(NotkunStafir).trimmed());
        m_notkunarval = false;
        records::hreinsaVal();
        return;
    }
    const QString texti = txtPNotk->text().trimmed();
    const int gildi = core::leadingNumber(texti);
    if (gildi == records::gMatshlutaStofnfaersla.Notkun)
        return;
    // The field allows three digits, at most 999, so the value fits in 16 bits. Storing it stops a
    // repeated lookup, which would overwrite a description the user has edited since.
    records::gMatshlutaStofnfaersla.Notkun = qint16(gildi);
    txtTexti->setText(records::SaekjaNotkunartexta(texti, 1).trimmed());
}

void frmSMhl::gerdAfram()
{
    // An unchanged kind leaves the description as it is, so going through the field does not undo
    // the user's own wording.
    if (txtIGerd->text() != gFyrraGildi)
        txtTexti->setText(properties::SaekjaMhlGerd(core::leadingNumber(txtIGerd->text())));
    txtTexti->setFocus(Qt::TabFocusReason);
}

// --- Pickers -----------------------------------------------------------------------------------

void frmSMhl::nafnaval()
{
    // The target must be named before the picker opens, since valFyrir() recognises the pick by
    // it.
    records::gValStyring = txtPHeinum;
    search::veljaStadfang(records::gValinLandeign.Landnr);
}

void frmSMhl::gerdaval()
{
    records::gValStyring = txtIGerd;
    // The picker is a shared instance that does not block, so the pick arrives later, through the
    // field's text change or its next focus.
    records::frmNotk& val = forms::instance<records::frmNotk>();
    if (!val.fyllaKodatoflu(QStringLiteral("MHLGERD"), 2))
        return;
    // Shown beside the window, which stays usable while it is open.
    val.show();
    val.raise();
    val.activateWindow();
}

void frmSMhl::notkunarval(bool hnappur)
{
    // The kind is read from the list as it stands now, so a kind just changed but not yet saved
    // already decides which usages are offered.
    const Notkunarbil bil = notkunarbil(cmbTegund->currentText().left(1), hnappur, txtPNotk->text());
    if (bil.fra < 0)
        return;
    records::gValStyring = txtPNotk;
    records::frmNotk& val = forms::instance<records::frmNotk>();
    // The shared picker may still hold the rows of an earlier list, so it is emptied before the
    // new range is fetched.
    val.hreinsa();
    records::SaekjaNotkunarlista(val, bil.fra, bil.til, 0);
}

// --- Checks and the record -----------------------------------------------------------------------

bool frmSMhl::AthugaMatshlutanumer(const QString& texti)
{
    // The field's pattern lets only digits be typed, so two characters are taken as a two-digit
    // number without further checks: "05" and "12" pass here.
    if (texti.size() == 2)
        return true;
    bool tala = false;
    const int gildi = texti.toInt(&tala);
    // An empty field is no number and fails, which sends the focus back to it.
    if (!tala)
        return false;
    // A single digit from 1 to 9 fails: "5" has no leading zero and is not above 10, so the user
    // has to type "05".
    return (texti.startsWith(u'0') && gildi < 10) || (gildi > 10 && gildi < 100);
}

QString frmSMhl::SetjaSamanStofnfaerslu() const
{
    // The request reads these values by position, so the order is fixed. Lists give their leading
    // code, "2: Notarými" becoming "2", and a list without a selection gives an empty value. The
    // land number comes from the selected parcel, the rest of the part's data from the window, not
    // from the record in memory.
    return core::argText({records::gValinLandeign.Landnr, txtPMhl->text(), txtPHeinum->text().trimmed(),
                          txtIEfjold->text().trimmed(), cmbTypa->currentText().left(1),
                          cmbUpphaf->currentText().left(2), cmbTegund->currentText().trimmed().left(1),
                          txtIGerd->text().trimmed().left(1), txtPNotk->text().trimmed(),
                          core::SkiptaUtSemikommum(txtTexti->text().trimmed()), core::gNotandanumer,
                          txtPSkjal->text().trimmed(), cmbAdferd->currentText().left(1)});
}

bool frmSMhl::gjaldtakaOsvorud() const
{
    // A hidden or disabled panel counts as answered, so users without the fee question are not
    // held up by it.
    return frGjaldtaka->isVisibleTo(this) && frGjaldtaka->isEnabled() && !frGjaldtaka->opGjald[0]->isChecked() &&
           !frGjaldtaka->opGjald[1]->isChecked();
}

// --- Commands ------------------------------------------------------------------------------------

// A building turned into a land right: its sub-records go first (request
// 534), and the part then has no units and no registration table.
bool frmSMhl::breytaILandrettindi()
{
    // True means "go on with the save", also when there is nothing to convert. The question is
    // asked only for a stored part whose record says "M" while the list now says "R"; a new part
    // has no sub-records to remove.
    if (!cmbTegund->currentText().startsWith(u'R') ||
        records::gVistkodiStofnfaerslu != records::BreytaMatshluta ||
        records::gMatshlutaStofnfaersla.Tegund != QLatin1String("M"))
        return true;
    // "No" is the default button because the step deletes records. Declining returns false, which
    // stops the whole save.
    if (forms::iMsgBox(QStringLiteral("Breyta mannvirki í lóðarréttindi og eyða undirfærslum?"),
                       forms::vbYesNo + forms::vbDefaultButton2,
                       QStringLiteral("Breyta tegund matshluta")) != forms::vbYes)
        return false;
    core::KallaABeidni(BreytaMhlILandrettindi,
                       core::argText({records::gValinLandeign.Landnr, txtPMhl->text(), core::gNotandanumer}),
                       0);
    if (core::gBeidniStada.errorCode() != 0) {
        // On failure the server's explanation is the first field of the reply. The lists are left
        // untouched and vista() ends without sending the base record.
        QString rod;
        core::LesaSvar(rod, VillaLesStaerd);
        forms::iMsgBox(core::SaekjaSvid(rod, 1), forms::vbCritical, QStringLiteral("Villa"));
        return false;
    }
    // These selections have to be made before vista() builds its request from the lists. Selecting
    // by program does not fire the click handler, hence the direct call.
    cmbTypa->setCurrentIndex(0);
    cmbTypaClick();
    cmbAdferd->setCurrentIndex(0);
    return true;
}

bool frmSMhl::vista()
{
    // Returns true only when all that had to be stored was sent. The number is copied here and
    // used again for the fee decision at the end.
    const QString mhlnr = txtPMhl->text();
    if (mhlnr.trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Vantar mathlutanúmer"));
        return false;
    }
    if (txtPHeinum->text().trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Vantar heiti"));
        return false;
    }
    if (!breytaILandrettindi())
        return false;
    // The request code in gVistkodiStofnfaerslu makes the same text either create or change the
    // part. The result is sorted in order: program ending, negative result, server error, and only
    // then a count of units.
    const int v = core::KallaABeidni(records::gVistkodiStofnfaerslu, SetjaSamanStofnfaerslu(), 0);
    if (core::endRequested())
        return false;
    if (v < 0) {
        const QString bod = core::SaekjaBod();
        core::beep();
        forms::iMsgBox(bod, forms::vbCritical);
        return false;
    }
    // A server error is no count of units: its own text, in the status panel.
    if (core::gBeidniStada.errorCode() != 0) {
        core::BirtaSkilabod(105);
        return false;
    }
    // A positive result is the number of units that block the change: 3 gives "Matshluti er með 3
    // notaeiningar". The mark stays, so the edits are still treated as unsaved.
    if (v != 0) {
        core::beep();
        forms::iMsgBox(QStringLiteral("Færslu ekki breytt. Matshluti er með %1 notaeiningar").arg(v),
                      forms::vbCritical);
        return false;
    }
    // From here the part exists. If the fee question below keeps the window open, the next save
    // must change this part and not create it a second time.
    if (records::gVistkodiStofnfaerslu == records::StofnaMatshluta)
        records::gVistkodiStofnfaerslu = records::BreytaMatshluta;
    leyfaMhlnr(false);
    core::BirtaSkilabod(106);
    records::gFaerslaBreytt = 0;
    if (!frGjaldtaka->isVisibleTo(this) || !frGjaldtaka->isEnabled())
        return true;
    // The base record is already saved and marked unchanged at this point. False only keeps the
    // window open until the fee question is answered; the user then saves again.
    if (gjaldtakaOsvorud()) {
        forms::iMsgBox(GjaldtakaOsvorud);
        return false;
    }
    records::SkraGjaldtoku(
        core::argText({records::gValinLandeign.Landnr, mhlnr, frGjaldtaka->akvordun(), core::gNotandanumer,
                       core::SkiptaUtSemikommum(frGjaldtaka->txtSkyring->text())}));
    return true;
}

void frmSMhl::butNyskraClick()
{
    // A failed check or save leaves the window open with its contents.
    if (vista())
        forms::unloadWindow(this);
}

void frmSMhl::butTilbakaClick()
{
    // Comes before the question about saving, so an open fee question holds the window even when
    // nothing was edited. Escape comes here too.
    if (gjaldtakaOsvorud()) {
        forms::iMsgBox(GjaldtakaOsvorud);
        return;
    }
    // A save the user asked for that fails keeps the window with the edits.
    if (core::gSkrifheimild != 0 && records::gFaerslaBreytt == -1 &&
        forms::iMsgBox(Geyma, forms::vbYesNo + forms::vbQuestion) == forms::vbYes && !vista())
        return;
    forms::unloadWindow(this);
}

void frmSMhl::butEydaClick()
{
    frmEydaMhl eyda(core::mainWindowLink().mainWidget());
    // The dialog gets its own copies of the part's identity, so they must be set before it runs.
    // This window closes afterwards whatever the outcome, and closeEvent() then refreshes the part
    // list if it is visible.
    eyda.Mhlnr = txtPMhl->text();
    eyda.Landnr = records::gValinLandeign.Landnr;
    eyda.BirtLandnr = txtPLandnr->text();
    eyda.Heiti = txtHeiti->text();
    forms::execModal(eyda);
    forms::unloadWindow(this);
}

void frmSMhl::FaraIMatshluta(int skref)
{
    // Unsaved changes are saved or dropped by the user's answer, never
    // dropped unasked; a save that fails keeps this part.
    if (core::gSkrifheimild != 0 && records::gFaerslaBreytt == -1 &&
        forms::iMsgBox(Geyma, forms::vbYesNo + forms::vbQuestion) == forms::vbYes && !vista())
        return;
    frmVMhl* listi = matshlutagluggi();
    const int rod = (listi ? listi->virkLina() : 0) + skref;
    const auto [landnr, mhlnr] = listi ? listi->matshlutiLinu(rod) : std::pair<QString, QString>();
    // An empty land number means there is no part to go to, which is also the result without a
    // list window. Past this test `listi` is therefore not null.
    if (landnr.isEmpty()) {
        core::BirtaSkilabod(107);
        return;
    }
    // The list is moved first, so the next step counts from the part now being opened.
    listi->veljaLinu(rod);
    valuation::OpnaMatshlutaIVinnugrunni(landnr, mhlnr, valuation::OpnaIGlugga);
}

// --- Close ---------------------------------------------------------------------------------------

void frmSMhl::closeEvent(QCloseEvent* e)
{
    // Set before the base class closes the window, so that focus changes during the close start no
    // field work.
    m_lokar = true;
    // A usage pick already taken over has no target any more but still holds its code, and
    // focusOut() will not clear it during a close. A pick that still names a field is left alone.
    if (!records::gValStyring) {
        records::gValinnKodi.Kodi = 0;
        records::gValinnKodi.Texti.clear();
    }
    records::gLinuTeljari = 0;
    QWidget::closeEvent(e);
    // The valuation-part list shows what was saved; not while the program
    // (or that list) is closing.
    frmVMhl* listi = matshlutagluggi();
    // The list is only refreshed, never opened, from here. The parcel is the selected one, so the
    // list stays on the land the user was working with.
    if (listi && listi->isVisible() && !core::shutDownBegun())
        valuation::SynaMatshlutalista(records::gValinLandeign.Landnr, core::gVirkurGrunnur, 0);
}

// --- Opener --------------------------------------------------------------------------------------

void registerBaseRecordWindow()
{
    // Puts the opening routine under a shared key, so that other windows can open a part without
    // depending on this one. It must run before the key is first used.
    forms::setOpener(forms::keys::OpnaMatshlutaIVinnugrunni, valuation::OpnaMatshlutaIVinnugrunni);
}

} // namespace valuation
