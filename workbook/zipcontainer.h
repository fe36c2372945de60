#pragma once

#include "workbook/workbook.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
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

// A part made as it goes into the container, a piece at a time, so that a
// large sheet is never held whole: its pieces are packed as they come.
class PartPieces {
public:
    virtual ~PartPieces() = default;
    // Back to the part's first piece.
    virtual void restart() = 0;
    // The part's next bytes, valid until the next call; empty at its end.
    // False when the part cannot be made.
    virtual bool next(QByteArrayView* piece) = 0;
};

// The bytes of a part made in pieces, counted by making it once; -1 when it
// cannot be made, or `look`, given each piece as it is made, stops it. The
// container's header gives a part's size before its bytes.
qint64 measureParts(PartPieces& pieces, const std::function<bool(QByteArrayView)>& look = {});

// A part as it goes out: its bytes, or (when `pieces` is set) the pieces
// of `size` bytes in all that make it.
struct OutPart {
    QString name;
    QByteArray data;
    PartPieces* pieces = nullptr;
    qint64 size = 0;
};

// Writes the parts, in their order, as a new zip file at `path` (a file
// there is replaced). False when the file cannot be written, or a part made
// in pieces cannot be made or does not come to its size.
bool zipParts(const QString& path, const std::vector<OutPart>& parts);

} // namespace workbook::detail
