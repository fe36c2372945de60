#include "core/directrequest.h"
#include "core/messages.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"

namespace core {

namespace {

int kalla(int beidni, const QString& texti, int radafjoldi)
{
    core::MainWindowLink& link = core::mainWindowLink();
    link.setIdleTimerEnabled(false);
    const int result = core::beidniBeint(beidni, texti, radafjoldi);
    link.setIdleTimerEnabled(true);
    return result;
}

// The failed call and the server's error code; true when neither happened.
bool tokst(int result, int kassi, const std::function<void()>& villa)
{
    if (result <= 0) {
        const QString bod = core::SaekjaBod();
        core::beep();
        message(bod, kassi);
        return false;
    }
    if (core::gBeidniStada.errorCode() != 0) {
        villa();
        return false;
    }
    return true;
}

} // namespace

bool SendaBeint(int beidni, const QString& texti, int tokst, int radafjoldi)
{
    return MetaBeint(kalla(beidni, texti, radafjoldi), tokst);
}

bool SendaBeint(int beidni, const QString& texti, const BeintSkil& skil, int radafjoldi)
{
    return MetaBeint(kalla(beidni, texti, radafjoldi), skil);
}

bool MetaBeint(int result, int tokstBod)
{
    if (!tokst(result, vbCritical, [] { core::BirtaSkilabod(105); }))
        return false;
    core::BirtaSkilabod(tokstBod);
    return true;
}

bool MetaBeint(int result, const BeintSkil& skil)
{
    const auto villa = [&skil] {
        if (skil.villukodi) {
            skil.villukodi(core::gBeidniStada.errorCode());
            return;
        }
        if (skil.villa.isEmpty()) {
            core::BirtaSkilabod(105);
            return;
        }
        core::beep();
        QString texti = skil.villa;
        core::SetjaSkilabod(texti.replace(QStringLiteral("%1"), QString::number(core::gBeidniStada.errorCode())));
    };
    if (!tokst(result, skil.kassi, villa))
        return false;
    if (!skil.tokst.isEmpty())
        core::SetjaSkilabod(skil.tokst);
    return true;
}

void VillaASamskiptum()
{
    message(QStringLiteral("Villa á samskiptum við gagnagrunn SQLCODE = ") +
                QString::fromLatin1(core::gBeidniStada.Villukodi),
            vbOKOnly);
}

} // namespace core
