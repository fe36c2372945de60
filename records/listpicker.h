#pragma once

#include "forms/formframe.h"

#include <QDialog>
#include <QList>

class QAbstractItemView;
class QPushButton;

namespace records {

// What the list pickers share (frmBstig, frmNotk, frmVelja, frmMStilla): a
// modal form with a list over a row of buttons. The caller fills the list,
// names the receiving control in gValStyring and shows the picker with
// forms::execModal; velja() makes the pick.
class ListPicker : public QDialog {
    Q_OBJECT
protected:
    explicit ListPicker(QWidget* parent) : QDialog(parent) {}

    // Sets the form up (see forms::FormFrame) and lays it out: the heading,
    // when there is one, the list (one line selected at a time), and a row
    // of buttons, `left` at the left edge and `right` at the right.
    void setUpPicker(const forms::FormFrame& frame, QAbstractItemView* list, const QList<QPushButton*>& left,
                     const QList<QPushButton*>& right, QWidget* heading = nullptr);
    // A double click on the list, or Enter in it, calls velja().
    void pickFromList(QAbstractItemView* list);

    // The pick: what the picker writes where, from its selected line.
    virtual void velja() = 0;

    // The selected line's row: the current line when it is selected, else
    // the first selected line; -1 when no line is selected.
    static int selectedRow(const QAbstractItemView* list);
    // Writes the pick into the receiving control (gValStyring), lets go of
    // the control and closes the picker.
    void handBack(const QString& texti);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_pickList = nullptr;
};

} // namespace records
