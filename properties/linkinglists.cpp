#include "properties/linkinglists.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowroutines.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "properties/requests.h"

#include <QList>
#include <QPalette>
#include <QSet>

namespace properties {

namespace {

constexpr int EiningaLesStaerd = 220;
constexpr int HeitaLesStaerd = 250;
const QString Endir = QStringLiteral("&");

struct Dalkur {
    const char* heiti;
    int breidd; // twips; 0 hides a column that still carries data
};

constexpr Dalkur FasteignaDalkar[] = {{"Fasteign", 1676}, {"Merking", 1588}, {"Staðfang", 4410},
                                      {"Landnr", 1499},   {"ist120", 0},     {"flokkun", 0},
                                      {"heinum", 0},      {"Staða", 2540},   {"landnr", 0}};
constexpr Dalkur TengdirDalkar[] = {{"Matseinnr.", 1676}, {"Staðsetn.", 1587}, {"Staðfang", 2999},
                                    {"Notkun", 2999},     {"Landnr", 0},       {"Raðnr", 794},
                                    {"Fastnum", 0}};
constexpr Dalkur EiningaDalkar[] = {{"Fasteign", 1676}, {"Staðsetn.", 1587}, {"Staðfang", 2999},
                                    {"Notkun", 2999},   {"Landnr", 0},       {"heinum", 0}};

void dalkar(grid::ListView& listi, const auto& dalkar)
{
    listi.ClearColumnHeaders();
    for (const Dalkur& d : dalkar)
        listi.AddColumnHeader(QString::fromUtf8(d.heiti), d.breidd);
}

// The reply's rows up to the end marker; a row whose key a row before it
// took is dropped.
template <class MakeRow>
void fylla(grid::ListView& listi, core::Reply& svar, MakeRow bua)
{
    QList<grid::ListItem*> radir;
    QSet<QString> lyklar;
    for (const core::ReplyRow& rod : svar.until(Endir)) {
        QString lykill = u'K' + rod.text(1);
        if (lyklar.contains(lykill))
            continue;
        grid::ListItem* lina = bua(rod, lykill);
        if (!lina)
            continue;
        lyklar.insert(std::move(lykill));
        radir.append(lina);
    }
    listi.AddItems(radir);
}

QString stadfang(const core::ReplyRow& rod)
{
    return rod.text(6) + u' ' + rod.text(7);
}

// A unit row of the left-hand list: bold when the flag is "0", or "1" with
// a property; otherwise plain or, where the rule says so, in the list's
// background colour so that its text does not show (the key stays).
grid::ListItem* einingarlina(const core::ReplyRow& rod, const QString& lykill, int textaSvid,
                             const QColor& bakgrunnur)
{
    const QStringView flagg = rod[8];
    if (flagg == u"0" && core::gbByggingarfulltruar)
        return nullptr;
    grid::ListItem* lina = grid::ListView::MakeItem(lykill, rod.text(textaSvid));
    lina->SetTag(rod.text(2) + u';' + flagg.toString());
    lina->SetSubItem(EStadsetn, rod.text(3));
    lina->SetSubItem(EStadfang, stadfang(rod));
    lina->SetSubItem(ENotkun, rod.text(5));
    lina->SetSubItem(Eheinum, rod.text(9));
    aherslaEiningar(*lina, rod[2], flagg, bakgrunnur);
    return lina;
}

// The main unit of the property `matseining`, selected and shown once the
// list is filled.
struct Adaleining {
    const QString& matseining;
    grid::ListItem* lina = nullptr;

    void merkja(const core::ReplyRow& rod, grid::ListItem* l)
    {
        if (!lina && l && l->Bold() && rod[8] == u"1" && rod[2] == matseining)
            lina = l;
    }
    void velja(grid::ListView& listi) const
    {
        if (!lina)
            return;
        listi.SetSelectedItem(lina);
        listi.scrollToItem(lina);
    }
};

} // namespace

void aherslaEiningar(grid::ListItem& lina, QStringView eign, QStringView flagg, const QColor& annars)
{
    if (flagg == u"0" || (flagg == u"1" && eign != u"0"))
        lina.SetBold(true);
    else if (annars.isValid())
        lina.SetForeColor(annars);
}

void afritaUndirlidi(const grid::ListItem& fra, grid::ListItem& til)
{
    for (int n = EStadsetn; n <= ELandnr; ++n)
        til.SetSubItem(n, fra.SubItem(n));
    til.SetTag(fra.Tag());
}

void setUpFasteignir(grid::ListView& listi)
{
    dalkar(listi, FasteignaDalkar);
}

void setUpTengdar(grid::ListView& listi)
{
    dalkar(listi, TengdirDalkar);
    listi.SetColumnHeaderAlignment(TRadnr + 1, Qt::AlignRight);
}

void setUpEiningar(grid::ListView& listi)
{
    dalkar(listi, EiningaDalkar);
}

QString stoduTexti(QStringView stada)
{
    if (stada == u"0")
        return QStringLiteral("Óstaðfest/Ný");
    if (stada == u"1")
        return QStringLiteral("Staðfest");
    if (stada == u"2")
        return QStringLiteral("Óvirk");
    return {};
}

void SaekjaTengdarMatseiningar(grid::ListView& listi, const QString& matseining)
{
    listi.Clear();
    const QString fasteign = core::trimBlanks(matseining).toString();
    core::Reply svar(SaekjaMatseiningarFasteignar, core::argText({fasteign}), core::gRadafjoldi,
                     EiningaLesStaerd);
    if (svar.ok())
        fylla(listi, svar, [&](const core::ReplyRow& rod, const QString& lykill) {
            grid::ListItem* lina = grid::ListView::MakeItem(lykill, rod.text(1));
            lina->SetTag(matseining + u';' + rod.text(6));
            lina->SetSubItem(TStadsetn, rod.text(2));
            lina->SetSubItem(TStadfang, rod.text(4));
            lina->SetSubItem(TNotkun, rod.text(3));
            lina->SetSubItem(TLandnr, rod.text(5));
            lina->SetSubItem(TRadnr, rod.text(6));
            lina->SetSubItem(TFastnum, rod.text(7));
            return lina;
        });
    // The state goes on once the lines are in the list, so that the grey
    // is the list's own.
    for (int i = 1; i <= listi.Count(); ++i) {
        grid::ListItem& lina = *listi.Item(i);
        grid::setTargetRowState(lina, lina.SubItem(TRadnr) == u"1" ? grid::TargetRowState::Executed
                                                                   : grid::TargetRowState::Inactive);
    }
    forms::VenjulegurBendill();
}

bool HefurTengdarMatseiningar(const QString& fasteign)
{
    core::Reply svar(SaekjaMatseiningarFasteignar, core::argText({fasteign}), core::gRadafjoldi,
                     EiningaLesStaerd);
    if (!svar.ok())
        return false;
    for (const core::ReplyRow& rod : svar)
        return !rod.startsWith(Endir);
    return false;
}

bool SaekjaMatseiningarLandeignar(grid::ListView& listi, const QString& heinum, const QString& landnr,
                                  const QString& matseining)
{
    listi.Clear();
    core::Reply svar(LesaMatseiningarLandeignar, core::argText({core::trimBlanks(heinum).toString()}),
                     core::gRadafjoldi, EiningaLesStaerd);
    if (!svar.ok())
        return false;
    const QColor bakgrunnur = listi.palette().color(QPalette::Base);
    Adaleining adal{matseining};
    fylla(listi, svar, [&](const core::ReplyRow& rod, const QString& lykill) {
        const QStringView flagg = rod[8];
        // Other flags than "1" and "0" hide their text; a main unit of no
        // property shows plain.
        const bool falin = flagg != u"1" && flagg != u"0";
        grid::ListItem* lina = einingarlina(rod, lykill, 11, falin ? bakgrunnur : QColor());
        if (lina)
            lina->SetSubItem(ELandnr, landnr);
        adal.merkja(rod, lina);
        return lina;
    });
    adal.velja(listi);
    forms::VenjulegurBendill();
    return true;
}

void HeitiUpplLand(grid::ListView& listi, const QString& landnr, const QString& matseining)
{
    listi.Clear();
    core::SkrifaLogg(QStringLiteral("HeitiUpplLand fyrir ") + landnr);
    core::Reply svar(SaekjaHeitaupplysingarLandeignar, core::argText({core::trimBlanks(landnr).toString()}),
                     core::gRadafjoldi, HeitaLesStaerd);
    if (!svar.ok()) {
        // A refusal's row is dropped unread: the next request drops it.
        core::SkrifaLogg(QStringLiteral("fann ekki heiti (öll)"));
        forms::VenjulegurBendill();
        return;
    }
    core::SkrifaLogg(QStringLiteral("sækja buf "));
    const QColor bakgrunnur = listi.palette().color(QPalette::Base);
    Adaleining adal{matseining};
    fylla(listi, svar, [&](const core::ReplyRow& rod, const QString& lykill) {
        grid::ListItem* lina = einingarlina(rod, lykill, 10, bakgrunnur);
        adal.merkja(rod, lina);
        return lina;
    });
    adal.velja(listi);
    forms::VenjulegurBendill();
}

} // namespace properties
