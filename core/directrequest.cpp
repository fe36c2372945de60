#include "core/directrequest.h"
#include "core/messages.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"

namespace core {

bool SendaBeint(int beidni, const QString& texti, int tokst)
{
    core::MainWindowLink& link = core::mainWindowLink();
    link.setIdleTimerEnabled(false);
    const int result = core::beidniBeint(beidni, texti, 0);
    link.setIdleTimerEnabled(true);
    return MetaBeint(result, tokst);
}

bool MetaBeint(int result, int tokst)
{
    if (result <= 0) {
        const QString bod = core::SaekjaBod();
        core::beep();
        message(bod, vbCritical);
        return false;
    }
    if (core::gBeidniStada.errorCode() != 0) {
        core::BirtaSkilabod(105);
        return false;
    }
    core::BirtaSkilabod(tokst);
    return true;
}

} // namespace core
