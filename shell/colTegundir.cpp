#include "shell/colTegundir.h"

namespace shell {

clsTegundir* colTegundir::Add(const QString& tegund, const QString& Gildi, const QString& sKey)
{
    if (!sKey.isEmpty() && Item(sKey))
        return nullptr;
    Entry e{sKey, std::make_unique<clsTegundir>()};
    e.item->tegund = tegund;
    e.item->Gildi = Gildi;
    m_entries.push_back(std::move(e));
    return m_entries.back().item.get();
}

clsTegundir* colTegundir::Item(int position) const
{
    if (position < 1 || position > int(m_entries.size()))
        return nullptr;
    return m_entries.at(size_t(position - 1)).item.get();
}

clsTegundir* colTegundir::Item(const QString& key) const
{
    // Keys of the old collection compare without regard to case.
    for (const auto& e : m_entries)
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.item.get();
    return nullptr;
}

bool colTegundir::ErTil(const QString& tegund) const
{
    for (const auto& e : m_entries)
        if (e.item->tegund == tegund)
            return true;
    return false;
}

bool colTegundir::Remove(int position)
{
    if (position < 1 || position > int(m_entries.size()))
        return false;
    m_entries.erase(m_entries.begin() + (position - 1));
    return true;
}

bool colTegundir::Remove(const QString& key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!it->key.isEmpty() && it->key.compare(key, Qt::CaseInsensitive) == 0) {
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace shell
