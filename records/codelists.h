#pragma once

#include "core/keyedcollection.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QComboBox;
class QListWidget;
class QWidget;

namespace records {
class frmNotk;
}

// The server's code vocabularies fetched into list controls, shared
// collections or single values: code tables, municipalities, settlements,
// usage codes and texts, the usage classification, server settings and the
// street designators of a settlement.
namespace records {

// The role that holds an item's number (`ItemData`) in list and combo boxes.
inline constexpr int ItemDataRole = Qt::UserRole;

// A list box or a combo box, as the list fillers see it. Built implicitly
// from either, so a filler takes both.
class ListControl {
public:
    ListControl(QComboBox* combo) : m_combo(combo) {}
    ListControl(QListWidget* list) : m_list(list) {}

    QWidget* widget() const;
    int count() const;
    void clear();
    // Adds at the end; returns the new item's position.
    int addItem(const QString& text);
    // Inserts at `position`, clamped to the list; returns the new position.
    int insertItem(int position, const QString& text);
    QString itemText(int position) const;
    QVariant itemData(int position) const;
    void setItemData(int position, const QVariant& data);
    // -1 when nothing is selected.
    int currentIndex() const;
    void setCurrentIndex(int position);

private:
    QComboBox* m_combo = nullptr;
    QListWidget* m_list = nullptr;
};

// The shared collections: items in the order added, positions from 1,
// optional unique text keys compared without regard to case.
using core::KeyedCollection;

// One entry of the usage classification.
class clsist120 {
public:
    QString ist120;    // class code
    QString Heiti;     // name
    QString lysing;    // description
    QString birtheiti; // display name (the name when the server gives none)
    qint16 leyfd = 0;  // 1: may be chosen
};

// The usage classification, keyed "K" + code, loaded once at start-up.
extern KeyedCollection<clsist120> gIst120col;

// What SaekjaKoda does with a server error code in answer to its request.
enum class Midlaravilla {
    Birta,    // the request sender's report, then SaekjaKoda's own box
    Kallandi, // no box, only the trace: the caller tells the user
};

// Fills the list with code table `tafla`: clears it, adds a blank first item
// when asked, then one item per row: the code, or the code, ": " and field
// `n` when n > 0. The item's number is the code when it is numeric, else its
// position. True when at least one row was added.
bool SaekjaKoda(ListControl listi, const QString& tafla, int n, bool audFyrst,
                Midlaravilla villa = Midlaravilla::Birta);

// Adds the municipalities open to the current user to the combo box (not
// cleared; a number already in it is not added again) and selects its
// first item.
void SaekjaSveitarfelog(QComboBox* cmb);

// Fills the picker's list with the municipalities and settlements (only
// those of the current value's municipality when a value such as "1000-02"
// is given, that one selected) and shows the picker.
void SaekjaByggdir(records::frmNotk& val, const QString& gildi);

// Adds the usage codes fra..til to the picker's list from position `stada`
// on and shows the picker.
void SaekjaNotkunarlista(records::frmNotk& val, int fra, int til, int stada);

// The text of a usage code, cut to 22 characters for kind 1, 8 for kind 2
// and 21 for any other; empty when the server has none.
QString SaekjaNotkunartexta(const QString& kodi, int tegund);
// The category of a usage code; "0" when the request fails.
QString SaekjaNotkunarflokk(const QString& kodi);
// The building stage that corresponds to a stage code; the code itself when
// the request fails.
QString SaekjaByggingarstig(const QString& kodi);
// The value of a server setting; empty when there is none.
QString SaekjaStillingu(const QString& lykill);

// Loads gIst120col afresh from the server.
void SaekjaIst120();

// The key of a settlement, "<municipality>;<settlement>;", from its code of
// six characters (four of the municipality, two of the settlement).
QString byggdKey(const QString& sveitByggd);

// Refills the street list `cboGotur` and search::gGoturcol with the street
// designators of one settlement (`texti`: byggdKey),
// keeping the designator that was selected (or named by the combo's Tag).
void SaekjaGotur(QComboBox* cboGotur, const QString& texti);
// Refills search::gGoturcol only.
void SaekjaGoturISafn(const QString& texti);

// Back to the start-up values (tests).
void resetCodeListState();

} // namespace records
