/*
 * Stores the state of a target row as a number on its list item, together with the look that goes
 * with it, and answers questions about the window by reading those numbers back. The target field
 * methods do nothing or give empty results while the window has no such field.
 */
#include "grid/actionwindow.h"

#include "forms/focusleave.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace grid {

ActionWindow* gAdgerdargluggi = nullptr;

namespace {

constexpr int StateRole = Qt::UserRole + 120;

template <class Pred> bool anyRow(ActionWindow& window, Pred pred)
{
    const ListView* list = window.listiTIL();
    if (!list)
        return false;
    // Rows count from 1, and the search stops at the first hit.
    for (int i = 1; i <= list->Count(); ++i)
        if (pred(targetRowState(*list->Item(i))))
            return true;
    return false;
}

} // namespace

void setTargetRowState(ListItem& item, TargetRowState state)
{
    item.setData(0, StateRole, int(state));
    // Bold and ghosted are set both ways on each call, so nothing of an earlier state's look
    // remains.
    item.SetBold(state == TargetRowState::Executed);
    item.SetGhosted(state == TargetRowState::Inactive);
    switch (state) {
    case TargetRowState::PlannedMove:
        item.SetForeColor(QColor(0, 255, 0));
        break;
    case TargetRowState::PlannedMerge:
        // The system's colour for grey text.
        item.SetForeColor(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
        break;
    default:
        item.SetForeColor(QColor());
        break;
    }
}

TargetRowState targetRowState(const ListItem& item)
{
    // An item that was never given a state reads as 0.
    return TargetRowState(item.data(0, StateRole).toInt());
}

void ActionWindow::setTilLandnr(const QString& tag, const QString& text)
{
    if (!m_tilLandnr)
        return;
    forms::setWindowTag(m_tilLandnr, tag);
    m_tilLandnr->setText(text);
}

QString ActionWindow::tilLandnrTag() const
{
    return m_tilLandnr ? forms::windowTag(m_tilLandnr) : QString();
}

QString ActionWindow::tilLandnrText() const
{
    return m_tilLandnr ? m_tilLandnr->text() : QString();
}

bool ActionWindow::targetFieldLeft(const QObject* watched, const QEvent* event) const
{
    // The field is tested first, since a null watched object would otherwise equal a missing
    // field.
    return m_tilLandnr && watched == m_tilLandnr && forms::fieldLeft(event);
}

bool hasPlannedMove(ActionWindow& window)
{
    return anyRow(window, [](TargetRowState s) { return s == TargetRowState::PlannedMove; });
}

// Excludes just two states, so a planned move counts here as well as in hasPlannedMove().
bool hasPendingLink(ActionWindow& window)
{
    return anyRow(window,
                  [](TargetRowState s) { return s != TargetRowState::Executed && s != TargetRowState::Inactive; });
}

void resetActionWindowState()
{
    // Forgets the window without destroying it.
    gAdgerdargluggi = nullptr;
}

} // namespace grid
