#include "forms/openers.h"

#include "core/request.h"

#include <QHash>

namespace forms {

namespace {
QHash<QString, Opener>& openers()
{
    static QHash<QString, Opener> o;
    return o;
}

QHash<QString, std::any>& argOpeners()
{
    static QHash<QString, std::any> o;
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
    return openers().contains(window) || argOpeners().contains(window);
}

bool openWindow(const QString& window)
{
    const auto it = openers().constFind(window);
    if (it == openers().constEnd())
        return false;
    const Opener opener = it.value();
    opener();
    return true;
}

void clearOpeners()
{
    openers().clear();
    argOpeners().clear();
}

namespace detail {

void setArgOpener(const QString& window, std::any opener)
{
    if (opener.has_value())
        argOpeners().insert(window, std::move(opener));
    else
        argOpeners().remove(window);
}

const std::any* argOpener(const QString& window)
{
    const auto it = argOpeners().constFind(window);
    return it == argOpeners().constEnd() ? nullptr : &it.value();
}

void traceArgMismatch(const QString& window)
{
    core::SkrifaLogg(QStringLiteral("Opnari %1 kallaður með röngum færibreytum").arg(window));
}

} // namespace detail

} // namespace forms
