#pragma once

#include <QString>

// The document web: where a registered document that is not electronic is
// looked up by its number.
namespace owners {

// The text made fit to stand as a value in a web address: "/" becomes
// "%2f", the Icelandic letters their UTF-8 bytes in upper-case hexadecimal
// ("ð" "%C3%B0"), and the characters that would cut or change the value
// ("&", "#", "%", "+") their own codes. Blanks and all else stay.
QString VarpaRequest(const QString& texti);

// The search address of document `skjalnr` on the document web, built on
// the server setting "Skjalasafn" (`stilling`): empty gives the built-in
// address, one beginning with "http" is used as it is, any other gets
// "https:" in front.
QString skjalavefsslod(const QString& stilling, const QString& skjalnr);

// The same, with the setting read from the server.
QString skjalavefsslod(const QString& skjalnr);

} // namespace owners
