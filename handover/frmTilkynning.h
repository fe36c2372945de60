#pragma once

#include "parcels/listfilters.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace handover {

// "Tilkynning um ESK,  EYL, BYG, FOK & SAF": the notices the server holds for
// the user about parcels (request 679), sorted by a heading, narrowed by the
// notice filters, and a double click opens the parcel in the parcel list.
// One instance; "Til baka" unloads it. In building-officers mode it lists
// declarations of division only.
class frmTilkynning : public QWidget {
    Q_OBJECT
public:
    explicit frmTilkynning(QWidget* parent = nullptr);

    // Fetches the notices anew and filters them: the window's load step and
    // "Sækja aftur".
    void SaekjaTilkynningar();
    // Applies the filter dialogs' choices to the rows already read.
    void Sia();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* imSia = nullptr; // "Sía er virk"
    grid::SpreadGrid* SprTilkynningar = nullptr;
    QPushButton* cmd_velja = nullptr; // never shown
    QPushButton* cmd_SaekjaAftur = nullptr;
    QPushButton* Command1 = nullptr; // "Til baka"

    void SprTilkynningarClick(int col, int row);
    void SprTilkynningarDblClick(int col, int row);
    void SprTilkynningarRightClick(int col, int row, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void popUpFilters(const QPoint& globalPos);
    // Shows the filter mark when a notice was hidden, and the categories applied.
    void synaSiu(const parcels::NoticeFilter& f, bool nokkurFalin);

    // The last heading sorted by and its order (1 ascending, 2 descending).
    int m_sortCol = 0;
    int m_sortOrder = 0;
    // Whether the last reading or filter pass hid a row.
    bool m_nokkurFalin = false;
};

// Whether the notice filter loads the office dialog to read it, or leaves
// the offices open while that dialog is not loaded yet.
enum class Embaetti { Hlada, EfHladin };

// The choices of the filter dialogs as the notice filter takes them; loads
// the dialogs it reads, the office dialog as `embaetti` says.
parcels::NoticeFilter tilkynningasia(Embaetti embaetti = Embaetti::Hlada);

// A notice's date in the year-first form "yyyy/mm/dd" that sorts by time as
// text; false for a text that is not a date.
bool dagsetningArFyrst(QStringView texti, QString& arFyrst);

// Refilters the notices window when it is loaded.
void siaTilkynningalista();

} // namespace handover
