#pragma once

#include "workbook/workbook.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// The zip container of a book, over libzip. The library is loaded the first
// time a book is read or written, not when the program starts.
namespace workbook::detail {

struct ZipPart {
    QString name;
    QByteArray data;
};

// Every file of the container in `bytes`, in its order (folders left out).
// False, with the error, for what is not a zip, is damaged, locked with a
// password or holds more than a book may.
bool unzipParts(const QByteArray& bytes, std::vector<ZipPart>* parts, WorkbookError* error);

// Writes the parts, in their order, as a new zip file at `path` (a file
// there is replaced). False when the file cannot be written.
bool zipParts(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts);

} // namespace workbook::detail
