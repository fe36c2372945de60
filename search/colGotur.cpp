/*
 * Fills a keyed collection that owns its street designators, and finds the one chosen in a street
 * list.
 */
#include "search/colGotur.h"

#include <QComboBox>

namespace search {

colGotur gGoturcol;

clsgotur* colGotur::Add(const QString& audkenni, qint16 tegund, const QString& romversk, const QString& sKey)
{
    auto gata = std::make_unique<clsgotur>();
    gata->audkenni = audkenni;
    gata->tegund = tegund;
    gata->romversk = romversk;
    return m_col.Add(std::move(gata), sKey);
}

const clsgotur* valinnStadvisir(const QComboBox* cboGotur)
{
    if (!cboGotur || cboGotur->currentIndex() < 0)
        return nullptr;
    // Item data 57 is looked up as "K57", so whoever fills gGoturcol must use that key form.
    return gGoturcol.Item(QStringLiteral("K") + cboGotur->currentData(records::ItemDataRole).toString());
}

} // namespace search
