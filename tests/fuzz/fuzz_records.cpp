// The record readers: any reply row read into the record variables of a
// parcel and its components, numbers and dates in every form included.

#include "core/request.h"
#include "records/recordvars.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString row;
    // As the reply reader hands the rows over.
    core::rowFromBuffer(row, reinterpret_cast<const char*>(data), qsizetype(size));
    records::LesaLandeignarfaerslu(row);
    records::LesaMatshlutafaerslu(row);
    records::LesaMatshlutaStofnfaerslu(row);
    records::LesaHlunnindafaerslu(row);
    records::LesaFlatarfaerslu(row);
    records::LesaLandrettindafaerslu(row);
    records::LesaMatseininguLandrettinda(row);
    records::resetRecordState();
    return 0;
}
