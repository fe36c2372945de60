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

// Turns Qt's document into our tree. Qt's parser bounds the nesting, so the
// recursion here is bounded too.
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

    static JsonValue list(const QJsonArray& array)
    {
        auto elements = std::make_shared<QList<JsonValue>>();
        elements->reserve(array.size());
        for (const QJsonValue& v : array)
            elements->append(value(v));
        JsonValue out;
        out.m_kind = JsonValue::Kind::List;
        out.m_list = std::move(elements);
        return out;
    }

    static JsonValue dictionary(const QJsonObject& object)
    {
        auto members = std::make_shared<JsonValue::Dictionary>();
        members->reserve(object.size());
        for (auto it = object.begin(); it != object.end(); ++it)
            members->emplaceBack(jsonKey(it.key()), value(it.value()));
        // Names equal once blanks go and case is folded keep one value.
        const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(members->begin(), members->end(), byKey);
        const auto sameKey = [](const auto& a, const auto& b) { return a.first == b.first; };
        members->erase(std::unique(members->begin(), members->end(), sameKey), members->end());
        JsonValue out;
        out.m_kind = JsonValue::Kind::Dictionary;
        out.m_dictionary = std::move(members);
        return out;
    }
};

namespace {

const QList<JsonValue>& noElements()
{
    static const QList<JsonValue> none;
    return none;
}

} // namespace

const JsonValue* JsonValue::find(const QString& key) const
{
    if (!m_dictionary)
        return nullptr;
    const auto it = std::lower_bound(m_dictionary->cbegin(), m_dictionary->cend(), key,
                                     [](const auto& member, const QString& k) { return member.first < k; });
    return it != m_dictionary->cend() && it->first == key ? &it->second : nullptr;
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
    if (m_dictionary) {
        keys.reserve(m_dictionary->size());
        for (const auto& member : *m_dictionary)
            keys.append(member.first);
    }
    return keys;
}

JsonValue JsonValue::Item(int n) const
{
    if (!m_list || n < 1 || n > m_list->size())
        return JsonValue();
    return m_list->at(n - 1);
}

int JsonValue::Count() const
{
    if (m_list)
        return int(m_list->size());
    if (m_dictionary)
        return int(m_dictionary->size());
    return 0;
}

const QList<JsonValue>& JsonValue::Elements() const
{
    return m_list ? *m_list : noElements();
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
