#include "properties/frmTengjaFasteign.h"

#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"
#include "records/parcelstatus.h"
#include "records/smallrequests.h"
#include "search/frmLeit.h"
#include "core/runmodes.h"
#include "valuation/frmfluttmats.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace properties {

namespace {

constexpr int Breidd = 15210; // design size, twips
constexpr int Haed = 8115;
constexpr int MinnstaBreidd = 15315;
constexpr int MinnstaHaed = 8715;
constexpr int HausLesStaerd = 256;
constexpr int FasteignaLesStaerd = 200;
constexpr int HeitaLesStaerd = 200;
constexpr int SaekjaLandeignarhaus = 706;
const QString OllHeiti = QStringLiteral("Öll heiti");
const QString FasteignaEndir = QStringLiteral("&&&&");
const QString RettindiNyLod = QStringLiteral("NYLODTAKKI");

QLabel* merki(QWidget* foreldri, const QString& nafn, const QString& texti, const QString& abending = {})
{
    auto* l = forms::control<QLabel>(foreldri, nafn, texti);
    l->setToolTip(abending);
    return l;
}

// Name and municipality of a parcel (request 706); false when the request failed.
bool lesaHaus(const QString& landnr, QLabel* heiti, QLabel* svfn)
{
    if (core::KallaABeidni(SaekjaLandeignarhaus, core::argText({core::trimBlanks(landnr).toString()}),
                           core::gRadafjoldi) != 0)
        return false;
    QString lina;
    core::gLesStada = core::LesaSvar(lina, HausLesStaerd);
    const core::ReplyRow r(lina);
    heiti->setText(r.text(1) + u' ' + r.text(2));
    svfn->setText(r[3] != r[4] ? r.text(3) + QStringLiteral(" (") + r.text(4) + u')' : r.text(3));
    return true;
}

} // namespace

frmTengjaFasteign::frmTengjaFasteign(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    buildMenus();
    forms::setUpForm(this, {.name = QStringLiteral("frmTengjaFasteign"),
                            .caption = QStringLiteral("Tengja matseiningar og fasteignir"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = Breidd,
                            .heightTwips = Haed,
                            .cancel = cmdhaetta,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { Load(); },
                            .activate = [this] { Activate(); }});
    setMinimumSize(forms::twipsToPixelsX(MinnstaBreidd, this), forms::twipsToPixelsY(MinnstaHaed, this));

    connect(tilLandnr, &QLineEdit::textChanged, this, &frmTengjaFasteign::tilLandnrChange);
    tilLandnr->installEventFilter(this);
    connect(cmdFinnaLandnr, &QPushButton::clicked, this, &frmTengjaFasteign::cmdFinnaLandnrClick);
    connect(cmbheiti, &QComboBox::activated, this, &frmTengjaFasteign::cmbheitiClick);
    connect(chkSynaOvirkar, &QCheckBox::clicked, this, &frmTengjaFasteign::chkSynaOvirkarClick);
    // The cancel button: the frame closes the window unless links are pending.
    disconnect(cmdhaetta, &QPushButton::clicked, nullptr, nullptr);
    connect(cmdhaetta, &QPushButton::clicked, this, &frmTengjaFasteign::cmdhaettaClick);
    connect(cmdAdur, &QPushButton::clicked, this, &frmTengjaFasteign::cmdAdurClick);
    connect(cmdFramkvaema, &QPushButton::clicked, this, &frmTengjaFasteign::cmdFramkvaemaClick);
    connect(cmdTengjaMarga, &QPushButton::clicked, this, &frmTengjaFasteign::cmdTengjaMargaClick);
    connect(cmdNyFasteign, &QPushButton::clicked, this, &frmTengjaFasteign::cmdNyFasteignClick);
    connect(mnuStofnaFast, &QAction::triggered, this, &frmTengjaFasteign::mnuStofnaFastClick);
    connect(cmdNyAnUppruna, &QPushButton::clicked, this, &frmTengjaFasteign::cmdNyAnUpprunaClick);
    connect(mnuuppruni, &QAction::triggered, this, &frmTengjaFasteign::mnuuppruniClick);
    connect(mnuovirkja, &QAction::triggered, this, &frmTengjaFasteign::mnuovirkjaClick);
    connect(mnuBreyaIadal, &QAction::triggered, this, &frmTengjaFasteign::mnuBreyaIadalClick);
    connect(cmdBreyta, &QPushButton::clicked, this, &frmTengjaFasteign::mnuBreytaFastClick);
    connect(mnuBreytaFast, &QAction::triggered, this, &frmTengjaFasteign::mnuBreytaFastClick);
    connect(mnuskodaskannad, &QAction::triggered, this, &frmTengjaFasteign::mnuskodaskannadClick);
    connect(mnuskodauppruna, &QAction::triggered, this, &frmTengjaFasteign::mnuskodaupprunaClick);
    connect(cmdvottord, &QPushButton::clicked, this, &frmTengjaFasteign::cmdvottordClick);
    for (QGroupBox* rammi : {Frame1, Frame2})
        rammi->installEventFilter(this);
    tengjaSamsetningu();
}

// --- Layout ------------------------------------------------------------------

void frmTengjaFasteign::buildLayout()
{
    pnlFlutningur = forms::control<QWidget>(this, QStringLiteral("pnlFlutningur"));
    QWidget* p = pnlFlutningur;
    const QString landnrAbending = QStringLiteral("Landnúmer lóðar");

    lblInfo = forms::fontLabel(p, QStringLiteral("lblInfo"), QString(), 9.75, false);
    lblInfo->setWordWrap(true);

    Frame2 = forms::control<QGroupBox>(p, QStringLiteral("Frame2"));
    Label1[3] = merki(Frame2, QStringLiteral("Label1_3"), QStringLiteral("Landeignanúmer til að tengja"),
                      landnrAbending);
    tilLandnr = forms::editField(Frame2, QStringLiteral("tilLandnr"));
    forms::refuseSeparators(tilLandnr);
    tilLandnr->setMinimumWidth(forms::twipsToPixelsX(1200, this));
    tilLandnr->setMaximumWidth(forms::twipsToPixelsX(1600, this));
    cmdFinnaLandnr = forms::commandButton(Frame2, QStringLiteral("cmdFinnaLandnr"), QStringLiteral(".."),
                                          QStringLiteral("Leita að landnúmer eftir heiti eða númeri"));
    cmdFinnaLandnr->setMaximumWidth(forms::twipsToPixelsX(400, this));
    Label5 = merki(Frame2, QStringLiteral("Label5"), QStringLiteral("Sýna"));
    cmbheiti = forms::control<QComboBox>(Frame2, QStringLiteral("cmbheiti"));
    cmbheiti->setToolTip(QStringLiteral("Öll heiti sem eru á landi"));
    cmbheiti->setMinimumWidth(forms::twipsToPixelsX(2000, this));
    Label_Heiti = merki(Frame2, QStringLiteral("Label_Heiti"), QString());
    Label_Svfn = merki(Frame2, QStringLiteral("Label_Svfn"), QString());
    Label3 = merki(Frame2, QStringLiteral("Label3"), QString());
    lstvFRA = forms::control<grid::ListView>(Frame2, QStringLiteral("lstvFRA"));
    setUpEiningar(*lstvFRA);

    QFont stort = font();
    stort.setPointSize(12);
    cmdBaetaVid = forms::commandButton(p, QStringLiteral("cmdBaetaVid"), QStringLiteral(">>"),
                                       QStringLiteral("Tengia saman eignir"));
    cmdTakaAf = forms::commandButton(p, QStringLiteral("cmdTakaAf"), QStringLiteral("<<"),
                                     QStringLiteral("Tekur áður tengda matseiningu af og setja í fyrra horf"));
    cmdTengjaMarga = forms::commandButton(p, QStringLiteral("cmdTengjaMarga"), QStringLiteral("++"),
                                          QStringLiteral("Tengia saman eignir"));
    for (QPushButton* b : {cmdBaetaVid, cmdTakaAf, cmdTengjaMarga}) {
        b->setFont(stort);
        b->setMaximumWidth(forms::twipsToPixelsX(600, this));
    }

    Frame1 = forms::control<QGroupBox>(p, QStringLiteral("Frame1"));
    Label4 = merki(Frame1, QStringLiteral("Label4"), QStringLiteral("Fasteignir"));
    chkSynaOvirkar = forms::control<QCheckBox>(Frame1, QStringLiteral("chkSynaOvirkar"), QStringLiteral("Sýna óvirkar"));
    m_lstvFasteignir = forms::control<grid::ListView>(Frame1, QStringLiteral("lstvFasteignir"));
    m_lstvFasteignir->setToolTip(
        QStringLiteral("Ef sameina á fasteignir eða stofna nýja.  Veldu þá þær sem á að sameina eða þá eða þær "
                       "sem á að stofna uppúr.  Haldið niðri ctrl (ef ekki samliggjandi) eða shift (ef "
                       "samliggjandi) ef velja á fleiri en eina."));
    setUpFasteignir(*m_lstvFasteignir);
    Label1[0] = merki(Frame1, QStringLiteral("Label1_0"), QStringLiteral("Landeignanúmer fasteignar"),
                      landnrAbending);
    intLandnr = merki(Frame1, QStringLiteral("intLandnr"), QString());
    Label_FraHeiti = merki(Frame1, QStringLiteral("Label_FraHeiti"), QStringLiteral("Heiti"));
    Label_FraSvfn = merki(Frame1, QStringLiteral("Label_FraSvfn"), QStringLiteral("sveitarfélag"));
    cmdNyFasteign = forms::commandButton(Frame1, QStringLiteral("cmdNyFasteign"), QStringLiteral("Ný fasteign"),
                                         QStringLiteral("Stofna nýja fasteign (veldu þá eða þær fasteignir sem á "
                                                        "að stofna uppúr)"));
    cmdBreyta = forms::commandButton(Frame1, QStringLiteral("cmdBreyta"), QStringLiteral("Breyta  fasteign"),
                                     QStringLiteral("Breyta fasteign"));
    cmdSameina = forms::commandButton(Frame1, QStringLiteral("cmdSameina"), QStringLiteral("Sameina fasteignir"),
                                      QStringLiteral("Sameinar tvær eða fleiri eignir í eina"));
    cmdSameinaJ = forms::commandButton(Frame1, QStringLiteral("cmdSameinaJ"), QStringLiteral("Sameina allar"),
                                       QStringLiteral("Sameinar allar eignir á jörð í eina."));
    cmdNyAnUppruna = forms::commandButton(Frame1, QStringLiteral("cmdNyAnUppruna"),
                                          QStringLiteral("Ný fasteign án uppruna"),
                                          QStringLiteral("Stofna fasteign án uppruna"));
    lbmatseining = forms::fontLabel(Frame1, QStringLiteral("lbmatseining"), QStringLiteral("Fasteign :"), 0, true);
    m_lstvTIL = forms::control<grid::ListView>(Frame1, QStringLiteral("lstvTIL"));
    setUpTengdar(*m_lstvTIL);

    Label2 = merki(p, QStringLiteral("Label2"),
                   QStringLiteral("Ath. að gögnum er ekki breytt fyrr en búið er að smella á \"Framkvæma\" "
                                  "hnappinn, þegar verið er að tengja undireignir við fasteign."));
    Label2->setWordWrap(true);
    lblvaldarfasteignir = merki(p, QStringLiteral("lblvaldarfasteignir"), QString());
    lbvaldarmatseiningar = merki(p, QStringLiteral("lbvaldarmatseiningar"), QString());
    cmdAdur = forms::commandButton(p, QStringLiteral("cmdAdur"), QStringLiteral("Áður fra&mkvæmt"),
                                   QStringLiteral("Áður framkvæmt í þessari hópvinnslu"));
    cmdFramkvaema = forms::commandButton(p, QStringLiteral("cmdFramkvaema"), QStringLiteral("&Framkvæma"),
                                         QStringLiteral("Framkvæma tengingar í vinnugrunni"));
    cmdvottord = forms::commandButton(p, QStringLiteral("cmdvottord"), QStringLiteral("Fasteignanr. listi"),
                                      QStringLiteral("Listi yfir úthlutuð fasteignanúmer"));
    cmdhaetta = forms::commandButton(p, QStringLiteral("cmdhaetta"), QStringLiteral("Til &baka"));
    txtSameign = forms::control<QLineEdit>(p, QStringLiteral("txtSameign"));
    txtSameign->setReadOnly(true);

    for (QWidget* w : std::initializer_list<QWidget*>{cmdTengjaMarga, chkSynaOvirkar, cmdSameina, cmdSameinaJ,
                                                      cmdNyAnUppruna, lblvaldarfasteignir, lbvaldarmatseiningar,
                                                      txtSameign})
        w->hide();
    cmdAdur->setEnabled(false);

    // Left frame: the parcel to link from, its names and units.
    auto* vinstriHaus = new QGridLayout;
    vinstriHaus->addWidget(Label1[3], 0, 0);
    vinstriHaus->addWidget(tilLandnr, 0, 1);
    vinstriHaus->addWidget(cmdFinnaLandnr, 0, 2);
    vinstriHaus->addWidget(Label5, 1, 0);
    vinstriHaus->addWidget(cmbheiti, 1, 1, 1, 2);
    vinstriHaus->addWidget(Label_Heiti, 2, 0);
    vinstriHaus->addWidget(Label_Svfn, 2, 1, 1, 3);
    vinstriHaus->setColumnStretch(3, 1);
    auto* vinstri = new QVBoxLayout(Frame2);
    vinstri->addLayout(vinstriHaus);
    vinstri->addWidget(Label3);
    vinstri->addWidget(lstvFRA, 1);

    auto* milli = new QVBoxLayout;
    milli->addStretch(1);
    milli->addWidget(cmdBaetaVid);
    milli->addWidget(cmdTakaAf);
    milli->addWidget(cmdTengjaMarga);
    milli->addStretch(1);

    // Right frame: the parcel's properties, its labels and buttons, the
    // linked units.
    auto* haegriHaus = new QHBoxLayout;
    haegriHaus->addWidget(Label4);
    haegriHaus->addStretch(1);
    haegriHaus->addWidget(chkSynaOvirkar);
    auto* merkin = new QGridLayout;
    merkin->addWidget(Label1[0], 0, 0);
    merkin->addWidget(intLandnr, 0, 1);
    merkin->addWidget(Label_FraHeiti, 1, 0, 1, 2);
    merkin->addWidget(Label_FraSvfn, 2, 0, 1, 2);
    merkin->addWidget(cmdSameinaJ, 0, 3);
    merkin->addWidget(cmdNyFasteign, 0, 4);
    merkin->addWidget(cmdSameina, 1, 3);
    merkin->addWidget(cmdBreyta, 1, 4);
    merkin->addWidget(cmdNyAnUppruna, 2, 4);
    merkin->setColumnStretch(2, 1);
    auto* haegri = new QVBoxLayout(Frame1);
    haegri->addLayout(haegriHaus);
    haegri->addWidget(m_lstvFasteignir, 1);
    haegri->addLayout(merkin);
    haegri->addWidget(lbmatseining);
    haegri->addWidget(m_lstvTIL, 1);

    auto* listar = new QHBoxLayout;
    listar->addWidget(Frame2, 392);
    listar->addLayout(milli);
    listar->addWidget(Frame1, 536);

    auto* nidri = new QHBoxLayout;
    nidri->addWidget(cmdAdur);
    nidri->addWidget(Label2, 1);
    nidri->addWidget(lblvaldarfasteignir);
    nidri->addWidget(lbvaldarmatseiningar);
    nidri->addWidget(cmdvottord);
    nidri->addWidget(cmdFramkvaema);
    nidri->addWidget(cmdhaetta);

    auto* adal = new QVBoxLayout(pnlFlutningur);
    adal->addWidget(lblInfo);
    adal->addLayout(listar, 1);
    adal->addLayout(nidri);
    auto* allt = new QVBoxLayout(this);
    allt->setContentsMargins(0, 0, 0, 0);
    allt->addWidget(pnlFlutningur);
}

void frmTengjaFasteign::buildMenus()
{
    mnuadaleign = new QMenu(QStringLiteral("Aðaleign"), this);
    mnuadaleign->setObjectName(QStringLiteral("mnuadaleign"));
    mnuBreyaIadal = mnuadaleign->addAction(QStringLiteral("Breyta í aðaleign"));
    mnuStofna = new QMenu(QStringLiteral("Stofna"), this);
    mnuStofna->setObjectName(QStringLiteral("mnuStofna"));
    mnuStofnaFast = mnuStofna->addAction(QStringLiteral("Stofna fasteign"));
    mnuBreyta = mnuStofna->addMenu(QStringLiteral("Breyta"));
    mnuBreyta->setObjectName(QStringLiteral("mnuBreyta"));
    mnuBreyta->menuAction()->setVisible(false);
    mnuBreytaFast = mnuBreyta->addAction(QStringLiteral("Breyta fasteign"));
    mnuSameina = mnuBreyta->addAction(QStringLiteral("Sameina fasteignir"));
    mnuSameina->setVisible(false);
    mnuovirkja = mnuBreyta->addAction(QStringLiteral("Óvirkja fasteign"));
    mnuovirkja->setVisible(false);
    mnuuppruni = mnuBreyta->addAction(QStringLiteral("Stilla uppruna"));
    mnuskodaskannad = mnuBreyta->addAction(QStringLiteral("Skoða þinglýst skjöl"));
    mnuskodauppruna = mnuBreyta->addAction(QStringLiteral("Skoða uppruna"));
}

// --- Operation window --------------------------------------------------------

void frmTengjaFasteign::setTilLandnr(const QString& tag, const QString& text)
{
    forms::setWindowTag(tilLandnr, tag);
    tilLandnr->setText(text);
}

QString frmTengjaFasteign::tilLandnrTag() const
{
    return forms::windowTag(tilLandnr);
}

QString frmTengjaFasteign::tilLandnrText() const
{
    return tilLandnr->text();
}

void frmTengjaFasteign::setAdurEnabled(bool enabled)
{
    cmdAdur->setEnabled(enabled);
}

QString frmTengjaFasteign::sveitarfelag() const
{
    return Label_FraSvfn->text();
}

bool frmTengjaFasteign::ErLykillILista(const QString& lykill, const grid::ListView& listi)
{
    return listi.Item(lykill) != nullptr;
}

// --- Load and first activation -------------------------------------------------

void frmTengjaFasteign::Load()
{
    bTengjaMarga = false;
    cmdTengjaMarga->hide();
    lblvaldarfasteignir->hide();
    lbvaldarmatseiningar->hide();
    lblvaldarfasteignir->clear();
    lbvaldarmatseiningar->clear();
    forms::UpphafsstillaGlugga(this);
    gerdLandeignar = records::SaekjaGerdLandeignar(Landnr);
    cmdNyFasteign->setVisible(gerdLandeignar != u"J");
    cmdBreyta->setVisible(!core::gbByggingarfulltruar);
    lblInfo->setText(QStringLiteral(
        "Tengja saman matseiningar. Matseiningar sem hafa feitletrað matseiningarnúmer eru aðaleiningar.  Ef "
        "breyta á undireign í aðaleign er hægrismellt á undireignina í neðri glugganum hægra meginn og valið "
        "breyta í aðaleign."));
    Label3->setText(QStringLiteral("Veldu matseiningu til að tengja við fasteign"));

    fyrstaVirkjun = true;
    intLandnr->setText(BirtLandnr);
    tilLandnr->setText(BirtLandnr);
    forms::setWindowTag(tilLandnr, Landnr);

    upphaflegMatseining = matseining;
    lbmatseining->setText(QStringLiteral("Fasteign :") + matseining);
    lesaHaus(Landnr, Label_FraHeiti, Label_FraSvfn);
    SaekjaFasteignir();
    SaekjaHeiti(Landnr);
    tilLandnrLostFocus();
    if (synaHop(false))
        cmdAdur->setEnabled(true);
    cmdFramkvaema->setEnabled(false);
    // The other windows' commands wait for their windows.
    mnuBreytaFast->setEnabled(!core::gbByggingarfulltruar && forms::hasOpener(forms::keys::frmNyFasteign));
    mnuskodaskannad->setEnabled(forms::hasOpener(forms::keys::SaekjaSkjol));
    mnuskodauppruna->setEnabled(forms::hasOpener(forms::keys::PrentaUpprunaFasteignar));
    cmdvottord->setEnabled(forms::hasOpener(forms::keys::PrentaUthlutun));

    const bool skrifa = core::gSkrifheimild != 0;
    const bool nyLod = core::heldurRetti(RettindiNyLod);
    cmdNyAnUppruna->setVisible(nyLod && skrifa && m_lstvFasteignir->Count() == 0);
    if (mnuBreytaFast->isEnabled())
        mnuBreytaFast->setEnabled(skrifa);
    cmdNyFasteign->setEnabled(skrifa);
}

void frmTengjaFasteign::Activate()
{
    if (!fyrstaVirkjun)
        return;
    // The opener's number was no property of the parcel: its unit is chosen
    // on the left instead.
    if ((matseining != upphaflegMatseining || m_lstvFasteignir->Count() == 0) && lstvFRA->Count() > 0) {
        if (grid::ListItem* lina = lstvFRA->Item(u'K' + upphaflegMatseining))
            lstvFRA->SetSelectedItem(lina);
    }
    m_lstvFasteignir->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fyrstaVirkjun = false;
}

bool frmTengjaFasteign::synaHop(bool syna)
{
    return parcels::SynaHop(parcels::groupKey(Landnr, parcels::GroupScope::WholeGroup), syna, false);
}

// --- The property list ----------------------------------------------------------

void frmTengjaFasteign::SaekjaFasteignir()
{
    grid::ListView& listi = *m_lstvFasteignir;
    chkSynaOvirkar->hide();
    listi.Clear();
    core::Reply svar(SaekjaFasteignirLandeignar, core::argText({Landnr, 0, Landnr}), 0, FasteignaLesStaerd);
    if (!svar.ok())
        return;
    const bool skrifa = core::gSkrifheimild != 0;
    int nyjar = 0;
    int ovirkar = 0;
    bool allarEigin = true;
    QList<grid::ListItem*> radir;
    QSet<QString> lyklar;
    grid::ListItem* valin = nullptr;
    QList<grid::ListItem*> adrar; // of other parcels: selected too
    QString tvitekid;
    for (const core::ReplyRow& rod : svar) {
        const QStringView stada = rod[1];
        if (stada == FasteignaEndir)
            break;
        if (stada == u"2" && rod[8] == Landnr) {
            chkSynaOvirkar->setVisible(!core::gbByggingarfulltruar);
            ++ovirkar;
        }
        if (stada == u"2" && !chkSynaOvirkar->isChecked())
            continue;
        QString lykill = u'K' + rod.text(2);
        if (lyklar.contains(lykill)) {
            tvitekid = rod.text(10);
            break;
        }
        lyklar.insert(lykill);
        grid::ListItem* lina = grid::ListView::MakeItem(lykill, rod.text(10));
        lina->SetTag(rod.text(2));
        lina->SetSubItem(FMerking, rod.text(3));
        lina->SetSubItem(FStadfang, rod.text(4));
        lina->SetSubItem(FLandnr, rod.text(9));
        lina->SetSubItem(Fist120, rod.text(5));
        lina->SetSubItem(Fflokkun, rod.text(6));
        lina->SetSubItem(Fheinum, rod.text(7));
        lina->SetSubItem(FStada, stoduTexti(stada));
        lina->SetSubItem(Flandnr, rod.text(8));
        radir.append(lina);
        if (stada == u"0")
            ++nyjar;
        if (rod[2] == matseining) {
            valinFasteign = lina->Text();
            valin = lina;
        }
        if (rod[8] != Landnr) {
            adrar.append(lina);
            allarEigin = false;
            cmdNyFasteign->setVisible(skrifa);
        }
    }
    listi.AddItems(radir);
    for (grid::ListItem* lina : std::as_const(adrar))
        lina->setSelected(true);
    if (valin)
        valin->setSelected(true);
    if (!tvitekid.isEmpty()) {
        // A number twice would give two rows one key.
        forms::iMsgBox(QStringLiteral("Villa við að sækja lista yfir fasteignir ") +
                           QStringLiteral("fasteignanúmer %1 kemur tvisvar fyrir").arg(tvitekid),
                       forms::vbExclamation);
        return;
    }
    const int fjoldi = listi.Count();
    const bool jord = gerdLandeignar == u"J";
    if (jord && allarEigin)
        cmdNyFasteign->hide();
    cmdSameinaJ->setVisible(jord && skrifa && fjoldi > 1 && allarEigin);
    cmdSameina->setVisible(skrifa && fjoldi > 1);
    cmdvottord->setVisible(allarEigin);
    if (!jord && allarEigin && nyjar > 1)
        cmdTengjaMarga->setVisible(skrifa);

    if (!valin && fjoldi > 0) {
        valin = listi.Item(1);
        for (grid::ListItem* lina : std::as_const(radir))
            if (lina->SubItem(Fheinum) == heinum) {
                valin = lina;
                break;
            }
        valin->setSelected(true);
        matseining = valin->Tag();
        valinFasteign = valin->Text();
        lbmatseining->setText(QStringLiteral("Fasteign :") + valin->Text() + QStringLiteral("  ") +
                              valin->SubItem(FMerking) + QStringLiteral("  ") + valin->SubItem(FStadfang) +
                              QStringLiteral("  ") + valin->SubItem(FLandnr));
    }
    if (valin) {
        listi.setCurrentItem(valin, 0, QItemSelectionModel::NoUpdate);
        listi.scrollToItem(valin);
        if (valin->SubItem(Flandnr) != Landnr && core::gbFHamur) {
            cmdBreyta->hide();
            cmdSameina->hide();
            cmdvottord->hide();
        } else {
            cmdBreyta->setVisible(skrifa && !core::gbByggingarfulltruar);
            cmdSameina->setVisible(skrifa && fjoldi > 1);
            for (grid::ListItem* lina : std::as_const(adrar))
                if (lina != valin)
                    lina->setSelected(false);
        }
    }
    if (ovirkar == 0)
        chkSynaOvirkar->setChecked(false);
    chkSynaOvirkar->setText(QStringLiteral("Sýna óvirkar(") + QString::number(ovirkar) + u')');
    cmdBreyta->setEnabled(fjoldi > 0 && skrifa && forms::hasOpener(forms::keys::frmNyFasteign));
}

void frmTengjaFasteign::SaekjaTengdarMatseiningar()
{
    properties::SaekjaTengdarMatseiningar(*m_lstvTIL, matseining);
}

void frmTengjaFasteign::SynaValdaFasteign()
{
    const int numer = matseining.toInt();
    grid::ListItem* valin = m_lstvFasteignir->currentItem() ? static_cast<grid::ListItem*>(m_lstvFasteignir->currentItem())
                                                             : nullptr;
    if (numer != 0 && valin)
        lbmatseining->setText(QStringLiteral("Fasteign: ") + valin->Text() + QStringLiteral("  ") +
                              valin->SubItem(FMerking) + QStringLiteral("  ") + valin->SubItem(FStadfang));
    if (numer > 0)
        SaekjaTengdarMatseiningar();
}

// --- The left-hand parcel -----------------------------------------------------

void frmTengjaFasteign::SaekjaHeiti(const QString& landnr)
{
    int valid = 0;
    {
        const QSignalBlocker hljott(cmbheiti);
        cmbheiti->clear();
        cmbheiti->addItem(OllHeiti);
        core::SkrifaLogg(QStringLiteral("SækjaHeiti fyrir landnr ") + landnr);
        core::Reply svar(SaekjaOllHeitiLandeignar, core::trimBlanks(landnr).toString(), core::gRadafjoldi,
                         HeitaLesStaerd);
        if (!svar.ok())
            core::SkrifaLogg(QStringLiteral("Fann ekki heiti fyrir landnr ") + landnr);
        else
            for (const core::ReplyRow& rod : svar.until(QStringLiteral("&"))) {
                bool tala = false;
                const int heitisnr = rod[3].toInt(&tala);
                cmbheiti->addItem(rod.text(1) + u' ' + rod.text(2), tala ? heitisnr : 0);
                if (rod[3] == heinum)
                    valid = cmbheiti->count() - 1;
            }
        cmbheiti->setCurrentIndex(valid);
    }
    cmbheitiClick();
    forms::VenjulegurBendill();
}

void frmTengjaFasteign::hladaEiningum()
{
    if (cmbheiti->currentText() != OllHeiti)
        SaekjaMatseiningarLandeignar(*lstvFRA, QString::number(cmbheiti->currentData().toInt()),
                                     tilLandnrTag(), matseining);
    else
        HeitiUpplLand(*lstvFRA, tilLandnrTag(), matseining);
}

void frmTengjaFasteign::cmbheitiClick()
{
    hladaEiningum();
}

void frmTengjaFasteign::tilLandnrChange()
{
    if (fyrstaVirkjun)
        return;
    const QString tag = core::HreinsaNumer(tilLandnr->text());
    forms::setWindowTag(tilLandnr, tag);
    if (tag.size() != 6)
        return;
    if (tag == Landnr) {
        SaekjaHeiti(tag);
        tilLandnrLostFocus();
        return;
    }
    const QString texti = tilLandnr->text();
    if (!valuation::frmfluttmats::ErSamaSveitarfelag(Landnr, tag)) {
        forms::iMsgBox(QStringLiteral("Landeign ") + texti + QStringLiteral(" og ") + BirtLandnr +
                           QStringLiteral(" ekki í sama sveitarfélagi og byggð"),
                       forms::vbExclamation);
        setjaAfturLandnr();
        return;
    }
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
void frmTengjaFasteign::setjaAfturLandnr()
{
    tilLandnr->setText(BirtLandnr);
    forms::setWindowTag(tilLandnr, Landnr);
}

void frmTengjaFasteign::tilLandnrLostFocus()
{
    const QString texti = tilLandnr->text();
    if (texti == sidastaLandnr)
        return;
    forms::setWindowTag(tilLandnr, core::HreinsaNumer(texti));
    core::SkrifaLogg(QStringLiteral("Sækja eftir ") + cmbheiti->currentText());
    hladaEiningum();
    forms::Stundaglas(this);
    core::SkrifaLogg(QStringLiteral("Fá sveitarfélagsheiti"));
    if (!lesaHaus(tilLandnrTag(), Label_Heiti, Label_Svfn)) {
        Label_Heiti->clear();
        Label_Svfn->clear();
    }
    sidastaLandnr = texti;
    if (m_lstvTIL->Count() == 0) {
        cmdBaetaVid->setEnabled(false);
        cmdTakaAf->setEnabled(false);
    }
    SynaValdaFasteign();
    forms::VenjulegurBendill(this);
}

void frmTengjaFasteign::cmdFinnaLandnrClick()
{
    if (core::gSkrifheimild == 0)
        return;
    {
        // The search closes the working-database windows when it comes up;
        // this one stays open under it (see closeEvent).
        m_leitOpin = true;
        search::frmLeit2 leit(this);
        forms::execModal(leit);
        m_leitOpin = false;
    }
    core::SkiptaUmGrunn(1);
    SaekjaHeiti(tilLandnrTag());
    tilLandnrLostFocus();
}

void frmTengjaFasteign::chkSynaOvirkarClick()
{
    SaekjaFasteignir();
}

// --- Cancel, back and earlier work ------------------------------------------------

void frmTengjaFasteign::cmdhaettaClick()
{
    if (cmdhaetta->text() == QStringLiteral("&Hætta við")) {
        SaekjaTengdarMatseiningar();
        cmdFramkvaema->setEnabled(false);
        cmbheitiClick();
        cmdhaetta->setText(QStringLiteral("Til &baka"));
        fjoldiBaettVid = 0;
        return;
    }
    // Pending rows, if any, are dropped: nothing was sent for them.
    forms::closeForm(this, QDialog::Rejected);
}

void frmTengjaFasteign::cmdAdurClick()
{
    Breytt = false;
    if (core::gSkrifheimild == 0)
        return;
    forms::instance<parcels::frmHopur>().Hamur = 2;
    synaHop(true);
    if (!Breytt)
        return;
    hladaEiningum();
    SaekjaFasteignir();
    SaekjaTengdarMatseiningar();
    if (synaHop(false))
        cmdAdur->setEnabled(true);
}

// --- Events -----------------------------------------------------------------------

void frmTengjaFasteign::closeEvent(QCloseEvent* e)
{
    if (m_leitOpin) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool frmTengjaFasteign::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tilLandnr && e->type() == QEvent::FocusOut) {
        // A message box coming up over the window is no leaving of the field.
        const Qt::FocusReason astaeda = static_cast<QFocusEvent*>(e)->reason();
        if (astaeda != Qt::ActiveWindowFocusReason && astaeda != Qt::PopupFocusReason)
            tilLandnrLostFocus();
    } else if ((watched == Frame1 || watched == Frame2) && e->type() == QEvent::MouseButtonDblClick) {
        static_cast<QGroupBox*>(watched)->setFlat(true);
    }
    return QDialog::eventFilter(watched, e);
}

// --- Opener -------------------------------------------------------------------------

void registerLinkingWorkbench()
{
    forms::setOpener(forms::keys::frmTengjaFasteign,
                     [](QString landnr, QString birtLandnr, QString matseining, QString heinum) {
                         frmTengjaFasteign gluggi(core::mainWindowLink().mainWidget());
                         gluggi.Landnr = landnr;
                         gluggi.BirtLandnr = birtLandnr;
                         gluggi.matseining = matseining;
                         gluggi.heinum = heinum;
                         grid::ActionWindowScope adgerd(&gluggi);
                         forms::execModal(gluggi);
                     });
}

} // namespace properties
