// The date and number routines on texts as users type them and the server
// sends them.

#include "core/request.h"
#include "core/textroutines.h"
#include "fuzzcheck.h"

#include <QLocale>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Day, month and year as three typed fields, split at NULs.
    const QStringList parts = text.split(QChar(0));
    const QString day = parts.value(0), month = parts.value(1), year = parts.value(2);

    const QString date = core::SetjaSamanDagsetningu(day, month, year);
    FUZZ_CHECK(date.size() == 8);
    core::LeidrettaDag(text);
    core::LeidrettaDag(date);
    core::StillaDagsetningu(text);
    core::KommaFyrirPunkt(text);
    core::PunktIKommu(text);
    core::GeraLeitarlykil(text.toUpper());
    core::HreinsaNumer(text);
    FUZZ_CHECK(!core::SkiptaUtSemikommum(text).contains(u';'));
    const int digits = core::digitsValue(text, 65535);
    FUZZ_CHECK(digits >= -1 && digits <= 65535);
    core::leadingNumber(text);
    return 0;
}
