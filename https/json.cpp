#include "https/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace https {

// The members of an object, or the elements of an array, made into values on
// first use. An object's members are found through an index by folded name,
// made once: names equal once blanks go and case is folded keep the first.
struct JsonValue::Node {
    QJsonObject object;
    QJsonArray array;
    mutable bool indexed = false;
    mutable QList<std::pair<QString, JsonValue>> members; // sorted by folded name
    mutable bool listed = false;
    mutable QList<JsonValue> elements;

    const QList<std::pair<QString, JsonValue>>& index() const;
    const QList<JsonValue>& list() const;
};

// Turns Qt's values into ours. Qt's parser bounds the nesting, and objects
// and arrays are turned only as far as they are read.
class JsonTreeBuilder {
public:
    static JsonValue value(const QJsonValue& v)
    {
        JsonValue out;
        switch (v.type()) {
        case QJsonValue::Null:
            out.m_kind = JsonValue::Kind::Null;
            break;
        case QJsonValue::Bool:
            out.m_kind = JsonValue::Kind::Boolean;
            out.m_boolean = v.toBool();
            break;
        case QJsonValue::Double:
            out.m_kind = JsonValue::Kind::Number;
            out.m_number = v.toDouble();
            // Qt keeps a whole number that fits 64 bits as an integer, exact
            // beyond a double's precision.
            out.m_integer = v.toInteger();
            out.m_whole = double(out.m_integer) == out.m_number;
            break;
        case QJsonValue::String:
            out.m_kind = JsonValue::Kind::Text;
            out.m_text = v.toString();
            break;
        case QJsonValue::Array:
            return list(v.toArray());
        case QJsonValue::Object:
            return dictionary(v.toObject());
        case QJsonValue::Undefined:
            break;
        }
        return out;
    }

    static JsonValue list(QJsonArray array)
    {
        auto node = std::make_shared<JsonValue::Node>();
        node->array = std::move(array);
        return branch(JsonValue::Kind::List, std::move(node));
    }

    static JsonValue dictionary(QJsonObject object)
    {
        auto node = std::make_shared<JsonValue::Node>();
        node->object = std::move(object);
        return branch(JsonValue::Kind::Dictionary, std::move(node));
    }

private:
    // A list or dictionary value over its node of lazily made children.
    static JsonValue branch(JsonValue::Kind kind, std::shared_ptr<JsonValue::Node> node)
    {
        JsonValue out;
        out.m_kind = kind;
        out.m_node = std::move(node);
        return out;
    }
};

const QList<std::pair<QString, JsonValue>>& JsonValue::Node::index() const
{
    if (indexed)
        return members;
    indexed = true;
    members.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        members.emplaceBack(jsonKey(it.key()), JsonTreeBuilder::value(it.value()));
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(members.begin(), members.end(), byKey);
    const auto sameKey = [](const auto& a, const auto& b) { return a.first == b.first; };
    members.erase(std::unique(members.begin(), members.end(), sameKey), members.end());
    return members;
}

const QList<JsonValue>& JsonValue::Node::list() const
{
    if (listed)
        return elements;
    listed = true;
    elements.reserve(array.size());
    for (const QJsonValue& v : array)
        elements.append(JsonTreeBuilder::value(v));
    return elements;
}

namespace {

const QList<JsonValue>& noElements()
{
    static const QList<JsonValue> none;
    return none;
}

} // namespace

const JsonValue* JsonValue::find(const QString& key) const
{
    if (m_kind != Kind::Dictionary)
        return nullptr;
    const auto& members = m_node->index();
    const auto it = std::lower_bound(members.cbegin(), members.cend(), key,
                                     [](const auto& member, const QString& k) { return member.first < k; });
    return it != members.cend() && it->first == key ? &it->second : nullptr;
}

bool JsonValue::HasKey(const QString& key) const
{
    return find(key) != nullptr;
}

JsonValue JsonValue::Item(const QString& key) const
{
    const JsonValue* v = find(key);
    return v ? *v : JsonValue();
}

QList<QString> JsonValue::Keys() const
{
    QList<QString> keys;
    if (m_kind == Kind::Dictionary) {
        const auto& members = m_node->index();
        keys.reserve(members.size());
        for (const auto& member : members)
            keys.append(member.first);
    }
    return keys;
}

JsonValue JsonValue::Item(int n) const
{
    if (m_kind != Kind::List || n < 1 || n > m_node->array.size())
        return JsonValue();
    return m_node->listed ? m_node->elements.at(n - 1) : JsonTreeBuilder::value(m_node->array.at(n - 1));
}

int JsonValue::Count() const
{
    if (m_kind == Kind::List)
        return int(m_node->array.size());
    if (m_kind == Kind::Dictionary)
        return int(m_node->index().size());
    return 0;
}

const QList<JsonValue>& JsonValue::Elements() const
{
    return m_kind == Kind::List ? m_node->list() : noElements();
}

QString JsonValue::NumberText() const
{
    if (m_kind != Kind::Number)
        return QString();
    if (m_whole)
        return QString::number(m_integer);
    // Whole doubles below 2^53 are exact: digits, no decimal point.
    if (std::isfinite(m_number) && std::trunc(m_number) == m_number && std::fabs(m_number) < 9007199254740992.0)
        return QString::number(qint64(m_number));
    return QLocale::c().toString(m_number, 'g', QLocale::FloatingPointShortest);
}

QString jsonKey(const QString& name)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    if (std::none_of(name.cbegin(), name.cend(), blank))
        return name.toUpper();
    QString key = name;
    key.removeIf(blank);
    return key.toUpper();
}

JsonValue JSON_Parse(const QByteArray& utf8)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    // Text after the root value is not looked at: read again up to it.
    if (error.error == QJsonParseError::GarbageAtEnd && error.offset > 0 && error.offset < utf8.size())
        doc = QJsonDocument::fromJson(QByteArray::fromRawData(utf8.constData(), error.offset), &error);
    if (error.error != QJsonParseError::NoError)
        return JsonValue();
    if (doc.isObject())
        return JsonTreeBuilder::dictionary(doc.object());
    if (doc.isArray())
        return JsonTreeBuilder::list(doc.array());
    return JsonValue();
}

JsonValue JSON_Parse(const QString& text)
{
    return JSON_Parse(text.toUtf8());
}

} // namespace https
