#pragma once

#include "records/codelists.h"

#include <QString>

class QComboBox;

// Street designators: the street, farm and place names of one settlement.
namespace search {

// One street designator.
class clsgotur {
public:
    QString romversk;  // Roman numeral telling apart farms of one name; mostly empty
    qint16 tegund = 0; // 0 undefined, 1 street name, 2 farm name, 3 place name
    QString audkenni;  // the server's identifier of the designator
};

// The designators of a settlement, keyed "K" + identifier.
class colGotur {
public:
    // Adds a designator under `sKey` (without a key when it is empty) and
    // returns it; nullptr, and nothing added, when the key is taken.
    clsgotur* Add(const QString& audkenni, qint16 tegund, const QString& romversk,
                  const QString& sKey = QString());
    // By 1-based position or by key; nullptr when there is none.
    clsgotur* Item(int vntIndex) const { return m_col.Item(vntIndex); }
    clsgotur* Item(const QString& vntKey) const { return m_col.Item(vntKey); }
    int count() const { return m_col.count(); }
    // False when there is no such element.
    bool Remove(int vntIndex) { return m_col.Remove(vntIndex); }
    bool Remove(const QString& vntKey) { return m_col.Remove(vntKey); }

private:
    records::KeyedCollection<clsgotur> m_col;
};

// The designators of the settlement last loaded (records::SaekjaGotur,
// records::SaekjaGoturISafn). Every refill replaces it, so elements taken from
// it are valid until the next refill.
extern colGotur gGoturcol;

// The designator chosen in a street list (its item data the identifier);
// nullptr when none is chosen or gGoturcol does not hold it.
const clsgotur* valinnStadvisir(const QComboBox* cboGotur);

} // namespace search
