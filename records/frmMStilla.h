#pragma once

#include "records/listpicker.h"

#include <QString>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace records {

// Picks one building stage for every line of a grid. The caller sets
// MStillaGerd, fills `lstListi`, shows it with forms::execModal and reads
// MStillaVal (empty after "Hætta við").
class frmMStilla : public ListPicker {
    Q_OBJECT
public:
    explicit frmMStilla(QWidget* parent = nullptr);

    qint16 MStillaGerd = 0; // 1 building stages; set before the window is shown
    QString MStillaVal;     // the chosen line

    QLabel* lblfyrirsogn;
    QListWidget* lstListi;
    QPushButton* cmdStadfesta;
    QPushButton* cmdhaettavid;

private:
    // "Staðfesta": the selected line becomes the choice.
    void velja() override;
};

// Asks for one building stage for every line of a grid, from the stages'
// code table in the picker. The chosen stage's code (blank for the blank
// line); nothing when the table could not be read or the user cancelled.
std::optional<QString> veljaByggingarstigAllraLina(QWidget* parent);

} // namespace records
