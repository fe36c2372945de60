/*
 * Builds scenario text one statement at a time. on(), onMatch() and onOpen() each start a script
 * with a rule's opening line, the member calls append lines below it and return the script for
 * chaining, and + joins scripts in order. Caller's text with a line break is replaced by a
 * statement that makes loading fail, so the mistake surfaces in ScriptedServer::script() and not
 * in the chain.
 */
#include "support/serverscript.h"

namespace {

bool oneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// A backslash goes before each quote and backslash, so a"b\c becomes "a\"b\\c".
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

} // namespace

// The callers here pass a keyword or a request number as `what`, never the text at fault, so this
// statement stays on one line.
ServerScript& ServerScript::unwritable(const QString& what)
{
    qWarning("ServerScript: a line break in the text of '%s' cannot be written", qPrintable(what));
    return line(QStringLiteral("unwritable-text ") + what);
}

// Does not look for line breaks itself: callers pass fixed text or text that oneLine() has
// accepted.
ServerScript& ServerScript::line(const QString& statement)
{
    m_text += statement;
    m_text += QLatin1Char('\n');
    return *this;
}

// The form for a statement with an argument, indented under its rule: row("04;x") gives "  row
// 04;x".
ServerScript& ServerScript::line(const QString& keyword, const QString& rest)
{
    if (!oneLine(rest))
        return unwritable(keyword);
    return line(QStringLiteral("  ") + keyword + QLatin1Char(' ') + rest);
}

ServerScript& ServerScript::row(const QString& text)
{
    return line(QStringLiteral("row"), text);
}

// Fields are joined without escaping, so a semicolon inside a field looks like a separator.
ServerScript& ServerScript::row(std::initializer_list<QString> fields)
{
    return row(QStringList(fields).join(QLatin1Char(';')));
}

ServerScript& ServerScript::rows(int count, const QString& pattern)
{
    return line(QStringLiteral("rows"), QString::number(count) + QLatin1Char(' ') + pattern);
}

ServerScript& ServerScript::status(int stada)
{
    return line(QStringLiteral("status"), QString::number(stada));
}

ServerScript& ServerScript::error(int villukodi)
{
    return line(QStringLiteral("error"), QString::number(villukodi));
}

ServerScript& ServerScript::value(qint64 gildi)
{
    return line(QStringLiteral("value"), QString::number(gildi));
}

ServerScript& ServerScript::spare(qint64 vara)
{
    return line(QStringLiteral("spare"), QString::number(vara));
}

ServerScript& ServerScript::message(const QString& text)
{
    return line(QStringLiteral("message"), text);
}

ServerScript& ServerScript::fail(const QString& text)
{
    return line(QStringLiteral("fail"), text);
}

ServerScript& ServerScript::result(int result)
{
    return line(QStringLiteral("result"), QString::number(result));
}

ServerScript& ServerScript::delay(int milliseconds)
{
    return line(QStringLiteral("delay"), QString::number(milliseconds));
}

ServerScript& ServerScript::drop()
{
    return line(QStringLiteral("  drop"));
}

// Written at the margin like a rule's opening line, unlike the indented answers it separates.
ServerScript& ServerScript::then()
{
    return line(QStringLiteral("then"));
}

ServerScript& ServerScript::reply(const QString& text)
{
    return line(QStringLiteral("reply"), text);
}

ServerScript& ServerScript::refuse(const QString& text)
{
    return line(QStringLiteral("refuse"), text);
}

ServerScript& ServerScript::when(const QString& state)
{
    return line(QStringLiteral("when"), state);
}

ServerScript& ServerScript::unless(const QString& state)
{
    return line(QStringLiteral("unless"), state);
}

ServerScript& ServerScript::set(const QString& state)
{
    return line(QStringLiteral("set"), state);
}

ServerScript& ServerScript::clear(const QString& state)
{
    return line(QStringLiteral("clear"), state);
}

ServerScript ServerScript::operator+(const ServerScript& more) const
{
    ServerScript both = *this;
    return both += more;
}

// Statements chained after this belong to the last rule of `more`.
ServerScript& ServerScript::operator+=(const ServerScript& more)
{
    m_text += more.m_text;
    return *this;
}

ServerScript on(int request, const QString& exactText)
{
    ServerScript s;
    if (!oneLine(exactText))
        return s.unwritable(QStringLiteral("request %1").arg(request));
    return s.line(QStringLiteral("request %1 ").arg(request) + quoted(exactText));
}

ServerScript on(int request)
{
    return ServerScript().line(QStringLiteral("request %1 any").arg(request));
}

// The pattern is written unquoted, so its backslashes are not doubled.
ServerScript onMatch(int request, const QString& pattern)
{
    ServerScript s;
    if (!oneLine(pattern))
        return s.unwritable(QStringLiteral("request %1").arg(request));
    return s.line(QStringLiteral("request %1 match ").arg(request) + pattern);
}

// onOpen("any", "prufa") gives open any "prufa"; without a user name the line ends after the
// service.
ServerScript onOpen(const QString& service, const QString& user)
{
    ServerScript s;
    if (!oneLine(service) || !oneLine(user))
        return s.unwritable(QStringLiteral("open"));
    return s.line(QStringLiteral("open ") + service +
                  (user.isEmpty() ? QString() : QLatin1Char(' ') + quoted(user)));
}
