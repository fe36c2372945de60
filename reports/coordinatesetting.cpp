/*
 * Sends one server request to remove a name number's coordinate setting and turns the reply into a
 * bool: status zero is success, while any other status brings up a message and gives false.
 */
#include "reports/coordinatesetting.h"

#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "reports/requests.h"

namespace reports {

bool EydaHnitasetninguHeitis(const QString& numer)
{
    // The development server keeps no coordinate settings to remove.
    if (core::gbThrounarvel) {
        forms::iMsgBox(QStringLiteral("Villa gat ekki eytt hnitasetningu "), forms::vbOKOnly);
        return false;
    }
    if (core::KallaABeidni(HreinsaHnitasetningu, core::argText({numer}), 1) == 0)
        return true;
    forms::iMsgBox(QStringLiteral("Villa gat ekki eytt hnitasetningu"), forms::vbOKOnly);
    return false;
}

} // namespace reports
