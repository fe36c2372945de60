#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace core {

// A keyed collection as the program's shared lists use it: items in
// the order added, positions from 1, optional unique text keys compared
// without regard to case unless the owner asks for exact keys. Items stay at
// their address until removed or the collection is cleared. A taken key, a
// missing key or a position out of range is the caller's to test: Add and
// Item give nullptr, Remove false.
template <class T> class KeyedCollection {
public:
    explicit KeyedCollection(Qt::CaseSensitivity keyCase = Qt::CaseInsensitive) : m_keyCase(keyCase) {}

    // Adds at the end; nullptr (and nothing added) when the key is taken.
    T* Add(std::unique_ptr<T> item, const QString& key = QString())
    {
        const QString folded = keyOf(key);
        if (!key.isEmpty() && m_byKey.contains(folded))
            return nullptr;
        T* raw = item.get();
        m_entries.push_back(Entry{folded, std::move(item)});
        if (!key.isEmpty())
            m_byKey.insert(folded, raw);
        return raw;
    }
    // The item at a 1-based position, or under a key; nullptr when missing.
    T* Item(int position) const
    {
        if (position < 1 || position > count())
            return nullptr;
        return m_entries[size_t(position - 1)].item.get();
    }
    T* Item(const QString& key) const { return key.isEmpty() ? nullptr : m_byKey.value(keyOf(key)); }
    bool contains(const QString& key) const { return Item(key) != nullptr; }
    int count() const { return int(m_entries.size()); }
    // Removes the item at a position or under a key; false when missing.
    bool Remove(int position)
    {
        if (position < 1 || position > count())
            return false;
        const auto it = m_entries.begin() + (position - 1);
        if (!it->key.isEmpty())
            m_byKey.remove(it->key);
        m_entries.erase(it);
        return true;
    }
    bool Remove(const QString& key)
    {
        const T* item = Item(key);
        if (!item)
            return false;
        for (int i = 0; i < count(); ++i)
            if (m_entries[size_t(i)].item.get() == item)
                return Remove(i + 1);
        return false;
    }
    void clear()
    {
        m_entries.clear();
        m_byKey.clear();
    }

private:
    QString keyOf(const QString& key) const { return m_keyCase == Qt::CaseInsensitive ? key.toCaseFolded() : key; }

    struct Entry {
        QString key; // as compared (case-folded unless keys are exact); empty when added without a key
        std::unique_ptr<T> item;
    };
    Qt::CaseSensitivity m_keyCase;
    std::vector<Entry> m_entries;
    QHash<QString, T*> m_byKey;
};

} // namespace core
