/*
 * Holds the one pending pick of the program: the control that is to receive it and what was
 * picked. skrifaVal() and lesaVal() try the control's type in turn, so that pickers and callers
 * need not know what kind of control they serve; the two resets end a pick.
 */
#include "records/pick.h"

#include "grid/spreadgrid.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace records {

QPointer<QWidget> gValStyring;
ValinnKodi gValinnKodi;

void skrifaVal(QWidget* styring, const QString& texti)
{
    // gValStyring is a QPointer, so a control destroyed meanwhile arrives here as null and the
    // pick is dropped.
    if (!styring)
        return;
    if (auto* grid = qobject_cast<grid::SpreadGrid*>(styring)) {
        // The pick belongs in the cell the user stands in, not in the one the
        // window addressed last.
        grid->setCol(grid->ActiveCol());
        grid->setRow(grid->ActiveRow());
        grid->setText(texti);
    } else if (auto* label = qobject_cast<QLabel*>(styring)) {
        label->setText(texti);
    } else if (auto* line = qobject_cast<QLineEdit*>(styring)) {
        line->setText(texti);
    } else if (auto* combo = qobject_cast<QComboBox*>(styring)) {
        // An editable box takes any text; a fixed one can only select, and a text it lacks gives
        // index -1, which clears the selection.
        if (combo->isEditable())
            combo->setEditText(texti);
        else
            combo->setCurrentIndex(combo->findText(texti));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(styring)) {
        plain->setPlainText(texti);
    } else if (auto* rich = qobject_cast<QTextEdit*>(styring)) {
        rich->setPlainText(texti);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(styring)) {
        // The number is read in the box's own locale; text that is no number sets 0, within the
        // box's range.
        if (auto* whole = qobject_cast<QSpinBox*>(spin))
            whole->setValue(whole->locale().toInt(texti.trimmed()));
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(spin))
            real->setValue(real->locale().toDouble(texti.trimmed()));
    } else {
        styring->setProperty("text", texti);
    }
}

QString lesaVal(const QWidget* styring)
{
    if (!styring)
        return QString();
    if (auto* grid = qobject_cast<const grid::SpreadGrid*>(styring))
        return grid->cellText(grid->ActiveRow(), grid->ActiveCol());
    if (auto* combo = qobject_cast<const QComboBox*>(styring))
        return combo->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(styring))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(styring))
        return rich->toPlainText();
    return styring->property("text").toString();
}

void hreinsaVal()
{
    // KodiTexti survives this reset; resetPickState() clears it too.
    gValinnKodi.Kodi = 0;
    gValinnKodi.Texti.clear();
    gValStyring = nullptr;
}

void resetPickState()
{
    gValStyring = nullptr;
    gValinnKodi = ValinnKodi();
}

} // namespace records
