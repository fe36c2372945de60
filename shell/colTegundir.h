#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace shell {

// One entry of the report menu: its kind and a ";"-separated value.
class clsTegundir {
public:
    QString Gildi;
    QString tegund;
};

// A keyed collection of report-menu entries, positions from 1, optional
// unique text keys.
class colTegundir {
public:
    // Adds an entry at the end; nullptr (and nothing added) when the key is taken.
    clsTegundir* Add(const QString& tegund, const QString& Gildi, const QString& sKey = QString());
    // The entry at a 1-based position, or under a key; nullptr when missing.
    clsTegundir* Item(int position) const;
    clsTegundir* Item(const QString& key) const;
    // True when some entry's kind equals the text exactly.
    bool ErTil(const QString& tegund) const;
    int count() const { return int(m_entries.size()); }
    // Removes the entry at a position or under a key; false when missing.
    bool Remove(int position);
    bool Remove(const QString& key);

private:
    struct Entry {
        QString key;
        std::unique_ptr<clsTegundir> item;
    };
    std::vector<Entry> m_entries;
};

} // namespace shell
