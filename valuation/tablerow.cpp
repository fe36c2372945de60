#include "valuation/tablerow.h"

namespace valuation {

QString TaflaILinu(QString& texti, int fjoldi)
{
    if (const qsizetype nul = texti.indexOf(QChar(0)); nul >= 0)
        texti[nul] = u' ';
    const qsizetype dalkaskil = texti.count(u'\t');
    texti.replace(u'\t', u';');
    QString lina = texti;
    if (const qsizetype cr = texti.indexOf(u'\r'); cr >= 0) {
        texti[cr] = u';';
        lina = texti.left(cr + 1);
    }
    for (qsizetype i = dalkaskil; i < fjoldi - 1; ++i)
        lina += QStringLiteral(" ;");
    return lina;
}

} // namespace valuation
