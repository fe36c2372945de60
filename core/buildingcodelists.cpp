/*
 * Holds fixed code lists as function-local statics: each is built on the first call of its
 * function, and every later call returns a reference to the same unchanging list.
 */
#include "core/buildingcodelists.h"

namespace core {

const QStringList& Afstodur()
{
    // The closing item is one space, not an empty string, so isEmpty() is false for it.
    static const QStringList listi{QStringLiteral("1: Sérstætt/Einb."), QStringLiteral("2: Miðja/Parh."),
                                   QStringLiteral("3: Endi/Raðhús"), QStringLiteral(" ")};
    return listi;
}

const QStringList& Upphitunarveitur()
{
    static const QStringList listi{QStringLiteral("1: Hitaveita"), QStringLiteral("2: Olíukynding"),
                                   QStringLiteral("3: Rafmagnskynding"), QStringLiteral("4: Fjarhitun"),
                                   QStringLiteral(" ")};
    return listi;
}

const QStringList& Upphitunarkerfi()
{
    static const QStringList listi{QStringLiteral("1: Miðstöð"), QStringLiteral("2: Lofthitun"),
                                   QStringLiteral("3: Geislahitun"), QStringLiteral("4: Þilofnar"),
                                   QStringLiteral(" ")};
    return listi;
}

} // namespace core
