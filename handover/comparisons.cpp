#include "handover/comparisons.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "handover/requests.h"
#include "core/runmodes.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace handover {

namespace {

// Request 640 answers 100 when no component of the parcel changed.
constexpr int EngarBreytingar = 100;
constexpr int SamanburdurLesStaerd = 524;
const QString Lok = QStringLiteral("&&");
const QString Ekkert = QStringLiteral("EKKERT");

using Dalkur = frmSamanburdurRBVEignir::Dalkur;

// The fields of a property line of request 641.
enum EignSvid { Tegund = 1, Numer = 2, Eign = 3, Mhe = 4, Lysing = 6, AnnadMhe = 9, AnnadLysing = 13 };

const grid::GridColumn EignaDalkar[] = {
    {.header = QStringLiteral("Fastnum"), .width = 9, .locked = true},
    {.header = QStringLiteral("MHE"), .width = 8, .locked = true},
    {.header = QStringLiteral("Lýsing"), .width = 22, .locked = true},
    {.header = QString(), .width = 0, .locked = true, .hidden = true},
    {.header = QString(), .width = 0, .locked = true, .hidden = true},
};

const grid::GridColumn BreytingaDalkar[] = {
    {.header = QStringLiteral("Fastnum"), .width = 9, .locked = true},
    {.header = QStringLiteral("MHE"), .width = 8, .locked = true},
    {.header = QStringLiteral("Lýsing"), .width = 62, .locked = true},
};

grid::SpreadGrid* nyTafla(QWidget* parent, const QString& nafn, grid::GridColumns dalkar)
{
    auto* tafla = forms::control<grid::SpreadGrid>(parent, nafn);
    tafla->setToolTip(QStringLiteral("Lóðir og jarðir"));
    tafla->setMaxRows(0);
    grid::setUpGrid(*tafla, dalkar);
    tafla->setDisplayRowHeaders(false);
    return tafla;
}

QLabel* fyrirsogn(QWidget* parent, const QString& nafn, const QString& texti)
{
    QLabel* label = forms::fontLabel(parent, nafn, texti, 12, true);
    QFont f = label->font();
    f.setFamily(QStringLiteral("Arial"));
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A change of kind 1 to 11, compared as text as the server's kinds are.
bool breytingTegund(QStringView tegund)
{
    return (tegund >= u"1" && tegund <= u"5") || (tegund >= u"6" && tegund <= u"9");
}

// The property grids filled from the reply, which has already given its
// first row.
class Fylling {
public:
    Fylling(frmSamanburdurRBVEignir& w) : m_w(w) {}

    void lina(const core::ReplyRow& r)
    {
        const QStringView tegund = r[Tegund];
        if (tegund == u"V")
            skipta(0, u"L");
        else if (tegund == u"L")
            skipta(1, u"V");
        if (tegund == u"V" || tegund == u"L")
            eign(r);
        else
            breyting(r);
        if (m_nu >= 0)
            tafla(m_nu)->setMaxRows(m_rod[m_nu] + 3);
    }

    // Each grid ends at its last row.
    void ljuka()
    {
        skrifa();
        for (int i : {0, 1}) {
            tafla(i)->setMaxRows(m_rod[i]);
            tafla(i)->setRow(m_rod[i]);
        }
    }

private:
    grid::SpreadGrid* tafla(int i) const { return i == 0 ? m_w.sprVinnugr : m_w.sprRB; }

    void skipta(int i, QStringView hin)
    {
        m_nu = i;
        if (m_fyrri == hin) {
            m_fyrsta = true;
            m_hopur = Ekkert;
        }
        m_fyrri = i == 0 ? QStringLiteral("V") : QStringLiteral("L");
    }

    void eign(const core::ReplyRow& r)
    {
        int& rod = m_rod[m_nu];
        const QStringView numer = r[Numer];
        const QStringView eignin = r[Eign];
        if (numer != eignin || eignin == m_hopur) {
            ++rod;
        } else {
            if (m_fyrsta)
                m_fyrsta = false;
            else
                ++rod;
            sella(Dalkur::Fastnum) = numer.toString();
            m_hopur = eignin.toString();
        }
        sella(Dalkur::Hopur) = m_hopur;
        sella(Dalkur::Fjoldi) = QStringLiteral("0");
        m_breytingar = 0;
        const bool annad = !r[AnnadMhe].isEmpty();
        sella(Dalkur::Mhe) = r.text(annad ? AnnadMhe : Mhe);
        sella(Dalkur::Lysing) = r.text(annad ? AnnadLysing : Lysing);
    }

    void breyting(const core::ReplyRow& r)
    {
        if (m_nu < 0) {
            // No property line came before it: there is no line to keep it with.
            core::SkrifaLogg(QStringLiteral("Breyting án eignar sleppt: ") + r.line());
            return;
        }
        grid::SpreadGrid& g = *tafla(m_nu);
        const int rod = m_rod[m_nu];
        if (breytingTegund(r[Tegund]))
            grid::LitaReiti(&g, rod, grid::palette::LightRed);
        // The property line before it is the line being written, which
        // counts its changes as they come.
        const int n = m_breytingar++;
        const int dalkur = Dalkur::FyrstaBreyting + n;
        if (g.MaxCols() < dalkur) {
            g.setMaxCols(dalkur);
            g.setCol(dalkur);
            g.setColHidden(true);
        }
        sella(dalkur) = r.line();
        sella(Dalkur::Fjoldi) = QString::number(n + 1);
    }

    // The cell of the current grid's current line, written into the line
    // held until the fill moves to another line.
    QString& sella(int dalkur)
    {
        const int rod = m_rod[m_nu];
        if (m_lina.tafla != m_nu || m_lina.rod != rod) {
            skrifa();
            m_lina.tafla = m_nu;
            m_lina.rod = rod;
        }
        if (m_lina.texts.size() < dalkur) {
            m_lina.texts.resize(dalkur);
            m_lina.skrifad.resize(size_t(dalkur));
        }
        m_lina.skrifad[size_t(dalkur - 1)] = true;
        return m_lina.texts[dalkur - 1];
    }

    // The held line into its grid: a line not written before in one write of
    // the row (a cell set on its own costs the grid the whole row again),
    // one written before (the working database's lines again after the
    // register's) cell by cell, its other cells kept.
    void skrifa()
    {
        if (m_lina.tafla < 0)
            return;
        grid::SpreadGrid& g = *tafla(m_lina.tafla);
        int& skrifad = m_skrifad[size_t(m_lina.tafla)];
        if (m_lina.rod > skrifad) {
            g.setRowTexts(m_lina.rod, m_lina.texts, 1);
            skrifad = m_lina.rod;
        } else {
            for (int c = 1; c <= int(m_lina.texts.size()); ++c)
                if (m_lina.skrifad[size_t(c - 1)])
                    g.SetText(c, m_lina.rod, m_lina.texts[c - 1]);
        }
        m_lina.tafla = -1;
        m_lina.texts.clear();
        m_lina.skrifad.clear();
    }

    frmSamanburdurRBVEignir& m_w;
    std::array<int, 2> m_rod{1, 1};
    int m_nu = -1; // the grid of the last property line: 0 the working database, 1 the register
    QString m_fyrri;
    QString m_hopur = Ekkert;
    bool m_fyrsta = true;
    int m_breytingar = 0; // the changes of the current line so far
    // The line being written, and each grid's last line written whole.
    struct {
        int tafla = -1;
        int rod = 0;
        QStringList texts; // from column 1
        std::vector<bool> skrifad;
    } m_lina;
    std::array<int, 2> m_skrifad{0, 0};
};

} // namespace

int BeraSamanStofnhluta(grid::ListView& listi, const QString& landnr)
{
    const auto baeta = [&listi](const QString& texti) {
        return listi.Add(u'K' + QString::number(listi.Count() + 1), texti);
    };
    core::Reply svar(SaekjaStofnhlutabreytingar, core::argText({landnr}), core::gRadafjoldi,
                     SamanburdurLesStaerd);
    if (svar.status() == EngarBreytingar) {
        baeta(QString());
        baeta(QStringLiteral("Stofnhlutabreytingar"))->SetBold(true);
        baeta(QStringLiteral("Engin breyting á stofnhluta"));
        return 0;
    }
    if (!svar.ok() || !svar.next())
        return 0;
    baeta(QStringLiteral("Stofnhlutabreytingar"))->SetBold(true);
    bool breytt = false;
    do {
        const core::ReplyRow& r = svar.row();
        if (r.startsWith(Lok))
            break;
        const bool breyting = r.number(1) != 0;
        const QString texti = r.text(3);
        grid::ListItem* lina = baeta(r.number(2) == 1 ? texti : QStringLiteral("    ") + texti);
        if (breyting) {
            breytt = true;
            lina->SetForeColor(QColor(0, 0, 255));
        }
    } while (svar.next());
    return breytt ? -1 : 0;
}

void BeraSamanEignir(const QString& landnr)
{
    frmSamanburdurRBVEignir& w = forms::instance<frmSamanburdurRBVEignir>();
    w.setWindowTitle(landnr + QStringLiteral(" - Samanburður á eignum í RB og vinnugrunni"));
    for (grid::SpreadGrid* g : {w.sprVinnugr, w.sprRB, w.sprBreytingar}) {
        g->setMaxRows(0);
        g->setMaxCols(g == w.sprBreytingar ? 3 : int(frmSamanburdurRBVEignir::Fjoldi));
        g->setRow(1);
    }
    w.Label3->setText(QStringLiteral("Vinnugrunnur "));
    {
        core::Reply svar(SaekjaSamanburdEigna, core::argText({landnr}), core::gRadafjoldi, SamanburdurLesStaerd);
        if (svar.ok() && svar.next() && !svar.row().startsWith(Lok)) {
            grid::SpreadGrid::Fill vinstri(*w.sprVinnugr);
            grid::SpreadGrid::Fill haegri(*w.sprRB);
            for (grid::SpreadGrid* g : {w.sprVinnugr, w.sprRB}) {
                g->setVisible(true);
                g->raise();
                g->setMaxRows(3);
            }
            Fylling fylling(w);
            do {
                if (svar.row().startsWith(Lok))
                    break;
                fylling.lina(svar.row());
            } while (svar.next());
            fylling.ljuka();
        }
    }
    core::mainWindowLink().showChild(&w);
}

frmSamanburdurRBVEignir::frmSamanburdurRBVEignir(QWidget* parent) : QWidget(parent)
{
    Label1 = fyrirsogn(this, QStringLiteral("Label1"), QStringLiteral("Vinnugrunnur"));
    Label2 = fyrirsogn(this, QStringLiteral("Label2"), QStringLiteral("Merkjabók"));
    Label3 = fyrirsogn(this, QStringLiteral("Label3"), QStringLiteral("Vinnugrunnur "));
    sprVinnugr = nyTafla(this, QStringLiteral("sprVinnugr"), EignaDalkar);
    sprRB = nyTafla(this, QStringLiteral("sprRB"), EignaDalkar);
    sprBreytingar = nyTafla(this, QStringLiteral("sprBreytingar"), BreytingaDalkar);
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"));

    const QPalette litir = palette();
    for (grid::SpreadGrid* g : {sprVinnugr, sprRB, sprBreytingar}) {
        g->setRow(-1);
        g->setCol(-1);
        g->setBackColor(litir.color(QPalette::Base));
        g->setForeColor(litir.color(QPalette::Text));
        g->setRow(1);
        g->setCol(1);
        g->setShadowColor(core::bgrColour(core::gSkuggalitur));
    }

    for (grid::SpreadGrid* g : {sprVinnugr, sprRB}) {
        connect(g, &grid::SpreadGrid::Click, this, [this, g](int, int row) { SynaBreytingar(g, row); });
        connect(g, &grid::SpreadGrid::LeaveCell, this, [this, g](int, int row, int, int nyRod, bool&) {
            if (nyRod != row)
                SynaBreytingar(g, nyRod);
        });
        connect(g, &grid::SpreadGrid::RightClick, this, [this, g](int, int row, const QPoint&) {
            SynaBreytingar(g, row);
            if (g == sprRB)
                flettaAdEign(row);
        });
    }

    auto* toflur = new QGridLayout;
    toflur->addWidget(Label1, 0, 0);
    toflur->addWidget(Label2, 0, 1);
    toflur->addWidget(sprVinnugr, 1, 0);
    toflur->addWidget(sprRB, 1, 1);
    auto* takkar = new QHBoxLayout;
    takkar->addStretch();
    takkar->addWidget(Command1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toflur, 3);
    main->addWidget(Label3);
    main->addWidget(sprBreytingar, 2);
    main->addLayout(takkar);

    forms::setUpForm(this, {.name = QStringLiteral("frmSamanburdurRBVEignir"),
                            .caption = QStringLiteral("Samanburður á eignum lóðar í Merkjabók og vinnugrunni"),
                            .widthTwips = 10485,
                            .heightTwips = 6675,
                            .fixedSize = true,
                            .cancel = Command1,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
}

void frmSamanburdurRBVEignir::SynaBreytingar(grid::SpreadGrid* tafla, int lina)
{
    if (!tafla || lina < 1 || lina > tafla->MaxRows())
        return;
    Label3->setText(tafla == sprRB ? QStringLiteral("Merkjabók") : QStringLiteral("Vinnugrunnur"));
    const int n = std::max(0, tafla->GetText(Fjoldi, lina).toInt());
    grid::SpreadGrid::Fill fill(*sprBreytingar);
    sprBreytingar->setMaxRows(0);
    sprBreytingar->setMaxRows(n);
    const QString hopur = tafla->GetText(Hopur, lina);
    const QString mhe = tafla->GetText(Mhe, lina);
    for (int i = 0; i < n; ++i) {
        const core::ReplyRow breyting(tafla->GetText(FyrstaBreyting + i, lina));
        sprBreytingar->setRowTexts(i + 1, {hopur, mhe, breyting.text(2)});
    }
}

void frmSamanburdurRBVEignir::flettaAdEign(int lina)
{
    if (lina < 1 || lina > sprRB->MaxRows())
        return;
    const QString hopur = sprRB->GetText(Hopur, lina);
    int upphaf = lina;
    while (upphaf >= 1 && sprRB->GetText(Fastnum, upphaf).isEmpty())
        --upphaf;
    if (upphaf < 1)
        return;
    sprRB->setTopRow(upphaf);
    for (int r = 1; r <= sprVinnugr->MaxRows(); ++r)
        if (sprVinnugr->GetText(Fastnum, r) == hopur) {
            sprVinnugr->setTopRow(r);
            break;
        }
}

void registerComparisons()
{
    forms::setOpener(forms::keys::BeraSamanStofnhluta,
                     [](grid::ListView* listi, QString landnr, bool*, int* nidurstada) {
                         const int breytt = listi ? BeraSamanStofnhluta(*listi, landnr) : 0;
                         if (nidurstada)
                             *nidurstada = breytt;
                     });
}

} // namespace handover
