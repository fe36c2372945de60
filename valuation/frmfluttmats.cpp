#include "valuation/frmfluttmats.h"

#include "core/errortexts.h"
#include "forms/formframe.h"
#include "grid/listview.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/twips.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/groups.h"
#include "records/parcelstatus.h"
#include "search/frmLeit.h"
#include "valuation/moverequests.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace valuation {

namespace {

constexpr int HaedVidHledslu = 5895; // twips: only the main panel shows
constexpr int Breidd = 9480;         // twips
constexpr int MhlLesStaerd = 220;
constexpr int HausLesStaerd = 256;
constexpr int FasteignaLesStaerd = 100;
const QString Endir = QStringLiteral("&&&");

// A list's column headers: text and width in twips.
struct Dalkshaus {
    const char* texti;
    int breidd;
};

constexpr Dalkshaus FraDalkar[] = {
    {"Mhl", 600}, {"Notkun", 2100}, {"auka", 0}, {"auka2", 0}, {"Aðferð", 800}};
constexpr Dalkshaus TilDalkar[] = {
    {"Mhl", 500}, {"Notkun", 1350}, {"Var mhl", 800}, {"Skjalnr", 750}, {"Aðferð", 700}};

void dalkar(grid::ListView& listi, const auto& hausar)
{
    for (const Dalkshaus& d : hausar)
        listi.AddColumnHeader(QString::fromUtf8(d.texti), d.breidd);
}

QLabel* merki(QWidget* foreldri, const QString& nafn, const QString& texti)
{
    return forms::control<QLabel>(foreldri, nafn, texti);
}

QCheckBox* hak(QWidget* foreldri, const QString& nafn, const QString& texti, const QString& abending)
{
    auto* c = forms::control<QCheckBox>(foreldri, nafn, texti);
    c->setToolTip(abending);
    return c;
}

QString lykill(const QWidget* reitur)
{
    return forms::windowTag(reitur);
}

QString snyrt(const QString& texti)
{
    return core::trimBlanks(texti).toString();
}

} // namespace

// The target list's number edited in place: only a planned move opens an
// editor, and a number the list already has is refused.
class TilEditDelegate : public QStyledItemDelegate {
public:
    TilEditDelegate(frmfluttmats* gluggi, QObject* foreldri) : QStyledItemDelegate(foreldri), m_gluggi(gluggi)
    {
    }

    QWidget* createEditor(QWidget* foreldri, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const grid::ListItem* rod = lina(index);
        if (index.column() != 0 || !rod || !m_gluggi->maBreytaNumeri(*rod))
            return nullptr;
        return QStyledItemDelegate::createEditor(foreldri, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* reitur = qobject_cast<QLineEdit*>(editor);
        if (grid::ListItem* rod = lina(index); reitur && rod)
            m_gluggi->breytaNumeri(*rod, reitur->text());
    }

private:
    grid::ListItem* lina(const QModelIndex& index) const
    {
        return index.isValid() && !index.parent().isValid() ? m_gluggi->m_lstvTIL->Item(index.row() + 1)
                                                            : nullptr;
    }

    frmfluttmats* m_gluggi;
};

frmfluttmats::frmfluttmats(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmfluttmats"),
                           .caption = QStringLiteral("Flutningur/Sameining á matshlutum"),
                           .tag = QStringLiteral("vg"),
                           .widthTwips = Breidd,
                           .heightTwips = HaedVidHledslu,
                           .fixedSize = true,
                           .cancel = Command4,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .load = [this] { Load(); }});
    connect(this, &QDialog::finished, this, [] { core::SkrifaLogg(QStringLiteral("eitthvað klikkaði")); });

    connect(tilLandnr, &QLineEdit::textChanged, this, &frmfluttmats::tilLandnrChange);
    tilLandnr->installEventFilter(this);
    connect(cmdFinnaLandnr, &QPushButton::clicked, this, &frmfluttmats::cmdFinnaLandnrClick);
    // A tick set by the window runs the same handling as the user's, as the
    // old check box's click did.
    connect(chkSameina, &QCheckBox::toggled, this, &frmfluttmats::chkSameinaClick);
    connect(chkfasteign, &QCheckBox::toggled, this, &frmfluttmats::chkfasteignClick);
    connect(lstvFRA, &QTreeWidget::itemClicked, this, &frmfluttmats::lstvFRAClick);
    connect(m_lstvTIL, &QTreeWidget::itemClicked, this, &frmfluttmats::lstvTILClick);
    m_lstvTIL->installEventFilter(this);
    connect(cmdBaetaVid, &QPushButton::clicked, this, &frmfluttmats::cmdBaetaVidClick);
    connect(cmdTakaAf, &QPushButton::clicked, this, &frmfluttmats::cmdTakaAfClick);
    connect(cmdAdur, &QPushButton::clicked, this, &frmfluttmats::cmdAdurClick);
    connect(cmdFramkvaema, &QPushButton::clicked, this, &frmfluttmats::cmdFramkvaemaClick);
    connect(cmdStadfesta[0], &QPushButton::clicked, this, [this] { cmdStadfestaClick(0); });
    connect(cmdStadfesta[1], &QPushButton::clicked, this, [this] { cmdStadfestaClick(1); });
    connect(Command2, &QPushButton::clicked, this, &frmfluttmats::Command2Click);
}

// --- Layout ------------------------------------------------------------------

void frmfluttmats::buildLayout()
{
    pnlFlutningur = forms::control<QFrame>(this, QStringLiteral("pnlFlutningur"));
    QWidget* p = pnlFlutningur;

    lblInfo = merki(p, QStringLiteral("lblInfo"),
                    QStringLiteral("Flytja matshluta milli eða innan landeigna.  Matshlutar sem hafa verið "
                                   "fluttir eru sýndir í grænum lit."));
    lblInfo->setWordWrap(true);
    Label1[0] = merki(p, QStringLiteral("Label1_0"), QStringLiteral("Frá landeign"));
    Label1[1] = merki(p, QStringLiteral("Label1_3"), QStringLiteral("Til landeign"));
    for (QLabel* l : Label1)
        l->setToolTip(QStringLiteral("Landnúmer lóðar"));
    intLandnr = forms::control<QLineEdit>(p, QStringLiteral("intLandnr"));
    intLandnr->setReadOnly(true);
    tilLandnr = forms::control<QLineEdit>(p, QStringLiteral("tilLandnr"));
    tilLandnr->setMaxLength(7);
    for (QLineEdit* f : {intLandnr, tilLandnr}) {
        f->setMaximumWidth(forms::twipsToPixelsX(1100, this));
        forms::setControlKind(f, forms::ControlKind::EditField);
    }
    Label_FraHeiti = merki(p, QStringLiteral("Label_FraHeiti"), QStringLiteral("Heiti"));
    Label_FraSvfn = merki(p, QStringLiteral("Label_FraSvfn"), QStringLiteral("sveitarfélag"));
    Label_Heiti = merki(p, QStringLiteral("Label_Heiti"), QStringLiteral("Heiti"));
    Label_Svfn = merki(p, QStringLiteral("Label_Svfn"), QStringLiteral("sveitarfélag"));
    cmdFinnaLandnr = forms::commandButton(p, QStringLiteral("cmdFinnaLandnr"), QStringLiteral(".."),
                                         QStringLiteral("Leita að landeignanúmer, eftir heiti eða númeri"));
    cmdFinnaLandnr->setMaximumWidth(forms::twipsToPixelsX(400, this));

    chkSameina = hak(p, QStringLiteral("chkSameina"), QStringLiteral("Sameina mhl"),
                     QStringLiteral("Setjið hak hér ef það á að sameina mhl"));
    chkHeiti = hak(p, QStringLiteral("chkHeiti"), QStringLiteral("Flytja heiti einnig"),
                   QStringLiteral("Setjið hak hér ef það á að flytja heiti mhl með"));
    chkfasteign = hak(p, QStringLiteral("chkfasteign"), QStringLiteral("Flytja fasteignir"),
                      QStringLiteral("Setjið hak hér ef það á að flytja fasteignir með"));
    chkfasteign->hide();

    lstvFRA = forms::control<grid::ListView>(p, QStringLiteral("lstvFRA"));
    dalkar(*lstvFRA, FraDalkar);
    m_lstvTIL = forms::control<grid::ListView>(p, QStringLiteral("lstvTIL"));
    dalkar(*m_lstvTIL, TilDalkar);
    m_lstvTIL->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_lstvTIL->setItemDelegate(new TilEditDelegate(this, m_lstvTIL));

    QFont stort = font();
    stort.setPointSize(12);
    cmdBaetaVid = forms::commandButton(p, QStringLiteral("cmdBaetaVid"), QStringLiteral(">>"),
                                      QStringLiteral("Flytur mhl yfir á til landnúmer"));
    cmdTakaAf = forms::commandButton(p, QStringLiteral("cmdTakaAf"), QStringLiteral("<<"),
                                    QStringLiteral("Tekur áður fluttan mhl af og setur í fyrra horf"));
    for (QPushButton* b : {cmdBaetaVid, cmdTakaAf}) {
        b->setFont(stort);
        b->setMaximumWidth(forms::twipsToPixelsX(600, this));
    }

    Label2 = merki(
        p, QStringLiteral("Label2"),
        QStringLiteral("Ath. að gögnum er ekki breytt fyrr en búið er að smella á \"Framkvæma\" hnappinn."));
    Label2->setWordWrap(true);
    cmdAdur = forms::commandButton(p, QStringLiteral("cmdAdur"), QStringLiteral("Áður fra&mkvæmt"),
                                  QStringLiteral("Áður framkvæmt í þessari hópvinnslu"));
    cmdAdur->setEnabled(false);
    cmdFramkvaema = forms::commandButton(p, QStringLiteral("cmdFramkvaema"), QStringLiteral("&Framkvæma"),
                                        QStringLiteral("Framkvæma flutning/sameiningu í vinnugrunni"));
    cmdFramkvaema->setEnabled(false);
    Command4 = forms::commandButton(p, QStringLiteral("Command4"), QStringLiteral("&Hætta við"));

    // The document choice of the design, never offered.
    cobSkjol = forms::control<QComboBox>(p, QStringLiteral("cobSkjol"));
    cobSkjol->setEditable(true);
    cobSkjol->setEditText(QStringLiteral("Skjöl"));
    txtAthugasemd = forms::control<QPlainTextEdit>(p, QStringLiteral("txtAthugasemd"));
    Label4 = merki(p, QStringLiteral("Label4"), QStringLiteral("Athugasemd / Lýsing"));
    lblskjal = merki(p, QStringLiteral("lblskjal"), QStringLiteral("Skjal sem lýsir flutningnum"));
    for (QWidget* w : std::initializer_list<QWidget*>{cobSkjol, txtAthugasemd, Label4, lblskjal}) {
        w->setEnabled(false);
        w->hide();
    }

    auto* reitir = new QGridLayout;
    reitir->addWidget(Label1[0], 0, 0);
    reitir->addWidget(intLandnr, 0, 1);
    reitir->addWidget(Label_FraHeiti, 0, 3);
    reitir->addWidget(Label_FraSvfn, 0, 4);
    reitir->addWidget(Label1[1], 1, 0);
    reitir->addWidget(tilLandnr, 1, 1);
    reitir->addWidget(cmdFinnaLandnr, 1, 2);
    reitir->addWidget(Label_Heiti, 1, 3);
    reitir->addWidget(Label_Svfn, 1, 4);
    reitir->setColumnStretch(3, 1);
    reitir->setColumnStretch(4, 1);

    auto* hok = new QHBoxLayout;
    hok->addWidget(chkSameina);
    hok->addWidget(chkHeiti);
    hok->addWidget(chkfasteign);
    hok->addStretch(1);

    // The arrows at the top, above where the planning panel comes.
    auto* milli = new QVBoxLayout;
    milli->addWidget(cmdBaetaVid);
    milli->addWidget(cmdTakaAf);
    milli->addStretch(1);
    auto* listar = new QHBoxLayout;
    listar->addWidget(lstvFRA, 1);
    listar->addLayout(milli);
    listar->addWidget(m_lstvTIL, 1);

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(cmdAdur);
    hnappar->addStretch(1);
    hnappar->addWidget(cmdFramkvaema);
    hnappar->addWidget(Command4);

    auto* adal = new QVBoxLayout(pnlFlutningur);
    adal->addWidget(lblInfo);
    adal->addLayout(reitir);
    adal->addLayout(hok);
    adal->addLayout(listar, 1);
    adal->addWidget(Label2);
    adal->addLayout(hnappar);

    buildPlanningPanel();
    buildOverviewPanel();

    // The planning and overview panels lie over the main panel where they
    // are placed (stadsetjaSpjold), not in the layout.
    auto* allt = new QVBoxLayout(this);
    allt->setContentsMargins(0, 0, 0, 0);
    allt->addWidget(pnlFlutningur);
}

// --- Operation window --------------------------------------------------------

void frmfluttmats::setTilLandnr(const QString& tag, const QString& text)
{
    forms::setWindowTag(tilLandnr, tag);
    tilLandnr->setText(text);
}

QString frmfluttmats::tilLandnrTag() const
{
    return lykill(tilLandnr);
}

QString frmfluttmats::tilLandnrText() const
{
    return tilLandnr->text();
}

void frmfluttmats::setAdurEnabled(bool enabled)
{
    cmdAdur->setEnabled(enabled);
}

// --- Load and the lists ------------------------------------------------------

void frmfluttmats::Load()
{
    forms::UpphafsstillaGlugga(this);
    for (QLineEdit* reitur : {intLandnr, tilLandnr}) {
        forms::setWindowTag(reitur, Landnr);
        skrifaLandnr(reitur, Landnr);
    }
    m_gerdLandeignar = records::SaekjaGerdLandeignar(Landnr);
    chkfasteign->hide();
    chkfasteign->setChecked(false);
    lesaHaus(Landnr, Label_FraHeiti, Label_FraSvfn);
    const bool skrifa = core::gSkrifheimild != 0;
    cmdBaetaVid->setEnabled(skrifa);
    cmdTakaAf->setEnabled(skrifa);
    hladaListum();
    if (parcels::SynaHop(Landnr + QStringLiteral(";1;"), false, false))
        cmdAdur->setEnabled(true);
    tilLandnr->setEnabled(core::gbFlytjaMilliLoda);
    cmdFinnaLandnr->setEnabled(core::gbFlytjaMilliLoda);
}

bool frmfluttmats::lesaHaus(const QString& landnr, QLabel* heiti, QLabel* svfn)
{
    if (core::KallaABeidni(SaekjaLandeignarhaus, core::argText({snyrt(landnr)}), core::gRadafjoldi) != 0)
        return false;
    QString rod;
    core::gLesStada = core::LesaSvar(rod, HausLesStaerd);
    const core::ReplyRow r(rod);
    heiti->setText(r.text(1) + u' ' + r.text(2));
    svfn->setText(r[3] != r[4] ? r.text(3) + QStringLiteral(" (") + r.text(4) + u')' : r.text(3));
    return true;
}

void frmfluttmats::skrifaLandnr(QLineEdit* field, const QString& texti)
{
    const bool var = m_upptekinn;
    m_upptekinn = true;
    field->setText(texti);
    m_upptekinn = var;
}

void frmfluttmats::FyllaMhlLista(grid::ListView& listi, int hamur, const QString& landnr)
{
    listi.Clear();
    core::Reply svar(records::SaekjaMatshlutalista, core::argText({hamur, landnr}), core::gRadafjoldi,
                     MhlLesStaerd);
    if (!svar.ok()) {
        core::BirtaSkilabod(105);
        core::beep();
        return;
    }
    QLineEdit* reitur = &listi == lstvFRA ? intLandnr : tilLandnr;
    const bool til = &listi == m_lstvTIL;
    bool fyrsta = true;
    for (const core::ReplyRow& rod : svar) {
        if (fyrsta)
            skrifaLandnr(reitur, rod.text(18));
        fyrsta = false;
        grid::ListItem* lina = listi.Add(u'K' + landnr + rod.text(1), rod.text(1));
        lina->SetSubItem(FraNotkun, rod.text(5));
        lina->SetSubItem(FraAdferd, rod.text(14));
        if (til)
            lina->setFlags(lina->flags() | Qt::ItemIsEditable);
    }
    if (fyrsta)
        skrifaLandnr(reitur, QString());
}

void frmfluttmats::hladaListum()
{
    if (tilLandnr->text() == m_sidastiTexti)
        return;
    m_upptekinn = true;
    forms::Stundaglas();
    FyllaMhlLista(*lstvFRA, 1, lykill(intLandnr));
    FyllaMhlLista(*m_lstvTIL, 1, lykill(tilLandnr));
    if (m_lstvTIL->Count() == 0)
        FyllaMhlLista(*m_lstvTIL, 0, lykill(tilLandnr));
    if (!lesaHaus(lykill(tilLandnr), Label_Heiti, Label_Svfn)) {
        Label_Svfn->clear();
        Label_Heiti->clear();
    }
    m_sidastiTexti = tilLandnr->text();

    const QString fra = lykill(intLandnr);
    const QString til = lykill(tilLandnr);
    if (intLandnr->text() != tilLandnr->text() || !chkSameina->isChecked()) {
        setjaHam(false);
        parcels::MerkjaFluttMhl(fra, fra, *lstvFRA);
        parcels::SetjaFyrraMhl(fra, til, *m_lstvTIL);
    } else {
        setjaHam(true);
        parcels::MerkjaFluttMhl(til, til, *lstvFRA);
        parcels::MerkjaFluttMhl(til, til, *m_lstvTIL);
    }
    if (m_lstvTIL->Count() == 0) {
        cmdBaetaVid->setEnabled(false);
        cmdTakaAf->setEnabled(false);
    }
    forms::VenjulegurBendill();
    forms::VenjulegurBendill(this);
    m_upptekinn = false;
}

void frmfluttmats::setjaHam(bool sameina)
{
    m_sameining = sameina;
    if (!sameina) {
        lblInfo->setText(
            QStringLiteral("Hér er hægt að flytja matshluta af einni landeign yfir á aðra og eru mhl "
                           "sem hafa verið fluttir sýndir í grænum lit."));
        cmdBaetaVid->setText(QStringLiteral(">>"));
        cmdBaetaVid->setToolTip(QStringLiteral("Flytur mhl yfir á til landeignanúmer"));
        cmdTakaAf->setText(QStringLiteral("<<"));
        cmdTakaAf->setToolTip(QStringLiteral("Tekur áður fluttan mhl af og setur í fyrra horf"));
        m_lstvTIL->headerItem()->setText(TilVarMhl, QStringLiteral("Var mhl"));
        return;
    }
    lblInfo->setText(
        QStringLiteral("Hér er hægt að sameina matshluta innan sömu landeignar og eru mhl sem hafa "
                       "verið sameinaðir sýndir í gráum lit."));
    cmdBaetaVid->setText(QStringLiteral("="));
    cmdBaetaVid->setToolTip(QStringLiteral("Sameinar valda matshluta"));
    cmdTakaAf->setText(QStringLiteral("<>"));
    cmdTakaAf->setToolTip(QStringLiteral("Afturkallar sameiningu mhl"));
    m_lstvTIL->headerItem()->setText(TilVarMhl, QStringLiteral("+ Mhl"));
}

bool frmfluttmats::ErLinaTil(const QString& lykill, const grid::ListView& listi)
{
    return listi.Item(lykill) != nullptr;
}

bool frmfluttmats::ErSamaSveitarfelag(const QString& landnr, const QString& tilLandnr)
{
    core::Reply svar(AthugaSamaSveitarfelag, core::argText({landnr, tilLandnr}), 0, HausLesStaerd);
    if (!svar.ok())
        return false;
    for (const core::ReplyRow& rod : svar)
        return rod[1] == u"1";
    return false;
}

// --- The target --------------------------------------------------------------

void frmfluttmats::tilLandnrChange()
{
    if (m_upptekinn)
        return;
    const QString tag = core::HreinsaNumer(tilLandnr->text());
    forms::setWindowTag(tilLandnr, tag);
    if (tag.size() != 6)
        return;
    if (tag == Landnr) {
        chkfasteign->hide();
        chkfasteign->setChecked(false);
        hladaListum();
        return;
    }
    const int handhafi = records::AthugaStoduLodar(tag, 0);
    if (handhafi > 0 && handhafi != core::gNotandanumer) {
        forms::iMsgBox(QStringLiteral("Notandi ") + core::FaNotanda(QString::number(handhafi)) +
                          QStringLiteral(" er með eignina í vinnugrunn"),
                      forms::vbCritical, QStringLiteral("Í vinnugrunni"));
        setjaAfturAStart();
        return;
    }
    if (handhafi == 0) {
        forms::iMsgBox(QStringLiteral("Landeign ") + tilLandnr->text() +
                          QStringLiteral(" er ekki í vinnugrunni."),
                      forms::vbInformation);
        setjaAfturAStart();
        return;
    }
    core::SkiptaUmGrunn(1);
    if (!ErSamaSveitarfelag(Landnr, tag))
        forms::iMsgBox(QStringLiteral("Ath. landeign ") + tilLandnr->text() + QStringLiteral(" og ") +
                          intLandnr->text() + QStringLiteral(" ekki í sama sveitarfélagi og byggð"),
                      forms::vbInformation);
    chkfasteign->setVisible(m_gerdLandeignar == u"Þ" || m_gerdLandeignar == u"L");
    chkfasteign->setChecked(false);
    hladaListum();
}

// Back to the start parcel: the change handling then loads its lists.
void frmfluttmats::setjaAfturAStart()
{
    forms::setWindowTag(tilLandnr, Landnr);
    tilLandnr->setText(intLandnr->text());
}

void frmfluttmats::tilLandnrLostFocus()
{
    hladaListum();
}

void frmfluttmats::cmdFinnaLandnrClick()
{
    {
        // The search closes the working-database windows when it comes up;
        // this one stays open under it (see closeEvent).
        m_leitOpin = true;
        search::frmLeit2 leit(this);
        forms::execModal(leit);
        m_leitOpin = false;
    }
    core::SkiptaUmGrunn(1);
    hladaListum();
}

void frmfluttmats::closeEvent(QCloseEvent* e)
{
    if (m_leitOpin) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool frmfluttmats::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tilLandnr && e->type() == QEvent::FocusOut) {
        // Only a move of the focus within the window: a message box coming
        // up over it is no leaving of the field.
        const Qt::FocusReason astaeda = static_cast<QFocusEvent*>(e)->reason();
        if (astaeda != Qt::ActiveWindowFocusReason && astaeda != Qt::PopupFocusReason)
            tilLandnrLostFocus();
    } else if (watched == m_lstvTIL && e->type() == QEvent::KeyRelease) {
        lstvTILClick();
    }
    return QDialog::eventFilter(watched, e);
}

// --- Modes and check boxes ---------------------------------------------------

void frmfluttmats::chkSameinaClick()
{
    if (chkSameina->isChecked()) {
        frGjaldtaka->hide();
        chkHeiti->hide();
        chkfasteign->hide();
        if (intLandnr->text() != tilLandnr->text()) {
            forms::iMsgBox(QStringLiteral("Aðeins er hægt að sameina matshluta innan sömu landeignar"),
                          forms::vbInformation);
            chkSameina->setChecked(false);
            return;
        }
        setjaHam(true);
        cmdFinnaLandnr->setEnabled(false);
        tilLandnr->setEnabled(false);
        return;
    }
    frGjaldtaka->show();
    chkHeiti->show();
    chkfasteign->setVisible(m_gerdLandeignar == u"L");
    setjaHam(false);
    cmdFinnaLandnr->setEnabled(core::gbFlytjaMilliLoda);
    tilLandnr->setEnabled(core::gbFlytjaMilliLoda);
}

void frmfluttmats::chkfasteignClick()
{
    if (chkfasteign->isChecked())
        AthugaFluttarFasteignir();
    else
        cmdFramkvaema->setEnabled(true);
}

void frmfluttmats::AthugaFluttarFasteignir()
{
    for (int i = 1; i <= m_lstvTIL->Count(); ++i) {
        const grid::ListItem& rod = *m_lstvTIL->Item(i);
        if (grid::targetRowState(rod) != grid::TargetRowState::PlannedMove)
            continue;
        if (lstvFRA->Count() > 0)
            AthugaFasteignirMhl(lykill(intLandnr), rod.SubItem(TilVarMhl));
        return;
    }
}

bool frmfluttmats::AthugaFasteignirMhl(const QString& landnr, const QString& mhlnr)
{
    QString listi;
    core::Reply svar(SaekjaFasteignirMhl, core::argText({landnr, mhlnr}), 0, FasteignaLesStaerd);
    svar.until(Endir);
    if (svar.ok())
        for (const core::ReplyRow& rod : svar) {
            const QString numer = rod.text(1);
            if (!ErLinaTil(u'K' + landnr + numer, *lstvFRA))
                continue;
            if (listi.isEmpty())
                listi = QStringLiteral("Flytja verður einnig mhl ");
            listi += numer + u'\n';
        }
    if (listi.isEmpty()) {
        cmdFramkvaema->setEnabled(true);
        return false;
    }
    forms::iMsgBox(listi, forms::vbExclamation, QStringLiteral("Flytja fasteign"));
    cmdFramkvaema->setEnabled(false);
    return true;
}

// --- The lists ---------------------------------------------------------------

void frmfluttmats::lstvFRAClick()
{
    cmdBaetaVid->setEnabled(true);
}

void frmfluttmats::lstvTILClick()
{
    const grid::ListItem* rod = m_lstvTIL->SelectedItem();
    const grid::TargetRowState stada = rod ? grid::targetRowState(*rod) : grid::TargetRowState::None;
    const bool skipulagt = stada == grid::TargetRowState::PlannedMerge ||
                           (stada == grid::TargetRowState::PlannedMove && !m_sameining);
    cmdTakaAf->setEnabled(skipulagt && core::gSkrifheimild != 0);
}

bool frmfluttmats::maBreytaNumeri(const grid::ListItem& rod) const
{
    return grid::targetRowState(rod) == grid::TargetRowState::PlannedMove;
}

bool frmfluttmats::breytaNumeri(grid::ListItem& rod, const QString& numer)
{
    if (!numerLaust(numer))
        return false;
    rod.SetText(numer);
    return true;
}

bool frmfluttmats::numerLaust(const QString& numer)
{
    for (int i = 1; i <= m_lstvTIL->Count(); ++i)
        if (m_lstvTIL->Item(i)->Text() == numer) {
            forms::iMsgBox(QStringLiteral("Mhl númer ") + numer +
                              QStringLiteral(" er til fyrir á landeign nr:") + tilLandnr->text() +
                              QStringLiteral(" vinsamlegast leiðréttið"),
                          forms::vbOKOnly, QStringLiteral("Villa"));
            return false;
        }
    return true;
}

// --- Opener ------------------------------------------------------------------

void registerMoveWindow()
{
    forms::setOpener(forms::keys::frmfluttmats, [](QString landnr) {
        frmfluttmats gluggi(core::mainWindowLink().mainWidget());
        gluggi.Landnr = landnr;
        grid::ActionWindowScope adgerd(&gluggi);
        forms::execModal(gluggi);
    });
}

} // namespace valuation
