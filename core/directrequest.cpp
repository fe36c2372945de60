#include "core/directrequest.h"
#include "core/messages.h"

#include "core/check.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/request.h"

#include <optional>

namespace core {

namespace {

// The connector's result; nothing for a text that is not sent.
std::optional<int> kalla(int beidni, const QString& texti, int radafjoldi, Lengd lengd)
{
    // argText or keyText refused a field of the text and said so: a direct
    // call must not send it either.
    if (core::isRefusedRequestText(texti))
        return std::nullopt;
    // The connector is handed the start of the text and a length: cutting
    // the text there sends the same bytes.
    const QString sent = lengd == Lengd::AnEndabila ? texti.left(core::trimBlanks(texti).size()) : texti;
    core::MainWindowLink& link = core::mainWindowLink();
    link.setIdleTimerEnabled(false);
    const int result = core::beidniBeint(beidni, sent, radafjoldi);
    link.setIdleTimerEnabled(true);
    return result;
}

// The failed call and the server's error code; true when neither happened.
bool tokst(int result, int kassi, const std::function<void()>& villa)
{
    // Not sent, and the user has been told why.
    if (result == core::RequestNotSent)
        return false;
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

bool SendaBeint(int beidni, const QString& texti, int tokst, int radafjoldi, Lengd lengd)
{
    const std::optional<int> result = kalla(beidni, texti, radafjoldi, lengd);
    return result && MetaBeint(*result, tokst);
}

bool SendaBeint(int beidni, const QString& texti, const BeintSkil& skil, int radafjoldi, Lengd lengd)
{
    const std::optional<int> result = kalla(beidni, texti, radafjoldi, lengd);
    return result && MetaBeint(*result, skil);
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
