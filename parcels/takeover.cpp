/*
 * Takes parcels into the user's working database and enters them in the merge list. BaetaISamruna
 * checks the holder, offers the takeover, refuses parcels the register does not have and finally
 * lets iSamrunalista look for duplicates; each step can end the choice. A parcel taken over stays
 * taken when a later step refuses it. The list's grid belongs to the merge window and is fetched
 * through the source function at each use.
 */
#include "parcels/takeover.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/replycodes.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "parcels/actioncodes.h"
#include "parcels/clsListi.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"

#include <QStringList>

namespace parcels {

namespace {

// The columns of the merge list.
enum SamrunaDalkur { smLnr = 2, smHeiti, smStaerd, smEining, smEignir, smLykill, smFasteignir };

MergeGridSource& mergeSource()
{
    static MergeGridSource source;
    return source;
}

const QString IListanum = QStringLiteral("þetta landeignanúmer er þegar í komið í listann");

// Column 1 is not written, so a row that is written over keeps its mark there.
void skrifaRod(grid::SpreadGrid& g, int rod, const ValinLandeign& lod)
{
    g.SetText(smLnr, rod, lod.birt);
    g.SetText(smLykill, rod, lod.key);
    g.SetText(smHeiti, rod, lod.heiti);
    g.SetText(smStaerd, rod, lod.flatarmal);
    g.SetText(smEining, rod, lod.eining);
    // The answer holds two counts separated by "|": "3|5" puts 3 in the assets column and 5 in the
    // properties column.
    const QString fjoldi = records::FaFjoldaEigna(lod.key);
    core::SkrifaLogg(QStringLiteral("fjoldi eigna ") + fjoldi);
    g.SetText(smEignir, rod, core::SaekjaSvid(fjoldi, 1, QStringLiteral("|")));
    g.SetText(smFasteignir, rod, core::SaekjaSvid(fjoldi, 2, QStringLiteral("|")));
}

// Writes the parcel into the merge list; false when it is there already.
bool iSamrunalista(const ValinLandeign& lod)
{
    grid::SpreadGrid* g = mergeGrid();
    if (!g)
        return false;
    // A list of one row skips this search; that row is compared further down, where an empty one
    // is simply filled.
    if (g->MaxRows() > 1)
        for (int r = 1; r <= g->MaxRows(); ++r)
            if (core::trimBlanks(g->cellText(r, smLykill)) == lod.key) {
                forms::iMsgBox(IListanum, forms::vbOKOnly);
                return false;
            }
    // Rows count from 1, so an active row of 0 is taken as the first.
    const int mark = std::max(g->ActiveRow(), 1);
    const QString fyrir = core::trimBlanks(g->cellText(mark, smLykill)).toString();
    if (fyrir.isEmpty()) {
        skrifaRod(*g, mark, lod);
        return true;
    }
    if (fyrir == lod.key) {
        forms::iMsgBox(IListanum, forms::vbOKOnly);
        return false;
    }
    // The buttons say what each answer does: write over the row in hand, or
    // add the parcel as a row of its own.
    const QString birtFyrir = core::trimBlanks(g->cellText(mark, smLnr)).toString();
    const QString nafnFyrir = birtFyrir.isEmpty() ? fyrir : birtFyrir;
    const QString nyr = lod.birt.isEmpty() ? lod.key : lod.birt;
    // The second button is the default, so pressing Enter adds a row instead of replacing one. An
    // answer other than vbYes also adds.
    if (forms::iMsgBox(QStringLiteral("Á að skrifa yfir núverandi færslu (%1)?\n"
                                      "„Skrifa yfir“ setur %2 í stað %1 í listanum; „Bæta við“ bætir %2 við "
                                      "sem nýrri línu.")
                           .arg(nafnFyrir, nyr),
                       forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, QString(),
                       QStringLiteral("Skrifa &yfir"), QStringLiteral("&Bæta við")) == forms::vbYes) {
        skrifaRod(*g, mark, lod);
    } else {
        // The row must exist before it is written: with 3 rows the list grows to 4 and the parcel
        // goes into row 4.
        g->setMaxRows(g->MaxRows() + 1);
        skrifaRod(*g, g->MaxRows(), lod);
    }
    return true;
}

} // namespace

void setMergeGrid(MergeGridSource source)
{
    mergeSource() = std::move(source);
}

grid::SpreadGrid* mergeGrid()
{
    return mergeSource() ? mergeSource()() : nullptr;
}

bool TakaIVinnugrunn(const QString& key)
{
    ListaSafnRef taka = std::make_unique<ListaSafn>();
    // True with an empty or null list means stop, and nothing has been taken yet. False means
    // there are no linked parcels to bring along.
    const bool tengdar = AthugaTengdarLandeignir(core::argText({key}), taka, false);
    if (tengdar && (!taka || taka->count() == 0))
        return false;
    // The keys are copied because the loop below removes each item from taka, while the links are
    // made after the last one.
    QStringList tengja;
    if (tengdar)
        for (int i = 1; i <= taka->count(); ++i)
            tengja << taka->Item(i)->Gildi;

    // The parcel itself goes first, then the linked ones from the front of the list. Key A with B
    // and C moves A, B, C and then links A to B and A to C.
    QString nuna = key;
    for (;;) {
        const int svar = core::KallaABeidni(FlytjaLandeignIVinnugrunn, core::argText({core::gNotandanumer, nuna}), 0);
        if (svar != 0 && svar != core::FaerslaFannstEkki) {
            core::SaekjaVillulogg(nuna, QStringLiteral("%"), FlytjaLandeignIVinnugrunn);
            break;
        }
        // An answer of 0 alone is not enough; the request state must be free of errors too.
        // Leaving the loop here also skips the links.
        if (svar == core::FaerslaFannstEkki || core::gBeidniStada.errorCode() != 0)
            break;
        EydaAdgerd(actionKey(nuna), AdgerdStadfestTilSyslumanns);
        SkraAdgerd(actionKey(nuna), AdgerdIVinnslu);
        core::gVirkurGrunnur = 1;
        // The item is read before it is removed, and the collection counts from 1.
        if (taka && taka->count() > 0) {
            nuna = taka->Item(1)->Gildi;
            taka->Remove(1);
            continue;
        }
        for (const QString& t : tengja)
            TengjaLandeignir(key, t, QString::number(core::gNotandanumer));
        break;
    }
    // Each way out of the loop passes here, so the connection is switched back after a failure as
    // well.
    core::SkiptaUmGrunn(0);
    return true;
}

bool BaetaISamruna(const ValinLandeign& lod)
{
    // For user 12, a holder of 15 ends the choice with that user's name, 0 leads to the takeover
    // question, and 12 goes straight to the register check.
    const int stada = records::AthugaStoduLodar(lod.key, 0);
    if (stada > 0 && stada != core::gNotandanumer) {
        forms::iMsgBox(QStringLiteral("Notandi ") + core::FaNotanda(QString::number(stada)) +
                          QStringLiteral(" er með eignina í vinnugrunn"),
                      forms::vbCritical, QStringLiteral("Í vinnugrunni"));
        return false;
    }
    if (stada == 0) {
        if (forms::iMsgBox(QStringLiteral("Landeign ") + lod.birt +
                              QStringLiteral(" er ekki í vinnugrunni. Taka lóð í vinnugrunn?"),
                          forms::vbYesNo) == forms::vbNo)
            return false;
        if (!TakaIVinnugrunn(lod.key))
            return false;
    }
    // Asked of parcels the user already held as well as those just taken over.
    if (ErAdeinsIVinnugrunni(core::argText({lod.key}))) {
        forms::iMsgBox(QStringLiteral("Landnúmer ") + lod.key + QStringLiteral(" er aðeins til í vinnugrunni"),
                      forms::vbExclamation);
        return false;
    }
    // False also when the parcel is listed already or no merge grid is available.
    return iSamrunalista(lod);
}

} // namespace parcels
