#include "core/requeststatus.h"
#include "core/messages.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/replycodes.h"
#include "core/transactions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace core {

BeidniStada gBeidniStada;
char gBod[80] = {};

namespace {

QByteArray fixed(const QByteArray& v, int width)
{
    QByteArray f = v.left(width);
    if (f.size() < width)
        f.append(QByteArray(width - f.size(), ' '));
    return f;
}

} // namespace

void BeidniStada::toRecord(char* record) const
{
    const QByteArray all = fixed(Stada, 2) + fixed(Villukodi, 8) + fixed(Gildi, 8) + fixed(Vara, 8);
    std::memcpy(record, all.constData(), connector::StatusRecordSize);
}

void BeidniStada::fromRecord(const char* record)
{
    Stada = QByteArray(record, 2);
    Villukodi = QByteArray(record + 2, 8);
    Gildi = QByteArray(record + 10, 8);
    Vara = QByteArray(record + 18, 8);
}

int BeidniStada::errorCode() const
{
    return leadingNumber(Villukodi);
}

namespace {

char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    return char16_t(uchar(c));
}

template <class Text> int leadingNumberOf(const Text& text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    auto at = [&](qsizetype k) { return unit(text[k]); };
    while (i < size && (at(i) == u' ' || at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < size && (at(i) == u'-' || at(i) == u'+')) {
        negative = at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    while (i < size && at(i) >= u'0' && at(i) <= u'9') {
        value = value * 10 + (at(i) - u'0');
        if (value > 2147483647)
            value = 2147483647;
        ++i;
    }
    return int(negative ? -value : value);
}

} // namespace

int leadingNumber(const QByteArray& text)
{
    return leadingNumberOf(text);
}

int leadingNumber(QStringView text)
{
    return leadingNumberOf(text);
}

int leadingNumber(const QString& text)
{
    return leadingNumberOf(QStringView(text));
}

QString bodText()
{
    return connector::fromCodePage(gBod, qsizetype(strnlen(gBod, sizeof gBod)));
}

QString SaekjaBod()
{
    std::memset(gBod, 0, sizeof gBod);
    connector::bodFR(gBod, sizeof gBod);
    return bodText();
}

namespace {

// Set while the status panel shows a text the program put there since the
// user last pressed a key or a mouse button.
bool gTextiStendur = false;

// Notes the user's presses, which end the current action's status text.
class UserInputWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            gTextiStendur = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }
};

void watchUserInput()
{
    static QPointer<UserInputWatch> watch;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new UserInputWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

void setPanel(const QString& texti, bool stendur)
{
    gTextiStendur = stendur && !texti.isEmpty();
    if (gTextiStendur)
        watchUserInput();
    mainWindowLink().setStatusText(texti);
}

// The request sender's own report in the panel: the next request clears it,
// as before, so that a code the caller expects ("Fann ekki færslu" of a
// lookup) does not outlive the action's other requests.
void reportInPanel(const QString& texti)
{
    setPanel(texti, false);
}

} // namespace

void SetjaSkilabod(const QString& texti)
{
    setPanel(texti, true);
}

void clearStatusForRequest()
{
    if (!gTextiStendur)
        SetjaSkilabod(QString());
}

namespace {
// The last request's refusal was told in a box of the report's own.
bool g_refusalInBox = false;
} // namespace

void resetStatusMessageState()
{
    g_refusalInBox = false;
    gTextiStendur = false;
}

namespace {

// The report's box: the caller's own box after it would tell the same
// failure a second time.
void refusalBox(const QString& texti, int style)
{
    g_refusalInBox = true;
    message(texti, style);
}

} // namespace

bool refusalShownInBox()
{
    return g_refusalInBox;
}

void forgetRefusalBox()
{
    g_refusalInBox = false;
}

void reportServerError()
{
    const int code = gBeidniStada.errorCode();
    static constexpr int Silent[] = {9999, 99, 89, 88, 555, 81, 69, 98, 9998};
    if (std::find(std::begin(Silent), std::end(Silent), code) != std::end(Silent))
        return;
    switch (code) {
    case FaerslaFannstEkki:
        reportInPanel(QStringLiteral("Fann ekki færslu"));
        return;
    case 20001:
        beep();
        reportInPanel(QStringLiteral("Oracle villa ") + QString::number(code));
        return;
    case 1801:
        beep();
        if (gbFaerslaOpin)
            HaettaVidFaerslu();
        refusalBox(
            QStringLiteral("Transaction villa, reynt að velja annan grunn meðan transaction er í gangi. "
                           "Keyrslu verður hætt!"),
            vbCritical);
        endProgram();
        return;
    default:
        break;
    }
    static const struct {
        int code;
        const char* text;
        int style;
    } boxes[] = {
        {272, "Engin 'SELECT' réttindi í töflu", vbOKOnly},
        {273, "Ekki 'UPDATE' réttindi í töflu/svið", vbOKOnly},
        {274, "Engin 'DELETE' réttindi í töflu", vbOKOnly},
        {275, "Engin 'INSERT' réttindi í töflu", vbOKOnly},
        {284, "Fleiri en einu gildi skilað í vali", vbOKOnly},
        {674, "Ekki tókst að keyra stefju á miðlara", vbOKOnly},
        {692, "Tókst ekki að eyða færslu, undirfærslur til", vbOKOnly},
        {391, "Vantar gildi í eitthvert sviðið", vbOKOnly},
        {951, "Notandanafn ekki rétt", vbOKOnly},
        {952, "Leyniorð ekki rétt", vbCritical},
        {255, "Ekki í transaction", vbCritical},
        {388, "Vantar réttindi á aðgerð", vbCritical},
    };
    beep();
    for (const auto& b : boxes) {
        if (b.code == code) {
            refusalBox(QString::fromUtf8(b.text), b.style);
            return;
        }
    }
    // A code the program has no text for: the server's own text says what
    // went wrong, the number below it where to look.
    const QString numer = QStringLiteral("sqlvilla ") + QString::number(code);
    const QString bod = connector::lastMessageFromServer() ? SaekjaBod().trimmed() : QString();
    refusalBox(bod.isEmpty() ? numer : bod + QStringLiteral("\n(") + numer + u')', vbCritical);
}

} // namespace core
