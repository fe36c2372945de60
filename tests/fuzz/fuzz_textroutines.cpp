// The date and number routines on texts as users type them and the server
// sends them.

#include "core/numberreader.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "fuzzcheck.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The lists' number reader reads a field as Qt's own conversions read it
// (a decimal comma as the point, finite numbers only), from its text and,
// where it is Latin-1, from its bytes alike; digits are ASCII digits only.
void numberReaderAgreesWithQt(const QString& text)
{
    bool ok = false;
    const int qtWhole = text.toInt(&ok);
    int whole = 0;
    FUZZ_CHECK(core::readWhole(QStringView(text), whole) == ok);
    FUZZ_CHECK(!ok || whole == qtWhole);

    double qtDecimal = QString(text).replace(u',', u'.').toDouble(&ok);
    ok = ok && std::isfinite(qtDecimal);
    double decimal = 0;
    FUZZ_CHECK(core::readDecimal(QStringView(text), decimal) == ok);
    FUZZ_CHECK(!ok || decimal == qtDecimal);

    bool asciiDigits = !text.isEmpty() && text.size() <= 15;
    for (const QChar c : text)
        asciiDigits = asciiDigits && c >= u'0' && c <= u'9';
    qint64 digits = -1;
    FUZZ_CHECK(core::readDigits(QStringView(text), 15, digits) == asciiDigits);
    FUZZ_CHECK(!asciiDigits || digits == text.toLongLong());

    const QByteArray bytes = text.toLatin1();
    if (QString::fromLatin1(bytes) != text)
        return;
    const QLatin1StringView field(bytes);
    int wholeOfBytes = 0;
    double decimalOfBytes = 0;
    qint64 digitsOfBytes = -1;
    FUZZ_CHECK(core::readWhole(field, wholeOfBytes) == core::readWhole(QStringView(text), whole));
    FUZZ_CHECK(wholeOfBytes == whole);
    FUZZ_CHECK(core::readDecimal(field, decimalOfBytes) == ok);
    FUZZ_CHECK(!ok || decimalOfBytes == decimal);
    FUZZ_CHECK(core::readDigits(QAnyStringView(field), 15, digitsOfBytes) == asciiDigits);
    FUZZ_CHECK(digitsOfBytes == digits);
}

} // namespace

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
    numberReaderAgreesWithQt(text);
    // Each field of a row, as the lists read them one by one.
    for (const QString& field : text.split(u';'))
        numberReaderAgreesWithQt(field);
    return 0;
}
