#include "valuation/tablerow.h"

namespace valuation {

QString TaflaILinu(QString& texti, int fjoldi)
{
    if (const qsizetype nul = texti.indexOf(QChar(0)); nul >= 0)
        texti[nul] = u' ';
    // A ";" inside a cell (a name from the server) would be read as one
    // more field: it goes as a blank.
    texti.replace(u';', u' ');
    const qsizetype cr = texti.indexOf(u'\r');
    // The row's own fields are those before the cut, whatever follows it.
    const qsizetype dalkaskil = QStringView(texti).left(cr >= 0 ? cr : texti.size()).count(u'\t');
    texti.replace(u'\t', u';');
    QString lina = texti;
    if (cr >= 0) {
        texti[cr] = u';';
        lina = texti.left(cr + 1);
    }
    lina.replace(u'\n', u' ');
    for (qsizetype i = dalkaskil; i < fjoldi - 1; ++i)
        lina += QStringLiteral(" ;");
    return lina;
}

} // namespace valuation
