#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QMenu;

// The pop-up menus of the main window Mat that other windows show, and
// their items, by typed key.
//
// The main window builds each pop-up once from its command table and fills
// its keys in (setPopupItem); a window that offers a pop-up sets the state
// of its items and shows it through the keys:
//
//     forms::setPopupVisible(forms::popups::mnuskraesk, core::gVirkurGrunnur == 1);
//     forms::popUp(forms::popups::mnuVidhengi, globalPos);
//
// Every window shows the same item objects, so a state one window sets
// stays until another changes it. Without a main window (or before it has
// filled a key in) the calls do nothing and popUp says false.
namespace forms {

struct PopupKey {
    const char* name;

    constexpr explicit PopupKey(const char* n) : name(n) {}
    PopupKey(const PopupKey&) = delete;
    PopupKey& operator=(const PopupKey&) = delete;
};

// The main window's item (or, for a menu, its menu action) for the key.
// `available`: whether the item can act at all (its command's opener is
// filled in); a window's rule can only narrow it. Empty: always.
void setPopupItem(const PopupKey& key, QAction* item, std::function<bool()> available = {});
// The item of the key; nullptr without one.
QAction* popupItem(const PopupKey& key);
// The menu of a pop-up or submenu key; nullptr without one.
QMenu* popupMenu(const PopupKey& key);

// Shows the pop-up at a screen position; `closed` runs once when it closes.
// False when there is no such pop-up.
bool popUp(const PopupKey& menu, const QPoint& globalPos, std::function<void()> closed = {});
void setPopupVisible(const PopupKey& key, bool visible);
// A window's rule for an item: kept on the item, so that the main window's
// own refresh honours it; the item is enabled when it is allowed and can act.
void setPopupEnabled(const PopupKey& key, bool allowed);
// Whether the item is enabled now; `otherwise` without a main window.
bool popupEnabled(const PopupKey& key, bool otherwise);
// Whether the item can act: it is there and its command's opener is filled in.
bool popupAvailable(const PopupKey& key);
void setPopupText(const PopupKey& key, const QString& caption);

// The property on an item that holds a window's rule (setPopupEnabled).
inline constexpr const char* AllowedProperty = "allowed";

} // namespace forms

// The keys, named as the main window names its menus and items.
namespace forms::popups {

// The building pop-up over the windows of a valuation part, which set
// records::gValinnMatshluti first.
inline constexpr PopupKey mnuBygg{"mnuBygg"};
inline constexpr PopupKey mnuBsaga{"mnuBsaga"};

// The pop-up over the parcel lists frmVLand and frmVLand2.
inline constexpr PopupKey mnuAfhendingar{"mnuAfhendingar"};
inline constexpr PopupKey mnuNyLod{"mnuNyLod"};
inline constexpr PopupKey mnuBreytaLod{"mnuBreytaLod"};
inline constexpr PopupKey mnuAfhendingarlisti{"mnuAfhendingarlisti"};
inline constexpr PopupKey mnuFravisa{"mnuFravisa"};
inline constexpr PopupKey mnuAthVinnugrunn{"mnuAthVinnugrunn"};
inline constexpr PopupKey mnuSiur{"mnuSiur"};
inline constexpr PopupKey mnusamthykkt{"mnusamþykkt"};
inline constexpr PopupKey mnuRaunbreyting{"mnuRaunbreyting"};
// The attachments submenu; the valuation-part list frmVMhl pops it up alone.
inline constexpr PopupKey mnuVidhengi{"mnuVidhengi"};
inline constexpr PopupKey mnuskraesk{"mnuskraesk"};
inline constexpr PopupKey mnuSkraTeiknESK{"mnuSkraTeiknESK"};
inline constexpr PopupKey mnuLoftmynd{"mnuLoftmynd"};
inline constexpr PopupKey mnuSaekjaTeikn{"mnuSaekjaTeikn"};
inline constexpr PopupKey mnuBstig{"mnuBstig"};
inline constexpr PopupKey mnuMstig{"mnuMstig"};
inline constexpr PopupKey mnuAth{"mnuAth"};
inline constexpr PopupKey mnuBaetaIBidskra{"mnuBaetaIBidskra"};
inline constexpr PopupKey mnutekklisti{"mnutekklisti"};

// The pop-up over the registration table's ownership parts.
inline constexpr PopupKey mnuBrFnum{"mnuBrFnum"};
// The notice filters over the notifications window frmTilkynning.
inline constexpr PopupKey mnuTilkynningSiur{"mnuTilkynningSiur"};
// The format pop-up over a stored query's result list.
inline constexpr PopupKey mnusnid{"mnusnið"};
// The pop-up over the link records' selected valuation units (frmTengi).
inline constexpr PopupKey mnubreytastafang{"mnubreytastafang"};

// Every key above, for the main window that fills them in.
inline constexpr const PopupKey* All[] = {
    &mnuBygg,          &mnuBsaga,          &mnuAfhendingar,
    &mnuNyLod,         &mnuBreytaLod,      &mnuAfhendingarlisti,
    &mnuFravisa,       &mnuAthVinnugrunn,  &mnuSiur,
    &mnusamthykkt,     &mnuRaunbreyting,   &mnuVidhengi,
    &mnuskraesk,       &mnuSkraTeiknESK,   &mnuLoftmynd,
    &mnuSaekjaTeikn,   &mnuBstig,          &mnuMstig,
    &mnuAth,           &mnuBaetaIBidskra,  &mnutekklisti,
    &mnuBrFnum,        &mnuTilkynningSiur, &mnusnid,
    &mnubreytastafang,
};

} // namespace forms::popups
