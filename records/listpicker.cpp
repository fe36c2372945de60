/*
 * Gives the list pickers their layout and their way of ending: a double click or Enter on the list
 * runs the derived class's velja(), which can ask selectedRow() for the line and pass its text to
 * handBack(). The text goes to the control in gValStyring, so the caller names it before showing
 * the picker.
 */
#include "records/listpicker.h"

#include "records/pick.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace records {

void ListPicker::setUpPicker(const forms::FormFrame& frame, QAbstractItemView* list,
                             const QList<QPushButton*>& left, const QList<QPushButton*>& right,
                             QWidget* heading)
{
    list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : left)
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : right)
        buttons->addWidget(b);

    auto* all = new QVBoxLayout(this);
    if (heading)
        all->addWidget(heading);
    all->addWidget(list, 1);
    all->addLayout(buttons);

    forms::setUpForm(this, frame);
}

void ListPicker::pickFromList(QAbstractItemView* list)
{
    m_pickList = list;
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { velja(); });
    list->installEventFilter(this);
}

bool ListPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pickList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            velja();
            // Returning true consumes the key, so it cannot travel on to the dialog and press its
            // default button as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int ListPicker::selectedRow(const QAbstractItemView* list)
{
    const QItemSelectionModel* selection = list->selectionModel();
    if (!selection)
        return -1;
    const QModelIndex current = list->currentIndex();
    // The current line can be unselected, so it counts only when the selection holds it too.
    if (current.isValid() && selection->isSelected(current))
        return current.row();
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return -1;
    // Selected indexes come in no promised order, so the smallest row is sought: 7 and 3 give 3.
    return std::min_element(rows.begin(), rows.end(),
                            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); })
        ->row();
}

void ListPicker::handBack(const QString& texti)
{
    skrifaVal(gValStyring, texti);
    gValStyring = nullptr;
    accept();
}

} // namespace records
