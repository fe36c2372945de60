#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace core {
class Reply;
}
namespace grid {
class SpreadGrid;
}

namespace handover {

// "<land>-<name>": the hand-over history of one parcel as the server keeps
// it, every hand-over of its work on the left and every confirmation on the
// right; nothing in it can be changed.
//
// One instance, forms::instance<frmAfhlst>(), a child window of the main
// window, filled and shown by SynaAfhendingarsogu; a second history refills
// the window that is open.
class frmAfhlst : public QWidget {
    Q_OBJECT
public:
    explicit frmAfhlst(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;             // "Afhendingar"
    grid::SpreadGrid* sprSaga = nullptr;  // party, date and remark of each hand-over
    QLabel* Label2 = nullptr;             // "Staðfestingar"
    grid::SpreadGrid* sprStadf = nullptr; // party and date of each confirmation
    QPushButton* butTilbaka = nullptr;    // "Til &baka"

    // Fills both grids from the history reply of the land number, captions
    // the window with it, "-" and `heiti`, and shows it.
    void load(const QString& landnr, const QString& heiti, core::Reply& reply);

    // Makes each hand-over row as tall as its remark needs, and no lower
    // than the grid's own row height.
    void fitRowHeights();

    // The design size: the controls are placed by the resize rule, not by a layout.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
};

// Request 281 for the land number into frmAfhlst, captioned with the land
// number, "-" and `heiti`, which it shows. When the request fails the
// sender has reported it and no window is shown.
void SynaAfhendingarsogu(const QString& landnr, const QString& heiti);

// Fills the opener "SynaAfhendingarsogu".
void registerHandoverHistory();

} // namespace handover
