#include "parcels/frmStofn2.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/roweditor.h"
#include "grid/spreadgrid.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/componentdeletion.h"
#include "parcels/frmStofn2controls.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2merge.h"
#include "parcels/frmStofn2stadfang.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "parcels/requests.h"
#include "records/codelists.h"
#include "records/parcelstatus.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "search/keypreview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace parcels {

SidustuGildiFaersla SidustuGildi;
QPointer<QWidget> gTengdurGluggi;

void resetParcelEditorState()
{
    SidustuGildi = {};
    gTengdurGluggi.clear();
}

namespace {

// The origin reports; their commands stay off until the reports are there.
const auto& UpprunaskyrslaName = forms::keys::PrentaUpprunaLandeignar;
const auto& UrtekidSkyrslaName = forms::keys::PrentaTekidUrLandeign;

constexpr int TilIVinnugrunni = 239;
constexpr int TilIReitabol = 268;
// The deed book's answer for a parcel not found in it.
constexpr int Othinglyst = 0;

const QString EngarFleiri = QStringLiteral("Engar fleiri myndir í þessa átt!");

bool erLykill(const QString& key)
{
    return !(key.isEmpty() || key == QLatin1String("0"));
}

} // namespace

frmStofn2::frmStofn2(QWidget* parent) : QWidget(parent), sameining(std::make_unique<LandeignaSamruni>(*this))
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
    record = new LandeignPanel(*this);
    names = new HeitiPanel(*this);
    owners = new EigendurPanel(*this);
    tabStofnhluti->addTab(record, QStringLiteral("&Landeign"));
    tabStofnhluti->addTab(names, QStringLiteral("He&iti"));
    tabStofnhluti->addTab(owners, QStringLiteral("&Eigendur"));

    // Alt+E is the owners page's ("&Eigendur"): the button that deletes the
    // parcel has a letter that neither another control of the window nor the
    // main window's menu bar uses (Alt+T is "&Tilkynningar").
    butEydaStofnhl =
        forms::commandButton(this, QStringLiteral("butEydaStofnhl"), QStringLiteral("Eyða st&ofnhl."),
                             QStringLiteral("Eyða lóða, ath. aðeins má eyða lóðum með engum byggingum"));
    for (int i = 0; i < 3; ++i) {
        butLandnr[size_t(i)] = forms::commandButton(this, QStringLiteral("butLandnr%1").arg(i),
                                                    i == 2 ? QStringLiteral("Stað&festa") : QString());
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

    connect(butEydaStofnhl, &QPushButton::clicked, this, &frmStofn2::butEydaStofnhl_Click);
    connect(record->cmdStofn, &QPushButton::clicked, this, &frmStofn2::cmdStofn_Click);
    connect(record->cmdAdurStofnad, &QPushButton::clicked, this, &frmStofn2::cmdAdurStofnad_Click);
    connect(record->cmdStofnaLodir, &QPushButton::clicked, this, &frmStofn2::cmdStofnaLodirClick);
    connect(record->cmdSameina, &QPushButton::clicked, this, [this] { sameining->cmdSameina_Click(); });
    connect(tabStofnhluti, &QTabWidget::currentChanged, this, &frmStofn2::tabStofnhlutiClick);
    connect(record, &LandeignPanel::landnrUthlutad, this, [this] {
        virkjaLandnr(0, false);
        virkjaLandnr(1, true);
    });
    connect(record, &LandeignPanel::uthlutunLeyfd, this, [this](bool leyfd) { virkjaLandnr(0, leyfd); });
}

// --- Land number and location key ---------------------------------------------------------

QString frmStofn2::landnr() const
{
    return record->landnr();
}

void frmStofn2::setLandnr(const QString& key, const QString& shown)
{
    record->setLandnr(key, shown);
}

QString frmStofn2::svfnbOsnidid() const
{
    return record->svfnbOsnidid();
}

void frmStofn2::setSveitarfelag(const QString& nafn)
{
    record->setSveitarfelag(nafn);
    names->setSveitarfelag(nafn);
}

QString frmStofn2::landeignarfaersla() const
{
    return record->grunnfaersla(RadnumerLodar) + names->stadfang->adalheitisfaersla() +
           owners->tegundafaersla() + record->nytingarfaersla() + names->stadfang->greinisfaersla();
}

// --- Load, activation, unload ----------------------------------------------------------------

void frmStofn2::load()
{
    forms::MidjaGlugga(this);
    names->bFyllir = true;
    record->hlada();
    names->hlada();
    search::gSidastiPunktur.xHnit.clear();
    search::gSidastiPunktur.yHnit.clear();
    owners->hlada();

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
    BuidAdVista = true;
    stillaSkipanir();
}

void frmStofn2::lesaLandeign(const QString& landnr, core::Reply& svar, bool eydaEigendum)
{
    records::gLandeignFyllt = 0;
    record->fylla(svar.row());
    owners->fylla(svar.row());
    if (svar.next())
        names->stadfang->fyllaAdalheiti(svar.row());
    else
        HeinumLodar.clear();
    while (svar.next()) {
    }
    record->lesaTexta();
    if (core::gSkrifheimild == 0)
        laesa();
    owners->synaEydingu(eydaEigendum);
    records::gLandeignFyllt = -1;
    butNext->setEnabled(true);
    records::gBreytingarOvistadar = -1;
    stillaSkipanir();

    const QString heinum = names->stadfang->heinum();
    names->stadfang->SaekjaHeitisfaerslu(heinum);
    names->SaekjaStadfongLandeignar(landnr, heinum, heinum);
    record->saekjaHverfiEfTomt();
}

void frmStofn2::nyLandeign(const QString& birtLandnr)
{
    setLandnr(QStringLiteral("0"), birtLandnr);
    names->stadfang->nyttHeiti();
    butLandnr[0]->setEnabled(true);
    butNext->setEnabled(true);
    record->nyLandeign();
}

void frmStofn2::loadFeeDecision(const records::FeeDecision& akvordun)
{
    record->frGjaldtaka->load(akvordun);
}

void frmStofn2::syna()
{
    const bool first = !isVisible();
    m_iSyningu = true;
    core::mainWindowLink().showChild(this);
    if (QMdiSubWindow* sub = forms::subWindowOf(this); sub && first)
        forms::MidjaGlugga(this);
    m_iSyningu = false;
    activate();
}

void frmStofn2::activate()
{
    if (!svfnbOsnidid().isEmpty())
        names->stadfang->saekjaGoturEfTomar(record->sveitarfelagslykill());
    // A merge that keeps a number registers itself as soon as the window comes up.
    if (Halda && Samruni && !BuidAdVista)
        butLandnrClick(2);
    names->synaMalsnumer();
    stillaSkipanir();
    names->bFyllir = false;
}

void frmStofn2::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (records::gLandeignarhamur == records::LandeignEytt) {
        // The deleted parcel leaves the parcel list when that list's active row shows it.
        if (frmVLand* listi = forms::loadedInstance<frmVLand>();
            listi && listi->removeActiveRow(record->birtLandnr()) && core::gRadateljari > 0)
            --core::gRadateljari;
    }
    if (Samruni) {
        sameining->lokaSamrunaglugga();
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

// --- Work order between the pages ----------------------------------------------------------

// The parcel's work order: a land number before any other page, a stored
// address before leaving the address page, and no unsaved address change
// left behind there.
void frmStofn2::virkjaLandnr(int index, bool virkur)
{
    butLandnr[size_t(index)]->setEnabled(virkur);
}

void frmStofn2::faraAftur(int sida)
{
    const QScopedValueRollback<bool> aftur(m_sidaAftur, true);
    tabStofnhluti->setCurrentIndex(sida);
}

void frmStofn2::tabStofnhlutiClick(int sida)
{
    const int fyrri = std::exchange(m_sida, sida);
    if (sida < 0)
        return;
    // Going back from code only sets the page up: its checks passed on the
    // way in, and checking again could send the user back and forth.
    if (m_sidaAftur) {
        stillaSidu(sida);
        return;
    }
    const auto segja = [](const char* texti) { forms::iMsgBox(QString::fromUtf8(texti), forms::vbOKOnly); };
    const bool landnumer = record->erLandnr();
    const bool nyttHeiti = names->stadfang->heitisnumer() == 0;
    if (!landnumer && fyrri == SidaLandeign) {
        segja("Vantar að úthluta landnúmeri");
        faraAftur(SidaLandeign);
        butLandnr[1]->setVisible(false);
        butLandnr[0]->setVisible(true);
        return;
    }
    if (fyrri != SidaHeiti) {
        stillaSidu(sida);
        return;
    }
    if (landnumer && nyttHeiti && HeinumLodar.isEmpty()) {
        segja("Vantar að úthluta heitisnúmeri");
        faraAftur(SidaHeiti);
        if (core::gSkrifheimild == 0)
            return;
        butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        return;
    }
    const char* obreytt = nullptr;
    if (landnumer && nyttHeiti)
        obreytt = "Nýtt staðfang hefur ekki verið vistað";
    else if (!BuidAdVista && names->stadfang->heinum().trimmed() != HeinumLodar)
        obreytt = "Ekki búið að vista breytingar á staðfangi";
    if (obreytt) {
        segja(obreytt);
        faraAftur(SidaHeiti);
        names->stadfang->beinaAdVistun();
        return;
    }
    stillaSidu(sida);
}

void frmStofn2::stillaSidu(int sida)
{
    const bool skrif = core::gSkrifheimild != 0;
    switch (sida) {
    case SidaLandeign:
        butLandnr[0]->setVisible(!record->erLandnr() && skrif);
        if (skrif) {
            butLandnr[1]->setVisible(false);
            virkjaLandnr(2, false);
        }
        butFyrri->setEnabled(false);
        break;
    case SidaHeiti: {
        // A new parcel whose address is not stored yet: "Úthluta(1)" stores it.
        const bool oskrad = names->stadfang->heitisnumer() == 0 && HeinumLodar.isEmpty() && skrif;
        butLandnr[1]->setVisible(oskrad);
        names->stillaSidu(oskrad, skrif && !m_laest);
        butLandnr[0]->setVisible(false);
        if (skrif)
            virkjaLandnr(2, false);
        butFyrri->setEnabled(true);
        butNext->setEnabled(true);
        break;
    }
    default:
        stillaEigendasidu();
        break;
    }
}

void frmStofn2::stillaEigendasidu()
{
    const QString key = landnr();
    owners->lesa(key);
    butLandnr[0]->setVisible(false);
    butLandnr[1]->setVisible(false);
    if (core::gSkrifheimild != 0)
        virkjaLandnr(2, true);
    owners->stilla(key, record->erJord());
    butNext->setEnabled(false);
    butFyrri->setEnabled(true);
}

void frmStofn2::butNextClick()
{
    switch (tabStofnhluti->currentIndex()) {
    case SidaLandeign:
        if (core::gSkrifheimild != 0)
            butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        tabStofnhluti->setCurrentIndex(SidaHeiti);
        break;
    case SidaHeiti:
        tabStofnhluti->setCurrentIndex(SidaEigendur);
        break;
    default:
        forms::iMsgBox(EngarFleiri, forms::vbOKOnly);
        butNext->setEnabled(false);
        butFyrri->setEnabled(true);
        break;
    }
    butFyrri->setEnabled(tabStofnhluti->currentIndex() != SidaLandeign);
}

void frmStofn2::butFyrriClick()
{
    switch (tabStofnhluti->currentIndex()) {
    case SidaLandeign:
        forms::iMsgBox(EngarFleiri, forms::vbOKOnly);
        butFyrri->setEnabled(false);
        break;
    case SidaHeiti:
        tabStofnhluti->setCurrentIndex(SidaLandeign);
        break;
    default:
        tabStofnhluti->setCurrentIndex(SidaHeiti);
        if (HeinumLodar.isEmpty() && core::gSkrifheimild != 0)
            butLandnr[1]->setVisible(true);
        butLandnr[0]->setVisible(false);
        butNext->setEnabled(true);
        break;
    }
}

// --- Allocation and confirmation ------------------------------------------------------------

// Allocation of a new land number, or confirmation, which registers the
// whole parcel with its main address, the fee decision and the address
// identifier; in merge mode the merge's steps (LandeignaSamruni) go with them.
void frmStofn2::butLandnr_Click(int index)
{
    core::SkiptaUmGrunn(1);
    core::SkrifaLogg(QStringLiteral("staðfesta"));
    const QString svfnb = svfnbOsnidid();

    // Allocation.
    if (!erLykill(landnr()) && tabStofnhluti->currentIndex() == SidaLandeign && index == 0) {
        if (!AthugaLandeign(index))
            return;
        const QString svf = svfnb.left(4);
        const QString byggd = svfnb.right(2);
        core::Reply svar(
            UthlutaLandeignanumeri,
            core::argText({svf, byggd, record->lodarnumer(), record->notandi(), "0", "0", core::gMalsnumer}),
            1, UthlutunLesStaerd);
        if (svar.status() == TilIVinnugrunni || svar.status() == TilIReitabol) {
            forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                               QStringLiteral(" úthluta landnúmeri, staðgreinir ") + svf + u'-' + byggd +
                               u'-' + record->lodarnumer() +
                               (svar.status() == TilIVinnugrunni ? QStringLiteral(" þegar til í vinnugrunni")
                                                                 : QStringLiteral(" þegar til í Reitaból")),
                           forms::vbOKOnly);
            return;
        }
        if (!svar.ok()) {
            core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                                         QStringLiteral(" úthluta landnúmeri"),
                                     forms::vbOKOnly);
            return;
        }
        if (!svar.next())
            return;
        setLandnr(svar.row().text(1), svar.row().text(2));
        setWindowTitle(QStringLiteral("Ný lóð/jörð ") + record->birtLandnr());
        if (Samruni)
            sameining->eftirUthlutun();
        return;
    }

    // Confirmation. The record always carries the main address.
    names->stadfang->synaAdalheiti();
    if (!AthugaLandeign(index))
        return;
    // The merge steps of an allocation that were rolled back run again first.
    if (Samruni && !sameining->skraOskrad())
        return;
    // The record goes into whatever transaction is open when it is
    // confirmed: a merge begins its own here, a record alone joins one
    // already open, if any. Either is ended below by a commit or a rollback
    // of its own: leaving the command ends nothing.
    core::JoinedTransaction faersla;
    bool senda = !Samruni || faersla.begin(1);
    const QString lykill = landnr();

    if (Samruni && Halda && senda)
        senda = sameining->skraHaldid(lykill);

    SidustuGildi.Heiti = names->stadfang->heiti();
    SidustuGildi.Sveitarfelag = record->sveitarfelagslykill();
    if (const QString eigendur = owners->fyrstaRod(); !eigendur.isEmpty())
        SidustuGildi.Eigendur = eigendur;
    const QString skraning = landeignarfaersla();
    if (!senda) {
        faersla.rollback();
        return;
    }
    const bool iFaerslu = core::gbFaerslaOpin;
    core::Reply svar(iFaerslu ? SkraLandeignIHop : SkraLandeign, skraning, 1, FaerslaLesStaerd);
    if (!svar.ok()) {
        core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                                     QStringLiteral(" úthluta heitisnúmeri/uppfæra land"),
                                 forms::vbOKOnly);
        faersla.rollback();
        return;
    }
    if (svar.next())
        names->stadfang->setHeinum(svar.row().text(1));
    bool tokst = true;
    if (const QString gjaldtaka = record->gjaldtokufaersla(lykill); !gjaldtaka.isEmpty())
        tokst = records::SkraGjaldtoku(gjaldtaka);
    if (core::gbFaerslaOpin) {
        // A refused commit is rolled back by the commit itself.
        if (tokst && faersla.commit(1)) {
            core::SetjaSkilabod(QStringLiteral("Færsla uppfærð"));
            if (Samruni)
                sameining->PrentaSamruna();
        } else {
            faersla.rollback();
            tokst = false;
        }
    } else {
        core::SetjaSkilabod(QStringLiteral("Færsla uppfærð"));
        // The record is registered: its address identifier goes with it,
        // whatever became of the fee decision.
        tokst = true;
    }
    if (tokst) {
        // The identifier without the Roman numeral the address save adds.
        QString stadgr = names->stadfang->stadgreinir();
        stadgr.chop(names->stadfang->romverskt().size() + 1);
        search::SkraStadgreini(stadgr);
    }
    forms::instance<frmVLand>().ListaHamur = 1;
    forms::unloadWindow(this);
}

// --- Commands on the parcel as a whole ------------------------------------------------------

void frmStofn2::butEydaStofnhl_Click()
{
    // A new parcel without a land number has nothing to delete.
    if (core::leadingNumber(landnr()) <= 0)
        return;
    const QPointer<frmStofn2> ritill(this);
    parcels::EydaStofnhluta(landnr(), record->birtLandnr());
    // The editor goes whatever the deletion window did; its unload drops a
    // deleted parcel from the parcel list.
    if (ritill && forms::isLoaded(ritill))
        forms::unloadWindow(ritill);
}

void frmStofn2::cmdStofn_Click()
{
    forms::open(UpprunaskyrslaName, landnr(), record->birtLandnr());
}

void frmStofn2::cmdAdurStofnad_Click()
{
    forms::open(UrtekidSkyrslaName, landnr(), record->birtLandnr());
}

// The new-parcels window on the parcel shown.
void frmStofn2::cmdStofnaLodirClick()
{
    core::gMalsnumer = names->malsnumer();
    if (names->stadfang->erGotuskraTom()) {
        forms::iMsgBox(
            QStringLiteral("Ekki hægt að stofna nýjar landeignir þar sem staðvísaskrá (götuskrá) fyrir "
                           "hverfi er tóm"),
            forms::vbCritical);
        return;
    }
    if (records::AthugaThinglysingu(landnr()) == Othinglyst) {
        record->cmdStofnaLodir->setProperty("othinglyst", true);
        record->cmdStofnaLodir->setEnabled(false);
        forms::iMsgBox(QStringLiteral("Ekki hægt að stofna landeignir uppúr óþinglýstri landeign"),
                       forms::vbExclamation);
        return;
    }

    const QString svfnb = record->sveitarfelagslykill();
    const QString flatarmal = record->flatarmal();
    FrmStofnaLodir2& w = forms::instance<FrmStofnaLodir2>();
    w.load({.lina = {.Lnr = record->birtLandnr(),
                     .Heinum = names->adalheinum(),
                     .Svfn = svfnb,
                     .Heiti = names->adalheiti(),
                     .Notkun = record->notkun(),
                     .Gerd = record->gerd(),
                     .Flatarmal = flatarmal,
                     .Eining = record->eining(),
                     .Lodarnumer = record->lodarnumer(),
                     .Nyting = record->nytingarhlutfall(),
                     .Landnr = landnr()},
            .HeitiLodar = names->stadfang->gata(),
            .Husnumer = names->stadfang->husnumerSkiptingar(),
            .sveitarfelagHeiti = record->sveitarfelag(),
            .gerdir = record->gerdir()});
    forms::execModal(w);

    records::SaekjaGoturISafn(core::argText({svfnb.left(4), svfnb.right(2)}));
    // The window wrote the origin's remaining area back: register it.
    if (record->flatarmal() != flatarmal)
        butLandnrClick(2);
}

// --- Commands ---------------------------------------------------------------------------------

void frmStofn2::stillaSkipanir()
{
    // The commands on the parcel as a whole open the parcel windows, which
    // the registration of the parcel editor makes usable; the print
    // commands also wait for their reports and stay usable in a locked
    // window. A parcel found not in the deed book is never split here.
    const bool skrad = forms::hasOpener(forms::keys::frmStofn2);
    const bool breyta = skrad && !m_laest;
    butEydaStofnhl->setEnabled(breyta);
    record->cmdSameina->setEnabled(breyta);
    record->cmdStofnaLodir->setEnabled(breyta && !record->cmdStofnaLodir->property("othinglyst").toBool());
    record->cmdStofn->setEnabled(skrad && forms::hasOpener(UpprunaskyrslaName));
    record->cmdAdurStofnad->setEnabled(skrad && forms::hasOpener(UrtekidSkyrslaName));
}

void frmStofn2::laesa()
{
    forms::LaesaGlugga(this);
    m_laest = true;
}

bool frmStofn2::AthugaLandeign(int index)
{
    if (!record->athuga(index) || !names->athuga(index))
        return false;
    if (index > 0 && core::gbByggingarfulltruar && !owners->umradandiValinn(record->erJord()))
        return stofn2::neita("ekki búið taka afstöðu til umráðenda landeignar");
    // The server's name check.
    const QString key = landnr();
    return core::leadingNumber(key) <= 0 || names->stadfang->athugaHeiti(key, svfnbOsnidid());
}

void frmStofn2::butLandnrClick(int index)
{
    LandnrHnappur = index;
    butLandnr_Click(index);
}

void frmStofn2::butTilbakaClick()
{
    const QString key = landnr();
    // An opening code of -1 can only be stale here: the register view never
    // opens this window, so it does not spare unsaved changes the question.
    bool loka = true;
    if (!key.isEmpty() && key != QLatin1String("0") &&
        (records::gBreytingarOvistadar > 0 || !BuidAdVista || names->hnitBreytt())) {
        loka = forms::iMsgBox(QStringLiteral("Hætta við breytingar ?"),
                              forms::vbYesNo + forms::vbDefaultButton2) == forms::vbYes;
        // The user chose to drop the changes: the grids store none as the window closes.
        if (loka)
            for (grid::RowEditor* rows : findChildren<grid::RowEditor*>())
                rows->clearChanges();
    }
    // A changed row is stored as the window closes; a refused save keeps it open.
    if (loka && !forms::unloadWindow(this))
        return;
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
            record->setSveitarfelagslykill(SidustuGildi.Sveitarfelag);
        break;
    case SidaHeiti:
        names->stadfang->limaHeiti(SidustuGildi.Heiti);
        break;
    default:
        owners->limaEigendur(SidustuGildi.Eigendur);
        break;
    }
}

} // namespace parcels
