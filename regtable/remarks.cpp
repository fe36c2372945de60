#include "regtable/remarks.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/pageloaders.h"
#include "regtable/regtablecolumns.h"
#include "regtable/requests.h"
#include "regtable/rowediting.h"

#include <algorithm>

namespace regtable {

namespace {


} // namespace

int skraAth(const QString& faersla, const QString& lnr, const QString& mnr)
{
    // An empty field stands between the remark and the user's number.
    const QString texti = core::keyRowUserText({lnr, mnr}, faersla, {QString()});
    if (core::KallaABeidni(SkraAthugasemdReinar, texti, 0) != 0) {
        core::BirtaSkilabod(core::SkilabodVilla);
        return -1;
    }
    core::BirtaSkilabod(core::SkilabodUppfaerd);
    return 0;
}

QString athugasemdarLina(const grid::SpreadGrid& g, int rod)
{
    if (const QString eigin = g.GetText(aLina, rod).trimmed(); !eigin.isEmpty())
        return eigin;
    // A row deleted above moves the rows up, so the row number may already
    // be another remark's line: that one would be overwritten.
    int haest = 0;
    bool tekin = false;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        const QString lina = g.GetText(aLina, r).trimmed();
        if (lina.isEmpty() || !grid::allDigits(lina))
            continue;
        const int n = lina.toInt();
        haest = std::max(haest, n);
        tekin = tekin || n == rod;
    }
    return QString::number(tekin ? haest + 1 : rod);
}

ReinarRadir* athugasemdaReglur(frmNyRein& w, grid::SpreadGrid& g)
{
    return new ReinarRadir(
        g, {// An empty remark is not stored, nor deleted: its change waits.
            .lina = [&g](int row) { return !g.GetText(aTexti, row).trimmed().isEmpty(); },
            .vista =
                [&w, &g](int row) {
                    const QString lina = athugasemdarLina(g, row);
                    // A ";" would split the remark into two fields.
                    const QString texti = core::SkiptaUtSemikommum(g.GetText(aTexti, row));
                    if (skraAth(core::argText({lina, texti}), w.lykill(), w.mhlnr()) != 0)
                        return -1;
                    g.SetText(aLina, row, lina);
                    return 0;
                },
            .eyda =
                [&w, &g](int row) {
                    if (g.GetText(aTexti, row).trimmed().isEmpty())
                        return false;
                    // A remark never stored has no line on the server.
                    const QString eyding = athugasemdEyding(w.lykill(), w.mhlnr(), g.GetText(aLina, row));
                    if (eyding.isEmpty())
                        return false;
                    if (!spyrjaUmEydingu(
                            QStringLiteral("Eyða athugasemd %1?").arg(g.GetText(aLina, row).trimmed())))
                        return false;
                    const int stada = core::KallaABeidniAnVillu(FramkvaemaSql, eyding);
                    if (stada != 0) {
                        core::SetjaSkilabod(QStringLiteral("Villa : %1 eyða færslu").arg(stada));
                        return false;
                    }
                    core::BirtaSkilabod(core::SkilabodEytt);
                    return true;
                },
            .vistaVidReit = true});
}

} // namespace regtable
