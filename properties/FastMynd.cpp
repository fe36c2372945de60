/*
 * Shows one valuation unit for creation, change or viewing, and keeps its list of connection
 * units. One load() takes a prepared new unit, the other a stored one; both begin with hefja or
 * breytingarhamur and set the title, which later decides how a save runs. OkCMDClick checks the
 * usage code, then either creates the unit through mynda or sends a change, both with the record
 * built by SetjaSamanMatseiningu. A successful save sets m_breytt and closes the window, and
 * closeEvent then reads the opener's window again according to this window's Tag.
 */
#include "properties/FastMynd.h"

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/maskedfield.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "properties/AddTengi.h"
#include "properties/frmTengi.h"
#include "properties/propertynumbers.h"
#include "properties/requests.h"
#include "properties/unitdeletion.h"
#include "properties/unitrecords.h"
#include "records/codelists.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "search/frmLHeiti.h"
#include "search/keypreview.h"
#include "search/searchlists.h"
#include "valuation/componentopeners.h"
#include "valuation/valuationparts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace properties {

namespace {

const QString Mynda = QStringLiteral("Mynda matseiningu");
// The confirm button's caption; its letter is not the main window's "&Skrár".
const QString Stadfesta = QStringLiteral("Sta&ðfesta");
const QString Breyta = QStringLiteral("Breyta matseiningu");
// Seven zeros stand for a unit that has no number yet. The button caption and the choice between
// creating and changing both compare against this exact text.
const QString Onumerud = QStringLiteral("0000000");

// The usage text as the record window looks it up.
constexpr int NotkunTegund = 3;
constexpr int FyrstiNotkunarkodi = 100;
constexpr int SidastiNotkunarkodi = 999;

// The connection-unit grid.
enum { colEining = 1, colTexti, colTypa };
// The entries stand in the order of the column enum above, which counts from 1; change the two
// together.
const grid::GridColumn Tengieiningar[] = {
    {.header = QStringLiteral("Mhl. - ein"), .width = 9, .locked = true},
    {.header = QStringLiteral("Texti"), .width = 11, .locked = true},
    {.header = QStringLiteral("Typa"), .width = 4, .locked = true},
};
// Only the starting height: skrifaTengieiningu adds rows when a unit has more connection units.
constexpr int TengiLinur = 6;


// The validator matches the whole text, so the pattern must describe the complete field and also
// allow it to be empty. It belongs to the field and goes with it. A length of 0 sets no maximum
// length.
QLineEdit* svid(QWidget* parent, const QString& name, const QString& monstur, int lengd = 0)
{
    QLineEdit* f = forms::editField(parent, name);
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(monstur), f));
    if (lengd > 0)
        f->setMaxLength(lengd);
    forms::setControlKind(f, forms::ControlKind::EditField);
    forms::refuseSeparators(f);
    forms::beepOnRefusedInput(f);
    return f;
}

// A share: up to three whole digits and `aukastafir` decimals after a comma.
QLineEdit* hlutfall(QWidget* parent, const QString& name, int aukastafir = 2)
{
    // With two decimals "12,50" is accepted and "12,505" refused. The pattern limits digits, not
    // the value, so "999,99" also passes.
    return svid(parent, name, QStringLiteral("[0-9]{0,3}(,[0-9]{0,%1})?").arg(aukastafir));
}

// A field for display: it can't be typed in and takes no focus, so Tab and mouse clicks pass it
// by.
QLineEdit* synisvid(QWidget* parent, const QString& name)
{
    QLineEdit* f = forms::editField(parent, name);
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::NoFocus);
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

// The numeric value of a share as the window shows it ("," decimal sign).
double hlutfallsgildi(const QString& t)
{
    return t.trimmed().replace(u',', u'.').toDouble();
}

} // namespace

FastMynd::FastMynd(QWidget* parent) : QWidget(parent)
{
    // The controls must exist before the rest: setUpForm is given HaettaCMD, and hefja writes to
    // EinSpread.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("FastMynd"),
                            .caption = Mynda,
                            .tag = QStringLiteral("vg"),
                            .widthTwips = 9900,
                            .heightTwips = 6600,
                            .fixedSize = true,
                            .cancel = HaettaCMD,
                            .centreOnLoad = true,
                            .restoreOnActivate = true,
                            .activate = [this] { virkja(); }});
    search::setKeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    hefja();
}

// --- Layout -------------------------------------------------------------------------------

void FastMynd::buildLayout()
{
    FnrTexti = forms::fontLabel(this, QStringLiteral("FnrTexti"), Onumerud, 14, true);
    HeTexti = forms::fontLabel(this, QStringLiteral("HeTexti"), QString(), 14, true);
    labHeinum = forms::control<QLabel>(this, QStringLiteral("labHeinum"));
    Landnr = forms::control<QLabel>(this, QStringLiteral("Landnr"));
    sveit = forms::control<QLabel>(this, QStringLiteral("sveit"));
    EheitiCMD =
        forms::commandButton(this, QStringLiteral("EheitiCMD"), QStringLiteral("Breyta heiti matseiningar"));

    HeimTexti = svid(this, QStringLiteral("HeimTexti"), QStringLiteral("[0-9]{0,3}"));
    DagsTexti = svid(this, QStringLiteral("DagsTexti"), QStringLiteral("[0-9./]{0,10}"));
    forms::newDateAfterClick(DagsTexti);
    NotKodi = svid(this, QStringLiteral("NotKodi"), QStringLiteral("[0-9]{0,3}"));
    NotKodi->setToolTip(QStringLiteral("Notkunarkóði. <?> gefur lista."));
    NotTexti = forms::editField(this, QStringLiteral("NotTexti"));
    forms::refuseSeparators(NotTexti);
    fpMMhl = svid(this, QStringLiteral("fpMMhl"), QStringLiteral("[0-9]{0,2}"), 2);
    fpMHaed = svid(this, QStringLiteral("fpMHaed"), QStringLiteral("[0-9]{0,2}"), 2);
    // The record carries two characters of the unit, so the field takes no more.
    fpMEin = svid(this, QStringLiteral("fpMEin"), QStringLiteral("[0-9]{0,2}"), 2);
    // Semicolons are kept out because they end the fields of the saved record; one typed here
    // would shift every field after it.
    txtPEpilog = svid(this, QStringLiteral("txtPEpilog"), QStringLiteral("[^;]{0,6}"), 6);
    txtPFepilog = svid(this, QStringLiteral("txtPFepilog"), QStringLiteral("[^;]{0,6}"), 6);
    LodPros = hlutfall(this, QStringLiteral("LodPros"));
    MhlPros = hlutfall(this, QStringLiteral("MhlPros"));
    HusPros = hlutfall(this, QStringLiteral("HusPros"));
    GjaldFl = svid(this, QStringLiteral("GjaldFl"), QStringLiteral("[0-9]?"), 1);
    labGerd = forms::control<QLabel>(this, QStringLiteral("labGerð"));
    OkCMD = forms::commandButton(this, QStringLiteral("OkCMD"), Stadfesta);
    HaettaCMD = forms::commandButton(this, QStringLiteral("HaettaCMD"), QStringLiteral("Til &baka"));

    // Display only, but its text still goes into the saved record, so load must fill or clear it
    // for each unit.
    SkjalNr = synisvid(this, QStringLiteral("SkjalNr"));
    SkjalNr->setMaxLength(20);
    fastpros = synisvid(this, QStringLiteral("fastpros"));
    rLodPros = synisvid(this, QStringLiteral("rLodPros"));
    rMhlPros = synisvid(this, QStringLiteral("rMhlPros"));
    rfastpros = synisvid(this, QStringLiteral("rfastpros"));
    // Filled by load but kept hidden, and therefore given no place in the layout below.
    rfastpros->setVisible(false);
    cmdsamth = forms::commandButton(this, QStringLiteral("cmdsamth"), QStringLiteral("Samþykkja reiknaðar"));

    Frame3 = forms::control<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Skattflokkur"));
    // The position is the index used by both load() methods, with 3 meaning no class. The captions
    // are data too: SetjaSamanMatseiningu sends the text of the checked button.
    const char* flokkar[] = {"A", "B", "C", "0"};
    auto* skatt = new QGridLayout(Frame3);
    for (int i = 0; i < 4; ++i) {
        SkattFl[i] = forms::control<QRadioButton>(Frame3, QStringLiteral("SkattFl%1").arg(i),
                                                  QString::fromLatin1(flokkar[i]));
        skatt->addWidget(SkattFl[i], 0, i);
    }
    fpSkattpr = hlutfall(Frame3, QStringLiteral("fpSkattpr"), 4);
    skatt->addWidget(new QLabel(QStringLiteral("Hlutfall í C"), Frame3), 1, 0, 1, 2);
    skatt->addWidget(fpSkattpr, 1, 2, 1, 2);

    BrTengi = forms::control<QGroupBox>(this, QStringLiteral("BrTengi"), QStringLiteral("Tengieiningar"));
    EinSpread = forms::control<grid::SpreadGrid>(BrTengi, QStringLiteral("EinSpread"), TengiLinur, 3);
    grid::setUpGrid(*EinSpread, Tengieiningar);
    EinSpread->setToolTip(QStringLiteral("Tengieiningar matseiningar"));
    EinSpread->setFocusPolicy(Qt::NoFocus);
    Command1 = forms::commandButton(BrTengi, QStringLiteral("Command1"), QStringLiteral("&Eyða"));
    // Not the main window's "&Tilkynningar".
    cmdTengja = forms::commandButton(BrTengi, QStringLiteral("cmdTengja"), QStringLiteral("Te&ngja"));
    auto* tengi = new QGridLayout(BrTengi);
    tengi->addWidget(EinSpread, 0, 0, 1, 3);
    tengi->addWidget(Command1, 1, 0);
    tengi->addWidget(cmdTengja, 1, 1);
    tengi->setColumnStretch(2, 1);
    DelFasteCMD =
        forms::commandButton(this, QStringLiteral("DelFasteCMD"), QStringLiteral("Eyða &matseiningu"));

    auto* haus = new QGridLayout;
    haus->addWidget(FnrTexti, 0, 0);
    haus->addWidget(HeTexti, 0, 1, 1, 3);
    haus->addWidget(labHeinum, 1, 0);
    haus->addWidget(Landnr, 1, 1);
    haus->addWidget(sveit, 1, 2);
    haus->addWidget(EheitiCMD, 1, 3);
    haus->setColumnStretch(2, 1);

    auto* g = new QGridLayout;
    forms::labelledRow(g, 0, QStringLiteral("Heimild"), HeimTexti);
    forms::labelledRow(g, 1, QStringLiteral("Skoð-dags"), DagsTexti);
    forms::labelledRow(g, 2, QStringLiteral("Notkun"), NotKodi);
    g->addWidget(NotTexti, 2, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Mhl-hæð-ein."), this), 3, 0);
    g->addWidget(fpMMhl, 3, 1);
    g->addWidget(fpMHaed, 3, 2);
    g->addWidget(fpMEin, 3, 3);
    forms::labelledRow(g, 4, QStringLiteral("Epilog"), txtPEpilog);
    g->addWidget(new QLabel(QStringLiteral("Fepilog"), this), 4, 2);
    g->addWidget(txtPFepilog, 4, 3);
    forms::labelledRow(g, 5, QStringLiteral("Lóða%"), LodPros);
    g->addWidget(rLodPros, 5, 2);
    forms::labelledRow(g, 6, QStringLiteral("Mhl%"), MhlPros);
    g->addWidget(rMhlPros, 6, 2);
    g->addWidget(cmdsamth, 5, 3, 2, 2);
    forms::labelledRow(g, 7, QStringLiteral("Heildarhús%"), HusPros);
    forms::labelledRow(g, 8, QStringLiteral("Fasteign%"), fastpros);
    auto* gerd = new QGroupBox(QStringLiteral("Gerð"), this);
    auto* gerdLina = new QHBoxLayout(gerd);
    gerdLina->addWidget(GjaldFl);
    gerdLina->addWidget(labGerd, 1);
    g->addWidget(gerd, 9, 0, 1, 5);
    forms::labelledRow(g, 10, QStringLiteral("Skjal númer"), SkjalNr, 3);
    g->setColumnStretch(4, 1);

    auto* haegri = new QVBoxLayout;
    haegri->addWidget(Frame3);
    haegri->addWidget(BrTengi, 1);

    auto* midja = new QHBoxLayout;
    midja->addLayout(g, 3);
    midja->addLayout(haegri, 2);

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(DelFasteCMD);
    hnappar->addStretch();
    hnappar->addWidget(OkCMD);
    hnappar->addWidget(HaettaCMD);

    auto* allt = new QVBoxLayout(this);
    allt->addLayout(haus);
    allt->addLayout(midja, 1);
    allt->addLayout(hnappar);

    // textChanged also fires on setText, so a changed code overwrites whatever stands in NotTexti.
    // Code that has its own text to show blocks the signal and sets NotTexti afterwards.
    connect(NotKodi, &QLineEdit::textChanged, this, [this] {
        NotTexti->setText(records::SaekjaNotkunartexta(NotKodi->text().trimmed(), NotkunTegund));
    });
    connect(GjaldFl, &QLineEdit::textChanged, this, [this](const QString& t) {
        labGerd->setText(t.trimmed().isEmpty() ? QString() : SaekjaMhlGerd(t.toInt()));
    });
    // Copies the computed shares into the editable fields and nothing more; they are stored when
    // the unit is confirmed.
    connect(cmdsamth, &QPushButton::clicked, this, [this] {
        LodPros->setText(rLodPros->text());
        MhlPros->setText(rMhlPros->text());
    });
    connect(OkCMD, &QPushButton::clicked, this, &FastMynd::OkCMDClick);
    connect(HaettaCMD, &QPushButton::clicked, this, [this] { forms::unloadWindow(this); });
    connect(DelFasteCMD, &QPushButton::clicked, this, &FastMynd::DelFasteCMDClick);
    connect(Command1, &QPushButton::clicked, this, &FastMynd::Command1Click);
    connect(cmdTengja, &QPushButton::clicked, this, &FastMynd::cmdTengjaClick);
    connect(EheitiCMD, &QPushButton::clicked, this, &FastMynd::EheitiCMDClick);
}

// --- Load and show ------------------------------------------------------------------------

// What every unit starts from: no connection units, nothing changed.
void FastMynd::hefja()
{
    EinSpread->setShadowColor(core::bgrColour(core::gSkuggalitur));
    hreinsaTengieiningar();
    // The one window is used for unit after unit, so a mark left from an earlier one would make
    // closing read the opener again for no reason.
    m_breytt = false;
}

void FastMynd::load(const valuation::NyMatseining& ny)
{
    // Clears the rows and the remembered own unit of whatever was shown before, since a new unit
    // has no list to fetch.
    hefja();
    setWindowTitle(Mynda);
    {
        // The opener gives the usage text with its code.
        const QSignalBlocker bid(NotKodi);
        NotKodi->setText(ny.NotKodi);
    }
    NotTexti->setText(ny.NotTexti);
    DagsTexti->setText(ny.DagsTexti);
    txtPEpilog->setText(ny.txtPEpilog);
    txtPFepilog->setText(ny.txtPFepilog);
    fpMMhl->setText(ny.fpMMhl);
    fpMHaed->setText(ny.fpMHaed);
    fpMEin->setText(ny.fpMEin);
    labHeinum->setText(ny.labHeinum);
    HeTexti->setText(ny.HeTexti);
    Landnr->setText(ny.LandnrCaption);
    forms::setWindowTag(Landnr, ny.LandnrTag);
    sveit->setText(ny.sveit);
    HeimTexti->setText(ny.HeimTexti);
    // A missing number becomes the seven zeros, and the caption follows the result. If the opener
    // does give a number, the title is still Mynda, but OkCMDClick sends a change because the
    // number is not the zeros.
    FnrTexti->setText(ny.FnrTexti.isEmpty() ? Onumerud : ny.FnrTexti);
    OkCMD->setText(FnrTexti->text() == Onumerud ? QStringLiteral("Nýtt matsnr")
                                                : Stadfesta);
    BrTengi->setVisible(ny.BrTengi);
    DelFasteCMD->setVisible(false);
    EheitiCMD->setVisible(false);
    Frame3->setEnabled(false);
    // The index is forced into the four buttons: -1 selects "A" and 7 selects "0". The disabled
    // frame stops the user, not this call.
    SkattFl[qBound(0, ny.SkattFl, 3)]->setChecked(true);
    {
        const QSignalBlocker bid(GjaldFl);
        GjaldFl->setText(ny.GjaldFl);
    }
    labGerd->setText(ny.labGerd);
    // The opener gives no values for these fields. Without clearing them, shares and a document
    // number from the previous unit would go into the new unit's record.
    for (QLineEdit* f :
         {LodPros, MhlPros, HusPros, fastpros, rLodPros, rMhlPros, rfastpros, fpSkattpr, SkjalNr})
        f->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{rLodPros, rMhlPros, cmdsamth})
        w->setVisible(!ny.FelaHlutfoll);
    // Set before virkja runs, because the connect button's visibility depends on it.
    MhlAdferd = 0;
    forms::setWindowTag(this, ny.Tag);
    core::mainWindowLink().showChild(this);
    virkja();
    HeimTexti->setFocus();
}

void FastMynd::breytingarhamur()
{
    // The title is more than a caption: OkCMDClick creates a unit only while it reads Mynda, so
    // this line also turns saving into a change.
    setWindowTitle(Breyta);
    BrTengi->setVisible(true);
    DelFasteCMD->setVisible(true);
    EheitiCMD->setVisible(true);
    OkCMD->setText(FnrTexti->text() == Onumerud ? QStringLiteral("Nýtt matsnr")
                                                : Stadfesta);
    virkja();
}

void FastMynd::virkja()
{
    // Runs on each activation as well as from both load() methods, so the button follows the
    // current permission flag. MhlAdferd must already hold the shown unit's value.
    cmdTengja->setVisible(MhlAdferd == 0 && core::gbStadfestaMannvirki);
    // Without the delete dialog the unit cannot be deleted from here.
    if (!forms::hasOpener(forms::keys::frmEydaFast))
        DelFasteCMD->setEnabled(false);
}

void FastMynd::load(const Matseining& m, bool skoda, const QString& tag)
{
    // Must come before breytingarhamur, which calls virkja and so reads it.
    MhlAdferd = m.adferd;
    // The number first: the confirm button's caption follows it.
    FnrTexti->setText(m.numer);
    breytingarhamur();
    // Placed after breytingarhamur, which would otherwise put the change title back.
    if (skoda)
        setWindowTitle(QStringLiteral("Skoða matseiningu"));
    static const QString Skattflokkar[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Index 3 stays unless the class is exactly "A", "B" or "C": "B" gives 1, while an empty or
    // unknown class selects "0".
    int skatt = 3;
    for (int i = 0; i < 3; ++i)
        if (m.skattflokkur == Skattflokkar[i])
            skatt = i;
    SkattFl[skatt]->setChecked(true);
    forms::setWindowTag(this, tag);

    HeTexti->setText((m.heiti + u' ' + m.husnumer).trimmed());
    {
        // The texts of the codes come from the row and the one code table,
        // not from a look-up per field.
        const QSignalBlocker gerd(GjaldFl);
        const QSignalBlocker notkun(NotKodi);
        GjaldFl->setText(m.gerd);
        // An empty type is shown as empty; toInt would turn it into 0 and look that up instead.
        labGerd->setText(m.gerd.isEmpty() ? QString() : SaekjaMhlGerd(m.gerd.toInt()));
        NotKodi->setText(m.notkodi);
    }
    NotTexti->setText(m.notkun);
    SkjalNr->setText(m.skjal);
    DagsTexti->setText(m.dags);
    // Passing through a number drops leading zeros, so "007" shows as "7", and an empty value
    // shows as "0".
    HeimTexti->setText(QString::number(m.heimild.toInt()));
    LodPros->setText(core::PunktIKommu(m.lodPros));
    MhlPros->setText(core::PunktIKommu(m.mhlPros));
    txtPEpilog->setText(m.epilog);
    txtPFepilog->setText(m.fepilog);
    fpMMhl->setText(m.mhlnr.left(2));
    fpMHaed->setText(m.haed.left(2));
    fpMEin->setText(m.eining.left(2));
    Landnr->setText(m.birtLandnr);
    sveit->setText(records::gSveitarfelag);
    labHeinum->setText(m.heitinumer);

    fpSkattpr->setText(core::PunktIKommu(m.skattpr));
    HusPros->setText(core::PunktIKommu(m.husPros));
    rLodPros->setText(core::PunktIKommu(m.rLodPros));
    rMhlPros->setText(core::PunktIKommu(m.rMhlPros));
    rfastpros->setText(core::PunktIKommu(m.rFastPros));
    fastpros->setText(core::PunktIKommu(m.fastPros));
    // The caption shows birtLandnr while the Tag keeps the key. Saving, the address search and the
    // delete dialog read the key from the Tag.
    forms::setWindowTag(Landnr, m.landnr);
    // With both computed shares zero or empty there is nothing to accept. One non-zero share is
    // enough to leave the button as it is.
    if (hlutfallsgildi(rLodPros->text()) == 0 && hlutfallsgildi(rMhlPros->text()) == 0)
        cmdsamth->setEnabled(false);

    saekjaTengieiningar(m.numer);
    // The tax class is asked about only when the user may write and the unit was not opened for
    // viewing. In the other cases the whole window is locked, which erLaestur later reports.
    if (core::gSkrifheimild != 0 && !skoda)
        Frame3->setEnabled(search::MaBreytaSkattflokki(m.numer));
    else
        forms::LaesaGlugga(this);
}

bool FastMynd::erLaestur() const
{
    // HeimTexti stands for the whole window. It is created editable and nothing in this class
    // makes it read-only, so that state comes from locking the window.
    return HeimTexti->isReadOnly();
}

QString FastMynd::matsnr() const
{
    return FnrTexti->text().trimmed();
}

// --- Connection units ---------------------------------------------------------------------

void FastMynd::saekjaTengieiningar(const QString& matsnr)
{
    constexpr int TengieiningarLesStaerd = 30;
    // The trim takes blanks off the outer ends of the finished text: " 2001234" is sent as
    // "2001234;1;".
    core::Reply svar(LesaTengieiningar, (matsnr + QStringLiteral(";1;")).trimmed(), core::gRadafjoldi,
                     TengieiningarLesStaerd);
    // A unit opened in the window that showed another keeps none of its rows.
    hreinsaTengieiningar();
    // The grid is already empty here, so a failed read shows the message and no rows, not those of
    // the unit before.
    if (!svar.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    // Drawing is held back while the rows are written. Nothing between here and the call that
    // turns it on again may return early.
    EinSpread->setReDraw(false);
    int rod = 1;
    for (const core::ReplyRow& r : svar)
        skrifaTengieiningu(rod++, r.text(TengiMhlnr), r.text(TengiHaed), r.text(TengiEining), r.text(TengiTexti));
    EinSpread->setReDraw(true);
}

void FastMynd::eydaTengilinu(int rod)
{
    EinSpread->DeleteRow(rod);
}

int FastMynd::virkTengilina() const
{
    return EinSpread->ActiveRow();
}


void FastMynd::skrifaTengieiningu(int rod, const QString& mhlnr, const QString& haed, const QString& eining,
                                  const QString& texti)
{
    if (rod > EinSpread->MaxRows())
        EinSpread->setMaxRows(rod);
    // The label has fixed positions that Command1Click cuts apart again: part "01", floor "02" and
    // unit "003" give "01  02 003", with the parts at 0, 4 and 7. Part and floor must be two
    // characters each, and a change of spacing must be made in both places.
    const QString merki = mhlnr + QStringLiteral("  ") + haed + u' ' + eining;
    EinSpread->SetText(colEining, rod, merki);
    EinSpread->SetText(colTexti, rod, texti);
    const records::ValinnMatshluti& m = records::gValinnMatshluti;
    const bool adal = mhlnr == m.Mhlnr && haed == m.Haed && eining.trimmed() == m.Numer;
    // Remembered as the full label so that Command1Click can refuse to remove the unit's own
    // place.
    if (adal)
        m_adaleining = merki;
    // The unit's own place red, the other connection units purple.
    grid::LitaReiti(EinSpread, rod, adal ? grid::palette::LightRed : grid::palette::Magenta);
    EinSpread->lockAllCells();
}

void FastMynd::hreinsaTengieiningar()
{
    grid::HreinsaToflu(EinSpread);
    EinSpread->lockAllCells();
    EinSpread->SetActiveCell(colEining, 1);
    // Forgotten along with the rows, or the next unit's list would be guarded by the previous
    // unit's label.
    m_adaleining.clear();
}

int FastMynd::fyrstaAudaLina() const
{
    int rod = 1;
    while (rod <= EinSpread->MaxRows() && !EinSpread->GetText(colEining, rod).isEmpty())
        ++rod;
    // With no empty row this is one past the end, for example 7 when six rows are filled.
    // skrifaTengieiningu accepts that row and grows the grid to it.
    return rod;
}

void FastMynd::Command1Click()
{
    const int rod = EinSpread->ActiveRow();
    // An active row below 1 is treated like an empty row, and both lead to the message asking for
    // a choice.
    const QString texti = rod >= 1 ? EinSpread->GetText(colEining, rod) : QString();
    if (texti.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Veldu tengi-einingu fyrst"), forms::vbInformation);
        return;
    }
    if (!m_adaleining.isEmpty() && texti == m_adaleining) {
        forms::iMsgBox(QStringLiteral("Það má ekki eyða aðaleiningu"), forms::vbInformation);
        return;
    }
    // "No" is the default button, so pressing Enter by habit deletes nothing.
    if (forms::iMsgBox(QStringLiteral("Viltu eyða tengi-einingu ") + texti,
                       forms::vbQuestion + forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    // Takes the label apart by position: "01  02 003" gives "01", "02" and "003". The grid itself
    // is not touched here; eydaTengilinu is the method that removes a row.
    EydaTengieiningu(records::gValinLandeign.Landnr, texti.mid(0, 2), texti.mid(4, 2), texti.mid(7, 3),
                     FnrTexti->text().trimmed());
}

void FastMynd::cmdTengjaClick()
{
    EinSpread->SetActiveCell(colEining, 1);
    AddTengi d(core::mainWindowLink().mainWidget());
    d.LandNr->setText(records::gValinLandeign.BirtLandnr);
    forms::setWindowTag(d.LandNr, records::gValinLandeign.Landnr);
    // Suggests the part number of the first listed connection unit: "01  02 003" gives "01". An
    // empty list leaves the field blank.
    d.fpMmhlnr->setText(EinSpread->GetText(colEining, 1).left(2));
    // The dialog lives only for this call. Its result is not needed, because its own confirm
    // button has already sent the addition.
    forms::execModal(d);
}

// --- Address, usage code and Enter ----------------------------------------------------------

void FastMynd::EheitiCMDClick()
{
    records::gValStyring = labHeinum;
    search::veljaStadfang(forms::windowTag(Landnr));
    // Without a chosen address the code is not above 0 and the header stays as it was, but the
    // selection is still cleared below.
    if (records::gValinnKodi.Kodi > 0) {
        records::gHeitisnumer = QString::number(records::gValinnKodi.Kodi);
        labHeinum->setText(records::gHeitisnumer);
        HeTexti->setText(records::gValinnKodi.Texti);
        // Marked at once, before anything is saved, so leaving with the back button also reads the
        // opener's window again.
        m_breytt = true;
    }
    records::hreinsaVal();
}

void FastMynd::notkunVal()
{
    records::gValStyring = NotKodi;
    records::frmNotk& val = forms::instance<records::frmNotk>();
    val.hreinsa();
    const QString kodi = NotKodi->text().trimmed();
    // An empty field starts from 100, while a typed 250 is passed in its place; 999 is the other
    // limit. notkunTekin follows directly, so the pick must be made by the time this call returns.
    records::SaekjaNotkunarlista(val, kodi.isEmpty() ? FyrstiNotkunarkodi : kodi.toInt(), SidastiNotkunarkodi,
                                 0);
    notkunTekin();
}

// The picked code, once the picker is closed.
void FastMynd::notkunTekin()
{
    // Padded to three digits, so 7 becomes "007". The blocked signal of load() is not used here,
    // so setting the code also fills in its text.
    if (records::gValinnKodi.Kodi != 0)
        NotKodi->setText(QStringLiteral("%1").arg(records::gValinnKodi.Kodi, 3, 10, QLatin1Char('0')));
    records::hreinsaVal();
}

bool FastMynd::previewKey(QKeyEvent* e)
{
    // The question mark is no digit and would be refused by the field, so it is caught here first.
    // Returning true reports the key as handled.
    if (e->text() == QLatin1String("?") && focusWidget() == NotKodi && !NotKodi->isReadOnly()) {
        notkunVal();
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    enterAfram();
    return true;
}

// Enter walks the fields from the inspector to the usage type and round again.
void FastMynd::enterAfram()
{
    const QList<QWidget*> rod{HeimTexti, DagsTexti, NotKodi,    NotTexti,    fpMMhl,
                              fpMHaed,   fpMEin,    txtPEpilog, txtPFepilog, LodPros,
                              MhlPros,   HusPros,   GjaldFl,    OkCMD,       HaettaCMD};
    // When the focus is on a control outside the list, such as a connection-unit button, the index
    // is -1 and Enter moves nothing.
    const qsizetype nu = rod.indexOf(focusWidget());
    if (nu < 0)
        return;
    // The walk restarts after GjaldFl, so Enter on it does not lead to the buttons. From OkCMD,
    // Enter goes to HaettaCMD and from there back to the first field.
    if (rod[nu] == GjaldFl || rod[nu] == HaettaCMD) {
        HeimTexti->setFocus(Qt::TabFocusReason);
        return;
    }
    for (qsizetype i = nu + 1; i < rod.size(); ++i) {
        QWidget* w = rod[i];
        // Hidden, disabled and non-tabbable controls are passed over, for the focus would
        // otherwise land where nothing can be typed.
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// --- Save and delete ----------------------------------------------------------------------

QString FastMynd::SetjaSamanMatseiningu() const
{
    // The fourth button is not looked at in the loop: when none of the first three is checked, "0"
    // is sent.
    QString skattflokkur = QStringLiteral("0");
    for (int i = 0; i < 3; ++i)
        if (SkattFl[i]->isChecked())
            skattflokkur = SkattFl[i]->text();
    // The receiver tells the fields apart by position, so the order must not change. The parcel is
    // sent as the key in the Tag, not the caption, and shares go as typed, with a decimal comma.
    return core::argText({FnrTexti->text().trimmed(), forms::windowTag(Landnr), fpMMhl->text().left(2),
                          fpMHaed->text().left(2), fpMEin->text().left(2), txtPEpilog->text(),
                          labHeinum->text(), NotKodi->text(), NotTexti->text(), skattflokkur, GjaldFl->text(),
                          SkjalNr->text(), LodPros->text(), MhlPros->text(), DagsTexti->text(),
                          HeimTexti->text(), fpSkattpr->text(), HusPros->text()});
}

bool FastMynd::mynda()
{
    const QString numer = FaNyttMatsnumer(labHeinum->text(), txtPEpilog->text()).trimmed();
    if (numer.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Engu matseiningarnúmeri úthlutað"), forms::vbExclamation);
        return false;
    }
    // The number must be in the header before the record is built, because SetjaSamanMatseiningu
    // reads it from there.
    FnrTexti->setText(numer);
    core::SetjaSkilabod(QStringLiteral("Nýtt matseiningarnúmer ") + numer);
    if (!StofnaMatseiningu(SetjaSamanMatseiningu())) {
        // Not created: the next try asks for a number again.
        FnrTexti->setText(Onumerud);
        return false;
    }
    // The reason is asked for only once the unit exists, and m_breytt is set only on this path, so
    // a failed creation does not mark the window as changed.
    FaAstaedu(numer, forms::windowTag(Landnr), txtPEpilog->text(), HeTexti->text(), sveit->text(),
              NotTexti->text(), QStringLiteral("S"), Landnr->text());
    m_breytt = true;
    return true;
}

void FastMynd::OkCMDClick()
{
    const QString kodi = NotKodi->text().trimmed();
    // The code itself is looked up instead of trusting NotTexti, which can be edited by hand. An
    // unknown code stops both creation and change.
    if (records::SaekjaNotkunartexta(kodi, NotkunTegund).trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Notkunarkódi ") + kodi + QStringLiteral(" ekki til"),
                       forms::vbCritical);
        return;
    }
    // Both conditions are needed: a new unit that came with a number, and a stored unit whatever
    // its number, go the way of a change.
    if (FnrTexti->text() == Onumerud && windowTitle() == Mynda) {
        if (!mynda())
            return;
    } else {
        // A refused change keeps the window with what was typed.
        if (!BreytaMatseiningu(SetjaSamanMatseiningu()))
            return;
        AthugaStadfang(FnrTexti->text().trimmed(), labHeinum->text());
        m_breytt = true;
    }
    // Closing leads to closeEvent, which reads m_breytt, so the flag has to be set before this.
    forms::unloadWindow(this);
}

void FastMynd::DelFasteCMDClick()
{
    if (forms::iMsgBox(QStringLiteral("Eyða matseiningu"),
                       forms::vbQuestion + forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    // Set before the dialog opens, since the dialog is given this window and a close that follows
    // must read the opener again. It stays set even if the deletion is given up.
    m_breytt = true;
    EydingMatseininga e;
    e.txtPFnum = FnrTexti->text().trimmed();
    e.txtPEpilog = txtPEpilog->text().trimmed();
    e.txtPHeiti = HeTexti->text().trimmed();
    e.txtMNotTexti = NotTexti->text().trimmed();
    e.txtMLandnr = Landnr->text().trimmed();
    e.txtMLandnrTag = forms::windowTag(Landnr);
    e.txtMSveitarf = sveit->text().trimmed();
    e.matseiningarGluggi = this;
    forms::open(forms::keys::frmEydaFast, e);
}

// --- Close --------------------------------------------------------------------------------

void FastMynd::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // No window is opened or read again while the program is shutting down.
    if (m_breytt && !core::shutDownBegun())
        endurlesaOpnara();
    // The instance may be shown again, and a second close without changes must not repeat the
    // reading.
    m_breytt = false;
}

void FastMynd::endurlesaOpnara()
{
    // An unrecognised Tag reads nothing again. Areas, land rights and perquisites are reopened for
    // the part number now in fpMMhl, including one just edited; the other two need only the
    // parcel.
    const QString tag = forms::windowTag(this);
    const QString& landnr = records::gValinLandeign.Landnr;
    if (tag == valuation::TagMatshlutar)
        valuation::SynaMatshlutalista(landnr, core::gVirkurGrunnur, 0);
    else if (tag == valuation::TagFlotur)
        valuation::OpnaFlot(landnr, fpMMhl->text(), records::BreytaFleti);
    else if (tag == valuation::TagLandrettindi)
        valuation::OpnaLandrettindi(landnr, fpMMhl->text(), records::BreytaLandrettindum);
    else if (tag == valuation::TagHlunnindi)
        valuation::OpnaHlunnindi(landnr, fpMMhl->text(), records::BreytaHlunnindum);
    else if (tag == valuation::TagYfirlit)
        fasteYfirlit(landnr);
}

void registerValuationUnitWindow()
{
    forms::setOpener(forms::keys::FastMynd,
                     [](valuation::NyMatseining ny) { forms::instance<FastMynd>().load(ny); });
    forms::setOpener(forms::keys::LesaMatseiningu,
                     [](QString landnr, QString mhlnr, QString matsnr, QString tag) {
                         // The tag is passed along so that the window, once filled, knows which
                         // opener to read again when it closes.
                         LesaMatseiningu(landnr, mhlnr, QString(), QString(), 0, -1, matsnr, tag);
                     });
}

} // namespace properties
