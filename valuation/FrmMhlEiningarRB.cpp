#include "valuation/FrmMhlEiningarRB.h"

#include "core/errortexts.h"
#include "core/messages.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/localmenu.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroom.h"
#include "forms/windowroutines.h"
#include "records/codelists.h"
#include "records/frmBstig.h"
#include "records/pick.h"
#include "records/smallrequests.h"
#include "valuation/requests.h"

#include <QAction>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace valuation {

namespace {

constexpr int LesStaerd = 250;
// The description is padded to this width so that the stages line up.
constexpr int Lysingarbreidd = 30;
constexpr int LykilHlutverk = Qt::UserRole;    // "K" and the id
constexpr int StigHlutverk = Qt::UserRole + 1; // building stage ";" valuation stage

// The fields of a row of request 423.
enum TreeField { fTegund = 1, fId, fLysing, fBstig, fMstig };

const QString SkyringBeidni = QStringLiteral("Hakaðu við þá mhl eða matseiningar sem þú vilt fá endurmetið");
const QString SkyringBstig =
    QStringLiteral("Breytingar gerðar á byggingarstigi hér eru framkvæmdar beint á Merkjabók. "
                   "Byggingarstig matshluta og matseininga fylgjast að upp að fokheldi (byggingarstig B2).  "
                   "Byggingarstig matshluta getur aldrei verið lægra en byggingarstig matseiningar.");

// How a node names its building stage and its valuation stage.
constexpr QStringView Bstigheiti = u"  byggingarstig ";
constexpr QStringView Mstigheiti = u", matsstig ";

// A node of the tree. Its text is its identifier, description and stages,
// so the node keeps where the identifier and stages lie in the text it was
// made with instead of copies of them, and holds its tick itself: a fill of
// thousands of nodes then makes nothing per node beyond the node and its
// text. The key and stages are fixed when the node is made; the tree and its
// users read them through data() under their roles as of any item.
class Hnutur final : public QTreeWidgetItem {
public:
    static constexpr int Tegund = QTreeWidgetItem::UserType + 1;

    explicit Hnutur(const core::ReplyRow& r) : QTreeWidgetItem(Tegund)
    {
        const QStringView id = r[fId];
        const QStringView lysing = r[fLysing];
        const QStringView bstig = r[fBstig];
        const QStringView mstig = r[fMstig];
        m_texti.reserve(id.size() + 1 + std::max<qsizetype>(lysing.size(), Lysingarbreidd) +
                        Bstigheiti.size() + bstig.size() + Mstigheiti.size() + mstig.size());
        m_texti.append(id).append(u' ').append(lysing);
        if (lysing.size() < Lysingarbreidd)
            m_texti.resize(m_texti.size() + Lysingarbreidd - lysing.size(), u' ');
        m_texti.append(Bstigheiti);
        m_bstig = m_texti.size();
        m_texti.append(bstig).append(Mstigheiti);
        m_mstig = m_texti.size();
        m_texti.append(mstig);
        m_idLengd = id.size();
        m_bstigLengd = bstig.size();
        m_gulur = bstig != mstig;
        setText(0, m_texti);
        setFlags(flags() | Qt::ItemIsUserCheckable);
    }

    // The key without its "K".
    QStringView id() const { return QStringView(m_texti).first(m_idLengd); }
    // Building stage ";" valuation stage.
    QString stig() const
    {
        const QStringView mstig = QStringView(m_texti).sliced(m_mstig);
        QString s;
        s.reserve(m_bstigLengd + 1 + mstig.size());
        return s.append(QStringView(m_texti).sliced(m_bstig, m_bstigLengd)).append(u';').append(mstig);
    }

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::CheckStateRole:
                return int(m_hak);
            case LykilHlutverk:
                return id().toString().prepend(u'K');
            case StigHlutverk:
                return stig();
            case Qt::BackgroundRole:
                if (m_gulur)
                    return gulur();
                break;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        if (column == 0 && role == Qt::CheckStateRole) {
            const auto hak = Qt::CheckState(value.toInt());
            if (hak != m_hak) {
                m_hak = hak;
                emitDataChanged();
            }
            return;
        }
        // A colour set later replaces the one of unequal stages.
        if (column == 0 && role == Qt::BackgroundRole)
            m_gulur = false;
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    // Nodes whose stages differ share one brush.
    static const QBrush& gulur()
    {
        static const QBrush b{QColor(Qt::yellow)};
        return b;
    }

    // The text the node was made with (shared with the item's own text, and
    // kept when that is replaced, so that the identifier stays where the
    // tree's look-up finds it).
    QString m_texti;
    qsizetype m_idLengd = 0;
    qsizetype m_bstig = 0; // where the building stage begins, and its length
    qsizetype m_bstigLengd = 0;
    qsizetype m_mstig = 0; // where the valuation stage begins; it runs to the end
    Qt::CheckState m_hak = Qt::Unchecked;
    bool m_gulur = false; // yellow: the two stages differ
};

const Hnutur* sem(const QTreeWidgetItem* n)
{
    return n && n->type() == Hnutur::Tegund ? static_cast<const Hnutur*>(n) : nullptr;
}

} // namespace

FrmMhlEiningarRB::FrmMhlEiningarRB(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("FrmMhlEiningarRB"),
                            .caption = QStringLiteral("Mhl & einingar"),
                            .widthTwips = 7800,
                            .heightTwips = 6900,
                            .fixedSize = true,
                            .cancel = cmdTilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .restoreOnActivate = true,
                            .load = [this] { stillaHam(); }});
}

void FrmMhlEiningarRB::buildLayout()
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"));
    trvListi = forms::control<QTreeWidget>(this, QStringLiteral("trvListi"));
    trvListi->setHeaderHidden(true);
    trvListi->setColumnCount(1);
    trvListi->setUniformRowHeights(true);
    // The stages line up only in a fixed-pitch font.
    trvListi->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    trvListi->setContextMenuPolicy(Qt::CustomContextMenu);
    lblSkyring = forms::control<QLabel>(this, QStringLiteral("lblSkyring"), SkyringBstig);
    lblSkyring->setWordWrap(true);
    lblSkyring->setStyleSheet(QStringLiteral("color: #800000"));
    cmdBeidni = forms::commandButton(this, QStringLiteral("cmdBeidni"), QStringLiteral("Beiðni"),
                                     QStringLiteral("Beiðni um breytt matsstig"));
    cmdBstig = forms::commandButton(this, QStringLiteral("cmdBstig"), QStringLiteral("Bstig"),
                                    QStringLiteral("Velja byggingarstig"));
    cmdTilbaka = forms::commandButton(this, QStringLiteral("cmdTilbaka"), QStringLiteral("Til &baka"));
    txtGeymsla = forms::control<QLineEdit>(this, QStringLiteral("txtGeymsla"));
    txtGeymsla->hide();

    static const forms::MenuItem Valmynd[] = {
        {"mnuBreytaBstig", "Breyta byggingarstigi"},
        {"mnuVeljaAlltImhl", "Velja allt í matshluta"},
        {"mnuTakaHakidAf", "Taka hakið af öllu í matshluta"},
        {.name = "mnuBeidni", .caption = "Beiðni um breytt matsstig", .hidden = true},
    };
    mnuval = forms::buildMenu(this, "mnuval", QStringLiteral("Bstig"), Valmynd);
    mnuBreytaBstig = forms::menuItem(mnuval, "mnuBreytaBstig");
    mnuVeljaAlltImhl = forms::menuItem(mnuval, "mnuVeljaAlltImhl");
    mnuTakaHakidAf = forms::menuItem(mnuval, "mnuTakaHakidAf");
    mnuBeidni = forms::menuItem(mnuval, "mnuBeidni");
    cmdBeidni->hide();

    // "Beiðni" and "Bstig" share a place: the mode shows one of them.
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(cmdBeidni);
    hnappar->addWidget(cmdBstig);
    hnappar->addStretch(1);
    hnappar->addWidget(cmdTilbaka);
    auto* g = new QVBoxLayout(this);
    g->addWidget(Label1);
    g->addWidget(trvListi, 1);
    g->addWidget(lblSkyring);
    g->addLayout(hnappar);

    connect(cmdBeidni, &QPushButton::clicked, this, &FrmMhlEiningarRB::cmdBeidniClick);
    connect(mnuBeidni, &QAction::triggered, this, &FrmMhlEiningarRB::cmdBeidniClick);
    connect(cmdBstig, &QPushButton::clicked, this, &FrmMhlEiningarRB::cmdBstigClick);
    connect(mnuBreytaBstig, &QAction::triggered, this, &FrmMhlEiningarRB::cmdBstigClick);
    connect(mnuVeljaAlltImhl, &QAction::triggered, this, &FrmMhlEiningarRB::VeljaAlltImhl);
    connect(mnuTakaHakidAf, &QAction::triggered, this, &FrmMhlEiningarRB::TakaHakidAf);
    connect(trvListi, &QWidget::customContextMenuRequested, this, &FrmMhlEiningarRB::synaValmynd);
}

void FrmMhlEiningarRB::stillaHam()
{
    const bool beidni = Teg == 2;
    Label1->setText(MLandnr + u' ' + mHeiti);
    cmdBeidni->setVisible(beidni);
    cmdBstig->setVisible(!beidni);
    forms::setMenuItems(mnuval, [beidni](QStringView nafn) -> forms::MenuItemState {
        if (nafn == u"mnuBeidni")
            return {.visible = beidni};
        if (nafn == u"mnuBreytaBstig")
            return {.visible = !beidni};
        return {};
    });
    lblSkyring->setText(beidni ? SkyringBeidni : SkyringBstig);
    // The button just shown takes its place before the window is drawn.
    layout()->activate();
}

bool FrmMhlEiningarRB::SaekjMhlogEiningar()
{
    stillaHam();
    core::Reply svar(SaekjaMhlOgMatseiningar, core::argText({MLandnr}), core::gRadafjoldi, LesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að sækja upplýsingar um mhl og matseiningar"),
                       forms::vbOKOnly);
        return false;
    }
    // The look-ups hold views of the nodes' texts: they go first.
    m_hlutar.clear();
    m_einingar.clear();
    trvListi->clear();
    // The nodes are built apart from the tree and added in one step.
    QList<QTreeWidgetItem*> hlutar;
    Hnutur* hluti = nullptr;
    for (const core::ReplyRow& r : svar) {
        const QStringView tegund = r[fTegund];
        if (tegund == u"M") {
            if (QTreeWidgetItem* til = m_hlutar.value(r[fId])) {
                hluti = static_cast<Hnutur*>(til);
                continue;
            }
            hluti = new Hnutur(r);
            m_hlutar.insert(hluti->id(), hluti);
            hlutar.append(hluti);
        } else if (tegund == u"E") {
            // A unit before any part has nowhere to hang; a unit twice is shown once.
            if (!hluti || m_einingar.contains({hluti, r[fId]}))
                continue;
            auto* n = new Hnutur(r);
            m_einingar.insert({hluti, n->id()}, n);
            hluti->addChild(n);
        }
    }
    trvListi->addTopLevelItems(hlutar);
    rymiFyrirHnuta();
    return true;
}

void FrmMhlEiningarRB::rymiFyrirHnuta()
{
    // A node needs its indent, its tick and its text; the units are
    // measured whether their part is open or not. The tree's letters are of
    // one width, so the node with the longest text is the widest of its
    // level: one measure a level, not one a node, for a tree of thousands.
    const QAbstractItemModel* model = trvListi->model();
    QModelIndex lengstiHluti, lengstaEining;
    qsizetype hlutaLengd = -1, einingaLengd = -1;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex hluti = model->index(i, 0);
        if (const qsizetype n = hluti.data().toString().size(); n > hlutaLengd) {
            hlutaLengd = n;
            lengstiHluti = hluti;
        }
        for (int j = 0; j < model->rowCount(hluti); ++j) {
            const QModelIndex eining = model->index(j, 0, hluti);
            if (const qsizetype n = eining.data().toString().size(); n > einingaLengd) {
                einingaLengd = n;
                lengstaEining = eining;
            }
        }
    }
    const int inndrattur = trvListi->indentation();
    const int rot = trvListi->rootIsDecorated() ? inndrattur : 0;
    int breidast = 0;
    if (lengstiHluti.isValid())
        breidast = rot + trvListi->sizeHintForIndex(lengstiHluti).width();
    if (lengstaEining.isValid())
        breidast = std::max(breidast, rot + inndrattur + trvListi->sizeHintForIndex(lengstaEining).width());
    const int tharf = breidast + 2 * trvListi->frameWidth() +
                      trvListi->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, trvListi);
    forms::widenWindow(this, tharf - trvListi->width());
}

QTreeWidgetItem* FrmMhlEiningarRB::hnutur(const QString& lykill, QTreeWidgetItem* hluti) const
{
    if (!lykill.startsWith(u'K'))
        return nullptr;
    const QStringView id = QStringView(lykill).sliced(1);
    if (!hluti)
        return m_hlutar.value(id);
    return m_einingar.value({hluti, id});
}

QString FrmMhlEiningarRB::lykill(const QTreeWidgetItem* n)
{
    return n->data(0, LykilHlutverk).toString();
}

QString FrmMhlEiningarRB::audkenni(const QTreeWidgetItem* n)
{
    if (const Hnutur* h = sem(n))
        return h->id().toString();
    return lykill(n).mid(1);
}

QString FrmMhlEiningarRB::stig(const QTreeWidgetItem* n)
{
    if (const Hnutur* h = sem(n))
        return h->stig();
    return n->data(0, StigHlutverk).toString();
}

bool FrmMhlEiningarRB::hakad(const QTreeWidgetItem* n)
{
    return n->checkState(0) == Qt::Checked;
}

void FrmMhlEiningarRB::setjaHak(QTreeWidgetItem* n, bool hak)
{
    n->setCheckState(0, hak ? Qt::Checked : Qt::Unchecked);
}

bool FrmMhlEiningarRB::feitletrad(const QTreeWidgetItem* n)
{
    return n->font(0).bold();
}

void FrmMhlEiningarRB::setjaFeitletur(QTreeWidgetItem* n, bool feitt)
{
    QFont f = n->font(0);
    f.setBold(feitt);
    n->setFont(0, f);
}

void FrmMhlEiningarRB::synaValmynd(const QPoint& pos)
{
    if (trvListi->topLevelItemCount() == 0)
        return;
    mnuval->popup(trvListi->viewport()->mapToGlobal(pos));
}

void FrmMhlEiningarRB::merkjaHluta(bool hak)
{
    QTreeWidgetItem* n = trvListi->currentItem();
    if (!n)
        return;
    while (n->parent())
        n = n->parent();
    setjaHak(n, hak);
    n->setExpanded(true);
    setjaFeitletur(n, hak);
    for (int i = 0; i < n->childCount(); ++i)
        setjaHak(n->child(i), hak);
}

void FrmMhlEiningarRB::VeljaAlltImhl()
{
    merkjaHluta(true);
}

void FrmMhlEiningarRB::TakaHakidAf()
{
    merkjaHluta(false);
}

bool FrmMhlEiningarRB::veljaStig(const QString& tafla, const QString& villa, const QString& titill,
                                 const QString& spurning)
{
    for (;;) {
        txtGeymsla->clear();
        records::frmBstig val;
        if (!records::SaekjaKoda(val.lstBstig, tafla, 2, true))
            forms::iMsgBox(villa, forms::vbExclamation);
        records::gValStyring = txtGeymsla;
        if (!titill.isEmpty())
            val.setWindowTitle(titill);
        forms::execModal(val);
        records::hreinsaVal();
        if (!txtGeymsla->text().isEmpty())
            return true;
        if (forms::iMsgBox(spurning, forms::vbYesNo) == forms::vbYes)
            return false;
    }
}

void FrmMhlEiningarRB::cmdBeidniClick()
{
    // A part whose every unit is ticked is asked for as a whole.
    for (int i = 0; i < trvListi->topLevelItemCount(); ++i) {
        QTreeWidgetItem* p = trvListi->topLevelItem(i);
        if (hakad(p) || p->childCount() == 0)
            continue;
        int hakadar = 0;
        for (int j = 0; j < p->childCount(); ++j)
            hakadar += hakad(p->child(j)) ? 1 : 0;
        if (hakadar == p->childCount())
            setjaHak(p, true);
    }
    QStringList lidir;
    for (int i = 0; i < trvListi->topLevelItemCount(); ++i) {
        QTreeWidgetItem* p = trvListi->topLevelItem(i);
        if (hakad(p)) {
            lidir << audkenni(p);
            continue;
        }
        for (int j = 0; j < p->childCount(); ++j)
            if (hakad(p->child(j)))
                lidir << audkenni(p) + u'-' + audkenni(p->child(j));
    }
    if (lidir.isEmpty())
        return;
    QString listi = lidir.join(u',');
    if (veljaStig(
            QStringLiteral("BSTIG"), QStringLiteral("Tókst ekki að sækja matsstig"),
            QStringLiteral("Veldu það matsstig sem óskað er eftir"),
            QStringLiteral("Ekkert matsstig valið er það rétt? (Ath. tvísmellið á matsstig til að velja)")))
        listi += QStringLiteral(". Óskað eftir matstigi ") + txtGeymsla->text();
    if (!records::SkraMatsstig(MLandnr, listi, QStringLiteral("MAT"), QString())) {
        forms::iMsgBox(QStringLiteral("Ekki tókst að skrá beiðni eða beiðni þegar til á þetta landnúmer"),
                       forms::vbOKOnly);
        return;
    }
    for (int i = 0; i < trvListi->topLevelItemCount(); ++i) {
        QTreeWidgetItem* p = trvListi->topLevelItem(i);
        setjaHak(p, false);
        for (int j = 0; j < p->childCount(); ++j)
            setjaHak(p->child(j), false);
    }
}

} // namespace valuation
