#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// How a picker hands its pick back: the caller names the receiving control
// in gValStyring and shows the picker modal; the picker writes into the
// control and fills gValinnKodi; the caller resets both once it has taken
// the pick.
namespace records {

// What a picker picked.
struct ValinnKodi {
    qint32 Kodi = 0;   // the code as a number, or 1 as a mere mark; 0 = nothing picked
    QString Texti;     // the text part of the picked line
    QString KodiTexti; // the code as text where codes are not numbers (settlements)
};

// The control that receives a pick: a text box, an edit field, a label or a
// spreadsheet grid (grid::SpreadGrid: its active cell); null when no pick is
// pending. Some windows call it the mark field (gMarkreitur, gMarkstyring).
extern QPointer<QWidget> gValStyring;
extern ValinnKodi gValinnKodi;

// Writes a pick into a control: a grid gets it in its active cell, a label
// as its caption, any other control as its text. Nothing happens without a
// control.
void skrifaVal(QWidget* styring, const QString& texti);
// The shown text of such a control (a grid: its active cell).
QString lesaVal(const QWidget* styring);

// The callers' reset after taking a pick: Kodi 0, Texti empty, no target.
void hreinsaVal();

// Back to the start-up values (tests).
void resetPickState();

} // namespace records
