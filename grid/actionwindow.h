#pragma once

#include <QString>

class QColor;
class QEvent;
class QLineEdit;
class QObject;

namespace grid {

class ListItem;
class ListView;

// The state of a line in an operation window's target list (lstvTIL). It is
// kept in the line's data; the line's look follows it.
enum class TargetRowState {
    None,         // a link or move composed but not yet executed
    PlannedMove,  // a move planned, not yet executed (green)
    PlannedMerge, // a merge planned, not yet executed (grey text)
    Executed,     // executed on the server (bold)
    Inactive,     // no longer in effect (grey)
    CarriedOut,   // a planned move or merge carried out on the server (black)
};

void setTargetRowState(ListItem& item, TargetRowState state);
TargetRowState targetRowState(const ListItem& item);

// A window created for one operation (moving and merging valuation parts,
// linking properties, listing a part's properties) while it is shown
// modally. The parcel chooser, the group window and the printed list of
// allocated property numbers reach it through gAdgerdargluggi. A window
// without a target parcel or a list of moves or links keeps the neutral
// answers below.
class ActionWindow {
public:
    virtual ~ActionWindow() = default;

    // tilLandnr: the land number used in requests (its Tag) and as shown,
    // kept in the window's target field (setTargetField); nothing without one.
    virtual void setTilLandnr(const QString& tag, const QString& text);
    virtual QString tilLandnrTag() const;
    virtual QString tilLandnrText() const;

    // Breytt: set by the group window when it took back a change of the
    // window's group, so the window's lists no longer match the server and
    // the window reads them again.
    bool Breytt = false;
    void setBreytt(bool breytt) { Breytt = breytt; }
    bool breytt() const { return Breytt; }

    // lstvTIL, the list of the moves or links being made; nullptr when the
    // window has none.
    virtual ListView* listiTIL() { return nullptr; }

    // cmdAdur, the button to the actions done earlier.
    virtual void setAdurEnabled(bool /*enabled*/) {}

    // What the printed list of allocated property numbers reads of a window
    // that lists a parcel's properties: the list, the land number as shown
    // and the municipality line. Nothing for a window without such a list.
    virtual const ListView* lstvFasteignir() const { return nullptr; }
    virtual QString birtLandnr() const { return {}; }
    virtual QString sveitarfelag() const { return {}; }

protected:
    // The field of the target parcel's land number, once the window built it.
    void setTargetField(QLineEdit* field) { m_tilLandnr = field; }
    // The user left the target field, whose land number the window then
    // loads; a message box or a picker over the window is no leaving.
    bool targetFieldLeft(const QObject* watched, const QEvent* event) const;

private:
    QLineEdit* m_tilLandnr = nullptr;
};

// The window of the operation in progress; nullptr when there is none.
// Set by the window that creates it before its modal show, cleared when it
// closes (ActionWindowScope does both).
extern ActionWindow* gAdgerdargluggi;

// Keeps a window in gAdgerdargluggi for as long as it lives.
class ActionWindowScope {
public:
    explicit ActionWindowScope(ActionWindow* window) : m_previous(gAdgerdargluggi) { gAdgerdargluggi = window; }
    ~ActionWindowScope() { gAdgerdargluggi = m_previous; }
    ActionWindowScope(const ActionWindowScope&) = delete;
    ActionWindowScope& operator=(const ActionWindowScope&) = delete;

private:
    ActionWindow* m_previous;
};

// True when the window's list holds a move planned but not executed
// (the move window, Hamur 1).
bool hasPlannedMove(ActionWindow& window);
// True when the window's list holds a link not yet executed: a line neither
// executed nor inactive (the linking window, Hamur 2).
bool hasPendingLink(ActionWindow& window);

void resetActionWindowState();

} // namespace grid
