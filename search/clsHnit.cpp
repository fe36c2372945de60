/*
 * Holds the points that the address windows share, the list of point types and the keys of the row
 * points. A type's stored code is its position in the list, so new types belong at the end.
 */
#include "search/clsHnit.h"

#include "search/colGotur.h"

namespace search {

Hnitapunktur gKortapunktur;
Hnitapunktur gSidastiPunktur;
std::unique_ptr<records::KeyedCollection<clsHnit>> gHnitcol;

const QStringList& hnitategundir()
{
    static const QStringList types{
        QStringLiteral("Óskilgreint"),
        QStringLiteral("Miðpunktur mannvirkis"),
        QStringLiteral("Inngangur mannvirkis"),
        QStringLiteral("Aðkoma landeignar"),
        QStringLiteral("Innan afmörkunar landeignar"),
        QStringLiteral("Innan áætlaðs byggingarreits"),
    };
    return types;
}

QString hnitalykill(long row)
{
    return QStringLiteral("K") + QString::number(row);
}

bool ErHnitISafni(long row)
{
    return gHnitcol && gHnitcol->Item(hnitalykill(row)) != nullptr;
}

void resetAddressClassState()
{
    gKortapunktur = Hnitapunktur();
    gSidastiPunktur = Hnitapunktur();
    gHnitcol.reset();
    // Pointers taken from the old designators are invalid after this.
    gGoturcol = colGotur();
}

} // namespace search
