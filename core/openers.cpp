/*
 * Keeps window openers by name; an empty opener removes its entry, so a stored one can be called.
 */
#include "core/openers.h"

#include <QHash>

namespace core {

namespace {
QHash<QString, Opener>& openers()
{
    static QHash<QString, Opener> o;
    return o;
}
} // namespace

void setOpener(const QString& window, Opener opener)
{
    if (opener)
        openers().insert(window, std::move(opener));
    else
        openers().remove(window);
}

bool hasOpener(const QString& window)
{
    return openers().contains(window);
}

bool openWindow(const QString& window)
{
    const auto it = openers().constFind(window);
    if (it == openers().constEnd())
        return false;
    // Copied because the opener may replace or clear its own entry while running.
    const Opener opener = it.value();
    opener();
    return true;
}

void clearOpeners()
{
    openers().clear();
}

} // namespace core
