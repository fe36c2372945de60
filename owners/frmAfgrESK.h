#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace grid {
class ListView;
}

namespace owners {

// Lists the parcel's declarations of division in work (request 881) and
// shows them modally when there are any; returns at once when there are
// none, otherwise when the user has closed the list. The hand-over calls it
// before a parcel goes to the district commissioner.
void SaekjaESK(const QString& cvalinlod);

// "Eignaskiptayfirlýsingar sem verið er að vinna": the declarations of
// division in work on a parcel; the user ticks those dealt with now and
// marks them on the server. A single instance, loaded and shown only
// through SaekjaESK.
class frmAfgrESK : public QDialog {
    Q_OBJECT
public:
    explicit frmAfgrESK(QWidget* parent = nullptr);

    // Fills the list for the parcel; shows the window on the first filling
    // that has items, closes it when a reload after confirming finds none.
    void SaekjaESK(const QString& cvalinlod);
    // Marks the ticked declarations (request 880 each) and reloads.
    void cmdstadfestaClick();

    QString valinlod; // land number key of the parcel listed

    QLabel* lblHaka = nullptr;
    grid::ListView* LstEsk = nullptr;
    QPushButton* cmdstadfesta = nullptr;
    QPushButton* cmdTilBaka = nullptr;

private:
    void buildLayout();

    bool bBuidAdStadfesta = false;
};

} // namespace owners
