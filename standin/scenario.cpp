/*
 * Reads scenario text into rules and picks the answer to each request from them. parse turns lines
 * into Rule objects holding a sequence of Answers, and load adds the file name for messages. The
 * three public answer calls lead to one private answer, which searches the rules from the last to
 * the first, filters rows by the states in m_on, merges the rows saved in m_kept and then applies
 * the answer's own changes. shadowedRules inspects the same rules without answering. m_mutex
 * guards the rules, the states and the kept rows.
 */
#include "standin/scenario.h"

#include "connector/codepage.h"
#include "connector/shownrequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <functional>
#include <optional>

namespace standin {

namespace {

// "keyword rest-of-line": the keyword and everything after the first blank.
void splitKeyword(const QString& line, QString& keyword, QString& rest)
{
    // Splits at the first blank and drops that one blank: "row  x" gives "row" and " x", so a row
    // can begin with blanks. A line without a blank is all keyword, with an empty rest.
    const qsizetype sp = line.indexOf(' ');
    keyword = sp < 0 ? line : line.left(sp);
    rest = sp < 0 ? QString() : line.mid(sp + 1);
}

// Reads a quoted text with \" and \\ escapes; returns false when unterminated.
bool readQuoted(const QString& s, QString& out)
{
    if (!s.startsWith('"'))
        return false;
    out.clear();
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A backslash takes the next character as it is, except that \t gives a tab: "a\"b" reads
        // as a"b. A backslash at the very end has nothing to take and falls through as text.
        if (c == '\\' && i + 1 < s.size()) {
            const QChar n = s.at(++i);
            out.append(n == 't' ? QChar('\t') : n);
        } else if (c == '"') {
            // Blanks alone may follow the closing quote; other text there makes the whole reading
            // fail.
            return s.mid(i + 1).trimmed().isEmpty();
        } else {
            out.append(c);
        }
    }
    return false;
}

bool parseMatch(const QString& matchText, Rule& rule, QString& why)
{
    // The first characters decide the kind of match. Nothing after the number or service means the
    // same as any, so "request 12" answers request 12 whatever its text.
    const QString s = matchText.trimmed();
    if (s.isEmpty() || s == QLatin1String("any")) {
        rule.match = Rule::Match::Any;
        return true;
    }
    if (s.startsWith('"')) {
        rule.match = Rule::Match::Exact;
        if (!readQuoted(s, rule.text)) {
            why = QStringLiteral("unterminated quoted text");
            return false;
        }
        return true;
    }
    if (s.startsWith(QLatin1String("match "))) {
        rule.match = Rule::Match::Pattern;
        // Skips the six characters of "match ". The pattern is compiled here, so a bad one is
        // reported with its line number at load time.
        rule.pattern = QRegularExpression(s.mid(6).trimmed());
        if (!rule.pattern.isValid()) {
            why = QStringLiteral("bad pattern: ") + rule.pattern.errorString();
            return false;
        }
        return true;
    }
    why = QStringLiteral("expected \"text\", match PATTERN or any");
    return false;
}

// State names stay plain so that they read the same in every file and log.
bool isStateName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        // Compared as plain code ranges because QChar's own letter test would also let through
        // letters such as þ.
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

// The keyword of an open or https rule.
QString kindName(Rule::Kind kind)
{
    return kind == Rule::Kind::Https ? QStringLiteral("https") : QStringLiteral("open");
}

// "FILE:LINE" of a line of the rule, "line LINE" when it came from no file.
QString where(const Rule& r, int line)
{
    return (r.file.isEmpty() ? QStringLiteral("line ") : r.file + ':') + QString::number(line);
}

QString where(const Rule& r)
{
    return where(r, r.line);
}

// A row's conditions, its key and its statement: "when A unless B key K row
// TEXT". Returns false when the line holds no row statement after them (a
// plain "when NAME" of the rule); `why` is set when the line is malformed.
// A key is one word, or a quoted text ("" for an empty key).
bool splitRowPrefix(const QString& line, RowCondition& cond, std::optional<QString>& key, QString& statement,
                    QString& why)
{
    // The cursor is shared by the lambda and the loop below. "when A key 7 row x" puts A in
    // cond.when and 7 in key, and leaves "row x" as the statement.
    qsizetype at = 0;
    const auto word = [&line, &at] {
        while (at < line.size() && line.at(at) == ' ')
            ++at;
        const qsizetype start = at;
        if (at < line.size() && line.at(at) == '"') {
            // A quoted key: up to the closing quote.
            const qsizetype close = line.indexOf('"', at + 1);
            // The quotes stay on the word, so that an empty key, "", can be told from a missing
            // one. With no closing quote the rest of the line is taken, and readQuoted then
            // refuses it.
            at = close < 0 ? line.size() : close + 1;
            return line.mid(start, at - start);
        }
        while (at < line.size() && line.at(at) != ' ')
            ++at;
        return line.mid(start, at - start);
    };
    for (;;) {
        // Remembered so that a word which is neither a condition nor a key can be put back: it
        // begins the statement, whose text must keep its blanks.
        const qsizetype before = at;
        const QString keyword = word();
        if (keyword == QLatin1String("key")) {
            const QString k = word();
            QString unquoted;
            if (k.isEmpty() || (k.startsWith('"') && !readQuoted(k, unquoted))) {
                why = QStringLiteral("'key' needs a word or a quoted text");
                return false;
            }
            if (key) {
                why = QStringLiteral("a row has one key");
                return false;
            }
            key = k.startsWith('"') ? unquoted : k;
            continue;
        }
        if (keyword != QLatin1String("when") && keyword != QLatin1String("unless")) {
            at = before;
            break;
        }
        const QString name = word();
        if (name.isEmpty() || !isStateName(name)) {
            why = name.isEmpty() ? QStringLiteral("'%1' needs a state name").arg(keyword)
                                 : QStringLiteral("bad state name '%1': use ASCII letters, digits, - and _").arg(name);
            return false;
        }
        (keyword == QLatin1String("when") ? cond.when : cond.unless).append(name);
    }
    while (at < line.size() && line.at(at) == ' ')
        ++at;
    statement = line.mid(at);
    // Only conditions were on the line. With why left empty the false return tells parse that they
    // belong to the rule; a key without a row is an error.
    if (statement.isEmpty()) {
        if (key)
            why = QStringLiteral("a key belongs to a row: 'key K row TEXT'");
        return false;
    }
    QString keyword, rest;
    splitKeyword(statement, keyword, rest);
    if (key && keyword != QLatin1String("row")) {
        why = QStringLiteral("after a key comes row, not '%1'").arg(keyword);
        return false;
    }
    if (keyword != QLatin1String("row") && keyword != QLatin1String("rows") && keyword != QLatin1String("list")) {
        why = QStringLiteral("after a row's conditions comes row, rows or list, not '%1'").arg(keyword);
        return false;
    }
    return true;
}

// Keeps the answer's row conditions beside its rows once any row has one.
void addRowCondition(Answer& a, const RowCondition& condition)
{
    // The list of conditions is either empty or as long as the rows. While no row has had a
    // condition, nothing is stored.
    if (condition.isEmpty() && a.rowConditions.isEmpty())
        return;
    // Called right after the row was appended, so size - 1 rows came before it. If the third row
    // is the first with a condition, two empty ones are filled in and its own becomes the third.
    while (a.rowConditions.size() < a.rows.size() - 1)
        a.rowConditions.append(RowCondition());
    a.rowConditions.append(condition);
}

// The same for the rows' keys.
void addRowKey(Answer& a, const std::optional<QString>& key)
{
    if (!key && a.rowKeys.isEmpty())
        return;
    if (a.rowKeys.size() < a.rows.size() - 1)
        a.rowKeys.resize(a.rows.size() - 1); // the rows before it have none
    a.rowKeys.append(key);
}

// The first word of `text` (a bare word, or a quoted text with the escapes
// of readQuoted) and the rest after one blank; false when there is no word
// or the quote does not close.
bool takeWord(const QString& text, QString& word, QString& rest)
{
    if (text.startsWith('"')) {
        // Looks for the closing quote, stepping over the character after a backslash, and then
        // lets readQuoted resolve the escapes of the part found.
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text.at(i) == '\\') {
                ++i;
            } else if (text.at(i) == '"') {
                if (!readQuoted(text.left(i + 1), word))
                    return false;
                // Drops one blank at most, so a kept row may itself begin with blanks: "a b"  x
                // gives the word a b and the rest " x".
                rest = text.mid(i + 1).startsWith(' ') ? text.mid(i + 2) : text.mid(i + 1);
                return true;
            }
        }
        return false;
    }
    splitKeyword(text, word, rest);
    // A bare word cannot be empty; an empty key has to be written as "", which the quoted branch
    // accepts.
    return !word.isEmpty();
}

// Walks a template of a kept row, its key or its list: $N (one digit) or
// ${N} stands for the N-th group the rule's pattern caught, {N} for the N-th field of
// the request's text split at ";" and {N-M} for fields N to M; `fill`
// gives the text of each (a group: to = -1). Anything else stands as it is.
QString expandTemplate(const QString& pattern, const std::function<QString(int from, int to)>& fill)
{
    // Reads up to the given number of digits and moves the cursor past them; -1 when there are
    // none. The limit also keeps the number well inside an int.
    const auto number = [&pattern](qsizetype& at, int digits) {
        int n = 0;
        const qsizetype start = at;
        while (at < pattern.size() && pattern.at(at) >= u'0' && pattern.at(at) <= u'9' && at - start < digits)
            n = n * 10 + pattern.at(at++).digitValue();
        return at > start ? n : -1;
    };
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == '$' && i + 1 < pattern.size()) {
            qsizetype at = i + 1;
            const bool braced = pattern.at(at) == '{';
            if (braced)
                ++at;
            // $N takes one digit; ${N} any number of them.
            const int n = number(at, braced ? 4 : 1);
            // "$12" is group 1 followed by the text 2, while "${12}" is group 12. Braces hold at
            // most four digits; a longer number or a missing brace leaves the text as it stands.
            if (n >= 0 && (!braced || (at < pattern.size() && pattern.at(at) == '}'))) {
                out += fill(n, -1);
                // Left on the last character used, since the loop's own step moves on from there.
                i = braced ? at : at - 1;
                continue;
            }
        } else if (c == '{') {
            qsizetype at = i + 1;
            const int from = number(at, 4);
            int to = from;
            if (from >= 0 && at < pattern.size() && pattern.at(at) == '-') {
                ++at;
                to = number(at, 4);
            }
            // Fields count from 1, and a range must not run backwards: {0}, {3-1} and {3-} fail
            // here and are copied through character by character.
            if (from >= 1 && to >= from && at < pattern.size() && pattern.at(at) == '}') {
                out += fill(from, to);
                i = at;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// A template filled from the request: the groups its pattern caught ($0 is
// the whole text, for any rule) and the fields of its text, {N-M} joined by
// tabs.
QString fillTemplate(const QString& pattern, const QRegularExpressionMatch& caught, const QString& text)
{
    const QStringList fields = text.split(';');
    return expandTemplate(pattern, [&](int from, int to) {
        // A group has to = -1. Rules that match exactly or match anything caught no groups, so $1
        // is empty for them, while $0 gives the request's text.
        if (to < 0)
            return from == 0 ? text : caught.captured(from);
        QStringList joined;
        // Fields past the end are empty but keep their tabs. For the text "12;Anna", {2} gives
        // Anna and {1-3} gives 12, Anna and an empty third column.
        for (int n = from; n <= to; ++n)
            joined << (n <= fields.size() ? fields.at(n - 1) : QString());
        return joined.join('\t');
    });
}

// Whether two list names, templates with any text where they take the
// request's, can name the same list: their parts from the request match
// anything ("*"), the rest must agree.
bool listNamesMeet(const QString& a, const QString& b)
{
    // The real texts are not known when rules are checked, so a part taken from the request
    // becomes a star: "lines-$1" and "lines-{2}" both turn into "lines-*" and can meet.
    const QString x = expandTemplate(a, [](int, int) { return QStringLiteral("*"); });
    const QString y = expandTemplate(b, [](int, int) { return QStringLiteral("*"); });
    // meet[i][j]: the rests of x from i and of y from j have a text in common.
    QList<QList<char>> meet(x.size() + 1, QList<char>(y.size() + 1, 0));
    // Filled from the ends backwards because each cell needs the cells for i + 1 and j + 1. The
    // cell for both ends is true: two empty rests agree.
    for (qsizetype i = x.size(); i >= 0; --i)
        for (qsizetype j = y.size(); j >= 0; --j) {
            bool m = false;
            if (i == x.size() && j == y.size())
                m = true;
            else if (i < x.size() && x.at(i) == '*')
                m = meet[i + 1][j] || (j < y.size() && meet[i][j + 1]);
            else if (j < y.size() && y.at(j) == '*')
                m = meet[i][j + 1] || (i < x.size() && meet[i + 1][j]);
            else
                m = i < x.size() && j < y.size() && x.at(i) == y.at(j) && meet[i + 1][j + 1];
            meet[i][j] = m;
        }
    return meet[0][0];
}
} // namespace

QString unansweredMessage(int number)
{
    return QStringLiteral("Staðgengill á ekkert svar við beiðni %1").arg(number);
}

QStringList scenarioFiles(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            // A path that is no folder is passed on unchecked, so a missing file is reported by
            // load.
            files << path;
            continue;
        }
        QStringList names = QDir(path).entryList({QStringLiteral("*.txt")}, QDir::Files);
        // Ordered by UTF-8 bytes, which does not depend on the user's language settings. The order
        // matters because rules read later win.
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
        for (const QString& name : names)
            files << QDir(path).filePath(name);
    }
    return files;
}

bool Scenario::parse(const QString& text, QString* error)
{
    // Rules are gathered here and join m_rules after the last line has been read, so text with an
    // error adds none of its rules.
    QList<Rule> rules;
    // Points into the list above. Appending can move the list's elements, so beginRule sets it
    // again after each append.
    Rule* rule = nullptr;
    // Conditions come before the first statement of the rule's answer.
    bool answerBegun = false;
    const QStringList lines = text.split('\n');
    // Returns false in every case, so that a caller can report and leave in one statement.
    auto fail = [&](int lineNo, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNo).arg(why);
        return false;
    };
    // A request, open or https rule: its match read, its first answer begun,
    // and the rule the following lines fill.
    auto beginRule = [&](Rule& r, const QString& matchText, QString& why) {
        if (!parseMatch(matchText, r, why))
            return false;
        // Each rule starts with one answer. The statements below rely on this when they take the
        // last answer, and so does the index worked out in answer.
        r.answers.append(Answer());
        rules.append(r);
        rule = &rules.last();
        answerBegun = false;
        return true;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        // Splitting at line feeds leaves the carriage return of a Windows line end, which would
        // otherwise become part of a row.
        if (line.endsWith('\r'))
            line.chop(1);
        // Leading blanks are layout; a row keeps everything after "row ".
        qsizetype start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        const QString trimmedFront = line.mid(start);
        if (trimmedFront.isEmpty() || trimmedFront.startsWith('#'))
            continue;
        // "when A row TEXT": a row given only while its conditions hold;
        // "key K row TEXT": a row of the answer's list of kept rows.
        RowCondition rowCondition;
        std::optional<QString> rowKey;
        QString statement = trimmedFront;
        if (trimmedFront.startsWith(QLatin1String("when ")) || trimmedFront.startsWith(QLatin1String("unless ")) ||
            trimmedFront.startsWith(QLatin1String("key "))) {
            QString conditioned, why;
            // Three outcomes: a row, rows or list statement with its conditions and key taken off;
            // a malformed line, which stops the reading; or a plain condition of the rule.
            if (splitRowPrefix(trimmedFront, rowCondition, rowKey, conditioned, why)) {
                statement = conditioned;
                rowCondition.line = lineNo;
            } else if (!why.isEmpty()) {
                return fail(lineNo, why);
            } else {
                // The attempt has already collected the names of a plain "when A". They are
                // dropped here, and the statement, still the full line, is read again as the
                // rule's own condition.
                rowCondition = RowCondition();
            }
        }
        QString keyword, rest;
        splitKeyword(statement, keyword, rest);

        if (keyword == QLatin1String("request")) {
            Rule r;
            r.kind = Rule::Kind::Request;
            r.line = lineNo;
            QString numberText, matchText;
            splitKeyword(rest.trimmed(), numberText, matchText);
            bool ok = false;
            r.number = numberText.toInt(&ok);
            if (!ok)
                return fail(lineNo, QStringLiteral("request needs a number"));
            QString why;
            if (!beginRule(r, matchText, why))
                return fail(lineNo, why);
            continue;
        }
        if (keyword == QLatin1String("open") || keyword == QLatin1String("https")) {
            Rule r;
            r.kind = keyword == QLatin1String("open") ? Rule::Kind::Open : Rule::Kind::Https;
            r.line = lineNo;
            QString matchText;
            splitKeyword(rest.trimmed(), r.service, matchText);
            // An empty service stands for any service. For an https rule this word is the method,
            // as answerHttps passes it.
            if (r.service == QLatin1String("any"))
                r.service.clear();
            QString why;
            if (!beginRule(r, matchText, why))
                return fail(lineNo, why);
            continue;
        }
        if (!rule)
            return fail(lineNo, QStringLiteral("'%1' outside a request, open or https rule").arg(keyword));
        // Statements go to the newest answer; "then" adds another, and the lines after it fill
        // that one.
        Answer& a = rule->answers.last();
        const QString value = rest.trimmed();
        const bool isCondition = keyword == QLatin1String("when") || keyword == QLatin1String("unless");
        if (isCondition || keyword == QLatin1String("set") || keyword == QLatin1String("clear")) {
            if (isCondition && answerBegun)
                return fail(lineNo, QStringLiteral("'%1' after the answer has begun: conditions follow the "
                                                   "request or open line")
                                        .arg(keyword));
            if (value.isEmpty())
                return fail(lineNo, QStringLiteral("'%1' needs a state name").arg(keyword));
            if (!isStateName(value))
                return fail(
                    lineNo,
                    QStringLiteral("bad state name '%1': use ASCII letters, digits, - and _").arg(value));
        }
        // Set after the check above. It stays set across "then", so conditions are refused there
        // too: they belong to the rule as a whole, not to one answer in its sequence.
        answerBegun = answerBegun || !isCondition;
        bool ok = true;
        if (keyword == QLatin1String("when")) {
            rule->when.append(value);
        } else if (keyword == QLatin1String("unless")) {
            rule->unless.append(value);
        } else if (keyword == QLatin1String("set") || keyword == QLatin1String("clear")) {
            a.stateChanges.append({value, keyword == QLatin1String("set"), lineNo});
        } else if (keyword == QLatin1String("row")) {
            // Takes rest and not value, so blanks at either end of a row are kept.
            a.rows.append(rest);
            addRowCondition(a, rowCondition);
            addRowKey(a, rowKey);
        } else if (keyword == QLatin1String("rows")) {
            // "rows N TEXT": N rows of TEXT with {n} replaced by 1..N.
            QString countText, pattern;
            splitKeyword(value, countText, pattern);
            // The limit below is tested before the first row is made, so a mistyped count cannot
            // fill the memory.
            const int count = countText.toInt(&ok);
            if (!ok || count < 0)
                return fail(lineNo, QStringLiteral("rows needs a count"));
            if (count > MaxGeneratedRows)
                return fail(lineNo,
                            QStringLiteral("rows %1 is more than %2").arg(count).arg(MaxGeneratedRows));
            for (int n = 1; n <= count; ++n) {
                // replace changes the string it is called on, hence the copy. "rows 3 {n};x" gives
                // the rows 1;x, 2;x and 3;x.
                a.rows.append(QString(pattern).replace(QLatin1String("{n}"), QString::number(n)));
                addRowCondition(a, rowCondition);
                addRowKey(a, std::nullopt);
            }
        } else if (keyword == QLatin1String("list")) {
            if (value.isEmpty() || value.contains(' '))
                return fail(lineNo, QStringLiteral("list needs a name"));
            a.list = value;
            // Kept apart from the row conditions: when it fails, the answer still gives its
            // written rows, without the saved changes.
            a.listCondition = rowCondition;
        } else if (keyword == QLatin1String("keep") || keyword == QLatin1String("remove") ||
                   keyword == QLatin1String("restore")) {
            // "keep LIST KEY ROW", "remove LIST KEY", "restore LIST".
            ListChange change;
            change.kind = keyword == QLatin1String("keep")     ? ListChange::Kind::Keep
                          : keyword == QLatin1String("remove") ? ListChange::Kind::Remove
                                                               : ListChange::Kind::Restore;
            change.line = lineNo;
            QString after;
            // Works on rest, not value, so a kept row keeps its trailing blanks. In "keep orders
            // {1} {1-3}" the list is orders, the key {1} and the row {1-3}; they stay templates
            // until answer fills them.
            splitKeyword(rest, change.list, after);
            if (change.list.isEmpty())
                return fail(lineNo, QStringLiteral("'%1' needs a list name").arg(keyword));
            if (change.kind != ListChange::Kind::Restore) {
                QString row;
                if (!takeWord(after, change.key, row))
                    return fail(lineNo, QStringLiteral("'%1' needs a key after the list name").arg(keyword));
                // For remove, the same leftover text must be blank.
                if (change.kind == ListChange::Kind::Keep)
                    change.row = row;
                else if (!row.trimmed().isEmpty())
                    return fail(lineNo, QStringLiteral("remove takes a list and a key only"));
            } else if (!after.trimmed().isEmpty()) {
                return fail(lineNo, QStringLiteral("restore takes a list name only"));
            }
            // The order is kept, since changes to one list build on each other: restore followed
            // by keep leaves just the new row.
            a.listChanges.append(change);
        } else if (keyword == QLatin1String("type") && rule->kind == Rule::Kind::Https) {
            if (value.isEmpty())
                return fail(lineNo, QStringLiteral("type needs a content type"));
            a.contentType = value.toLatin1();
        } else if (keyword == QLatin1String("status") && rule->kind == Rule::Kind::Https) {
            // This branch must come before the other "status" branch, which takes the word as
            // plain text for request and open rules.
            a.httpStatus = value.toInt(&ok);
            if (!ok || a.httpStatus < 100 || a.httpStatus > 599)
                return fail(lineNo, QStringLiteral("status needs an HTTP status code"));
        } else if (keyword == QLatin1String("status")) {
            a.stada = value.toLatin1();
        } else if (keyword == QLatin1String("error")) {
            a.villukodi = value.toLatin1();
        } else if (keyword == QLatin1String("value")) {
            a.gildi = value.toLatin1();
        } else if (keyword == QLatin1String("spare")) {
            a.vara = value.toLatin1();
        } else if (keyword == QLatin1String("reply")) {
            a.reply = rest;
        } else if (keyword == QLatin1String("message")) {
            a.message = value;
        } else if (keyword == QLatin1String("refuse")) {
            // refuse and fail do the same here: result 0, and the message changes only if text was
            // given, so an earlier message line stays.
            a.result = 0;
            if (!value.isEmpty())
                a.message = value;
        } else if (keyword == QLatin1String("fail")) {
            a.result = 0;
            if (!value.isEmpty())
                a.message = value;
        } else if (keyword == QLatin1String("result")) {
            a.result = value.toInt(&ok);
            if (!ok)
                return fail(lineNo, QStringLiteral("result needs a number"));
        } else if (keyword == QLatin1String("delay")) {
            a.delayMs = value.toInt(&ok);
            if (!ok || a.delayMs < 0)
                return fail(lineNo, QStringLiteral("delay needs milliseconds"));
        } else if (keyword == QLatin1String("drop")) {
            a.drop = true;
        } else if (keyword == QLatin1String("then")) {
            // The new answer starts from the defaults; nothing is carried over from the one
            // before.
            rule->answers.append(Answer());
        } else {
            return fail(lineNo, QStringLiteral("unknown keyword '%1'").arg(keyword));
        }
    }
    // Rows are encoded once here, not on every request that gets them; an
    // https rule's rows are its body, sent as UTF-8.
    for (Rule& r : rules) {
        if (r.kind == Rule::Kind::Https)
            continue;
        for (Answer& a : r.answers) {
            // encodedRows runs parallel to rows, and answer picks from both by the same index. It
            // stays empty for https rules.
            a.encodedRows.reserve(a.rows.size());
            for (const QString& row : a.rows)
                a.encodedRows.append(connector::toCodePage(row));
        }
    }
    // The lock is taken just for the append, so requests can still be answered while a long text
    // is being read.
    QMutexLocker lock(&m_mutex);
    m_rules.append(rules);
    return true;
}

bool Scenario::load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // The number of rules before this file. The rules from this index on are given its path below.
    // The block lets go of the lock, since parse takes it itself.
    qsizetype first = 0;
    {
        QMutexLocker lock(&m_mutex);
        first = m_rules.size();
    }
    QString why;
    if (!parse(QString::fromUtf8(f.readAll()), &why)) {
        if (error)
            *error = path + ':' + ' ' + why;
        return false;
    }
    QMutexLocker lock(&m_mutex);
    for (qsizetype i = first; i < m_rules.size(); ++i)
        m_rules[i].file = path;
    return true;
}

void Scenario::clear()
{
    // States and kept rows go together with the rules, so a scenario loaded afterwards starts with
    // all states off and no saved rows.
    QMutexLocker lock(&m_mutex);
    m_rules.clear();
    m_on.clear();
    m_kept.clear();
}

std::optional<Answer> Scenario::answer(Rule::Kind kind, int number, const QString& service,
                                       const QString& text, QStringList* changes)
{
    // Held for the whole search and the changes after it, so that two requests cannot take the
    // same step of a sequence or see half of each other's changes.
    QMutexLocker lock(&m_mutex);
    // From the last rule back: the first one that fits is the one read last, and the function
    // returns from inside the loop.
    for (qsizetype i = m_rules.size() - 1; i >= 0; --i) {
        Rule& r = m_rules[i];
        if (r.kind != kind)
            continue;
        if (kind == Rule::Kind::Request && r.number != number)
            continue;
        // Case does not count here, so an https rule written with get also answers GET.
        if (kind != Rule::Kind::Request && !r.service.isEmpty() &&
            r.service.compare(service, Qt::CaseInsensitive) != 0)
            continue;
        bool hit = false;
        QRegularExpressionMatch caught;
        switch (r.match) {
        case Rule::Match::Any:
            hit = true;
            break;
        case Rule::Match::Exact:
            hit = r.text == text;
            break;
        case Rule::Match::Pattern:
            // Finds the pattern anywhere in the text; one meant for the whole text needs its own ^
            // and $. The match is kept because its groups fill the templates below.
            caught = r.pattern.match(text);
            hit = caught.hasMatch();
            break;
        }
        if (!hit)
            continue;
        // A rule whose conditions fail is passed over as if it did not
        // match: its sequence stays where it was.
        const auto on = [this](const QString& name) { return m_on.contains(name); };
        if (!std::all_of(r.when.cbegin(), r.when.cend(), on) ||
            std::any_of(r.unless.cbegin(), r.unless.cend(), on))
            continue;
        // The last answer repeats. With two answers, the calls 0, 1, 2 and 3 give the indexes 0,
        // 1, 1 and 1.
        const int at = std::min<int>(r.calls, int(r.answers.size()) - 1);
        ++r.calls;
        const Answer& a = r.answers.at(at);
        // Filtering and merging work on a copy, so the rule keeps its rows as written for the next
        // request.
        Answer given = a;
        // Without conditions and keys the copy already holds the right rows and encodings.
        // Otherwise they are built again from the rule's answer.
        if (!a.rowConditions.isEmpty() || !a.rowKeys.isEmpty()) {
            given.rows.clear();
            given.encodedRows.clear();
            given.rowConditions.clear();
            given.rowKeys.clear();
            for (qsizetype k = 0; k < a.rows.size(); ++k) {
                if (k < a.rowConditions.size()) {
                    // A row is given when all its "when" states are on and none of its "unless"
                    // states is. A padded, empty condition passes, as all_of over nothing is true
                    // and any_of is false.
                    const RowCondition& c = a.rowConditions.at(k);
                    if (!std::all_of(c.when.cbegin(), c.when.cend(), on) ||
                        std::any_of(c.unless.cbegin(), c.unless.cend(), on))
                        continue;
                }
                given.rows.append(a.rows.at(k));
                if (k < a.encodedRows.size())
                    given.encodedRows.append(a.encodedRows.at(k));
                // The keys are filtered along with the rows, so that index k still names the same
                // row in applyKeptRows.
                if (!a.rowKeys.isEmpty())
                    given.rowKeys.append(k < a.rowKeys.size() ? a.rowKeys.at(k) : std::nullopt);
            }
        }
        // The answer shows the saves before its own, as it sees the states.
        const RowCondition& lc = a.listCondition;
        if (!a.list.isEmpty() && std::all_of(lc.when.cbegin(), lc.when.cend(), on) &&
            std::none_of(lc.unless.cbegin(), lc.unless.cend(), on))
            applyKeptRows(given, fillTemplate(a.list, caught, text), kind != Rule::Kind::Https);
        // The keys have done their work in the merge and are not handed to the caller.
        given.rowKeys.clear();
        const QString request = kind == Rule::Kind::Request ? QStringLiteral("request %1").arg(number)
                                                            : kindName(kind) + ' ' + service;
        // The changes are reported with the text as the request log shows it.
        const QString shown = kind == Rule::Kind::Request ? wire::shownRequestText(number, text) : text;
        // Applied after the rows were chosen: an answer that sets A does not give its own "when A"
        // rows on this call, but can from the next one on.
        for (const StateChange& c : a.stateChanges) {
            // A state already as wanted is neither changed nor reported.
            if (m_on.contains(c.name) == c.on)
                continue;
            if (c.on)
                m_on.insert(c.name);
            else
                m_on.remove(c.name);
            if (changes)
                changes->append(QStringLiteral("state %1 %2: %3 \"%4\" at %5")
                                    .arg(c.name, c.on ? QStringLiteral("on") : QStringLiteral("off"), request,
                                         shown, where(r)));
        }
        for (const ListChange& c : a.listChanges) {
            // The name is filled from the request, so one rule can keep many lists: "lines-{1}"
            // with the text "7;x" changes the list lines-7.
            const QString list = fillTemplate(c.list, caught, text);
            QString what;
            if (c.kind == ListChange::Kind::Restore) {
                // Forgets all saves and removals of the list, so its answers show their written
                // rows again.
                m_kept.remove(list);
                what = QStringLiteral("list %1 as written").arg(list);
            } else {
                const QString key = fillTemplate(c.key, caught, text);
                // Keeping under a key used before replaces that row. A removal is stored as an
                // entry without a row, because erasing the entry would bring the answer's own row
                // with that key back.
                if (c.kind == ListChange::Kind::Keep)
                    m_kept[list][key] = fillTemplate(c.row, caught, text);
                else
                    m_kept[list][key] = std::nullopt;
                what = QStringLiteral("list %1 row %2 %3")
                           .arg(list, key.isEmpty() ? QStringLiteral("\"\"") : key,
                                c.kind == ListChange::Kind::Keep ? QStringLiteral("kept")
                                                                 : QStringLiteral("removed"));
            }
            if (changes)
                changes->append(QStringLiteral("%1: %2 \"%3\" at %4").arg(what, request, shown, where(r, c.line)));
        }
        return given;
    }
    // No rule fitted; what the client gets then is up to the caller.
    return std::nullopt;
}

void Scenario::applyKeptRows(Answer& given, const QString& list, bool encode) const
{
    // Reads m_kept without locking, as answer already holds the mutex when it calls this. A list
    // without changes leaves the answer untouched.
    const auto found = m_kept.constFind(list);
    if (found == m_kept.cend() || found->isEmpty())
        return;
    const QMap<QString, std::optional<QString>>& kept = *found;
    const auto keyOf = [&given](qsizetype k) {
        return k < given.rowKeys.size() ? given.rowKeys.at(k) : std::nullopt;
    };
    // The rows saved under keys the answer does not have, in key order.
    QSet<QString> written;
    // Collects the keys of the rows this answer gives. A saved row under one of them replaces that
    // row in place; the others have to be inserted.
    for (qsizetype k = 0; k < given.rows.size(); ++k)
        if (const std::optional<QString> key = keyOf(k))
            written.insert(*key);
    QStringList added;
    // QMap runs in key order, so added comes out sorted, which the merge below depends on.
    // Removals have no value and are left out. Keys compare as text, so "10" comes before "9".
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        if (it.value() && !written.contains(it.key()))
            added << it.key();

    QStringList rows;
    QList<QByteArray> encodedRows;
    // Inserts into both lists at the same index, which keeps each encoded row beside its text.
    const auto put = [&](qsizetype at, const QString& row) {
        rows.insert(at, row);
        if (encode)
            encodedRows.insert(at, connector::toCodePage(row));
    };
    // Walks the answer's rows and the sorted new keys side by side. With rows keyed 1 and 3 and an
    // end mark, and saves under 2 and 4, the loop gives 1, 2, 3 and the mark; the last step then
    // puts 4 before the mark.
    qsizetype next = 0;
    qsizetype afterKeyed = 0; // where the rows after the last keyed one begin
    for (qsizetype k = 0; k < given.rows.size(); ++k) {
        const std::optional<QString> key = keyOf(k);
        // A row without a key, such as a heading or an end mark, keeps its place, and saves cannot
        // change it.
        if (!key) {
            rows.append(given.rows.at(k));
            if (encode)
                encodedRows.append(k < given.encodedRows.size() ? given.encodedRows.at(k)
                                                                : connector::toCodePage(given.rows.at(k)));
            continue;
        }
        // A new row goes before the first row whose key is greater.
        while (next < added.size() && added.at(next) < *key) {
            put(rows.size(), *kept.value(added.at(next)));
            ++next;
        }
        // No entry gives the row as written, an entry with a row gives the saved one, and an entry
        // without a row leaves it out.
        const auto saved = kept.constFind(*key);
        if (saved == kept.cend()) {
            rows.append(given.rows.at(k));
            if (encode)
                encodedRows.append(k < given.encodedRows.size() ? given.encodedRows.at(k)
                                                                : connector::toCodePage(given.rows.at(k)));
        } else if (saved.value()) {
            put(rows.size(), *saved.value());
        }
        // Also moved on when the row was left out, so new rows still land where the keyed ones
        // ended. If no row has a key it stays 0, and the saved rows come before all others.
        afterKeyed = rows.size();
    }
    // The rest follow the last keyed row (an end mark after it stays last).
    for (; next < added.size(); ++next)
        put(afterKeyed++, *kept.value(added.at(next)));
    given.rows = rows;
    given.encodedRows = encodedRows;
}

namespace {

// True when every request (or open) that `earlier` answers is answered by
// `later` too, which then always wins.
bool covers(const Rule& later, const Rule& earlier)
{
    if (later.kind != earlier.kind)
        return false;
    if (later.kind == Rule::Kind::Request && later.number != earlier.number)
        return false;
    // A later rule without a service covers any service, but one that names a service cannot cover
    // an earlier rule for any.
    if (later.kind != Rule::Kind::Request && !later.service.isEmpty() &&
        (earlier.service.isEmpty() || later.service.compare(earlier.service, Qt::CaseInsensitive) != 0))
        return false;
    switch (later.match) {
    case Rule::Match::Any:
        return true;
    case Rule::Match::Exact:
        // An exact later rule covers just the same exact text; a pattern or any could also match
        // other requests.
        return earlier.match == Rule::Match::Exact && earlier.text == later.text;
    case Rule::Match::Pattern:
        // An exact text can be tried against the later pattern. Two patterns are compared as
        // written, so different patterns that match the same texts are not reported.
        if (earlier.match == Rule::Match::Exact)
            return later.pattern.match(earlier.text).hasMatch();
        return earlier.match == Rule::Match::Pattern && earlier.pattern.pattern() == later.pattern.pattern();
    }
    return false;
}

// True when `later`'s conditions hold whenever `earlier`'s do: it tests no
// state that `earlier` leaves open.
bool holdsWhenever(const Rule& later, const Rule& earlier)
{
    const auto in = [](const QStringList& names) {
        return [&names](const QString& name) { return names.contains(name); };
    };
    // A later rule with "when A" holds whenever an earlier one with "when A" and "unless B" does,
    // but not the other way round. A later rule without conditions passes for any earlier one.
    return std::all_of(later.when.cbegin(), later.when.cend(), in(earlier.when)) &&
           std::all_of(later.unless.cbegin(), later.unless.cend(), in(earlier.unless));
}

QString describe(const Rule& r)
{
    QString s = r.kind == Rule::Kind::Request
                    ? QStringLiteral("request %1").arg(r.number)
                    : kindName(r.kind) + ' ' + (r.service.isEmpty() ? QStringLiteral("any") : r.service);
    switch (r.match) {
    case Rule::Match::Any:
        s += QStringLiteral(" any");
        break;
    case Rule::Match::Exact:
        s += QStringLiteral(" \"") + r.text + '"';
        break;
    case Rule::Match::Pattern:
        s += QStringLiteral(" match ") + r.pattern.pattern();
        break;
    }
    for (const QString& name : r.when)
        s += QStringLiteral(" when ") + name;
    for (const QString& name : r.unless)
        s += QStringLiteral(" unless ") + name;
    return s;
}

} // namespace

QStringList Scenario::shadowedRules() const
{
    // Held to the end, since the lists below keep pointers to rules and list changes inside
    // m_rules.
    QMutexLocker lock(&m_mutex);
    // Filled from all rules before anything is reported, because a state may be set by a rule that
    // stands after the one testing it.
    QSet<QString> everSet, tested;
    for (const Rule& r : m_rules) {
        tested.unite(QSet<QString>(r.when.cbegin(), r.when.cend()));
        tested.unite(QSet<QString>(r.unless.cbegin(), r.unless.cend()));
        for (const Answer& a : r.answers) {
            // Clearing does not count: states start off, so one that is just cleared is off
            // throughout.
            for (const StateChange& c : a.stateChanges)
                if (c.on)
                    everSet.insert(c.name);
            for (const RowCondition& c : a.rowConditions) {
                tested.unite(QSet<QString>(c.when.cbegin(), c.when.cend()));
                tested.unite(QSet<QString>(c.unless.cbegin(), c.unless.cend()));
            }
            tested.unite(QSet<QString>(a.listCondition.when.cbegin(), a.listCondition.when.cend()));
            tested.unite(QSet<QString>(a.listCondition.unless.cbegin(), a.listCondition.unless.cend()));
        }
    }
    QStringList out;
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        const Rule& r = m_rules[i];
        // Searches from the last rule, as answer does, so the rule named in the message is the one
        // that wins. One line per hidden rule is enough, hence the break.
        for (qsizetype j = m_rules.size() - 1; j > i; --j)
            if (covers(m_rules[j], r) && holdsWhenever(m_rules[j], r)) {
                out << QStringLiteral("%1: %2 is never used: %3 answers first")
                           .arg(where(r), describe(r), where(m_rules[j]));
                break;
            }
        for (const QString& name : r.when) {
            if (r.unless.contains(name))
                out << QStringLiteral("%1: %2 cannot answer: it tests state %3 both on and off")
                           .arg(where(r), describe(r), name);
            else if (!everSet.contains(name))
                out << QStringLiteral("%1: %2 cannot answer: no rule sets state %3")
                           .arg(where(r), describe(r), name);
        }
        // A state tested both ways has been reported by the loop above and is left out here.
        for (const QString& name : r.unless)
            if (!everSet.contains(name) && !r.when.contains(name))
                out << QStringLiteral("%1: %2 tests state %3, which no rule sets")
                           .arg(where(r), describe(r), name);
        for (const Answer& a : r.answers) {
            // A row's conditions are checked as a rule's are, and a list's;
            // one line each.
            QSet<int> seen;
            QList<RowCondition> conditions = a.rowConditions;
            conditions.append(a.listCondition);
            for (const RowCondition& c : conditions) {
                // "when A rows 3 TEXT" stores the same condition three times with one line number,
                // and it is reported once. The empty conditions that pad the list are passed over.
                if (c.isEmpty() || seen.contains(c.line))
                    continue;
                seen.insert(c.line);
                for (const QString& name : c.when) {
                    if (c.unless.contains(name))
                        out << QStringLiteral("%1: row cannot be given: it tests state %2 both on and off")
                                   .arg(where(r, c.line), name);
                    else if (!everSet.contains(name))
                        out << QStringLiteral("%1: row cannot be given: no rule sets state %2")
                                   .arg(where(r, c.line), name);
                }
                for (const QString& name : c.unless)
                    if (!everSet.contains(name) && !c.when.contains(name))
                        out << QStringLiteral("%1: row tests state %2, which no rule sets").arg(where(r, c.line), name);
            }
            // Being tested by a rule, a row or a list statement is enough; a state that is tested
            // nowhere changes no answer.
            for (const StateChange& c : a.stateChanges)
                if (!tested.contains(c.name))
                    out << QStringLiteral("%1: state %2 is %3, but no rule tests it")
                               .arg(where(r, c.line), c.name,
                                    c.on ? QStringLiteral("set") : QStringLiteral("cleared"));
        }
    }
    // Kept rows: a list changed that no answer gives, a list given that no
    // save changes.
    QList<std::pair<const Rule*, QString>> given;
    QList<std::pair<const Rule*, const ListChange*>> changed;
    for (const Rule& r : m_rules)
        for (const Answer& a : r.answers) {
            if (!a.list.isEmpty())
                given.append({&r, a.list});
            for (const ListChange& c : a.listChanges)
                changed.append({&r, &c});
        }
    for (const auto& change : changed) {
        const ListChange* c = change.second;
        // Names are compared as templates, so "lines-{1}" counts as given by an answer whose list
        // is "lines-$2".
        if (std::none_of(given.cbegin(), given.cend(),
                         [c](const auto& g) { return listNamesMeet(g.second, c->list); }))
            out << QStringLiteral("%1: list %2 is changed, but no answer gives it")
                       .arg(where(*change.first, c->line), c->list);
    }
    for (const auto& give : given) {
        const QString& list = give.second;
        if (std::none_of(changed.cbegin(), changed.cend(), [&list](const auto& c) {
                // A restore does not count here, for it just undoes saves; with nothing kept or
                // removed, the list would look the same as without one.
                return c.second->kind != ListChange::Kind::Restore && listNamesMeet(list, c.second->list);
            }))
            out << QStringLiteral("%1: %2 gives list %3, but no rule keeps or removes a row of it")
                       .arg(where(*give.first), describe(*give.first), list);
    }
    return out;
}

std::optional<Answer> Scenario::answerRequest(int number, const QString& text, QStringList* changes)
{
    // Each kind uses its own part of the shared search: a request has a number but no service.
    return answer(Rule::Kind::Request, number, QString(), text, changes);
}

std::optional<Answer> Scenario::answerOpen(const QString& service, const QString& user, QStringList* changes)
{
    // The user name takes the place of the request's text, so matches and templates work on it;
    // the number 0 is not looked at for this kind.
    return answer(Rule::Kind::Open, 0, service, user, changes);
}

std::optional<Answer> Scenario::answerHttps(const QString& method, const QString& path, QStringList* changes)
{
    // The method goes in as the service and the path, with its query, as the text that a rule's
    // match is tried on.
    return answer(Rule::Kind::Https, 0, method, path, changes);
}

} // namespace standin
