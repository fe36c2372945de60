#include "https/colVillur.h"

#include "forms/modal.h"
#include "forms/msgbox.h"
#include "grid/frmVillulisti.h"
#include "grid/listview.h"

namespace https {

colVillur::colVillur() = default;
colVillur::~colVillur() = default;

void colVillur::HreinsaVillur()
{
    m_entries.clear();
}

clsVillur* colVillur::Add(const QString& Villubod, int Villunumer, const QString& uppruni, int Style,
                          const QString& Titill, const QString& sKey)
{
    if (!sKey.isEmpty() && indexOf(sKey) >= 0)
        return nullptr;
    auto villa = std::make_unique<clsVillur>(clsVillur{uppruni, Villunumer, Villubod, Style, Titill});
    clsVillur* added = villa.get();
    m_entries.push_back({sKey, std::move(villa)});
    return added;
}

int colVillur::indexOf(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key == key)
            return int(i);
    }
    return -1;
}

clsVillur* colVillur::Item(int position) const
{
    if (position < 1 || position > count())
        return nullptr;
    return m_entries[size_t(position - 1)].villa.get();
}

clsVillur* colVillur::Item(const QString& key) const
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : m_entries[size_t(i)].villa.get();
}

bool colVillur::Remove(int position)
{
    if (position < 1 || position > count())
        return false;
    m_entries.erase(m_entries.begin() + (position - 1));
    return true;
}

bool colVillur::Remove(const QString& key)
{
    const int i = indexOf(key);
    return i >= 0 && Remove(i + 1);
}

QString villuTexti(const clsVillur& villa)
{
    QString text;
    const auto line = [&text](const QString& part) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += part;
    };
    if (!villa.uppruni.isEmpty())
        line(QStringLiteral("Uppruni villu: ") + villa.uppruni);
    if (!villa.Villubod.isEmpty()) {
        const bool labelled = !villa.uppruni.isEmpty() || villa.Villunumer != 0;
        line((labelled ? QStringLiteral("Lýsing: ") : QString()) + villa.Villubod);
    }
    if (villa.Villunumer != 0)
        line(QStringLiteral("Villunúmer: ") + QString::number(villa.Villunumer));
    return text;
}

void colVillur::Birtavillur() const
{
    if (m_entries.empty())
        return;
    if (m_entries.size() == 1) {
        const clsVillur& villa = *m_entries.front().villa;
        forms::iMsgBox(villuTexti(villa), villa.Style, villa.Titill);
        return;
    }
    grid::frmVillulisti listi;
    QList<grid::ListItem*> rows;
    rows.reserve(qsizetype(m_entries.size()));
    for (const Entry& e : m_entries) {
        grid::ListItem* row = grid::ListView::MakeItem(QString(), QString());
        row->SetSubItem(1, e.villa->uppruni);
        row->SetSubItem(2, e.villa->Villubod);
        row->SetSubItem(3, QString::number(e.villa->Villunumer));
        rows << row;
    }
    listi.lstVillur->AddItems(rows);
    forms::execModal(listi);
}

namespace {

std::unique_ptr<colVillur>& restVillur()
{
    static std::unique_ptr<colVillur> villur;
    return villur;
}

} // namespace

colVillur& gRestVillur()
{
    std::unique_ptr<colVillur>& villur = restVillur();
    if (!villur)
        villur = std::make_unique<colVillur>();
    return *villur;
}

void resetRestErrorState()
{
    restVillur().reset();
}

} // namespace https
