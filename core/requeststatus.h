#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The status of the last request: the connector's status record and
// message, the status panel that shows it, and the request sender's report
// of a server error. Below both the request sender and the error texts, so
// that neither has to call into the other.
namespace core {

// The status record of the last connector call: four fixed-length text
// fields, 26 bytes in 8-bit form.
struct BeidniStada {
    QByteArray Stada = QByteArray(2, ' ');
    QByteArray Villukodi = QByteArray(8, ' ');
    QByteArray Gildi = QByteArray(8, ' ');
    QByteArray Vara = QByteArray(8, ' ');

    // The 26-byte form handed to the connector, and back.
    void toRecord(char* record) const;
    void fromRecord(const char* record);
    // The numeric value of the error code (its leading number; blank is 0).
    int errorCode() const;
};

extern BeidniStada gBeidniStada; // status of the last connector call
extern char gBod[80];            // the connector's last message, NUL-ended

// The connector's last message: fetched into gBod and returned as text.
QString SaekjaBod();
// The text in gBod before its first NUL.
QString bodText();

// The leading number of a text: blanks skipped, an optional sign, then
// digits; 0 when there is none, so a field read as a number never fails.
int leadingNumber(const QString& text);
int leadingNumber(QStringView text);
int leadingNumber(const QByteArray& text);

// Sets the status panel's text; the empty text clears it. A text stays until
// the user's next key or mouse press: the requests the same action sends
// afterwards (a list read again after a save) leave it standing. The request
// sender's own reports ("Fann ekki færslu") go with the next request.
void SetjaSkilabod(const QString& texti);
// The request sender's clearing of the panel before each request: nothing
// while a text of the current action stands (see SetjaSkilabod).
void clearStatusForRequest();
// Forgets that a text stands (for tests).
void resetStatusMessageState();

// Message 105 after a request, by the last server error code: silent for the
// codes nobody is told of, in the panel, in a box, or the end of the program.
void reportServerError();
// Whether the report of the last request's refusal put a box in front of
// the user; forgotten as the next request goes out.
bool refusalShownInBox();
void forgetRefusalBox();

} // namespace core
