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
// the server setting "Skjalasafn" (`stilling`, not empty): one beginning
// with "http" is used as it is, any other gets "https:" in front.
QString skjalavefsslod(const QString& stilling, const QString& skjalnr);

// Opens document `skjalnr` on the document web in the desktop's browser.
// When the server's setting names no document web there is nowhere to look
// it up: a box titled `titill` says so and nothing is opened.
void opnaASkjalavef(const QString& skjalnr, const QString& titill);

} // namespace owners
