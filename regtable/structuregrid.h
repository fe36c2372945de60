#pragma once

#include "regtable/rowrulesfwd.h"

#include <QObject>
#include <QString>

#include <functional>

namespace forms {
class DateField;
}

namespace regtable {

// The structure sizes of a registration table ("Mann&virki"): row 1 stands
// for the valuation part and is the one the user edits; it is stored with
// the table date of the window's header (request 618) as the cursor leaves
// it, and Alt+D deletes the sizes together with the part's description and
// stage history. The table date is checked as the user leaves it, and
// leaving it stores row 1 with the new date.
class MannvirkjaTafla : public QObject {
    Q_OBJECT
public:
    struct Tengsl {
        // The key and the part number of the table shown.
        std::function<QString()> lykill;
        std::function<QString()> mhlnr;
        // Stores one record with the window's saver (request, record); the status.
        std::function<int(int beidni, const QString& faersla)> vista;
    };

    MannvirkjaTafla(grid::SpreadGrid& sprMannv, forms::DateField& datSkranDags, Tengsl tengsl);

    // Reads the structure sizes of the part (request 619); the rows read, -1 refused.
    int FaMannvirki(const QString& lnr, const QString& mnr, int ekkiNotad);
    // The grid's LeaveCell: a changed row 1 is stored as it is left.
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    // Leaving the table date: row 1 stored with the new date when anything
    // is pending; a pending description stays pending.
    void dagsetningYfirgefin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int vistaLinu(int row);
    bool eyda(int row);
    // Rows after the first are the server's and cannot be typed into.
    void laesaSidariLinur();
    // Whether the table date may be left: a date, not in the future.
    bool dagsetningGild() const;

    grid::SpreadGrid& m_grid;
    forms::DateField& m_dags;
    Tengsl m_tengsl;
    ReinarRadir* m_radir = nullptr;
    // The table the grid's rows were read for ("<key>;<part>").
    QString m_lesid;
    // The table date is storing row 1.
    bool m_dagsetning = false;
};

} // namespace regtable
