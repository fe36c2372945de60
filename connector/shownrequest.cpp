/*
 * Hides the password in a login request's text before it is shown.
 */
#include "connector/shownrequest.h"

namespace wire {

QString shownRequestText(int request, const QString& text)
{
    if (request != LoginRequest)
        return text;
    const qsizetype first = text.indexOf(u';');
    if (first < 0)
        return text;
    const qsizetype last = text.lastIndexOf(u';');
    // With a single ";" nothing follows the mask: "anna;pw" gives "anna;*****".
    const QString end = last > first ? text.mid(last) : QString();
    return text.left(first + 1) + QStringLiteral("*****") + end;
}

} // namespace wire
