#pragma once

#include "https/outofrange.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// Decoding of the Base64 documents in the HTTPS services' replies.
namespace https {

struct Base64Result {
    QByteArray bytes;
    int villa = 0; // 0, or kUtanSvids
    // The characters that counted (the alphabet and "="), skipped ones not.
    qsizetype stafir = 0;
    bool ok() const { return villa == 0; }
    // Nothing counted: no document at all.
    bool tomt() const { return stafir == 0; }
    // Every counted character belongs to a group of four: nothing was cut
    // off the end. A document is only written from a whole text.
    bool heilt() const { return stafir % 4 == 0; }
};

// Decodes Base64 text. Characters outside the alphabet and "=" are dropped
// wherever they stand; the rest is taken in groups of four, a group carrying
// "=" gives one or two bytes fewer, and decoding goes on after it. A group
// left incomplete at the end is ignored; a text of fewer than four characters
// gives no bytes. Four or more characters that give no byte at all give
// error 9. One pass over the text, straight into the bytes.
Base64Result Base64Afkoda(QStringView text);

} // namespace https
