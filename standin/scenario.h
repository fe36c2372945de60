#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Scenarios: the answers the stand-in server gives, read from a plain text
// format (see SCENARIOS.md beside this file).
namespace standin {

// "set NAME" (on) or "clear NAME" (off) in an answer.
struct StateChange {
    QString name;
    bool on = true;
    int line = 0;
};

// The states one row of an answer waits for ("when NAME row TEXT",
// "unless NAME row TEXT"); a row without any is always given.
struct RowCondition {
    QStringList when;
    QStringList unless;
    int line = 0;
    bool isEmpty() const { return when.isEmpty() && unless.isEmpty(); }
};

// A change to a list of kept rows that an answer makes when it is given
// (see SCENARIOS.md "Kept rows"): a row saved under its key, a row
// deleted, or the list back to the rows its answers are written with. The
// list name, the key and the row are templates filled from the request
// (`$N`, `{N}`, `{N-M}`).
struct ListChange {
    enum class Kind { Keep, Remove, Restore };
    Kind kind = Kind::Keep;
    QString list;
    QString key;
    QString row;
    int line = 0;
};

struct Answer {
    int result = 1;              // above 0: the server answered; 0 or below: the call fails
    QByteArray stada = "0";
    QByteArray villukodi = "0";
    QByteArray gildi;
    QByteArray vara;
    QString reply;               // open only: the reply text
    QString message;             // the connector's last message
    QStringList rows;
    QList<QByteArray> encodedRows; // the rows in the wire's code page, made once when read
    // One per row when any row of the answer has conditions, else empty.
    QList<RowCondition> rowConditions;
    int httpStatus = 200;        // https only: the status of the reply, whose body is the rows
    QByteArray contentType;      // https only: the type of the body; empty: JSON
    int delayMs = 0;
    bool drop = false;           // close the connection instead of answering
    QList<StateChange> stateChanges; // applied when this answer is given, whatever it is
    // The list of kept rows that this answer's keyed rows belong to (a
    // template), and one key per row once any row has one (none for a row
    // without a key).
    QString list;
    RowCondition listCondition;  // the states the list waits for ("unless NAME list LIST")
    QList<std::optional<QString>> rowKeys;
    QList<ListChange> listChanges; // applied when this answer is given, as its state changes are
};

struct Rule {
    enum class Kind { Request, Open, Https };
    enum class Match { Any, Exact, Pattern };
    Kind kind = Kind::Request;
    int number = 0;              // request number
    QString service;             // open: service name; https: method (empty = any)
    Match match = Match::Any;
    QString text;                // exact text (requests: argument text; opens: user name; https: path)
    QRegularExpression pattern;
    QStringList when;            // states that must be on for the rule to answer
    QStringList unless;          // states that must be off
    QList<Answer> answers;       // answered in turn; the last one repeats
    int calls = 0;
    int line = 0;
    QString file;                // the scenario file it was read from, when one
};

// The most rows one "rows N" line may make.
constexpr int MaxGeneratedRows = 10000000;

// Error code of a request no rule answers.
constexpr int UnansweredErrorCode = 9997;

// The connector's last message after a request no rule answers: the client
// shows it where it shows the server's own words.
QString unansweredMessage(int number);

// The scenario files that the paths name, in the order the stand-in reads
// them: a file as it is, a folder as every *.txt in it, in the byte order of
// their names (so the order is the same in every locale).
QStringList scenarioFiles(const QStringList& paths);

class Scenario {
public:
    // Adds the rules of `text`; on a syntax error nothing is added and
    // `error` names the line.
    bool parse(const QString& text, QString* error = nullptr);
    bool load(const QString& path, QString* error = nullptr);
    // Drops every rule, turns every state off and forgets every kept row.
    void clear();

    // The answer to a request or an open, advancing its rule's sequence and
    // applying its state changes; std::nullopt when no rule matches. Of the
    // rules that match and whose conditions hold, the one added last wins, so
    // a later scenario can override an earlier one. Rows with conditions are
    // given only while they hold, judged by the states before the answer's
    // own changes. Each state the answer
    // turns on or off is added to `changes`, one line each:
    // "state NAME on: request 107 \"312;100345;\" at FILE:LINE".
    std::optional<Answer> answerRequest(int number, const QString& text, QStringList* changes = nullptr);
    std::optional<Answer> answerOpen(const QString& service, const QString& user,
                                     QStringList* changes = nullptr);
    // The answer to an HTTPS request: its method and its path with the query.
    std::optional<Answer> answerHttps(const QString& method, const QString& path, QStringList* changes = nullptr);

    // What the check of a scenario finds, one line each, in the order of the
    // rules: a rule that can never answer because a later rule for the same
    // request (or open) matches everything it matches whenever its conditions
    // hold ("FILE:LINE: request 664 \"\" is never used: FILE:LINE answers
    // first"); a rule that tests a state no rule sets, or tests one state both
    // ways; a row that waits for a state no rule sets; a state set or
    // cleared that no rule or row tests; rows kept in (or deleted from) a
    // list that no answer gives, and a list given that nothing changes.
    QStringList shadowedRules() const;

private:
    std::optional<Answer> answer(Rule::Kind kind, int number, const QString& service, const QString& text,
                                 QStringList* changes);
    // The rows of `given` with the kept rows of `list` in their places
    // (encoded for the wire too when `encode`).
    void applyKeptRows(Answer& given, const QString& list, bool encode) const;
    mutable QMutex m_mutex;
    QList<Rule> m_rules;
    QSet<QString> m_on;          // the states that are on; all start off
    // The rows saved and deleted since the start, by list and key: a row
    // kept, or std::nullopt for one deleted. A list no save has touched is
    // answered as written.
    QHash<QString, QMap<QString, std::optional<QString>>> m_kept;
};

} // namespace standin
