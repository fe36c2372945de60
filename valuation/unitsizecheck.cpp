#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "handover/frmVilla.h"
#include "valuation/buildingpages.h"
#include "valuation/frmBRein.h"
#include "valuation/frmSBygg.h"
#include "valuation/usagegrid.h"

#include <QLineEdit>

#include <cmath>

// The unit-size check of the units-of-use window: the sums of the units'
// areas, volumes and wall areas against the building's gross figures.
namespace valuation {

namespace {

// A number with a decimal comma; false when the text is none.
bool lesaTolu(const QString& texti, double& v)
{
    return grid::parseNumber(texti, v);
}

// A sum as the lines write it: a decimal comma, no grouping, no trailing zeros.
QString summuTexti(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

struct Maeling {
    const char* eining;  // "Einingarúmmál "
    const char* brutto;  // " stærra en brúttórúmmál "
    double summa;
    QString bruttoTexti; // the gross figure as the line writes it
};

} // namespace

int frmBRein::AthugaEiningastaerdir()
{
    double flatarmal = 0;
    double rummal = 0;
    double utveggir = 0;
    const grid::SpreadGrid& g = *sprVNot;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        if (g.cellValue(r, nRymi).trimmed().isEmpty())
            break;
        double v = 0;
        if (lesaTolu(core::KommaFyrirPunkt(g.cellValue(r, nFlatarmal)), v))
            flatarmal += v;
        if (lesaTolu(core::KommaFyrirPunkt(g.cellValue(r, nRummal)), v))
            rummal += v;
        if (lesaTolu(core::KommaFyrirPunkt(g.cellValue(r, nUtveggir)), v))
            utveggir += v;
    }

    // The gross figures of the building record behind this window.
    QString bruttoRummal;
    QString bruttoFlatarmal;
    QString bruttoUtveggir;
    if (const frmSBygg* b = forms::loadedInstance<frmSBygg>()) {
        const frmSBygg::Haus haus = b->haus();
        bruttoRummal = haus.bruttoRummal;
        bruttoFlatarmal = haus.bruttoFlatarmal;
        bruttoUtveggir = haus.bruttoUtveggir;
    }
    const Maeling maelingar[] = {
        {"Einingarúmmál ", " stærra en brúttórúmmál ", rummal, bruttoRummal},
        {"Einingaflatarmál ", " stærra en brúttóflatarmál ", flatarmal, core::KommaFyrirPunkt(bruttoFlatarmal)},
        {"Einingaútveggjaflatarmál ", " stærra en brúttóútveggjaflatarmál ", utveggir,
         core::KommaFyrirPunkt(bruttoUtveggir)},
    };
    int fundid = 0;
    handover::frmVilla* villur = nullptr;
    for (const Maeling& m : maelingar) {
        double brutto = 0;
        // A gross figure that is no number counts as exceeded.
        if (lesaTolu(m.bruttoTexti, brutto) && std::trunc(brutto) >= std::trunc(m.summa))
            continue;
        if (!villur)
            villur = &forms::instance<handover::frmVilla>();
        villur->baetaVid(QStringLiteral("V%1").arg(villur->fjoldi() + 1),
                         QString::fromUtf8(m.eining) + summuTexti(m.summa) + QString::fromUtf8(m.brutto) +
                             m.bruttoTexti,
                         grid::QBColor(grid::palette::LightRed));
        fundid = 1;
    }
    if (villur)
        villur->syna();
    return fundid;
}

} // namespace valuation
