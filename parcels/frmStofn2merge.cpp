/*
 * Carries out a merge of parcels for the parcel editor. The rows of the merge window supply the
 * keys to merge, so that window has to stay loaded until the steps and the summary are done. A new
 * number gets its steps in a transaction of its own, and a flag keeps a failed run for a retry
 * before confirmation; a kept number gets them inside the caller's transaction. Both ways share
 * the helpers for owner moves and deletion notes and write the fresh serial number into the
 * editor. The printed summary reads the merge window and the editor's fields together.
 */
#include "parcels/frmStofn2merge.h"

#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/spreadgrid.h"
#include "handover/actionlog.h"
#include "parcels/actioncodes.h"
#include "parcels/frmSamruni.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "records/ownersgrid.h"
#include "records/parcelstatus.h"
#include "records/requests.h"
#include "records/smallrequests.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>

#include <utility>

namespace parcels {

namespace {

const QString Fyrirsogn = QStringLiteral("Sameinaðar landeignir");
// The longest merged list the action log takes, and the longest in one request.
constexpr int LengstiListi = 490;
// The two limits work in turn. A list of 349 characters passes the first but not this one, so it
// is sent whole as a long text; one of 559 is first cut to 490 plus two dots, and those 492
// characters then go the same way.
constexpr int LengstiTexti = 255;
const QString EkkiSkrad = QStringLiteral("Sameining landeigna var ekki skráð");

// Two fixed decimals guarantee a point, so the pattern strips zeros after it and leaves those of
// the whole number: 1250 gives "1250.00" and then "1250", 1250.5 gives "1250,5".
QString tala(double v)
{
    return QString::number(v, 'f', 2)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
        .replace(u'.', u',');
}

// The land number keys of the merge, in the merge window's row order; rows
// without a key take no part.
QStringList sameinadar()
{
    // With no merge window loaded the list is empty, and the loops over it register nothing.
    const frmSamruni* s = forms::loadedInstance<frmSamruni>();
    return s ? s->lyklar() : QStringList();
}

bool flytjaEigendur(const QString& nytt, const QString& lykill, const QString& radnumer)
{
    // Zero is the answer for success; any other is told to the user with the key whose owners were
    // being moved.
    if (core::KallaABeidni(FlytjaEigendur, core::argText({nytt, lykill, radnumer}), 1) == 0)
        return true;
    forms::iMsgBox(QStringLiteral("Vandmál við fluttning eigenda á ") + lykill, forms::vbCritical);
    return false;
}

bool saekjaRadnumer(QString& radnumer)
{
    if (records::SaekjaRadnumer(radnumer))
        return true;
    forms::iMsgBox(QStringLiteral("tókst ekki að fá raðnúmer"), forms::vbOKOnly);
    return false;
}

} // namespace

// Shows a message whether or not the note was registered, so a merge of several parcels shows one
// for each parcel it notes as deleted. Callers must leave out the key that equals the surviving
// number, or the merged parcel itself would be noted as deleted.
bool SkraSamrunaEydingu(const QString& lykill, const QString& nytt)
{
    const int svar =
        core::KallaABeidni(SkraEydingu,
                           core::argText({lykill, core::gNotandanumer, "99",
                                          QStringLiteral("Landeign sameinuð við ") + nytt, "-1", "1"}),
                           0);
    core::BirtaSkilabod(svar == 0 ? 111 : 105);
    return svar == 0;
}

LandeignaSamruni::LandeignaSamruni(frmStofn2& w) : m_w(w) {}

bool LandeignaSamruni::skraNyttNumer()
{
    core::TransactionGuard faersla;
    if (!faersla.begin(1))
        return false;
    if (!saekjaRadnumer(m_w.Radnumer))
        return false;
    // Both editor fields take the same number. A repeated run fetches a new one and overwrites
    // them.
    m_w.RadnumerLodar = m_w.Radnumer;
    const QString nytt = m_w.landnr();
    bool tokst = true;
    // Zero goes in with the first parcel, and each call's answer goes into the next, which ties
    // the rows to one group. A zero answer counts as failure.
    int hopur = 0;
    for (const QString& lykill : sameinadar()) {
        // Once a step failed only the group links are still sent.
        hopur =
            SkraIHopvinnslu(lykill, nytt, QString::number(core::gNotandanumer), QStringLiteral(" "), hopur);
        if (hopur == 0)
            tokst = false;
        // The failure sticks: tokst is not set back to true for later rows, so the commit below is
        // not reached.
        if (!tokst)
            continue;
        tokst = SkraAdgerd(core::argText({lykill, "*"}), AdgerdIVinnslu);
        if (!tokst)
            continue;
        flytjaEigendur(nytt, lykill, m_w.Radnumer);
        if (lykill != nytt)
            tokst = SkraSamrunaEydingu(lykill, nytt);
    }
    // A refused commit is rolled back by the commit itself, a failed step
    // by the guard.
    return tokst && faersla.commit(1);
}

void LandeignaSamruni::eftirUthlutun()
{
    // The number is already allocated at this point, so a failure is remembered rather than
    // undone; skraOskrad runs the same steps again.
    m_oskrad = !skraNyttNumer();
    if (m_oskrad)
        forms::iMsgBox(EkkiSkrad, forms::vbOKOnly);
}

// True at once when nothing is outstanding. The flag is cleared only after a successful run, so
// every new attempt to confirm tries again until the steps go through.
bool LandeignaSamruni::skraOskrad()
{
    if (!m_oskrad)
        return true;
    if (!skraNyttNumer()) {
        forms::iMsgBox(EkkiSkrad, forms::vbOKOnly);
        return false;
    }
    m_oskrad = false;
    return true;
}

// Opens no transaction and rolls nothing back: on false the caller has to give up the one it
// holds. Unlike the run for a new number, the loop stops at the first failed step and sends no
// further group links.
bool LandeignaSamruni::skraHaldid(const QString& lykill)
{
    if (!saekjaRadnumer(m_w.Radnumer))
        return false;
    m_w.RadnumerLodar = m_w.Radnumer;
    core::SkrifaLogg(QStringLiteral("setjum þetta í hópvinnslu og fl."));
    bool senda = true;
    int hopur = 0;
    QStringList listi;
    for (const QString& sameinud : sameinadar()) {
        if (senda) {
            hopur = SkraIHopvinnslu(sameinud, lykill, QString::number(core::gNotandanumer), QStringLiteral(" "),
                                    hopur);
            senda = hopur != 0;
            if (senda)
                senda = SkraAdgerd(core::argText({sameinud, "*"}), AdgerdIVinnslu);
        }
        // Added before the check, so the trace written below also names the parcel where the loop
        // stopped.
        listi << sameinud;
        if (!senda)
            break;
        // For these users the merge registers only group links and action codes here; owners stay
        // where they are and no parcel is noted as deleted.
        if (!core::gbByggingarfulltruar) {
            flytjaEigendur(lykill, sameinud, m_w.Radnumer);
            if (sameinud != lykill)
                senda = SkraSamrunaEydingu(sameinud, lykill);
            if (!senda)
                break;
        }
    }
    QString hreyfing = listi.join(u',');
    core::SkrifaLogg(QStringLiteral("Hreyfing ") + hreyfing);
    // The cut counts characters, not keys, so the last key may be incomplete.
    if (hreyfing.size() > LengstiListi) {
        hreyfing = hreyfing.left(LengstiListi) + QStringLiteral("..");
        core::SkrifaLogg(QStringLiteral("stytti strenginn"));
    }
    if (hreyfing.size() > LengstiTexti && senda) {
        // The full text is sent ahead on its own, and the log entry then carries only the word
        // LANGUR in its place. If sending it fails, no log entry is written.
        senda = core::skrifalangan(hreyfing);
        hreyfing = QStringLiteral("LANGUR");
    }
    if (senda)
        handover::SkraAdgerdaskra(
            core::argText({lykill, core::gNotandanumer, "", core::gNotandanumer, SkraLandeign, "BSL",
                           QStringLiteral("Sameining lóða ") + hreyfing, "RAU", core::gMalsnumer}));
    return senda;
}

void LandeignaSamruni::cmdSameina_Click()
{
    m_w.Samruni = false;
    frmSamruni& s = forms::instance<frmSamruni>();
    s.gfrmKalladi = QStringLiteral("Nyja");
    s.sveitarfelag = m_w.record->sveitarfelagslykill();
    const QString lykill = m_w.landnr();
    core::SkrifaLogg(QStringLiteral("kalla á nýja fallið ") + lykill);
    // An earlier merge found for this key fills the window itself; otherwise the parcel in the
    // editor becomes the first row.
    if (!s.SaekjaSamruna(lykill)) {
        core::SkrifaLogg(QStringLiteral("ekkert gert áður"));
        const QString fjoldi = records::FaFjoldaEigna(lykill);
        // The answer holds two counts parted by a bar: "3|2" gives 3 for eignir and 2 for
        // fasteignir. A missing part becomes an empty text.
        const QStringList hlutar = fjoldi.split(u'|');
        s.setjaFyrstuLinu({.lnr = m_w.record->birtLandnr(),
                           .heiti = m_w.names->adalheiti(),
                           .staerd = m_w.record->flatarmal(),
                           .eining = m_w.record->eining(),
                           .eignir = hlutar.value(0),
                           .lykill = lykill,
                           .fasteignir = hlutar.value(1)});
    }
    forms::MidjaGlugga(&s);
    // Everything needed from the editor has been read by now. The editor owns this object, so the
    // code below uses neither m_w nor any member and looks the editor up anew after the modal
    // window closes.
    forms::unloadWindow(&m_w);
    forms::execModal(s);
    // The merge window opened its result in a new editor.
    if (frmStofn2* w = forms::loadedInstance<frmStofn2>(); w && w->Samruni)
        w->setWindowTitle(w->windowTitle() + QStringLiteral("  (Samruni landeigna)"));
}

void LandeignaSamruni::PrentaSamruna()
{
    frmSamruni* s = forms::loadedInstance<frmSamruni>();
    double flatarmal = 0;
    if (core::gbByggingarfulltruar)
        flatarmal = s ? QString(s->gStaerdLodar).replace(u',', u'.').toDouble() : 0;
    else
        flatarmal =
            QString(m_w.record->flatarmal()).replace(u',', u'.').toDouble() * (m_w.record->erHektarar() ? 10000 : 1);

    reports::ReportPlan plan =
        reports::parcelSummaryPlan(QStringLiteral("Yfirlit yfir sameinaðar landeignir"));
    plan.documentName = plan.title;
    // Captures s and flatarmal by reference, so the plan must be run before this method returns.
    plan.body = [&](reports::frmskyrslur& w) {
        reports::PrintPreviewControl& vs = *w.VSskyrsla;
        vs.setParagraph(m_w.record->sveitarfelagslykill() + QStringLiteral("  ") + m_w.record->sveitarfelag());
        vs.setParagraph(QStringLiteral("Eftirfarandi landeignir voru sameinaðar til að mynda: ") +
                        m_w.record->birtLandnr() + QStringLiteral("  ") +
                        m_w.names->stadfang->heiti().trimmed());

        const QString snid = QStringLiteral("4700|1300|>1500;");
        const QString haus = QStringLiteral("Heiti landareignar|Landeignarnúmer|Stærð landeignar");
        w.sHeader = haus;
        w.sFormat = snid;
        w.sHaus = Fyrirsogn;
        w.sNewPageTable = true;
        const QList<frmSamruni::Lina> linur = s ? s->linur() : QList<frmSamruni::Lina>();
        bool fyrsta = true;
        for (const frmSamruni::Lina& lina : linur) {
            // Heading and column titles come with the first row, so a merge without rows prints
            // neither.
            if (std::exchange(fyrsta, false)) {
                vs.setFontSize(12);
                vs.setFontBold(true);
                vs.setParagraph(Fyrirsogn);
                vs.setFontBold(false);
                vs.setFontSize(10);
                vs.setParagraph(QString());
                w.sHaus.clear();
                reports::tableTitles(vs, snid, haus);
            }
            vs.setTableText(snid + reports::reportCell(lina.heiti) + u'|' + reports::reportCell(lina.lnr) +
                            u'|' + reports::reportCell(lina.staerd) + u' ' +
                            reports::reportCell(lina.eining) + u';');
        }
        vs.setParagraph(QString());

        prentaStaerdOgEigendur(w, QStringLiteral("Stærð nýju landeignarinnar er ") + tala(flatarmal),
                               m_w.owners->nofnOgKennitolur(m_w.landnr()));
    };
    reports::runReport(plan);
}

// The size arrives as the start of a sentence and gets its unit here, so it must already be in
// square metres. With no owners the second table has its titles only.
void prentaStaerdOgEigendur(reports::frmskyrslur& w, const QString& staerd,
                            const QList<std::pair<QString, QString>>& eigendur)
{
    reports::PrintPreviewControl& vs = *w.VSskyrsla;
    w.sFormat = QStringLiteral("7000;");
    w.sHeader.clear();
    reports::tableTitles(vs, w.sFormat, QString());
    vs.setTableText(w.sFormat + staerd + QStringLiteral(" fm;"));
    vs.setParagraph(QString());

    w.sFormat = QStringLiteral("4700|1240;");
    w.sHeader = QStringLiteral("Landeigandi|Kennitala");
    reports::tableTitles(vs, w.sFormat, w.sHeader);
    for (const auto& [nafn, kennitala] : eigendur)
        vs.setTableText(w.sFormat + reports::reportCell(nafn) + u'|' + reports::reportCell(kennitala) + u';');
    vs.setParagraph(QString());
}

// Belongs after the merge steps and the summary, since the merged rows are read from this window.
// Does nothing when it is not loaded.
void LandeignaSamruni::lokaSamrunaglugga()
{
    if (frmSamruni* s = forms::loadedInstance<frmSamruni>())
        forms::unloadWindow(s);
}

} // namespace parcels
