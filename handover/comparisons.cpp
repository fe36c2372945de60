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
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"
#include "handover/requests.h"
#include "parcels/listrows.h"
#include "core/runmodes.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVarLengthArray>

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
    // The working database's grid and the register's.
    Fylling(grid::SpreadGrid& vinnugrunnur, grid::SpreadGrid& skra) : m_toflur{&vinnugrunnur, &skra} {}

    void lina(const core::ReplyRow& r)
    {
        const QStringView tegund = r[Tegund];
        const bool vinnugrunnur = parcels::fieldIs(tegund, "V");
        const bool merkjabok = parcels::fieldIs(tegund, "L");
        if (vinnugrunnur)
            skipta(0);
        else if (merkjabok)
            skipta(1);
        if (vinnugrunnur || merkjabok)
            eign(r);
        else
            breyting(r);
        if (m_nu >= 0)
            naegRadir(*tafla(m_nu), m_rod[m_nu] + 3);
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
    // Where a cell's text lies in the line's texts; a length of -1: the
    // cell was not written.
    struct Reitur {
        qsizetype byrjun = 0;
        qsizetype lengd = -1;
    };
    // A line of a grid, held while its cells come.
    struct Lina {
        int tafla = -1;
        int rod = 0;
        QVarLengthArray<char16_t, 256> textar; // the texts of its cells, one after another
        std::vector<Reitur> reitir; // from column 1
        int litaDalka = 0;          // red over columns 1 to this when a change made it so
    };

    grid::SpreadGrid* tafla(int i) const { return m_toflur[i]; }

    QStringView hopur() const { return {m_hopur.constData(), m_hopur.size()}; }
    void setjaHop(QStringView hopur)
    {
        m_hopur.clear();
        m_hopur.append(hopur.utf16(), hopur.size());
    }

    // The grid has room for the line being written and two below it; it
    // grows by as many rows again as it has, not a row a line, and is cut to
    // the lines written at the end.
    static void naegRadir(grid::SpreadGrid& g, int radir)
    {
        if (g.MaxRows() < radir)
            g.setMaxRows(std::max(radir, 2 * g.MaxRows()));
    }

    // A property line of the other side than the last one starts the group
    // count anew.
    void skipta(int i)
    {
        if (m_fyrri == 1 - i) {
            m_fyrsta = true;
            setjaHop(Ekkert);
        }
        m_nu = i;
        m_fyrri = i;
    }

    void eign(const core::ReplyRow& r)
    {
        int& rod = m_rod[m_nu];
        const QStringView numer = r[Numer];
        const QStringView eignin = r[Eign];
        if (numer != eignin || eignin == hopur()) {
            ++rod;
        } else {
            if (m_fyrsta)
                m_fyrsta = false;
            else
                ++rod;
            sella(Dalkur::Fastnum, numer);
            setjaHop(eignin);
        }
        sella(Dalkur::Hopur, hopur());
        sella(Dalkur::Fjoldi, u"0");
        m_breytingar = 0;
        const bool annad = !r[AnnadMhe].isEmpty();
        sella(Dalkur::Mhe, r[annad ? AnnadMhe : Mhe]);
        sella(Dalkur::Lysing, r[annad ? AnnadLysing : Lysing]);
    }

    void breyting(const core::ReplyRow& r)
    {
        if (m_nu < 0) {
            // No property line came before it: there is no line to keep it with.
            core::SkrifaLogg(QStringLiteral("Breyting án eignar sleppt: ") + r.line());
            return;
        }
        grid::SpreadGrid& g = *tafla(m_nu);
        // The property line before it is the line being written, which
        // counts its changes as they come.
        const int n = m_breytingar++;
        const int dalkur = Dalkur::FyrstaBreyting + n;
        const bool rautt = breytingTegund(r[Tegund]);
        if (rautt)
            lina().litaDalka = g.MaxCols();
        if (g.MaxCols() < dalkur) {
            g.setMaxCols(dalkur);
            g.setCol(dalkur);
            g.setColHidden(true);
        }
        sella(dalkur, r.line());
        sella(Dalkur::Fjoldi, QString::number(n + 1));
    }

    // The line held for the current grid's current line, the one held before
    // written into its grid when the fill has moved to another line.
    Lina& lina()
    {
        const int rod = m_rod[m_nu];
        if (m_lina.tafla != m_nu || m_lina.rod != rod) {
            skrifa();
            m_lina.tafla = m_nu;
            m_lina.rod = rod;
        }
        return m_lina;
    }

    // A cell of the current line: its text kept after the line's other
    // texts, in one text the line keeps for all of them.
    void sella(int dalkur, QStringView texti)
    {
        Lina& l = lina();
        if (qsizetype(l.reitir.size()) < dalkur)
            l.reitir.resize(size_t(dalkur));
        l.reitir[size_t(dalkur - 1)] = {l.textar.size(), texti.size()};
        l.textar.append(texti.utf16(), texti.size());
    }

    // The held line into its grid, its red first where a change made it so:
    // a line not written before in one write of the row (a cell set on its
    // own costs the grid the whole row again), one written before (the
    // working database's lines again after the register's) cell by cell,
    // its other cells kept.
    void skrifa()
    {
        if (m_lina.tafla < 0)
            return;
        grid::SpreadGrid& g = *tafla(m_lina.tafla);
        // Over the columns the line had when its last change came, as the
        // colour is given to the row's cells there are.
        if (m_lina.litaDalka > 0)
            grid::LitaReiti(&g, m_lina.rod, grid::palette::LightRed, m_lina.litaDalka);
        int& skrifad = m_skrifad[size_t(m_lina.tafla)];
        const QStringView textar(m_lina.textar.constData(), m_lina.textar.size());
        const auto texti = [textar](const Reitur& r) { return textar.sliced(r.byrjun, r.lengd); };
        const int dalkar = int(m_lina.reitir.size());
        if (m_lina.rod > skrifad) {
            m_texts.start(dalkar);
            for (int c = 1; c <= dalkar; ++c)
                if (const Reitur& r = m_lina.reitir[size_t(c - 1)]; r.lengd >= 0)
                    m_texts.set(c, texti(r));
            g.setRowTexts(m_lina.rod, m_texts);
            skrifad = m_lina.rod;
        } else {
            for (int c = 1; c <= dalkar; ++c)
                if (const Reitur& r = m_lina.reitir[size_t(c - 1)]; r.lengd >= 0)
                    g.SetText(c, m_lina.rod, texti(r).toString());
        }
        m_lina.tafla = -1;
        m_lina.textar.clear();
        m_lina.reitir.clear();
        m_lina.litaDalka = 0;
    }

    std::array<grid::SpreadGrid*, 2> m_toflur;
    std::array<int, 2> m_rod{1, 1};
    int m_nu = -1;    // the grid of the last property line: 0 the working database, 1 the register
    int m_fyrri = -1; // the same, -1 before the first
    // The property whose lines are being written, as its lines give it.
    QVarLengthArray<char16_t, 32> m_hopur{Ekkert.utf16(), Ekkert.utf16() + Ekkert.size()};
    bool m_fyrsta = true;
    int m_breytingar = 0; // the changes of the current line so far
    // The line being written, and each grid's last line written whole.
    Lina m_lina;
    grid::RowTexts m_texts;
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
    forms::instance<frmSamanburdurRBVEignir>().beraSaman(landnr);
}

void frmSamanburdurRBVEignir::beraSaman(const QString& landnr)
{
    setWindowTitle(landnr + QStringLiteral(" - Samanburður á eignum í RB og vinnugrunni"));
    for (grid::SpreadGrid* g : {sprVinnugr, sprRB, sprBreytingar}) {
        g->setMaxRows(0);
        g->setMaxCols(g == sprBreytingar ? 3 : int(frmSamanburdurRBVEignir::Fjoldi));
        g->setRow(1);
    }
    Label3->setText(QStringLiteral("Vinnugrunnur "));
    {
        core::Reply svar(SaekjaSamanburdEigna, core::argText({landnr}), core::gRadafjoldi, SamanburdurLesStaerd);
        if (svar.ok() && svar.next() && !svar.row().startsWith(Lok)) {
            grid::SpreadGrid::Fill vinstri(*sprVinnugr);
            grid::SpreadGrid::Fill haegri(*sprRB);
            for (grid::SpreadGrid* g : {sprVinnugr, sprRB}) {
                g->setVisible(true);
                g->raise();
                g->setMaxRows(3);
            }
            Fylling fylling(*sprVinnugr, *sprRB);
            do {
                if (svar.row().startsWith(Lok))
                    break;
                fylling.lina(svar.row());
            } while (svar.next());
            fylling.ljuka();
        }
    }
    core::mainWindowLink().showChild(this);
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
