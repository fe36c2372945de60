#pragma once

#include <QStringList>

// The fixed code lists of a building's description that more than one
// window offers. Each item reads "code: text"; each list ends with the
// blank item, "no choice".
namespace core {

// The building's position: detached, in the middle of a row, at its end.
const QStringList& Afstodur();
// The heat supply and the heating system.
const QStringList& Upphitunarveitur();
const QStringList& Upphitunarkerfi();

} // namespace core
