/*
 * Passes messages to the installed handlers, or writes them to the log when there are none.
 */
#include "core/messages.h"

#include "core/request.h"

namespace core {

namespace {

MessageHandlers& handlers()
{
    static MessageHandlers h;
    return h;
}

// The answer of a box nobody saw: its default button.
int defaultAnswer(int style)
{
    // A set with fewer buttons repeats an answer, so vbYesNo with a third default still gives
    // vbNo.
    static const int first[] = {vbOK, vbOK, vbAbort, vbYes, vbYes, vbRetry};
    static const int second[] = {vbOK, vbCancel, vbRetry, vbNo, vbNo, vbCancel};
    static const int third[] = {vbOK, vbCancel, vbIgnore, vbCancel, vbNo, vbCancel};
    // Style 292 (4 + 32 + 256) gives set 4 and default 1, so second[4] answers vbNo. A set above 5
    // is treated as 0.
    const int set = (style & 15) <= 5 ? style & 15 : 0;
    switch ((style >> 8) & 3) {
    case 1:
        return second[set];
    case 2:
        return third[set];
    default:
        return first[set];
    }
}

} // namespace

void setMessageHandlers(MessageHandlers h)
{
    handlers() = std::move(h);
}

int message(const QString& text, int style, const QString& title)
{
    if (handlers().box)
        return handlers().box(text, style, title);
    SkrifaLogg(QStringLiteral("Skilaboð: ") + text);
    return defaultAnswer(style);
}

void systemMessage(const QString& text, const QString& name)
{
    if (handlers().systemBox)
        handlers().systemBox(text, name);
    else
        SkrifaLogg(QStringLiteral("Skilaboð: ") + text);
}

} // namespace core
