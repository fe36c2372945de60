#include "parcels/frmStofn2.h"

#include "grid/roweditor.h"

#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "forms/twips.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2controls.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2merge.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/recordvars.h"
#include "search/addressroutines.h"
#include "search/clsHnit.h"
#include "search/keypreview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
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

const auto& UpprunaskyrslaName = forms::keys::PrentaUpprunaLandeignar;
const auto& UrtekidSkyrslaName = forms::keys::PrentaTekidUrLandeign;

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
    tabStofnhluti->addTab(names, QStringLiteral("&Heiti"));
    tabStofnhluti->addTab(owners, QStringLiteral("&Eigendur"));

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
    return record->grunnfaersla(RadnumerLodar) + names->adalheitisfaersla() + owners->tegundafaersla() +
           record->nytingarfaersla() + names->greinisfaersla();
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
        names->fyllaAdalheiti(svar.row());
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

    const QString heinum = names->heinum();
    names->SaekjaHeitisfaerslu(heinum);
    names->SaekjaStadfongLandeignar(landnr, heinum, heinum);
    record->saekjaHverfiEfTomt();
}

void frmStofn2::nyLandeign(const QString& birtLandnr)
{
    setLandnr(QStringLiteral("0"), birtLandnr);
    names->nyttHeiti();
    butLandnr[0]->setEnabled(true);
    butNext->setEnabled(true);
    record->nyLandeign();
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
        names->saekjaGoturEfTomar(record->sveitarfelagslykill());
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
        if (frmVLand* listi = forms::loadedInstance<frmVLand>()) {
            const int r = listi->sprLand->ActiveRow();
            if (r >= 1 && r <= listi->sprLand->MaxRows() &&
                listi->sprLand->GetText(colLnr, r).trimmed() == record->birtLandnr().trimmed()) {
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
    // The origin reports' commands stay off until the reports are there.
    if (!forms::hasOpener(UpprunaskyrslaName))
        record->cmdStofn->setEnabled(false);
    if (!forms::hasOpener(UrtekidSkyrslaName))
        record->cmdAdurStofnad->setEnabled(false);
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
    return core::leadingNumber(key) <= 0 || names->athugaHeiti(key, svfnbOsnidid());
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
        loka = forms::iMsgBox(QStringLiteral("Hætta við breytingar ?"), forms::vbYesNo) == forms::vbYes;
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
        names->limaHeiti(SidustuGildi.Heiti);
        break;
    default:
        owners->limaEigendur(SidustuGildi.Eigendur);
        break;
    }
}

} // namespace parcels
