#pragma once

#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Scenarios: the answers the stand-in server gives, read from a plain text
// format (see SCENARIOS.md beside this file).
namespace standin {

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
    int delayMs = 0;
    bool drop = false;           // close the connection instead of answering
};

struct Rule {
    enum class Kind { Request, Open };
    enum class Match { Any, Exact, Pattern };
    Kind kind = Kind::Request;
    int number = 0;              // request number
    QString service;             // open: service name (empty = any)
    Match match = Match::Any;
    QString text;                // exact text (requests: argument text; opens: user name)
    QRegularExpression pattern;
    QList<Answer> answers;       // answered in turn; the last one repeats
    int calls = 0;
    int line = 0;
    QString file;                // the scenario file it was read from, when one
};

// The most rows one "rows N" line may make.
constexpr int MaxGeneratedRows = 10000000;

// Error code of a request no rule answers.
constexpr int UnansweredErrorCode = 9997;

class Scenario {
public:
    // Adds the rules of `text`; on a syntax error nothing is added and
    // `error` names the line.
    bool parse(const QString& text, QString* error = nullptr);
    bool load(const QString& path, QString* error = nullptr);
    void clear();

    // The answer to a request or an open, advancing its rule's sequence;
    // std::nullopt when no rule matches. When several rules match, the one
    // added last wins, so a later scenario can override an earlier one.
    std::optional<Answer> answerRequest(int number, const QString& text);
    std::optional<Answer> answerOpen(const QString& service, const QString& user);

    // The rules that can never answer because a later rule for the same
    // request (or open) matches everything they match, one line each:
    // "FILE:LINE: request 664 \"\" is never used: FILE:LINE answers first".
    QStringList shadowedRules() const;

private:
    std::optional<Answer> answer(Rule::Kind kind, int number, const QString& service, const QString& text);
    mutable QMutex m_mutex;
    QList<Rule> m_rules;
};

} // namespace standin
