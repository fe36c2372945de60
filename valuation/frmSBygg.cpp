#include "valuation/frmSBygg.h"

#include "records/codelists.h"
#include "core/errortexts.h"
#include "forms/formframe.h"
#include "core/mainlink.h"
#include "forms/msgbox.h"
#include "forms/openers.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/buildingopener.h"
#include "records/recordvars.h"
#include "records/regionlists.h"
#include "valuation/valuationparts.h"
#include "search/keypreview.h"
#include "valuation/buildingrecord.h"
#include "valuation/buildingrequests.h"
#include "core/directrequest.h"
#include "valuation/fixedlists.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace valuation {

namespace {

enum Sida { SidaLysing = 0, SidaSkodun = 1, SidaMat = 2 };
constexpr int HjalpLysing = 50;

const QString SaekjaHaedir = QStringLiteral("SaekjaHaedir");

const QStringList Afstada{QStringLiteral("1: Sérstætt/Einb."), QStringLiteral("2: Miðja/Parh."),
                          QStringLiteral("3: Endi/Raðhús"), QStringLiteral(" ")};
const QStringList Lodarmat{QStringLiteral("0: Með lóðarmat"), QStringLiteral("1: Án lóðarmats")};
const QStringList Vidhald{QStringLiteral("1. Fullkomið viðhald"), QStringLiteral("2. Gott viðhald"),
                          QStringLiteral("3. Eðlilegt viðhald"), QStringLiteral("4. Lítið viðhald"),
                          QStringLiteral("5. Ekkert viðhald")};
const QStringList Urelding{QStringLiteral("1. Góð"), QStringLiteral("2. Viðunandi"),
                           QStringLiteral("3. Ófullkomin"), QStringLiteral("4. Úrelt"),
                           QStringLiteral("5. Ónothæft")};
const QStringList Eignarettur{QStringLiteral("1: Jarðeigandi"), QStringLiteral("2: Ábúandi"),
                              QStringLiteral("3: Jarðeigandi og ábúandi"), QStringLiteral("4: Aðrir"),
                              QStringLiteral(" ")};
const QStringList Afskriftir{
    QStringLiteral("1: 0,67%"), QStringLiteral("2: 1,00%"), QStringLiteral("3: 1,33%"),
    QStringLiteral("4: 2,00%"), QStringLiteral("5: 2,85%"), QStringLiteral("6: 4,00%"),
    QStringLiteral("7: 5,00%"), QStringLiteral("8: 6,67%"), QStringLiteral("9: 8,35%"),
    QStringLiteral("0: Annað"), QStringLiteral(" ")};
const QStringList UpphitunVeita{QStringLiteral("1: Hitaveita"), QStringLiteral("2: Olíukynding"),
                                QStringLiteral("3: Rafmagnskynding"), QStringLiteral("4: Fjarhitun"),
                                QStringLiteral(" ")};
const QStringList UpphitunKerfi{QStringLiteral("1: Miðstöð"), QStringLiteral("2: Lofthitun"),
                                QStringLiteral("3: Geislahitun"), QStringLiteral("4: Þilofnar"),
                                QStringLiteral(" ")};
const QStringList FragangurUtveggja{QStringLiteral("1: Múrhúðað"),
                                    QStringLiteral("2: Timbur"),
                                    QStringLiteral("3: Bárujárn"),
                                    QStringLiteral("4: Ál"),
                                    QStringLiteral("5: Plast"),
                                    QStringLiteral("6: Eir"),
                                    QStringLiteral(" ")};
const QStringList Velmatsmodel{QStringLiteral("01: Fjölbýlishúsamódel"),
                               QStringLiteral("11: Einbýlishúsamódel"), QStringLiteral("21: Bílskúrsmódel"),
                               QStringLiteral("   ")};
const QStringList UtihusGaedi{QStringLiteral("1+  Mjög, sérstaklega vandað"),
                              QStringLiteral("1   Mjög vandað"),
                              QStringLiteral("1-  Vandað"),
                              QStringLiteral("2+  Mjög, sæmilegt"),
                              QStringLiteral("2   Sæmilegt"),
                              QStringLiteral("2-  Nokkuð sæmilegt"),
                              QStringLiteral("3+  Þokkalega byggt úr gömlu"),
                              QStringLiteral("3   Óvandað byggt úr gömlu"),
                              QStringLiteral("3-  Illa byggt úr gömlu"),
                              QStringLiteral("4+  Lélegt, byggt úr torfi/grjóti"),
                              QStringLiteral("4   Slæmt, byggt úr torfi/grjóti"),
                              QStringLiteral("4-  Ónýtt, byggt úr torfi/grjóti")};
const QStringList UtihusAstand{QStringLiteral("A. Vel viðhaldið"), QStringLiteral("B. Snáð, en nothæft"),
                               QStringLiteral("C. Lélegt, en nothæft"), QStringLiteral("D. Ónýtt hús")};

void fylla(QComboBox* listi, const QStringList& items)
{
    const QSignalBlocker blocker(listi);
    listi->clear();
    listi->addItems(items);
    listi->setCurrentIndex(-1);
}

QComboBox* listi(QWidget* parent, const QString& name)
{
    auto* c = forms::control<QComboBox>(parent, name);
    c->setMinimumContentsLength(14);
    return c;
}

// A field that takes only what the pattern allows; numbers and dates are
// the edit fields a locked window makes read-only.
QLineEdit* svid(QWidget* parent, const QString& name, const QString& re = QString())
{
    auto* f = forms::control<QLineEdit>(parent, name);
    if (!re.isEmpty()) {
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(re), f));
        f->setAlignment(Qt::AlignRight);
    }
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

QLineEdit* heiltala(QWidget* parent, const QString& name)
{
    return svid(parent, name, QStringLiteral("[0-9]{0,4}"));
}

QLineEdit* notandi(QWidget* parent, const QString& name)
{
    return svid(parent, name, QStringLiteral("[0-9]{0,5}"));
}

QLineEdit* tala(QWidget* parent, const QString& name)
{
    return svid(parent, name, QStringLiteral("[0-9]{0,9}([.,][0-9]{0,6})?"));
}

QLineEdit* dagsetning(QWidget* parent, const QString& name)
{
    auto* f = svid(parent, name);
    // The separator is escaped: it could be a character with a meaning in a mask.
    const QString s =
        QStringLiteral("\\") + (core::gDateSign.isEmpty() ? QStringLiteral(".") : core::gDateSign.left(1));
    f->setInputMask(QStringLiteral("99") + s + QStringLiteral("99") + s + QStringLiteral("9999; "));
    return f;
}

// A display field: shown, never changed by the user, no tab stop.
QLineEdit* birting(QWidget* parent, const QString& name)
{
    auto* f = forms::control<QLineEdit>(parent, name);
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::ClickFocus);
    return f;
}

// One "caption + control" cell pair of a grid layout; returns the caption.
QLabel* rod(QGridLayout* g, int r, int c, const QString& caption, QWidget* w)
{
    auto* l = new QLabel(caption, w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, r, c);
    g->addWidget(w, r, c + 1);
    return l;
}

void setTabStop(QWidget* w, bool on)
{
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool hasTabStop(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

frmSBygg::frmSBygg(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmSBygg"),
                           .caption = QStringLiteral("Byggingarmatshluti"),
                           .tag = QStringLiteral("vg"),
                           .fixedSize = true,
                           .cancel = butTilbaka,
                           .unloadOnClose = true,
                           .restoreOnActivate = true,
                           .activate = [this] { activate(); }});
    search::setKeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    tengjaGeymslur();
    // Loaded when first touched: the opener's filler writes into filled lists.
    load();
}

// --- Layout ---------------------------------------------------------------------------------

void frmSBygg::buildLayout()
{
    txtPStadgr = birting(this, QStringLiteral("txtPStadgr"));
    txtPLodNafn = forms::control<QLabel>(this, QStringLiteral("txtPLodNafn"));
    txtPLodNafn->setMinimumWidth(200);
    datDags1 = birting(this, QStringLiteral("datDags1"));
    txtPBreytt = birting(this, QStringLiteral("txtPBreytt"));
    auto* stadur = new QGroupBox(this);
    auto* s = new QGridLayout(stadur);
    rod(s, 0, 0, QStringLiteral("Greinitala"), txtPStadgr);
    s->addWidget(new QLabel(QStringLiteral("Heiti"), stadur), 1, 0);
    s->addWidget(txtPLodNafn, 1, 1);
    auto* skrad = new QGroupBox(this);
    auto* k = new QGridLayout(skrad);
    rod(k, 0, 0, QStringLiteral("Skráð"), datDags1);
    rod(k, 1, 0, QStringLiteral("Breytt"), txtPBreytt);

    tabBygg = forms::control<QTabWidget>(this, QStringLiteral("tabBygg"));
    tabBygg->addTab(buildPage0(), QStringLiteral("&Lýsing"));
    tabBygg->addTab(buildPage1(), QStringLiteral("S&koðun"));
    tabBygg->addTab(buildPage2(), QStringLiteral("&Mat"));
    connect(tabBygg, &QTabWidget::currentChanged, this, &frmSBygg::tabByggClick);
    tabBygg->tabBar()->installEventFilter(this);

    butEyda = forms::commandButton(this, QStringLiteral("butEyda"), QStringLiteral("&Eyða færslu"));
    butRein = forms::commandButton(this, QStringLiteral("butRein"), QStringLiteral("&Notaeining"),
                                  QStringLiteral("Notaeiningar matshlutans"));
    butBreyta = forms::commandButton(this, QStringLiteral("butBreyta"), QStringLiteral("&Staðfesta"));
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));
    connect(butEyda, &QPushButton::clicked, this, &frmSBygg::butEydaClick);
    connect(butRein, &QPushButton::clicked, this, &frmSBygg::butReinClick);
    connect(butBreyta, &QPushButton::clicked, this, &frmSBygg::butBreytaClick);

    auto* top = new QHBoxLayout;
    top->addWidget(stadur, 2);
    top->addWidget(skrad, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butEyda);
    buttons->addStretch();
    buttons->addWidget(butRein);
    buttons->addWidget(butBreyta);
    buttons->addWidget(butTilbaka);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tabBygg);
    main->addWidget(buildAreaFrame());
    main->addLayout(buttons);

    // The tab order of the design; the Enter walk follows it too.
    m_rod = {txtPLandNr, txtPMhlnr,  cmbAfst,    cmbEfnu,    cmbEfnb,    cmbTskod,   cmbflk1,
             txtIFlk2,   txtIFjhaed, txtIFjkjal, txtIFjser,  txtIFjib,   cmbBstig,   txtPByggar,
             txtPEinkun, datDags,    txtISheimd, cmbThak_g,  cmbThak_a,  cmbUpph_v,  cmbUpph_k,
             cmbUtv_g,   cmbUtv_a,   cmbUtv_f,   txtILyfta,  txtIArinn,  txtIFlokk,  cmbUhus_g,
             cmbUhus_a,  cmbEirett,  txtIFjgrip, cmbTegmat,  cmbModel,   cmbAfskr,   txtIAfskar,
             datMdags,   txtFEst,    txtIMMadur, txtFLeidr,  txtFAest,   butTilbaka, txtFBrm2,
             txtFKjalm2, txtFSvalm2, txtFSerm2,  txtFSamm2,  txtFSamflm, txtFBrm3,   txtFSerm3,
             txtFUmmal,  txtFMhaed,  txtFUtvm2,  txtFSkflm,  butBreyta,  butRein,    tabBygg->tabBar(),
             butEyda,    txtPStadgr, datDags1,   txtPBreytt, chkBsaga,   cmbEinkun,  cmbFlk2,
             datMbdags,  cmbmBstig,  datBdags};
    for (qsizetype i = 1; i < m_rod.size(); ++i)
        QWidget::setTabOrder(m_rod.at(i - 1), m_rod.at(i));
    setTabStop(txtFEst, false);
    setTabStop(txtFAest, false);
}

QWidget* frmSBygg::buildPage0()
{
    auto* page = new QWidget;
    txtPLandNr = birting(page, QStringLiteral("txtPLandNr"));
    txtPMhlnr = birting(page, QStringLiteral("txtPMhlnr"));
    cmbAfst = listi(page, QStringLiteral("cmbAfst"));
    cmbEfnu = listi(page, QStringLiteral("cmbEfnu"));
    cmbEfnb = listi(page, QStringLiteral("cmbEfnb"));
    cmbTskod = listi(page, QStringLiteral("cmbTskod"));
    cmbflk1 = listi(page, QStringLiteral("cmbflk1"));
    txtIFlk2 = heiltala(page, QStringLiteral("txtIFlk2"));
    txtIFjhaed = heiltala(page, QStringLiteral("txtIFjhaed"));
    txtIFjkjal = heiltala(page, QStringLiteral("txtIFjkjal"));
    txtIFjser = heiltala(page, QStringLiteral("txtIFjser"));
    txtIFjib = heiltala(page, QStringLiteral("txtIFjib"));
    cmbBstig = listi(page, QStringLiteral("cmbBstig"));
    datBdags = dagsetning(page, QStringLiteral("datBdags"));
    cmbmBstig = listi(page, QStringLiteral("cmbmBstig"));
    cmbmBstig->setEnabled(false);
    datMbdags = birting(page, QStringLiteral("datMbdags"));
    txtPByggar = heiltala(page, QStringLiteral("txtPByggar"));
    txtPEinkun = svid(page, QStringLiteral("txtPEinkun"));
    chkBsaga = forms::control<QCheckBox>(page, QStringLiteral("chkBsaga"), QStringLiteral("B.saga"));

    auto* g = new QGridLayout(page);
    const auto caption = [this, g](int r, int c, const char* text, QWidget* w) {
        Label1.append(rod(g, r, c, QString::fromUtf8(text), w));
    };
    caption(0, 0, "Landeignanúmer", txtPLandNr);
    caption(1, 0, "Matshlutanúmer", txtPMhlnr);
    caption(2, 0, "Afstaða", cmbAfst);
    caption(3, 0, "Útveggir", cmbEfnu);
    caption(4, 0, "Burðargrind", cmbEfnb);
    caption(5, 0, "Teg.skoð.", cmbTskod);
    caption(6, 0, "Lóðarmat", cmbflk1);
    caption(7, 0, "Flokkur", txtIFlk2);
    caption(0, 2, "Heildarfjöldi hæða", txtIFjhaed);
    caption(1, 2, "Þar af kjallarahæðir", txtIFjkjal);
    caption(2, 2, "Fj.séreigna", txtIFjser);
    caption(3, 2, "Fj.íbúða", txtIFjib);
    caption(4, 2, "Byggingastig", cmbBstig);
    caption(5, 2, "Bygg.dags.", datBdags);
    caption(6, 2, "Matsstig", cmbmBstig);
    caption(7, 2, "Dags. matsstigs", datMbdags);
    caption(8, 2, "Byggingaár", txtPByggar);
    caption(8, 0, "Einkunn", txtPEinkun);
    g->addWidget(chkBsaga, 9, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Two fields of the page are kept out of sight.
    txtIFlk2->hide();
    txtPEinkun->hide();
    for (QLabel* l : Label1) {
        if (l->buddy() == txtIFlk2 || l->buddy() == txtPEinkun)
            l->hide();
        l->installEventFilter(this);
    }
    return page;
}

QWidget* frmSBygg::buildPage1()
{
    auto* page = new QWidget;
    datDags = dagsetning(page, QStringLiteral("datDags"));
    txtISheimd = notandi(page, QStringLiteral("txtISheimd"));

    frm5 = forms::control<QGroupBox>(page, QStringLiteral("frm5"));
    cmbThak_g = listi(frm5, QStringLiteral("cmbThak_g"));
    cmbThak_a = listi(frm5, QStringLiteral("cmbThak_a"));
    cmbUpph_v = listi(frm5, QStringLiteral("cmbUpph_v"));
    cmbUpph_k = listi(frm5, QStringLiteral("cmbUpph_k"));
    cmbUtv_g = listi(frm5, QStringLiteral("cmbUtv_g"));
    cmbUtv_a = listi(frm5, QStringLiteral("cmbUtv_a"));
    cmbUtv_f = listi(frm5, QStringLiteral("cmbUtv_f"));
    txtILyfta = heiltala(frm5, QStringLiteral("txtILyfta"));
    txtIArinn = heiltala(frm5, QStringLiteral("txtIArinn"));
    txtIFlokk = svid(frm5, QStringLiteral("txtIFlokk"), QStringLiteral("[0-9]{0,2}"));
    auto* b = new QGridLayout(frm5);
    rod(b, 0, 0, QStringLiteral("Þak gæði"), cmbThak_g);
    rod(b, 1, 0, QStringLiteral("Þak ástand"), cmbThak_a);
    rod(b, 2, 0, QStringLiteral("Upphitun veita"), cmbUpph_v);
    rod(b, 3, 0, QStringLiteral("Upphitun kerfi"), cmbUpph_k);
    rod(b, 0, 2, QStringLiteral("Útveggir gæði"), cmbUtv_g);
    rod(b, 1, 2, QStringLiteral("Útveggir ástand"), cmbUtv_a);
    rod(b, 2, 2, QStringLiteral("Frág. útveggja"), cmbUtv_f);
    rod(b, 4, 0, QStringLiteral("Lyftur"), txtILyfta);
    rod(b, 5, 0, QStringLiteral("Arinn"), txtIArinn);
    rod(b, 3, 2, QStringLiteral("Flokkur"), txtIFlokk);

    frm10 = forms::control<QGroupBox>(page, QStringLiteral("frm10"));
    cmbUhus_g = listi(frm10, QStringLiteral("cmbUhus_g"));
    cmbUhus_g->setMinimumContentsLength(28);
    cmbUhus_a = listi(frm10, QStringLiteral("cmbUhus_a"));
    cmbEirett = listi(frm10, QStringLiteral("cmbEirett"));
    txtIFjgrip = heiltala(frm10, QStringLiteral("txtIFjgrip"));
    auto* u = new QGridLayout(frm10);
    rod(u, 0, 0, QStringLiteral("Útihús gæði"), cmbUhus_g);
    rod(u, 1, 0, QStringLiteral("Útihús ástand"), cmbUhus_a);
    rod(u, 2, 0, QStringLiteral("Eignaréttur"), cmbEirett);
    rod(u, 3, 0, QStringLiteral("Fj. gripa"), txtIFjgrip);
    frm10->hide();

    auto* g = new QGridLayout;
    rod(g, 0, 0, QStringLiteral("Skoðunardagur sameignar"), datDags);
    rod(g, 0, 2, QStringLiteral("Skoðunarmaður"), txtISheimd);
    g->setColumnStretch(4, 1);
    auto* v = new QVBoxLayout(page);
    v->addLayout(g);
    v->addWidget(frm5);
    v->addWidget(frm10);
    v->addStretch();
    return page;
}

QWidget* frmSBygg::buildPage2()
{
    auto* page = new QWidget;
    cmbTegmat = listi(page, QStringLiteral("cmbTegmat"));
    cmbModel = listi(page, QStringLiteral("cmbModel"));
    cmbFlk2 = listi(page, QStringLiteral("cmbFlk2"));
    cmbEinkun = listi(page, QStringLiteral("cmbEinkun"));
    cmbAfskr = listi(page, QStringLiteral("cmbAfskr"));
    txtIAfskar = heiltala(page, QStringLiteral("txtIAfskar"));
    datMdags = dagsetning(page, QStringLiteral("datMdags"));
    txtFEst = tala(page, QStringLiteral("txtFEst"));
    txtIMMadur = notandi(page, QStringLiteral("txtIMMadur"));
    txtFLeidr = tala(page, QStringLiteral("txtFLeidr"));
    txtFAest = tala(page, QStringLiteral("txtFAest"));

    auto* g = new QGridLayout(page);
    rod(g, 0, 0, QStringLiteral("Teg. mats."), cmbTegmat);
    rod(g, 1, 0, QStringLiteral("Vélmatsmódel"), cmbModel);
    rod(g, 2, 0, QStringLiteral("Viðhaldseinkunn"), cmbFlk2);
    rod(g, 3, 0, QStringLiteral("Úrelding"), cmbEinkun);
    QLabel* afskriftir = rod(g, 4, 0, QStringLiteral("Afskriftir"), cmbAfskr);
    rod(g, 5, 0, QStringLiteral("Afskriftar ár"), txtIAfskar);
    rod(g, 0, 2, QStringLiteral("Metið"), datMdags);
    rod(g, 1, 2, QStringLiteral("EST"), txtFEst);
    rod(g, 2, 2, QStringLiteral("Metið af"), txtIMMadur);
    rod(g, 3, 2, QStringLiteral("Leiðréttingarst."), txtFLeidr);
    rod(g, 4, 2, QStringLiteral("AEST"), txtFAest);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);
    // The depreciation is chosen by the window, not by the user.
    afskriftir->hide();
    cmbAfskr->hide();
    return page;
}

QGroupBox* frmSBygg::buildAreaFrame()
{
    frmFlatarmal = forms::control<QGroupBox>(this, QStringLiteral("frmFlatarmal"));
    const auto f = [this](const char* name) { return tala(frmFlatarmal, QLatin1String(name)); };
    txtFBrm2 = f("txtFBrm2");
    txtFKjalm2 = f("txtFKjalm2");
    txtFSvalm2 = f("txtFSvalm2");
    txtFSerm2 = f("txtFSerm2");
    txtFSamm2 = f("txtFSamm2");
    txtFSamflm = f("txtFSamflm");
    txtFSkflm = f("txtFSkflm");
    txtFBrm3 = f("txtFBrm3");
    txtFSerm3 = f("txtFSerm3");
    txtFUmmal = f("txtFUmmal");
    txtFMhaed = f("txtFMhaed");
    txtFUtvm2 = f("txtFUtvm2");
    auto* g = new QGridLayout(frmFlatarmal);
    rod(g, 0, 0, QStringLiteral("Brúttó m2"), txtFBrm2);
    rod(g, 1, 0, QStringLiteral("Kjallar m2"), txtFKjalm2);
    rod(g, 2, 0, QStringLiteral("Svala m2"), txtFSvalm2);
    rod(g, 3, 0, QStringLiteral("Séreigna m2"), txtFSerm2);
    rod(g, 0, 2, QStringLiteral("Sameigna m2"), txtFSamm2);
    rod(g, 1, 2, QStringLiteral("Sk. flm. sameigna"), txtFSamflm);
    rod(g, 2, 2, QStringLiteral("Sk. flm. samtals"), txtFSkflm);
    rod(g, 3, 2, QStringLiteral("Brúttó m3"), txtFBrm3);
    rod(g, 0, 4, QStringLiteral("Eininga m3"), txtFSerm3);
    rod(g, 1, 4, QStringLiteral("Ummál m"), txtFUmmal);
    rod(g, 2, 4, QStringLiteral("Meðalhæð m"), txtFMhaed);
    rod(g, 3, 4, QStringLiteral("Útveggir m2"), txtFUtvm2);
    return frmFlatarmal;
}

// --- Load, activation, unload ----------------------------------------------------------------

void frmSBygg::load()
{
    forms::MidjaGlugga(this);
    fylla(cmbAfst, Afstada);
    fylla(cmbflk1, Lodarmat);
    fylla(cmbFlk2, Vidhald);
    fylla(cmbEinkun, Urelding);
    fylla(cmbEirett, Eignarettur);
    fylla(cmbAfskr, Afskriftir);
    fylla(cmbUpph_v, UpphitunVeita);
    fylla(cmbUpph_k, UpphitunKerfi);
    fylla(cmbUtv_f, FragangurUtveggja);
    fylla(cmbModel, Velmatsmodel);
    fylla(cmbUhus_g, UtihusGaedi);
    fylla(cmbUhus_a, UtihusAstand);

    records::SaekjaKoda(cmbEfnu, QStringLiteral("BYGGEFNI"), 2, true);
    records::SaekjaKoda(cmbEfnb, QStringLiteral("BYGGEFNI"), 2, true);
    if (!records::SaekjaKoda(cmbBstig, QStringLiteral("BSTIG2"), 2, true))
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja byggingarstig"), forms::vbExclamation);

    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    records::FyllaByggingarstig(cmbmBstig);
    FyllaMatsadferd(cmbTskod, f.TegundSkodunar);
    FyllaMatsadferd(cmbTegmat, f.TegundMats);
    FyllaGaedi(cmbUtv_g, f.UtveggirGaedi);
    FyllaGaedi(cmbThak_g, f.ThakGaedi);
    FyllaAstand(cmbUtv_a, f.UtveggirAstand);
    FyllaAstand(cmbThak_a, f.ThakAstand);

    const bool breyta = core::gBreytingarheimild != 0;
    butEyda->setVisible(breyta);
    butBreyta->setVisible(breyta);
    forms::VenjulegurBendill();
}

void frmSBygg::activate()
{
    if (core::gBreytingarheimild != 0) {
        VirkjaSvid(true);
    } else {
        VirkjaSvid(false);
        butTilbaka->setFocus();
    }
}

void frmSBygg::closeEvent(QCloseEvent* e)
{
    unload();
    QWidget::closeEvent(e);
}

void frmSBygg::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The valuation-part list is read again from the database the client
    // works in, so that it shows what was saved or deleted here.
    if (!landnr().isEmpty())
        valuation::SynaMatshlutalista(landnr(), core::gVirkurGrunnur, 0);
}

QString frmSBygg::landnr() const
{
    return forms::windowTag(txtPLandNr);
}

void frmSBygg::VirkjaSvid(bool virkt)
{
    const QList<QWidget*> svid{
        cmbAfst,    cmbEfnu,   cmbEfnb,   cmbTskod,   cmbflk1,    txtIFlk2,   txtIFjhaed, txtIFjkjal,
        txtIFjser,  txtIFjib,  cmbBstig,  datBdags,   txtPByggar, txtPEinkun, chkBsaga,   txtFBrm2,
        txtFKjalm2, txtFBrm3,  txtFUmmal, txtFMhaed,  datDags,    txtISheimd, cmbThak_g,  cmbThak_a,
        cmbUpph_v,  cmbUpph_k, cmbUtv_g,  cmbUtv_a,   cmbUtv_f,   txtILyfta,  txtIArinn,  txtIFlokk,
        cmbUhus_g,  cmbUhus_a, cmbEirett, txtIFjgrip, cmbTegmat,  cmbModel,   cmbAfskr,   txtIAfskar,
        txtIMMadur, txtFLeidr, txtFEst,   txtFAest};
    for (QWidget* w : svid) {
        if (auto* f = qobject_cast<QLineEdit*>(w))
            f->setReadOnly(!virkt);
        else
            w->setEnabled(virkt);
        setTabStop(w, virkt);
    }
}

void frmSBygg::virkjaMatssvid(bool virkt)
{
    for (QLineEdit* f : {txtFEst, txtFAest, datMdags}) {
        f->setReadOnly(!virkt);
        setTabStop(f, virkt);
    }
}

void frmSBygg::synaUtihusaramma(bool utihus)
{
    frm5->setVisible(!utihus);
    frm10->setVisible(utihus);
}

void frmSBygg::stillaNotaeiningu(bool leyft)
{
    butRein->setEnabled(leyft && forms::hasOpener(SaekjaHaedir));
}

// --- Pages ------------------------------------------------------------------------------------

QWidget* frmSBygg::fyrstaSvidSidu() const
{
    switch (tabBygg->currentIndex()) {
    case SidaSkodun:
        return datDags;
    case SidaMat:
        return cmbTegmat;
    default:
        return cmbAfst;
    }
}

void frmSBygg::tabByggClick(int sida)
{
    HelpContextID = HjalpLysing + sida;
    if (sida == SidaSkodun)
        synaUtihusaramma(cmbTskod->currentText().startsWith(u'U'));
    if (sida == SidaMat && core::gBreytingarheimild == 1) {
        const QString t = cmbTegmat->currentText();
        const bool matsmadur = t.startsWith(u'M') || t.startsWith(u'H');
        for (QLineEdit* f : {txtFEst, txtFAest}) {
            f->setReadOnly(!matsmadur);
            setTabStop(f, matsmadur);
        }
    }
    QWidget* fyrsta = fyrstaSvidSidu();
    if (fyrsta->isEnabled() && !m_iGongu)
        fyrsta->setFocus();
}

// --- Commands ---------------------------------------------------------------------------------

void frmSBygg::butBreytaClick()
{
    geymaVirkaSvid();
    const struct {
        QLineEdit* svid;
        const char* texti;
    } dagsetningar[] = {{datDags, "Ath. færsla ekki skráð. Skoðunardagsetning of ný"},
                        {datBdags, "Ath. færsla ekki skráð. Byggingadagsetning of ný"},
                        {datMdags, "Ath. færsla ekki skráð. Matsdagsetning of ný"}};
    for (const auto& d : dagsetningar) {
        if (dagsetningSvids(d.svid->displayText()) > QDate::currentDate()) {
            forms::iMsgBox(QString::fromUtf8(d.texti), forms::vbCritical);
            setjaFokus(fyrstaSvidSidu());
            return;
        }
    }
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    if (f.Byggingarstig.isEmpty() &&
        forms::iMsgBox(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"), forms::vbYesNo,
                      QStringLiteral("Byggingarstig")) == forms::vbNo)
        return;
    static const QStringList Fullgerd{QStringLiteral("4"), QStringLiteral("5"),  QStringLiteral("6"),
                                      QStringLiteral("7"), QStringLiteral("B2"), QStringLiteral("B3"),
                                      QStringLiteral("B4")};
    const QString ar = txtPByggar->text().trimmed();
    if (Fullgerd.contains(f.Byggingarstig) && (ar.isEmpty() || ar == QLatin1String("0")))
        forms::iMsgBox(QStringLiteral("Byggingarár verður að vera sett ef byggingarstig orðið >=B2 (áður 4)"),
                      forms::vbInformation, QStringLiteral("Villa"));
    core::SendaBeint(records::gVistkodiMatshluta, SetjaSamanMatshlutafaerslu(), 106);
    setjaFokus(fyrstaSvidSidu());
}

void frmSBygg::butEydaClick()
{
    geymaVirkaSvid();
    const QString texti = landnr().trimmed() + txtPMhlnr->text().trimmed();
    if (core::SendaBeint(EydaByggingarmatshluta, texti, 111))
        butTilbakaClick();
}

void frmSBygg::butReinClick()
{
    // The units-of-use window takes this window's header values itself.
    forms::openWindowWith<QString, QString>(SaekjaHaedir, landnr(), txtPMhlnr->text());
}

void frmSBygg::butTilbakaClick()
{
    forms::closeForm(this, 0);
}

void frmSBygg::FaraIByggingarmatshluta(int att)
{
    geymaVirkaSvid();
    // Without the list there is no part to go to.
    frmVMhl* listi = forms::loadedInstance<frmVMhl>();
    if (!listi) {
        core::BirtaSkilabod(107);
        return;
    }
    grid::SpreadGrid& sprVMhl = *listi->sprVMhl;
    int rod = sprVMhl.ActiveRow();
    for (;;) {
        rod += att;
        if (rod <= 0 || rod > sprVMhl.MaxRows() || sprVMhl.GetText(colLandnr, rod).trimmed().isEmpty()) {
            core::BirtaSkilabod(107);
            return;
        }
        sprVMhl.SetActiveCell(std::max(sprVMhl.ActiveCol(), 1), rod);
        if (sprVMhl.GetText(colTegund, rod).trimmed() == QLatin1String("M"))
            break;
    }
    records::OpnaMatshluta(sprVMhl.GetText(colLandnr, rod).trimmed(),
                           sprVMhl.GetText(colMhlnr, rod).trimmed(), records::BreytaByggingarmatshluta);
}

void frmSBygg::synaByggingarvalmynd()
{
    records::gValinnMatshluti = {landnr(), txtPMhlnr->text(), QStringLiteral("  "), QStringLiteral("  ")};
    QWidget* mat = core::mainWindowLink().mainWidget();
    if (auto* menu = mat ? mat->findChild<QMenu*>(QStringLiteral("mnuBygg")) : nullptr)
        menu->popup(QCursor::pos());
}

// --- Keyboard and mouse -----------------------------------------------------------------------

bool frmSBygg::previewKey(QKeyEvent* e)
{
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_PageDown:
        FaraIByggingarmatshluta(1);
        return true;
    case Qt::Key_PageUp:
        FaraIByggingarmatshluta(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterGanga();
        return true;
    default:
        return false;
    }
}

// Whether a control takes the focus from the Enter walk: shown (a control
// of a page not shown counts by its own state), enabled, with a tab stop.
bool frmSBygg::getiTekidVid(QWidget* stjornun) const
{
    if (!stjornun->isEnabled() || !hasTabStop(stjornun))
        return false;
    for (const QWidget* w = stjornun; w && w != this; w = w->parentWidget()) {
        if (tabBygg->indexOf(const_cast<QWidget*>(w)) >= 0)
            return true;
        if (w->isHidden())
            return false;
    }
    return true;
}

// Gives a control the focus, bringing its page to the front first.
void frmSBygg::setjaFokus(QWidget* stjornun)
{
    for (int i = 0; i < tabBygg->count(); ++i) {
        if (i != tabBygg->currentIndex() && tabBygg->widget(i)->isAncestorOf(stjornun)) {
            m_iGongu = true;
            tabBygg->setCurrentIndex(i);
            m_iGongu = false;
        }
    }
    stjornun->setFocus();
}

void frmSBygg::enterGanga()
{
    QWidget* fokus = QApplication::focusWidget();
    QWidget* mark = nullptr;
    if (fokus == tabBygg->tabBar() || fokus == tabBygg) {
        QWidget* fyrsta = fyrstaSvidSidu();
        mark = fyrsta->isEnabled() ? fyrsta : m_rod.first();
    } else if (fokus == txtIFlokk || fokus == txtIFjgrip) {
        mark = datDags;
    } else if (fokus == txtFAest) {
        mark = cmbTegmat;
    } else if (fokus == txtFMhaed) {
        mark = txtFBrm2;
    } else {
        const qsizetype i = m_rod.indexOf(fokus);
        mark = i >= 0 && i + 1 < m_rod.size() ? m_rod.at(i + 1) : txtFBrm2;
    }
    if (mark == txtFAest && !hasTabStop(txtFAest))
        mark = cmbTegmat;
    qsizetype i = m_rod.indexOf(mark);
    for (qsizetype skref = 0; skref < m_rod.size(); ++skref) {
        if (getiTekidVid(m_rod.at(i))) {
            setjaFokus(m_rod.at(i));
            return;
        }
        i = i + 1 < m_rod.size() ? i + 1 : m_rod.indexOf(txtFBrm2);
    }
}

bool frmSBygg::eventFilter(QObject* watched, QEvent* event)
{
    const auto haegriHnappur = [event] {
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    };
    if (event->type() == QEvent::MouseButtonRelease && haegriHnappur() &&
        (watched == tabBygg->tabBar() || Label1.contains(watched))) {
        synaByggingarvalmynd();
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(watched); w && m_geymslur.contains(w)) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
            // Another window or a list's pop-up does not take the field's value.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                geyma(w);
                athugaBrottfor(w);
            }
        } else if (event->type() == QEvent::FocusIn && w == txtIAfskar) {
            afskriftararSjalfgefid();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace valuation
