#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

// The reader of the HTTPS services' JSON replies: the reply text becomes a
// tree of values that the document services read member by member.
namespace https {

// One value of a reply's tree. Objects are dictionaries keyed by their member
// names without blanks, tabs, CR and LF, in upper case; arrays are lists
// addressed from 1. A missing member, an element out of range and a reply
// that could not be read are all "nothing"; a JSON null is a value of its own
// that callers count as absent. Copies share the tree.
class JsonValue {
public:
    enum class Kind { Nothing, Null, Boolean, Number, Text, List, Dictionary };

    JsonValue() = default;

    Kind kind() const { return m_kind; }
    bool isNothing() const { return m_kind == Kind::Nothing; }
    bool isNull() const { return m_kind == Kind::Null; }
    // Nothing or null: what the callers treat as an absent member.
    bool isAbsent() const { return m_kind == Kind::Nothing || m_kind == Kind::Null; }
    bool isList() const { return m_kind == Kind::List; }
    bool isDictionary() const { return m_kind == Kind::Dictionary; }

    // A dictionary: whether it holds the key (compared as exact text; callers
    // give it in upper case), and the value under it (nothing when missing).
    bool HasKey(const QString& key) const;
    JsonValue Item(const QString& key) const;
    QList<QString> Keys() const;

    // A list: element n, from 1 (nothing out of range), and the elements in
    // order. Count is the number of elements or members, 0 for the rest.
    JsonValue Item(int n) const;
    int Count() const;
    const QList<JsonValue>& Elements() const;

    // A text value; the empty text for the other kinds.
    QString Text() const { return m_text; }
    bool Boolean() const { return m_boolean; }
    double Number() const { return m_number; }
    // A number as text: a whole number in digits ("404"), any other in its
    // shortest form with a decimal point ("2.5").
    QString NumberText() const;

private:
    friend class JsonTreeBuilder;
    // An object or array as Qt's reader left it: its members are turned into
    // values only when asked for, so a reply is read in one pass and a member
    // nobody reads (a long list beside the document) costs nothing more.
    struct Node;
    const JsonValue* find(const QString& key) const;

    Kind m_kind = Kind::Nothing;
    bool m_boolean = false;
    bool m_whole = false;
    double m_number = 0;
    qint64 m_integer = 0;
    QString m_text;
    std::shared_ptr<const Node> m_node;
};

// The reply text as a tree: a dictionary when it is an object, a list when it
// is an array, nothing for anything else (also for a text that is not JSON or
// is cut short). Text after the root value is not looked at.
JsonValue JSON_Parse(const QString& text);
// The same for a reply in UTF-8, as it comes off the network.
JsonValue JSON_Parse(const QByteArray& utf8);

// A member name as the tree keys it: blanks, tabs, CR and LF removed, upper case.
QString jsonKey(const QString& name);

} // namespace https
