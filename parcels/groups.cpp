#include "parcels/groups.h"

#include "grid/listview.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/windowregistry.h"
#include "parcels/frmHopur.h"
#include "parcels/requests.h"

#include <QPushButton>
#include <QSet>

namespace parcels {

bool gHopurAfgreiddur = false;

namespace {

// The status of 720 when the land number's group rows follow.
constexpr int HopurFylgir = 69;
constexpr int HopLesStaerd = 350;
constexpr int MerkjaLesStaerd = 100;
const QString Endir = QStringLiteral("&&&");

// The fields of a group row.
enum HopSvid {
    FraLandnr = 1,
    FraMhl,
    TilLandnr,
    TilMhl,
    NotandiSvid,
    HopNumer,
    NotkunSvid,
    FraStada,
    TilStada,
    RadnrFraSvid,
    RadnrTilSvid,
    Tegund,
    MatseiningSvid,
    FraFastnr,
    TilFastnr,
    FraHeitinr,
    TilHeitinr,
    FraBirt,
    TilBirt,
    FraFastnrBirt,
    TilFastnrBirt,
};

// Action kinds, as field 12 gives them.
constexpr int NyLandeign = 5;
const QString FlutningurTexti = QStringLiteral("1");
const QString TengingTexti = QStringLiteral("3");
const QString NyLandeignTexti = QStringLiteral("5");

const QString Fyrirsogn = QStringLiteral("Þetta landeignanr er hluti af hópvinnslu nr :");
const QString Einnig = QStringLiteral("\nÍ þessum hóp eru einnig: \n");
const QString HopvinnslaTitill = QStringLiteral("Hópvinnsla");

// The rows of the group request just sent, up to its end row.
core::Reply hopRadir(int lesStaerd = HopLesStaerd)
{
    core::Reply svar = core::Reply::pending(lesStaerd);
    svar.until(Endir);
    return svar;
}

int sendaHopbeidni(const QString& texti)
{
    return core::KallaABeidni(SaekjaHopvinnslu, texti, 0);
}

QString lykill(QStringView landnr)
{
    return u'K' + landnr.toString();
}

// One group row as the group window lists it: the whole group shows land
// and property numbers as shown; the moves of one land number their keys.
frmHopur::Lina hopLina(const core::ReplyRow& rod, bool allurHopur)
{
    frmHopur::Lina lina;
    lina.key =
        QStringList{QStringLiteral("K"), rod.text(FraLandnr),      rod.text(TilLandnr), rod.text(FraMhl),
                    rod.text(TilMhl),    rod.text(MatseiningSvid), rod.text(TilFastnr)}
            .join(QString());
    lina.texti = rod.text(allurHopur ? FraBirt : FraLandnr);
    auto& d = lina.dalkar;
    d[frmHopur::MhlFra] = rod.text(FraMhl);
    d[frmHopur::Notkun] = rod.text(NotkunSvid);
    d[frmHopur::LandnrTil] = rod.text(allurHopur ? TilBirt : TilLandnr);
    d[frmHopur::MhlTil] = rod.text(TilMhl);
    d[frmHopur::Notandi] = rod.text(NotandiSvid);
    d[frmHopur::Adgerd] = allurHopur ? tegundarTexti(rod[Tegund]) : tegundarTexti(FlutningurTexti);
    d[frmHopur::RadnrFra] = rod.text(RadnrFraSvid);
    d[frmHopur::RadnrTil] = rod.text(RadnrTilSvid);
    d[frmHopur::Matseining] = rod.text(MatseiningSvid);
    d[frmHopur::FastnumFra] = rod.text(allurHopur ? FraFastnrBirt : FraFastnr);
    d[frmHopur::FastnumTil] = rod.text(allurHopur ? TilFastnrBirt : TilFastnr);
    d[frmHopur::HeitinrFra] = rod.text(FraHeitinr);
    d[frmHopur::HeitinrTil] = rod.text(TilHeitinr);
    lina.tag =
        QStringList{rod.text(FraLandnr), rod.text(TilLandnr), rod.text(FraFastnr), rod.text(TilFastnr)}.join(
            u';');
    return lina;
}

// The group window, loaded (hidden) when it is not, with its list emptied.
frmHopur& tomurHopgluggi()
{
    frmHopur& w = forms::instance<frmHopur>();
    w.hreinsa();
    return w;
}

// Shows the filled window modally for L; true unless it was closed with
// the group dealt with.
bool synaHopglugga(frmHopur& w, const QString& landnr, const QString& vidbot, bool eyda)
{
    w.hopurEydaUrVinnugrunni = eyda;
    w.setWindowTitle(w.windowTitle() + vidbot);
    forms::setWindowTag(&w, landnr);
    w.veljaFyrstu();
    w.synaDalkaHeila();
    forms::execModal(w);
    return !gHopurAfgreiddur;
}

// The other members of a group, gathered for the user: each land number
// other than L is listed as "L" and the number on a line of its own, and
// added to the caller's collection, or to one of its own when the caller
// gave nothing, so that a land number met in several rows is listed once
// either way.
class Medlimir {
public:
    explicit Medlimir(ListaSafnRef& safn) : m_safn(safn ? safn.get() : &m_eigid) {}

    // Walks the group's rows: the from side of each, then the to side when
    // it is another land number. `listad` finishes the line of a member
    // just listed, from its row and side.
    template <class Listad> void lesa(QStringView landnr, Listad&& listad)
    {
        bool fyrsta = true;
        for (const core::ReplyRow& rod : hopRadir()) {
            if (fyrsta)
                m_hopnr = rod.text(HopNumer);
            fyrsta = false;
            const QStringView fra = rod[FraLandnr];
            const QStringView til = rod[TilLandnr];
            if (fra != landnr && baeta(fra, rod[FraBirt])) {
                listad(rod, true);
                listi += u'\n';
            }
            if (til != fra && til != landnr && baeta(til, rod[TilBirt])) {
                listad(rod, false);
                listi += u'\n';
            }
        }
    }

    // The head of the message with the list.
    QString bod() const { return Fyrirsogn + m_hopnr + Einnig + listi; }

    QString listi;
    int fjoldi = 0;

private:
    bool baeta(QStringView landnr, QStringView birt)
    {
        const QString key = lykill(landnr);
        if (ErISafni(key, m_safn))
            return false;
        listi += u'L' + landnr.toString();
        baetaVid(m_safn, clsListi{.Gildi = landnr.toString(), .key = key, .birt = birt.toString()});
        ++fjoldi;
        return true;
    }

    ListaSafn m_eigid;
    ListaSafn* m_safn;
    QString m_hopnr;
};

} // namespace

QString tegundarTexti(QStringView tegund)
{
    if (tegund == u"1")
        return QStringLiteral("Flutningur");
    if (tegund == u"2")
        return QStringLiteral("Sameining");
    if (tegund == u"3")
        return QStringLiteral("Tenging");
    if (tegund == u"4")
        return QStringLiteral("Tengd landeign");
    if (tegund == u"5")
        return QStringLiteral("Ný landeign");
    return QStringLiteral("Óþekkt");
}

QString groupKey(const QString& landnr, GroupScope scope)
{
    return core::argText({landnr, int(scope)});
}

bool SynaHop(const QString& texti, bool syna, bool eyda)
{
    gHopurAfgreiddur = false;
    const int stada = sendaHopbeidni(texti);
    frmHopur& w = tomurHopgluggi();
    if (stada != HopurFylgir)
        return false;
    // A membership test needs no row.
    if (!syna)
        return true;

    int flutningarOgTengingar = 0;
    QString hopnr;
    for (const core::ReplyRow& rod : hopRadir()) {
        w.baetaVid(hopLina(rod, true));
        if (rod[Tegund] == FlutningurTexti || rod[Tegund] == TengingTexti)
            ++flutningarOgTengingar;
        hopnr = rod.text(HopNumer);
    }
    w.veljaFyrstu();
    if (w.isVisible())
        return true;
    if (eyda && flutningarOgTengingar == 0)
        return false;
    return synaHopglugga(w, core::SaekjaSvid(texti, 1), hopnr, eyda);
}

bool SynaFlutninga(const QString& texti)
{
    gHopurAfgreiddur = false;
    const int stada = sendaHopbeidni(texti);
    frmHopur& w = tomurHopgluggi();
    if (stada != HopurFylgir)
        return false;

    const QString landnr = core::SaekjaSvid(texti, 1);
    int adrarNyjar = 0;
    QString hopnr;
    for (const core::ReplyRow& rod : hopRadir()) {
        const QStringView fra = rod[FraLandnr];
        const QStringView til = rod[TilLandnr];
        if (fra == til)
            continue;
        if ((fra == landnr || til == landnr) && rod[Tegund] == FlutningurTexti) {
            w.baetaVid(hopLina(rod, false));
            hopnr = rod.text(HopNumer);
        }
        if (rod[Tegund] == NyLandeignTexti && til != landnr)
            ++adrarNyjar;
    }
    w.veljaFyrstu();
    if (adrarNyjar == 0) {
        forms::iMsgBox(
            QStringLiteral("Ekki fleiri nýjar landeignir í þessum hóp, þannig að hópnum verður eytt"),
            forms::vbOKOnly);
        return true;
    }
    if (w.fjoldi() == 0)
        return false;
    if (w.isVisible())
        return true;
    return synaHopglugga(w, landnr, hopnr + QStringLiteral(" aðeins sýnt það sem tengist ") + landnr, true);
}

bool AthugaHopvinnslu(const QString& texti, bool stadfesting, bool& flagg, ListaSafnRef& medlimir)
{
    const bool afhent = !flagg; // the wording: handed over rather than taken
    flagg = false;

    const int stada = sendaHopbeidni(texti);
    if (stada == 0)
        return false;
    if (stada != HopurFylgir) {
        if (afhent)
            medlimir.reset();
        return false;
    }

    bool allirStadfestir = true;
    Medlimir hopur(medlimir);
    // In confirm mode each member is told confirmed or not.
    hopur.lesa(core::SaekjaSvid(texti, 1), [&](const core::ReplyRow& rod, bool fraHlid) {
        if (!stadfesting)
            return;
        if (rod[fraHlid ? FraStada : TilStada] == u"0")
            hopur.listi += QStringLiteral(" (búið að staðfesta)");
        else
            allirStadfestir = false;
    });

    bool nidurstada = true;
    QString bod = hopur.bod();
    if (!allirStadfestir)
        bod += QStringLiteral("\nATH staðfesting verður ekki að fullu kláruð fyrr en öll landeignanúmer í\n"
                              "hópnum hafa verið staðfest.");
    if (!stadfesting) {
        bod += afhent ? QStringLiteral("\nATH að öll landeignanúmer í hópnum verða afhent.")
                      : QStringLiteral("\nATH að öll landeignanúmer í hópnum verða sett í þinn vinnugrunn.");
        nidurstada = forms::iMsgBox(bod, forms::vbOKCancel, HopvinnslaTitill) == forms::vbCancel;
    } else {
        if (allirStadfestir)
            bod += QStringLiteral("\nATH að öll landeignanúmer í hópnum verða nú staðfest saman.");
        if (hopur.fjoldi > 0)
            forms::iMsgBox(bod, forms::vbOKOnly, HopvinnslaTitill);
        flagg = allirStadfestir;
    }
    if (!flagg && afhent)
        medlimir.reset();
    return nidurstada;
}

bool ErNyLandeignIHop(const QString& texti)
{
    if (sendaHopbeidni(texti) != HopurFylgir)
        return false;
    const QString landnr = core::SaekjaSvid(texti, 1);
    for (const core::ReplyRow& rod : hopRadir()) {
        if (rod.number(Tegund) != NyLandeign)
            continue;
        const QStringView fra = rod[FraLandnr];
        const QStringView til = rod[TilLandnr];
        if (fra != landnr || (til != fra && til != landnr))
            return true;
    }
    return false;
}

bool HaettaVidHop(const QString& texti, ListaSafnRef& medlimir, bool spyrja)
{
    if (sendaHopbeidni(texti) != HopurFylgir)
        return false;

    // What the caller held on entry, to leave it so unless a new parcel goes along.
    QSet<QString> fyrri;
    if (medlimir)
        for (int i = 1; i <= medlimir->count(); ++i)
            fyrri.insert(medlimir->Item(i)->key.toCaseFolded());

    bool nyLandeign = false;
    Medlimir hopur(medlimir);
    hopur.lesa(core::SaekjaSvid(texti, 1), [&](const core::ReplyRow& rod, bool) {
        if (rod.number(Tegund) == NyLandeign)
            nyLandeign = true;
    });
    const QString bod =
        hopur.bod() + QStringLiteral("\nATH að hætt verður við allar breytingar á þessum landeignum.");
    const int fjoldi = hopur.fjoldi;
    core::SkrifaLogg(QStringLiteral("erihop5 fj=") + QString::number(fjoldi));

    if (fjoldi > 0 && nyLandeign)
        return !spyrja || forms::iMsgBox(bod, forms::vbOKCancel + forms::vbDefaultButton2,
                                         HopvinnslaTitill) == forms::vbCancel;

    if (!fyrri.isEmpty() && medlimir && medlimir->count() != fyrri.size()) {
        for (int i = medlimir->count(); i >= 1; --i)
            if (!fyrri.contains(medlimir->Item(i)->key.toCaseFolded()))
                medlimir->Remove(i);
    }
    return fjoldi > 0;
}

void SetjaFyrraMhl(const QString& landnr, const QString& mark, grid::ListView& listi)
{
    if (sendaHopbeidni(groupKey(landnr, GroupScope::WholeGroup)) != HopurFylgir)
        return;
    for (const core::ReplyRow& rod : hopRadir(MerkjaLesStaerd)) {
        if (rod[FraLandnr] != landnr || rod[TilLandnr] != mark)
            continue;
        if (grid::ListItem* item = listi.Item(u'K' + rod.text(TilLandnr) + rod.text(TilMhl)))
            item->SetSubItem(2, rod.text(FraMhl));
    }
}

void MerkjaFluttMhl(const QString& landnr, const QString& mark, grid::ListView& listi)
{
    if (sendaHopbeidni(groupKey(landnr, GroupScope::WholeGroup)) != HopurFylgir)
        return;
    for (const core::ReplyRow& rod : hopRadir(MerkjaLesStaerd)) {
        if (rod[TilLandnr] != mark || rod[FraLandnr] == landnr)
            continue;
        if (grid::ListItem* item = listi.Item(u'K' + rod.text(TilLandnr) + rod.text(TilMhl))) {
            item->SetTag(QStringLiteral("Var áður mhl ") + rod.text(FraMhl) + QStringLiteral(" á landeign:") +
                         rod.text(FraLandnr));
            item->SetGhosted(true);
        }
    }
}

void resetGroupState()
{
    gHopurAfgreiddur = false;
}

} // namespace parcels
