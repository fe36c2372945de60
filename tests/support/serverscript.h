#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// The stand-in's scenario text (standin/SCENARIOS.md), written as calls:
//
//     fx.server.script(on(392, "2012345;").row("04;Flutt af landeign 100350")
//                      + on(391).status(0).then().status(78)
//                      + on(520, "100345;").when("held").row("312;x;W;312;0;")
//                      + on(107).set("held"));
//
// Each call adds one statement to the rule last begun with on(); a rule's
// argument text and its rows are written so that the stand-in reads them
// back as given. A text the format cannot carry (a line break) makes the
// script fail to load, naming it.
class ServerScript {
public:
    ServerScript() = default;

    // One reply row: the text as it stands, or fields joined by ";".
    ServerScript& row(const QString& text);
    ServerScript& row(std::initializer_list<QString> fields);
    // `count` rows of `pattern`, "{n}" in it replaced by 1 … count.
    ServerScript& rows(int count, const QString& pattern);
    ServerScript& status(int stada);
    ServerScript& error(int villukodi);
    ServerScript& value(qint64 gildi);
    ServerScript& spare(qint64 vara);
    // The connector's last message after this call.
    ServerScript& message(const QString& text);
    // The call fails (connector result 0), with this last message.
    ServerScript& fail(const QString& text = QString());
    // The connector's result of the call (1 unless given).
    ServerScript& result(int result);
    ServerScript& delay(int milliseconds);
    // The server closes the connection instead of answering.
    ServerScript& drop();
    // The next call of the same rule gets the answer that follows.
    ServerScript& then();
    // Answers of an open rule: the provisional registrant text, or a refusal.
    ServerScript& reply(const QString& text);
    ServerScript& refuse(const QString& text = QString());

    // Conditions, written directly after on(): the rule answers only while
    // the named state is on (when) or off (unless).
    ServerScript& when(const QString& state);
    ServerScript& unless(const QString& state);
    // The answer turns the named state on (set) or off (clear) when given.
    ServerScript& set(const QString& state);
    ServerScript& clear(const QString& state);

    // Rules of both scripts; the later ones win where both match.
    ServerScript operator+(const ServerScript& more) const;
    ServerScript& operator+=(const ServerScript& more);

    const QString& text() const { return m_text; }
    operator QString() const { return m_text; }

private:
    friend ServerScript on(int request, const QString& exactText);
    friend ServerScript onMatch(int request, const QString& pattern);
    friend ServerScript on(int request);
    friend ServerScript onOpen(const QString& service, const QString& user);
    ServerScript& line(const QString& statement);
    // A text the format cannot carry: a statement the stand-in refuses, so
    // that the script fails to load.
    ServerScript& unwritable(const QString& what);
    ServerScript& line(const QString& keyword, const QString& rest);

    QString m_text;
};

// A rule for request `request` whose argument text is exactly `exactText`.
ServerScript on(int request, const QString& exactText);
// A rule for every call of the request, whatever its text.
ServerScript on(int request);
// A rule for the calls whose text the regular expression matches (in part;
// anchor with ^ and $).
ServerScript onMatch(int request, const QString& pattern);
// A rule for opening a service ("any" for every one), for one user name or
// for every user.
ServerScript onOpen(const QString& service = QStringLiteral("any"), const QString& user = QString());
