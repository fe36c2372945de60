// The building-stage change of the valuation-part tree: the ticks are
// checked against the rule that a part's and its units' building stages
// follow each other up to the weather-tight stage and that a part never lies
// below one of its units, then one request per node writes the new stage.
#include "valuation/FrmMhlEiningarRB.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "records/codelists.h"
#include "records/parcelstatus.h"
#include "valuation/requests.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace valuation {

namespace {

using Hnutur = QTreeWidgetItem;

// The weather-tight bound of the lettered scale.
const QString FokheltB = QStringLiteral("B2");
// The same bound on the numeric scale; which of the two applies follows from the scale of S.
constexpr int FokheltTala = 4;

// Compares as text, which orders both scales: "7" lies above "4", "B3" above "B2", and "0" below
// them all. Equal stages are not above each other.
bool yfir(const QString& a, const QString& b)
{
    return QString::compare(a, b) > 0;
}

// The checks of one command: the new stage S and the scale it is on.
class Stigreglur {
public:
    // One character means the numeric scale, so "7" is numeric and "B2" lettered. tolur reads the
    // member S and not the moved-from argument, which holds only while S is declared before tolur.
    explicit Stigreglur(QString s) : S(std::move(s)), tolur(S.size() == 1) {}

    const QString S;
    const bool tolur; // the numeric scale: the bounds are numbers

    // A node with no building stage counts as "0", so a stage such as "1" or "B1" is a rise for
    // it.
    static QString stigHnuts(const Hnutur* n)
    {
        const QString b = core::SaekjaSvid(FrmMhlEiningarRB::stig(n), 1);
        return b.isEmpty() ? QStringLiteral("0") : b;
    }
    static QString matsstig(const Hnutur* n) { return core::SaekjaSvid(FrmMhlEiningarRB::stig(n), 2); }
    static int tala(const QString& t) { return core::leadingNumber(t); }

    // The stage is at most the weather-tight bound.
    bool hamarkFokhelt(const QString& t) const { return tolur ? tala(t) <= FokheltTala : !yfir(t, FokheltB); }
    bool minnstFokhelt(const QString& t) const { return tolur ? tala(t) >= FokheltTala : !yfir(FokheltB, t); }
    // A unit above the weather-tight bound may stay above a part raised to it.
    bool fokheltUndantekning(const QString& einingarstig) const
    {
        // With S "5" a unit at "7" may stay above its part, since 7 > 4 and 5 >= 4. With S "3" the
        // second test fails and the unit counts against the change.
        return tolur ? tala(einingarstig) > FokheltTala && tala(S) >= FokheltTala
                     : yfir(einingarstig, FokheltB) && minnstFokhelt(S);
    }
    // The new stage lies above the node's valuation stage (vb: the building
    // stage that corresponds to it, on the lettered scale).
    bool endurmat(const Hnutur* n, const QString& vb, bool medPari) const
    {
        // Below the bound nothing asks for a revaluation. From 4 up, S is compared with the
        // valuation stage itself and vb is not read, so callers may pass it empty. medPari adds
        // one pair the comparison misses: S "7" against valuation stage "8".
        if (tolur) {
            const QString v = matsstig(n);
            return tala(S) >= FokheltTala && (yfir(S, v) || (medPari && tala(S) == 7 && v == u"8"));
        }
        return minnstFokhelt(S) && (yfir(S, vb) || (medPari && S == u"B4" && vb == u"B3"));
    }
    QString vb(const Hnutur* n) const { return records::SaekjaByggingarstig(matsstig(n)); }
};

void rakning(const QString& t)
{
    core::SkrifaLogg(t);
}

// The parcel may be written only when no one else works on it, or, for the
// building officers, when the user agrees. False when the command ends.
bool leyfirStada(const QString& landnr)
{
    QString texti;
    // Zero means free to write. Otherwise texti holds the state's text and its letter, and c is
    // compared further down as a user's number.
    const int c = records::AthugaStoduLodar2(landnr, texti);
    if (c == 0)
        return true;
    QString stadan = core::SaekjaSvid(texti, 1);
    const QString stafur = core::SaekjaSvid(texti, 2);
    bool spyrja = false;
    if (core::gbByggingarfulltruar) {
        if (stafur == u"A" || stafur == u"F") {
            spyrja = true;
        } else if (stafur == u"L" || stafur == u"D" || c < 0) {
            spyrja = false;
        } else if (core::Fanothop(QString::number(c)) == QLatin1String(core::Byggingarfulltruahopur) ||
                   c == core::gNotandanumer) {
            // Held by the officers' own group or by this very user: spyrja stays false, and the
            // text now asks for the parcel to be released first.
            stadan = QStringLiteral("Embætti byggingarfulltrúa er með lóðina í vinnslu. Vinsamlegast losið "
                                    "lóðina úr vinnugrunni áður til að hægt sé að senda breytt byggingarstig "
                                    "til merkjabókar");
        } else {
            spyrja = true;
        }
    }
    const QString upphaf = QStringLiteral("Landeign er í vinnugrunni í stöðunni: \r\n") + stadan;
    if (spyrja)
        return forms::iMsgBox(upphaf + QStringLiteral(".  Breyta samt?"), forms::vbYesNo) == forms::vbYes;
    forms::iMsgBox(upphaf, forms::vbOKOnly, QStringLiteral("Byggingarstigi ekki breytt"));
    return false;
}

QString undirStigi(const QString& s, const QString& einingarstig)
{
    return QStringLiteral("Byggingarstig mhl (") + s +
           QStringLiteral(") getur ekki verið minna en byggingarstig matseiningar (") + einingarstig +
           QStringLiteral(")");
}

} // namespace

// Checks each part first and then its units. Besides giving its two results it changes the tree:
// the ticks and bold type set here are what skrifaStig reads afterwards. Both results only go from
// false to true during the walk, so one node is enough to set them for the whole command.
bool FrmMhlEiningarRB::yfirfaraStig(const QString& S, bool& breytt, bool& endurmat)
{
    const Stigreglur r(S);
    breytt = false;
    endurmat = false;
    QString hlutastig;
    QString sidastiHluti;
    for (int i = 0; i < trvListi->topLevelItemCount(); ++i) {
        Hnutur* p = trvListi->topLevelItem(i);
        const int einingar = p->childCount();
        if (einingar > 0) {
            hlutastig = Stigreglur::stigHnuts(p);
            rakning(QStringLiteral("bstigmhl= ") + hlutastig + QStringLiteral(" bstig=") + S);
            const QString vb = r.vb(p);
            if (hakad(p) && !endurmat)
                endurmat = r.endurmat(p, vb, true);
        }
        if (hakad(p) && Stigreglur::stigHnuts(p) != S)
            breytt = true;
        if (hakad(p) && einingar == 0) {
            sidastiHluti = lykill(p);
            if (!endurmat)
                endurmat = r.endurmat(p, r.tolur ? QString() : r.vb(p), true);
        }
        // Units count here whether ticked or not, by their present stage. A bold part is left out,
        // as it is written whole. S "3" with a unit at "5" shows the message, unticks the part and
        // ends the command.
        if (hakad(p) && einingar > 0 && !feitletrad(p)) {
            for (int j = 0; j < einingar; ++j) {
                const QString e = Stigreglur::stigHnuts(p->child(j));
                if (yfir(e, S) && !r.fokheltUndantekning(e)) {
                    forms::iMsgBox(undirStigi(S, e), forms::vbOKOnly);
                    setjaHak(p, false);
                    return false;
                }
            }
        }
        if (!yfir(hlutastig, FokheltB) && !feitletrad(p))
            rakning(QStringLiteral("Test"));

        for (int j = 0; j < einingar; ++j) {
            Hnutur* u = p->child(j);
            if (!hakad(u))
                continue;
            if (Stigreglur::stigHnuts(u) != S)
                breytt = true;
            int fjoldi = 0;
            bool foreldri = false;
            const QString hlutaLykill = lykill(p);
            // The walk over the siblings covers all units of the part, so it runs for the part's
            // first ticked unit; sidastiHluti then makes later ticked units pass it by.
            if (hlutaLykill != sidastiHluti) {
                QString haest = QStringLiteral("0");
                const Hnutur* haestaEining = nullptr;
                for (int k = 0; k < einingar; ++k) {
                    Hnutur* w = p->child(k);
                    const QString sw = Stigreglur::stigHnuts(w);
                    if (yfir(sw, haest)) {
                        haest = sw;
                        haestaEining = w;
                    }
                    if (hakad(w)) {
                        ++fjoldi;
                        if (sw != S)
                            breytt = true;
                        // The part follows a ticked unit upwards while S and the part's present
                        // stage are both at most weather-tight. Part at "1", first unit ticked at
                        // "1", S "3": 3 <= 4, 1 <= 4 and "3" is above "1", so foreldri is set. The
                        // tick itself waits until the loop has seen every unit.
                        if (r.hamarkFokhelt(S) && r.hamarkFokhelt(hlutastig) && yfir(S, hlutastig) &&
                            !hakad(p) && !foreldri && (w == haestaEining || !yfir(haest, S))) {
                            foreldri = true;
                            rakning(QStringLiteral("haka í foreldri"));
                        }
                    } else if (!feitletrad(p) && (hakad(p) || foreldri) && yfir(sw, S) &&
                               !r.fokheltUndantekning(sw)) {
                        if (hakad(p)) {
                            forms::iMsgBox(undirStigi(S, sw), forms::vbOKOnly);
                            return false;
                        }
                        foreldri = false;
                        setjaHak(p, false);
                        rakning(QStringLiteral("taka hak af"));
                    }
                }
                if (foreldri)
                    setjaHak(p, true);
                // All units ticked and S above the part: bold marks the part as one to be written
                // whole. With three units, fjoldi must reach 3.
                if (yfir(S, hlutastig) && fjoldi == einingar) {
                    setjaHak(p, true);
                    setjaFeitletur(p, true);
                }
                // medPari is false for a unit, so S "7" against valuation stage "8" asks for a
                // revaluation on a ticked part but not on a unit.
                if (!endurmat)
                    endurmat = r.endurmat(u, r.tolur ? QString() : r.vb(u), false);
            }
            sidastiHluti = hlutaLykill;
            if (yfir(S, hlutastig) && fjoldi > 0 && !hakad(p) && !feitletrad(p))
                setjaHak(p, true);
        }
    }
    return true;
}

void FrmMhlEiningarRB::skrifaStig(const QString& S, bool endurmat)
{
    const QString notandi = QString::number(core::gNotandanumer);
    // One mark goes with every request, so a single node that asks for a revaluation marks them
    // all.
    const QString merki = endurmat ? QStringLiteral("1") : QStringLiteral("0");
    QString sidastaNumer;
    QString sidastiReitur;
    auto skrifa = [&](const QString& numer, const QString& reitur) {
        rakning(numer + u' ' + S + u' ' + reitur + u' ' + merki);
        const int stada = core::KallaABeidni(BreytaByggingarstigi,
                                             core::argText({numer, MLandnr, S, notandi, merki, reitur}), 0);
        // The status decides the message only; the walk goes on to the next ticked node either
        // way.
        core::BirtaSkilabod(stada == 0 ? 106 : 105);
        sidastiReitur = reitur;
        sidastaNumer = numer;
    };
    for (int i = 0; i < trvListi->topLevelItemCount(); ++i) {
        Hnutur* p = trvListi->topLevelItem(i);
        const QString numer = p->text(0).left(2);
        // True right after a whole-part request for the same number. A bold part "01" sends "1"
        // and its ticked units are then passed over; a part that is not bold sends "0", and each
        // ticked unit follows with its own identifier.
        const auto heildin = [&] { return sidastiReitur == u"1" && numer == sidastaNumer; };
        if (hakad(p) && !heildin())
            skrifa(numer, feitletrad(p) ? QStringLiteral("1") : QStringLiteral("0"));
        for (int j = 0; j < p->childCount(); ++j)
            if (hakad(p->child(j)) && !heildin())
                skrifa(numer, audkenni(p->child(j)));
    }
}

// The stage is picked, checked and confirmed before anything is written, and each of these steps
// can end the command. Ticks changed by yfirfaraStig stay in the tree when a later question is
// answered with no, since the tree is reloaded only after the writing.
void FrmMhlEiningarRB::cmdBstigClick()
{
    if (!veljaStig(QStringLiteral("BSTIG2"), QStringLiteral("Tókst ekki að sækja byggingarstig"), QString(),
                   QStringLiteral("Ekkert byggingarstig valið er það rétt? (Ath. tvísmellið á byggingarstig "
                                  "til að velja)")))
        return;
    const Stigreglur r(txtGeymsla->text());
    const QString& S = r.S;
    if (r.tolur && !S.front().isDigit()) {
        // The stage is compared as a number on this scale.
        forms::iMsgBox(QStringLiteral("Villa 13 kom upp við breytingu á byggingarstigi"), forms::vbCritical,
                       QStringLiteral("Villa"));
        return;
    }

    bool breytt = false;
    bool endurmat = false;
    if (!yfirfaraStig(S, breytt, endurmat))
        return;
    rakning(QStringLiteral("næst er að skrifa"));

    // Also the case when nothing is ticked. On yes, requests still go out for ticked nodes that
    // already have S.
    if (!breytt) {
        rakning(QStringLiteral("engin breyting"));
        if (forms::iMsgBox(QStringLiteral("Engin breyting gerð á byggingarstigi. Halda samt áfram?"),
                           forms::vbYesNo) != forms::vbYes)
            return;
    }
    if (!leyfirStada(MLandnr))
        return;
    rakning(QStringLiteral("líka í vinnugrunni"));

    skrifaStig(S, endurmat);
    SaekjMhlogEiningar();
}

} // namespace valuation
