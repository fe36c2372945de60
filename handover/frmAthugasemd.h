#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class SpreadGrid;
}

namespace handover {

// One comment on a parcel, as request 656 gives it.
struct clsAthugasemd {
    QString dags;
    QString notandi; // the user the comment belongs to
    QString text;
    short stada = 0; // 0 open, any other value dealt with
    short vaegi = 0; // above 0 high, else normal
};

// Comments on a parcel by the key "K<grid row>".
using colAthugasemdir = QHash<QString, clsAthugasemd>;

// "Athugasemdir fyrir ": the comments staff leave on a parcel's
// registration, the whole text of the chosen one, a new comment and the
// marking of one as dealt with. Opened modal over the main window from the
// parcel list's pop-up; one instance, unloaded when it closes.
class frmAthugasemd : public QDialog {
    Q_OBJECT
public:
    explicit frmAthugasemd(QWidget* parent = nullptr);

    // Lists the comments of the land number and marks the parcel list's
    // active row when it is this parcel.
    void SaekjaAthugasemdir(const QString& cLandnr);

    QCheckBox* SSCsjaeldri = nullptr; // "Sjá eldri færslur"
    grid::SpreadGrid* sprListi = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtAth = nullptr;
    QLabel* lbvaegi = nullptr;
    std::array<QRadioButton*, 2> vaegi{}; // "Venjulegt", "Hátt"
    QCheckBox* Checklokid = nullptr;      // "Merkja sem afgreitt"
    QPushButton* cmdskra = nullptr;       // "Skrá nýja" / "Staðfesta"
    QPushButton* Command1 = nullptr;      // "Til baka"

    void cmdskraClick();
    void ChecklokidClick(bool ticked);
    void SSCsjaeldriClick(bool ticked);
    void sprListiLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

    const colAthugasemdir& athugasemdir() const { return m_athugasemdir; }
    QString landnr() const { return sAthLandnr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void fitCommentColumn();
    // The width, in the grid's characters, that shows a column's header and
    // texts whole.
    double textWidth(int col) const;
    bool skrifar() const;
    void skodunarhamur();
    void syna(int row);

    QString sAthLandnr;
    colAthugasemdir m_athugasemdir;
};

} // namespace handover
