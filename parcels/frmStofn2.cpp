#include "parcels/frmStofn2.h"

#include "records/codelists.h"
#include "forms/formframe.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "forms/twips.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/frmVLand.h"
#include "parcels/ownerkinds.h"
#include "parcels/parcellist.h"
#include "records/namecheck.h"
#include "records/recordvars.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "search/keypreview.h"
#include "shell/shellstate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace parcels {

SidustuGildiFaersla SidustuGildi;
QPointer<QWidget> gTengdurGluggi;

void resetParcelEditorState()
{
    SidustuGildi = {};
    gTengdurGluggi.clear();
}

namespace {

// The fixed lists and the position each starts at.
struct FastListi {
    QStringList items;
    int start;
};

const FastListi Numok{{QStringLiteral("0: Óskilgreint"), QStringLiteral("1: Götuheiti"),
                       QStringLiteral("2: Bæjarheiti"), QStringLiteral("3: Staðarheiti")},
                      1};
// The owner kinds, each at the editor's own first choice.
const FastListi Eigul{eigendurLodar(), 2};
const FastListi Eigul2{umradendurLodar(), 0};
const FastListi Eiguj{eigendurJardar(), 1};
const FastListi Eiguj2{nytingJardar(), 0};

void fylla(QComboBox* listi, const FastListi& f)
{
    const QSignalBlocker blocker(listi);
    listi->clear();
    listi->addItems(f.items);
    listi->setCurrentIndex(f.start);
}

QLineEdit* field(QWidget* parent, const QString& name, const QString& toolTip = QString())
{
    auto* f = forms::control<QLineEdit>(parent, name);
    if (!toolTip.isEmpty())
        f->setToolTip(toolTip);
    return f;
}

// A field typed through a mask; its blanks show as nothing.
QLineEdit* masked(QWidget* parent, const QString& name, const QString& mask)
{
    auto* f = field(parent, name);
    f->setInputMask(mask + QStringLiteral("; "));
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

// A field that takes only what the pattern allows.
QLineEdit* pattern(QWidget* parent, const QString& name, const QString& re,
                   const QString& toolTip = QString())
{
    auto* f = field(parent, name, toolTip);
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(re), f));
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

QComboBox* list(QWidget* parent, const QString& name, const QString& toolTip = QString())
{
    auto* c = forms::control<QComboBox>(parent, name);
    if (!toolTip.isEmpty())
        c->setToolTip(toolTip);
    return c;
}

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

// One "label + field" row of a grid layout, the field spanning `span` columns.
void row(QGridLayout* g, int r, const QString& caption, QWidget* w, int span = 1)
{
    g->addWidget(new QLabel(caption, w->parentWidget()), r, 0);
    g->addWidget(w, r, 1, 1, span);
}

// Gated commands: usable only when their opener is there.
const QStringList& gatedCommands()
{
    static const QStringList names{
        QStringLiteral("butEydaStofnhl"), QStringLiteral("cmdStofn"),   QStringLiteral("cmdAdurStofnad"),
        QStringLiteral("cmdStofnaLodir"), QStringLiteral("cmdSameina"),
    };
    return names;
}

// The opener each gated command runs: "frmStofn2.<control>".
const forms::Opener<void()>& commandOpener(const QString& name)
{
    static const std::pair<const char*, const forms::Opener<void()>*> openers[] = {
        {"butEydaStofnhl", &forms::keys::frmStofn2_butEydaStofnhl},
        {"cmdStofn", &forms::keys::frmStofn2_cmdStofn},
        {"cmdAdurStofnad", &forms::keys::frmStofn2_cmdAdurStofnad},
        {"cmdStofnaLodir", &forms::keys::frmStofn2_cmdStofnaLodir},
        {"cmdSameina", &forms::keys::frmStofn2_cmdSameina},
    };
    for (const auto& [control, key] : openers)
        if (name == QLatin1String(control))
            return *key;
    Q_UNREACHABLE();
}

} // namespace

frmStofn2::frmStofn2(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmStofn2"),
                           .caption = QStringLiteral("Ný landeign"),
                           .tag = QStringLiteral("vg"),
                           .widthTwips = 11715,
                           .heightTwips = 6870,
                           .fixedSize = true,
                           .activate = [this] {
                               if (!m_iSyningu)
                                   activate();
                           }});
    // Esc presses "Til baka", which decides itself whether the window goes.
    forms::setCancelButton(this, butTilbaka);
    search::setKeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    // Loaded when first referenced, as the openers expect.
    load();
}

frmStofn2::~frmStofn2() = default;

// --- Layout ---------------------------------------------------------------------------------

void frmStofn2::buildLayout()
{
    tabStofnhluti = forms::control<QTabWidget>(this, QStringLiteral("tabStofnhluti"));
    tabStofnhluti->addTab(buildPage1(), QStringLiteral("&Landeign"));
    tabStofnhluti->addTab(buildPage2(), QStringLiteral("&Heiti"));
    tabStofnhluti->addTab(buildPage3(), QStringLiteral("&Eigendur"));

    butEydaStofnhl =
        forms::commandButton(this, QStringLiteral("butEydaStofnhl"), QStringLiteral("&Eyða stofnhl."),
                            QStringLiteral("Eyða lóða, ath. aðeins má eyða lóðum með engum byggingum"));
    for (int i = 0; i < 3; ++i) {
        butLandnr[size_t(i)] = forms::commandButton(this, QStringLiteral("butLandnr%1").arg(i),
                                                   i == 2 ? QStringLiteral("&Staðfesta") : QString());
        connect(butLandnr[size_t(i)], &QPushButton::clicked, this, [this, i] { butLandnrClick(i); });
    }
    butFyrri = forms::commandButton(this, QStringLiteral("butFyrri"), QStringLiteral("< F&yrri"));
    butNext = forms::commandButton(this, QStringLiteral("butNext"), QStringLiteral("N&æsta >"));
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));
    connect(butFyrri, &QPushButton::clicked, this, &frmStofn2::butFyrriClick);
    connect(butNext, &QPushButton::clicked, this, &frmStofn2::butNextClick);
    connect(butTilbaka, &QPushButton::clicked, this, &frmStofn2::butTilbakaClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butEydaStofnhl);
    buttons->addStretch();
    for (QPushButton* b : butLandnr)
        buttons->addWidget(b);
    buttons->addWidget(butFyrri);
    buttons->addWidget(butNext);
    buttons->addWidget(butTilbaka);

    auto* main = new QVBoxLayout(this);
    main->addWidget(tabStofnhluti, 1);
    main->addLayout(buttons);

    for (const QString& name : gatedCommands())
        if (auto* b = findChild<QPushButton*>(name))
            connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
    connect(cmdVista, &QPushButton::clicked, this, &frmStofn2::cmdVistaClick);
    connectOwnersGrid();
    connectAddressGrids();
    connectFields();
    connectCommands();
}

QWidget* frmStofn2::buildPage1()
{
    auto* page = new QWidget;
    intLandnr = masked(page, QStringLiteral("intLandnr"), QStringLiteral("x000000"));
    intLandnr->setReadOnly(true);
    cmdStofn = forms::commandButton(
        page, QStringLiteral("cmdStofn"), QStringLiteral("Uppruni"),
        QStringLiteral(
            "Sýnir úr hvaða lóð þessi lóð var tekin ásamt  því hvaða aðrar lóðir voru gerðar um leið"));
    cmdAdurStofnad = forms::commandButton(
        page, QStringLiteral("cmdAdurStofnad"), QStringLiteral("Úrtekið"),
        QStringLiteral("Sýnir hvaða lóðir hafa verið teknar úr þessari og eru enn bara í til í vinnugrunni"));
    txtSvfnb = masked(page, QStringLiteral("txtSvfnb"), QStringLiteral("0000-00"));
    cmdsveitarfelog = forms::commandButton(page, QStringLiteral("cmdsveitarfelog"), QStringLiteral("..."),
                                          QStringLiteral("Kallar fram lista yfir sveitarfélög"));
    labSveitarfelag = forms::control<QLabel>(page, QStringLiteral("labSveitarfelag"));
    cmbHverfi = list(page, QStringLiteral("cmbHverfi"));
    cmbHverfi->setEditable(true);
    cmbHverfi->setEnabled(false);
    txtLodnr = pattern(page, QStringLiteral("txtLodnr"), QStringLiteral("[ 0-9]*"));
    txtINotk = pattern(page, QStringLiteral("txtINotk"), QStringLiteral("-?[0-9]{0,5}"),
                       QStringLiteral("Númer notkunar"));
    butLNotk = forms::commandButton(page, QStringLiteral("butLNotk"), QStringLiteral("..."));
    labNotkun = forms::control<QLabel>(page, QStringLiteral("labNotkun"));
    txtHTexti = field(page, QStringLiteral("txtHTexti"));
    cmbGerd = list(page, QStringLiteral("cmbGerd"));
    txtFFlmal = pattern(page, QStringLiteral("txtFFlmal"), QStringLiteral("[0-9]{0,11}([.,][0-9]?)?"));
    optM2 = forms::control<QRadioButton>(page, QStringLiteral("optM2"), QStringLiteral("m²"));
    optHa = forms::control<QRadioButton>(page, QStringLiteral("optHa"), QStringLiteral("ha"));
    forms::setWindowTag(optM2, QStringLiteral("m²"));
    forms::setWindowTag(optHa, QStringLiteral("ha"));
    txtFLproc = pattern(page, QStringLiteral("txtFLproc"), QStringLiteral("-?[0-9]{0,10}([.,][0-9]{0,4})?"));
    intNotandi = pattern(page, QStringLiteral("intNotandi"), QStringLiteral("[0-9]{0,5}"));
    labNotandi = forms::control<QLabel>(page, QStringLiteral("labNotandi"));
    datSdag = field(page, QStringLiteral("datSdag"));
    intHeim = pattern(page, QStringLiteral("intHeim"), QStringLiteral("[0-9]{0,5}"));
    txtBreytt = field(page, QStringLiteral("txtBreytt"));
    intBreytt = pattern(page, QStringLiteral("intBreytt"), QStringLiteral("[0-9]{0,5}"));
    forms::setControlKind(datSdag, forms::ControlKind::EditField);

    frGjaldtaka = forms::control<QGroupBox>(page, QStringLiteral("frGjaldtaka"),
                                           QStringLiteral("Á landeign að koma til gjaldtöku?"));
    opGjald[0] = forms::control<QRadioButton>(frGjaldtaka, QStringLiteral("opGjald0"), QStringLiteral("Já"));
    opGjald[1] = forms::control<QRadioButton>(frGjaldtaka, QStringLiteral("opGjald1"), QStringLiteral("Nei"));
    opGjald[0]->setChecked(true);
    txtSkyring = field(frGjaldtaka, QStringLiteral("txtSkyring"), QStringLiteral("Skýring með gjaldtöku"));
    auto* fee = new QGridLayout(frGjaldtaka);
    fee->addWidget(opGjald[0], 0, 0);
    fee->addWidget(opGjald[1], 0, 1);
    fee->addWidget(new QLabel(QStringLiteral("Skýring"), frGjaldtaka), 1, 0);
    fee->addWidget(txtSkyring, 1, 1, 1, 2);
    frGjaldtaka->setVisible(false);

    cmdStofnaLodir = forms::commandButton(page, QStringLiteral("cmdStofnaLodir"),
                                         QStringLiteral("Stof&na landeign/ir úr þessari"));
    cmdSameina =
        forms::commandButton(page, QStringLiteral("cmdSameina"), QStringLiteral("Sa&meina landeignir"));

    auto* g = new QGridLayout;
    int r = 0;
    row(g, r, QStringLiteral("Landeignanúmer"), intLandnr);
    g->addWidget(cmdStofn, r, 2);
    g->addWidget(cmdAdurStofnad, r++, 3);
    row(g, r, QStringLiteral("Sveitarfélag"), txtSvfnb);
    g->addWidget(cmdsveitarfelog, r, 2);
    g->addWidget(labSveitarfelag, r++, 3, 1, 3);
    row(g, r++, QStringLiteral("Hverfi"), cmbHverfi);
    row(g, r++, QStringLiteral("Lóðarnúmer"), txtLodnr);
    row(g, r, QStringLiteral("Notkun"), txtINotk);
    g->addWidget(butLNotk, r, 2);
    g->addWidget(labNotkun, r++, 3, 1, 3);
    row(g, r++, QStringLiteral("Texti"), txtHTexti, 5);
    row(g, r++, QStringLiteral("Gerð landeignar"), cmbGerd, 3);
    row(g, r, QStringLiteral("Flatarmál"), txtFFlmal);
    g->addWidget(optM2, r, 2);
    g->addWidget(optHa, r++, 3);
    row(g, r++, QStringLiteral("Nýtingarhlutfall"), txtFLproc);
    row(g, r, QStringLiteral("Skráningaraðili"), intNotandi);
    g->addWidget(labNotandi, r++, 2, 1, 4);
    row(g, r, QStringLiteral("Skráð"), datSdag);
    g->addWidget(label(page, QStringLiteral("af")), r, 2);
    g->addWidget(intHeim, r++, 3);
    row(g, r, QStringLiteral("Breytt"), txtBreytt);
    g->addWidget(label(page, QStringLiteral("af")), r, 2);
    g->addWidget(intBreytt, r++, 3);
    g->setColumnStretch(5, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(frGjaldtaka);
    side->addStretch();
    side->addWidget(cmdStofnaLodir);
    side->addWidget(cmdSameina);

    auto* h = new QHBoxLayout(page);
    h->addLayout(g, 3);
    h->addLayout(side, 1);
    return page;
}

QWidget* frmStofn2::buildPage2()
{
    auto* page = new QWidget;
    txtsveitarfelag = field(page, QStringLiteral("txtsveitarfelag"));
    txtsveitarfelag->setEnabled(false);
    txtHverfi = field(page, QStringLiteral("txtHverfi"));
    txtHverfi->setText(QStringLiteral("0"));
    txtHverfi->setEnabled(false);
    txtkerfisheiti = field(page, QStringLiteral("txtkerfisheiti"));
    txtkerfisheiti->setVisible(false);
    labsveit = forms::control<QLabel>(page, QStringLiteral("labsveit"));
    lblMalsnr = forms::control<QLabel>(page, QStringLiteral("lblMalsnr"), QStringLiteral("Málsnúmer"));
    txtMalsnr = forms::control<QLabel>(page, QStringLiteral("txtMalsnr"));
    lblMalsnr->setVisible(false);
    txtMalsnr->setVisible(false);

    Frame1 = forms::control<QGroupBox>(page, QStringLiteral("Frame1"), QStringLiteral("Staðfang"));
    cmdnyttstadfang =
        forms::commandButton(Frame1, QStringLiteral("cmdnyttstadfang"), QStringLiteral("Skrá nýtt"),
                            QStringLiteral("Hreinsar svið fyrir nýja skráningu á staðfangi"));
    txtIHeinum = pattern(Frame1, QStringLiteral("txtIHeinum"), QStringLiteral("[0-9]{0,9}"));
    txtHeita = field(Frame1, QStringLiteral("txtHeita"));
    cboGotur = list(Frame1, QStringLiteral("cboGotur"));
    cmdGotur = forms::commandButton(Frame1, QStringLiteral("cmdGotur"), QStringLiteral("Breyta staðvísum"),
                                   QStringLiteral("Viðhald á staðvísum"));
    txtIHnum = masked(Frame1, QStringLiteral("txtIHnum"), QStringLiteral("0000"));
    txtPAukaHnum = masked(Frame1, QStringLiteral("txtPAukaHnum"), QStringLiteral("a"));
    txtLysing = field(Frame1, QStringLiteral("txtLysing"));
    txtLysing->setMaxLength(40);
    txtRomv = field(Frame1, QStringLiteral("txtRomv"));
    txtRomv->setReadOnly(true);
    txtRomv->setVisible(false);
    cmbNumok = list(Frame1, QStringLiteral("cmbNumok"), QStringLiteral("Tegund staðvísis"));
    txtSerNf = field(Frame1, QStringLiteral("txtSerNf"));
    txtSerTo = field(Frame1, QStringLiteral("txtSerTo"));
    txtSerTa = field(Frame1, QStringLiteral("txtSerTa"));
    txtSerEi = field(Frame1, QStringLiteral("txtSerEi"));
    for (QLineEdit* s : {txtSerNf, txtSerTo, txtSerTa, txtSerEi})
        s->setMaxLength(20);
    txtTvnr = masked(Frame1, QStringLiteral("txtTvnr"), QStringLiteral("00000000"));
    txtTvnr->setToolTip(QStringLiteral("Tindavérnúmer götuheitis"));
    cmdVista = forms::commandButton(Frame1, QStringLiteral("cmdVista"), QStringLiteral("Vista"),
                                   QStringLiteral("Vista heiti/staðgreinir"));
    cmdEyda = forms::commandButton(Frame1, QStringLiteral("cmdEyda"), QStringLiteral("Eyða"),
                                  QStringLiteral("Eyða heiti/staðgreini"));

    frhnit = forms::control<QGroupBox>(Frame1, QStringLiteral("frhnit"), QStringLiteral("Hnit"));
    sprHnit = forms::control<grid::SpreadGrid>(frhnit, QStringLiteral("sprHnit"), 1, 6);
    setUpHnit(*sprHnit);
    lbleyda =
        forms::control<QLabel>(frhnit, QStringLiteral("lbleyda"), QStringLiteral("Alt+d til að eyða hniti"));
    lbleyda->setVisible(false);
    auto* hnit = new QVBoxLayout(frhnit);
    hnit->setContentsMargins(4, 2, 4, 2);
    hnit->addWidget(sprHnit);
    hnit->addWidget(lbleyda);

    sprStadfong = forms::control<grid::SpreadGrid>(page, QStringLiteral("sprStadfong"), 1, 3);
    sprStadfong->setToolTip(QStringLiteral("Tvísmelltu til að velja staðfang"));
    setUpStadfong(*sprStadfong);

    // The address fields in two halves side by side, the points and the
    // address list below them.
    auto* f = new QGridLayout(Frame1);
    f->addWidget(cmdnyttstadfang, 0, 0);
    f->addWidget(label(Frame1, QStringLiteral("Auðkenni")), 0, 1);
    f->addWidget(txtIHeinum, 0, 2);
    f->addWidget(label(Frame1, QStringLiteral("Tegund staðvísis")), 0, 3);
    f->addWidget(cmbNumok, 0, 4, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Götuheiti")), 1, 0);
    f->addWidget(txtHeita, 1, 1, 1, 2);
    f->addWidget(cboGotur, 1, 3, 1, 2);
    f->addWidget(cmdGotur, 1, 5);
    f->addWidget(label(Frame1, QStringLiteral("Húsnúmer")), 2, 0);
    auto* numer = new QHBoxLayout;
    numer->addWidget(txtIHnum);
    numer->addWidget(label(Frame1, QStringLiteral("Aukanúmer s.s A,B,C....")));
    numer->addWidget(txtPAukaHnum);
    numer->addWidget(txtRomv);
    f->addLayout(numer, 2, 1, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Lýsing / viðskeyti")), 2, 3);
    f->addWidget(txtLysing, 2, 4, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Sérheiti í nefnifalli")), 3, 0);
    f->addWidget(txtSerNf, 3, 1, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Sérheiti í þolfalli")), 3, 3);
    f->addWidget(txtSerTo, 3, 4, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Sérheiti í þágufalli")), 4, 0);
    f->addWidget(txtSerTa, 4, 1, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Sérheiti í eignarfalli")), 4, 3);
    f->addWidget(txtSerEi, 4, 4, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Tindavérnúmer götuheitis")), 5, 0);
    f->addWidget(txtTvnr, 5, 1, 1, 2);
    f->addWidget(cmdVista, 5, 4);
    f->addWidget(cmdEyda, 5, 5);
    f->setColumnStretch(2, 1);
    f->setColumnStretch(4, 1);
    f->setVerticalSpacing(2);

    auto* top = new QHBoxLayout;
    top->addWidget(label(page, QStringLiteral("Sveitarfélag")));
    top->addWidget(txtsveitarfelag);
    top->addWidget(labsveit);
    top->addWidget(label(page, QStringLiteral("Hverfi")));
    top->addWidget(txtHverfi);
    top->addWidget(txtkerfisheiti);
    top->addStretch();
    top->addWidget(lblMalsnr);
    top->addWidget(txtMalsnr);

    auto* lists = new QHBoxLayout;
    lists->addWidget(frhnit, 3);
    lists->addWidget(sprStadfong, 2);

    auto* v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addWidget(Frame1);
    v->addLayout(lists, 1);
    return page;
}

QWidget* frmStofn2::buildPage3()
{
    auto* page = new QWidget;
    Label15 =
        forms::control<QLabel>(page, QStringLiteral("Label15"),
                              QStringLiteral("Skrá skal þriggja stafa raðnúmer eiganda í fyrsta dálkinn, "
                                             "þá kennitölu og eignarhlutfall viðkomandi."));
    Label15->setWordWrap(true);
    sprEigendur = forms::control<grid::SpreadGrid>(page, QStringLiteral("sprEigendur"), 1, 11);
    sprEigendur->setToolTip(QStringLiteral("Eigendur lóðar eða jarðar"));
    setUpEigendur(*sprEigendur);
    labEigul = forms::control<QLabel>(page, QStringLiteral("labEigul"), QStringLiteral("Landeigandi"));
    cmbEigul = list(page, QStringLiteral("cmbEigul"), QStringLiteral("Tegund landeiganda"));
    labEiguj = forms::control<QLabel>(page, QStringLiteral("labEiguj"), QStringLiteral("Jarðareigandi"));
    cmbEiguj = list(page, QStringLiteral("cmbEiguj"), QStringLiteral("Tegund jarðareiganda"));
    labEigul2 = forms::control<QLabel>(page, QStringLiteral("labEigul2"), QStringLiteral("Umráðandi"));
    cmbEigul2 = list(page, QStringLiteral("cmbEigul2"), QStringLiteral("Tegund umráðanda"));
    labEiguj2 = forms::control<QLabel>(page, QStringLiteral("labEiguj2"), QStringLiteral("Nýtt af"));
    cmbEiguj2 = list(page, QStringLiteral("cmbEiguj2"), QStringLiteral("Tegund nýtingaraðila jarðar"));
    for (QComboBox* c : {cmbEigul, cmbEiguj, cmbEigul2, cmbEiguj2})
        c->setMinimumContentsLength(28);
    butHenda = forms::commandButton(page, QStringLiteral("butHenda"), QStringLiteral("E&yða"),
                                   QStringLiteral("Eyða eiganda"));
    butHenda->setVisible(false);

    // A farm's lists take the places of a plot's (the owners page shows one pair).
    auto* kinds = new QGridLayout;
    kinds->addWidget(labEigul, 0, 0);
    kinds->addWidget(labEiguj, 0, 0);
    kinds->addWidget(cmbEigul, 0, 1);
    kinds->addWidget(cmbEiguj, 0, 1);
    kinds->addWidget(labEigul2, 1, 0);
    kinds->addWidget(labEiguj2, 1, 0);
    kinds->addWidget(cmbEigul2, 1, 1);
    kinds->addWidget(cmbEiguj2, 1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{labEiguj, cmbEiguj, labEiguj2, cmbEiguj2})
        w->setVisible(false);
    kinds->setColumnStretch(2, 1);
    kinds->addWidget(butHenda, 1, 3);

    auto* v = new QVBoxLayout(page);
    v->addWidget(Label15);
    v->addWidget(sprEigendur, 1);
    v->addLayout(kinds);
    return page;
}

// --- Land number and location key ---------------------------------------------------------

QString frmStofn2::landnr() const
{
    return forms::windowTag(intLandnr).trimmed();
}

void frmStofn2::setLandnr(const QString& key, const QString& shown)
{
    forms::setWindowTag(intLandnr, key);
    intLandnr->setText(shown);
}

QString frmStofn2::svfnbOsnidid() const
{
    QString s = txtSvfnb->text();
    s.remove(u'-');
    return s.trimmed();
}

// --- Load, activation, unload ----------------------------------------------------------------

void frmStofn2::load()
{
    forms::MidjaGlugga(this);
    breytthnit = false;
    bFyllir = true;
    if (records::gLandeignFyllt != 0) {
        intNotandi->setText(QString::number(core::gNotandanumer));
        labNotandi->setText(core::FaNotanda(intNotandi->text()));
        cmdStofnaLodir->setVisible(false);
        cmdSameina->setVisible(false);
    }
    if (!records::SaekjaKoda(cmbGerd, QStringLiteral("GERDLODAR"), 2, false)) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja gerð landeignar"), forms::vbCritical);
    } else if (cmbGerd->count() > 1) {
        cmbGerd->setCurrentIndex(1);
        forms::FinnaILista(cmbGerd, QStringLiteral("L: Lóð"));
    }
    txtMalsnr->setText(QString::number(core::gMalsnumer));
    search::gSidastiPunktur.xHnit.clear();
    search::gSidastiPunktur.yHnit.clear();

    fylla(cmbNumok, Numok);
    fylla(cmbEigul, Eigul);
    fylla(cmbEigul2, Eigul2);
    fylla(cmbEiguj, Eiguj);
    fylla(cmbEiguj2, Eiguj2);

    sprEigendur->setTypeDateSeparator(QStringLiteral("/"));
    if (shell::gSkuggalitur != 0) {
        const unsigned c = shell::gSkuggalitur;
        const QColor shadow(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        sprEigendur->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: %1; }").arg(shadow.name()));
    }

    butLandnr[0]->setText(QStringLiteral("Úthluta(0)"));
    butLandnr[1]->setText(QStringLiteral("Úthluta(1)"));
    records::gBreytingarOvistadar = -1;
    tabStofnhluti->setCurrentIndex(SidaLandeign);
    butLandnr[1]->setVisible(false);
    butLandnr[0]->setVisible(true);
    butLandnr[2]->setVisible(true);
    butLandnr[2]->setEnabled(true);
    butFyrri->setVisible(true);
    butFyrri->setEnabled(false);
    butNext->setVisible(true);
    butNext->setEnabled(false);
    butTilbaka->setVisible(true);
    butTilbaka->setEnabled(true);
    optM2->setChecked(true);
    BuidAdVista = true;

    if (core::gbByggingarfulltruar) {
        cmdSameina->setFixedWidth(cmdStofnaLodir->sizeHint().width() + forms::twipsToPixelsX(100));
        cmdSameina->setText(QStringLiteral("Beiðni um sa&mruna landeigna"));
        cmdSameina->setToolTip(
            QStringLiteral("Til að búa til beiðni um að sameina þessa landeign við aðrar og búa til nýja"));
    }
    stillaSkipanir();
}

void frmStofn2::syna()
{
    const bool first = !isVisible();
    m_iSyningu = true;
    core::mainWindowLink().showChild(this);
    if (QMdiSubWindow* sub = forms::subWindowOf(this); sub && first) {
        sub->adjustSize();
        forms::MidjaGlugga(this);
    }
    m_iSyningu = false;
    activate();
}

void frmStofn2::activate()
{
    if (cboGotur->count() == 0 && !svfnbOsnidid().isEmpty()) {
        const QString svfnb = txtSvfnb->text();
        records::SaekjaGotur(cboGotur, svfnb.left(4) + u';' + svfnb.right(2) + u';');
    }
    // A merge that keeps a number registers itself as soon as the window comes up.
    if (Halda && Samruni && !BuidAdVista)
        butLandnrClick(2);
    txtMalsnr->setText(QString::number(core::gMalsnumer));
    const bool malsnr = core::gMalsnumer > 0;
    txtMalsnr->setVisible(malsnr);
    lblMalsnr->setVisible(malsnr);
    stillaSkipanir();
    bFyllir = false;
}

void frmStofn2::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (records::gLandeignarhamur == records::LandeignEytt) {
        // The deleted parcel leaves the parcel list when that list's active row shows it.
        if (frmVLand* listi = forms::loadedInstance<frmVLand>()) {
            const int r = listi->sprLand->ActiveRow();
            if (r >= 1 && r <= listi->sprLand->MaxRows() &&
                listi->sprLand->GetText(colLnr, r).trimmed() == intLandnr->text().trimmed()) {
                listi->sprLand->DeleteRow(r);
                if (core::gRadateljari > 0)
                    --core::gRadateljari;
            }
        }
    }
    if (Samruni) {
        forms::open(forms::keys::frmStofn2_lokaSamruna);
        Halda = false;
        Samruni = false;
        BuidAdVista = false;
    }
}

void frmStofn2::closeEvent(QCloseEvent* e)
{
    unload();
    QWidget::closeEvent(e);
}

// --- Commands ---------------------------------------------------------------------------------

bool frmStofn2::runCommand(const QString& name)
{
    return forms::open(commandOpener(name));
}

void frmStofn2::stillaSkipanir()
{
    for (const QString& name : gatedCommands()) {
        auto* b = findChild<QPushButton*>(name);
        // The print commands stay usable in a locked window.
        const bool print = name == QLatin1String("cmdStofn") || name == QLatin1String("cmdAdurStofnad");
        // A parcel found not in the deed book is never split in this window.
        const bool refused = b && b->property("othinglyst").toBool();
        if (b)
            b->setEnabled(forms::hasOpener(commandOpener(name)) && (!m_laest || print) && !refused);
    }
    stillaPrentskipanir();
}

void frmStofn2::laesa()
{
    forms::LaesaGlugga(this);
    m_laest = true;
}

bool frmStofn2::AthugaLandeign(int index)
{
    const auto villa = [](const char* texti) {
        forms::iMsgBox(QString::fromUtf8(texti), forms::vbOKOnly);
        return false;
    };
    const QString key = landnr();
    if (!(key.isEmpty() || key == QLatin1String("0")) && index == 0)
        return villa("Búið að úthluta landeignanúmeri!!!");
    const QString svfnb = svfnbOsnidid();
    if (svfnb.size() != 6)
        return villa("Sveitarfélag ekki rétt!!!");
    if (labSveitarfelag->text().trimmed().isEmpty())
        return villa("Sveitarfélag ekki til!!!");
    bool ok = false;
    const int notkun = txtINotk->text().trimmed().toInt(&ok);
    if (!ok || notkun < 0 || notkun > 99)
        return villa("Notkunarkódi ekki réttur");
    if (records::SaekjaNotkunartexta(QString::number(notkun), 1).trimmed().isEmpty())
        return villa("Notkunarkódi ekki til");
    if (txtHTexti->text().trimmed().isEmpty())
        return villa("Vantar skýringartexta með landeign");
    if (cmbGerd->currentText().trimmed().isEmpty())
        return villa("Vantar gerð landeignar");
    if (svfnb.right(2) == QLatin1String("00"))
        return villa("Byggðarnúmer má ekki vera 00");
    if (labNotandi->text().trimmed().isEmpty() || core::leadingNumber(intNotandi->text().trimmed()) == 0)
        return villa("Vantar notandanúmer!!!");
    if (index == 1 && core::leadingNumber(txtIHeinum->text().trimmed()) != 0)
        return villa("Búið að úthluta heiti!!!");
    if (index > 0) {
        if (labsveit->text().trimmed().isEmpty())
            return villa("Sveitarfélag ekki til!!!");
        if (cboGotur->currentIndex() < 0)
            return villa("Vantar að velja staðvísir/götu");
        if (core::gbByggingarfulltruar) {
            const bool jord = cmbGerd->currentText().startsWith(u'J');
            if ((jord ? cmbEiguj2 : cmbEigul2)->currentIndex() < 0)
                return villa("ekki búið taka afstöðu til umráðenda landeignar");
        }
    }
    // The server's name check; the check of the form sends the designator
    // before the description.
    if (core::leadingNumber(key) > 0) {
        const QString heitivilla = records::AthugaHeitiLandeignar(
            key, txtIHeinum->text(), svfnb, cboGotur->currentText(), txtIHnum->text(), txtPAukaHnum->text(),
            gotuaudkenni(), txtLysing->text());
        if (!heitivilla.trimmed().isEmpty()) {
            forms::iMsgBox(heitivilla, forms::vbOKOnly);
            return false;
        }
    }
    return true;
}

void frmStofn2::butLandnrClick(int index)
{
    LandnrHnappur = index;
    butLandnr_Click(index);
}

void frmStofn2::hladaHnitum()
{
    search::SaekjaStadfong(txtIHeinum->text(), *sprHnit);
    merkjaKortahnappa(*sprHnit);
}

void frmStofn2::butTilbakaClick()
{
    const QString key = landnr();
    // An opening code of -1 can only be stale here: the register view never
    // opens this window, so it does not spare unsaved changes the question.
    bool loka = true;
    if (!key.isEmpty() && key != QLatin1String("0") &&
        (records::gBreytingarOvistadar > 0 || !BuidAdVista || breytthnit))
        loka = forms::iMsgBox(QStringLiteral("Hætta við breytingar ?"), forms::vbYesNo) == forms::vbYes;
    if (loka)
        forms::unloadWindow(this);
    gTengdurGluggi.clear();
}

// --- Keyboard ---------------------------------------------------------------------------------

bool frmStofn2::previewKey(QKeyEvent* e)
{
    if (e->key() != Qt::Key_U || e->modifiers() != Qt::AltModifier)
        return false;
    pasteLastValues();
    return true;
}

void frmStofn2::pasteLastValues()
{
    switch (tabStofnhluti->currentIndex()) {
    case SidaLandeign:
        if (svfnbOsnidid().isEmpty())
            txtSvfnb->setText(SidustuGildi.Sveitarfelag);
        break;
    case SidaHeiti:
        if (txtHeita->text().isEmpty())
            txtHeita->setText(SidustuGildi.Heiti);
        break;
    default:
        limaEigendur();
        break;
    }
}

} // namespace parcels
