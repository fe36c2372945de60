#include "properties/propertynumbers.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"

namespace properties {

namespace {

constexpr int NumberReadSize = 20;
constexpr int NumberLength = 7;
constexpr int CodeReadSize = 255;

} // namespace

QString FaNyttFasteignanumer(const QString& landnr)
{
    // The land number is sent as the caller gives it, blanks included.
    if (core::KallaABeidni(UthlutaFasteignanumeri, core::argText({landnr}), 1) != 0) {
        core::BirtaSkilabod(105);
        return QString();
    }
    QString rod;
    core::LesaSvar(rod, NumberReadSize);
    return rod.left(NumberLength);
}

QString SaekjaMhlGerd(int kodi)
{
    core::Reply svar(core::LesaKodatoflu, core::argText({"MHLGERD"}), core::gRadafjoldi, CodeReadSize);
    QString texti;
    if (!svar.ok())
        return texti;
    for (const core::ReplyRow& r : svar) {
        bool tala = false;
        if (r[1].toInt(&tala) == kodi && tala)
            texti = r.text(2);
    }
    return texti;
}

QString PunktIKommu(const QString& tala)
{
    // Same turn as KommaFyrirPunkt, without its "0,0" for an empty text.
    if (tala.isEmpty())
        return tala;
    return core::KommaFyrirPunkt(tala);
}

QString KommuIPunkt(const QString& tala)
{
    QString t = tala;
    if (const qsizetype i = t.indexOf(u','); i >= 0)
        t[i] = u'.';
    return t;
}

} // namespace properties
