#pragma once

#include "records/codelists.h"
#include "reports/clsTeljari.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace grid {
class ListView;
}

// A stored query of the server: its parameter form, built from the
// server's definitions, and the list of its result. A window of its own per
// report menu choice; several can be open at once.
namespace reports {

class frmFyrirspurnir : public QWidget {
    Q_OBJECT
public:
    explicit frmFyrirspurnir(QWidget* parent = nullptr);
    ~frmFyrirspurnir() override;

    // Sets the window up for query `fyrirsp` with its caption and
    // description: one label and one input control per parameter. False
    // when the parameters' reply broke off: the window is not to be shown.
    bool faGildi(const QString& fyrirsp, const QString& lysing, const QString& lysing2);
    // Collects the parameter values and runs the query.
    void Framkvaemafyrirsp();
    // Runs the whole request text `fyrirsp` and loads the result. False when
    // the result's reply broke off: the list is left empty.
    bool framkvaema(const QString& fyrirsp);
    // Adds a tally entry to coSundurlidun, or its value to the entry kept
    // under the same key. False (nothing changed) when a value is not a number.
    bool Samtolur(std::unique_ptr<clsTeljari> gildi);

    // The result list into a new workbook, saved in the download folder and
    // opened ("Setja í Excel").
    void KeyraExcel();

    const QString& heiti() const { return fyrirspurnHeiti; }
    // The width the window needs to show its parameters whole: up to the
    // right edge of the last, and the margin the first keeps on its left.
    int breiddFyrirGildi() const;

    int fyrirspurnNr = 0;
    // The column whose heading was clicked last (from 1); 0 until then.
    int gDalkur = 0;
    records::KeyedCollection<clsTeljari> coSundurlidun;

    QLabel* lblysing = nullptr;
    // Element 0 is the hidden template; 1 … n the parameters' captions.
    QList<QLabel*> lblfyrirsogn;
    QPushButton* cmdSaekja = nullptr;
    QPushButton* Cmdexcel = nullptr;
    QPushButton* cmdPrenta = nullptr;
    QFrame* Line1 = nullptr;
    QProgressBar* Gangurinn = nullptr;
    QLabel* Label13 = nullptr;
    grid::ListView* lstvutlistun = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void place(QWidget* w, int left, int top, int width, int height) const;
    void byggjaBreytu(int i, const QString& caption, const QString& type, const QString& kind,
                      const QString& help);
    void fyllaLista(QWidget* control, const QString& tag);
    void FyllaByggdalista(QComboBox* cmb);
    void SaekjaNotkunarkoda(records::ListControl listi);
    int SaekjaNotkunarsidu(records::ListControl listi, int start);
    void lstvutlistun_ColumnClick(int index);
    void lstvutlistun_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void afhenda(bool excel);
    void watchKeys();
    void widenListForColumns();
    // Each parameter's control made wide (and a one-row list high) enough
    // to show its items whole, its caption with it; the captions after it
    // move right by as much.
    void rymiFyrirGildi();

    QString fyrirspurnHeiti;
    // The parameters' input controls, in the order they were made.
    QList<QWidget*> m_gildi;
};

// The query window that last offered the format menu "Snið"; the menu's
// commands act on its list.
extern QPointer<frmFyrirspurnir> gFyrirspurnGluggi;

// The openers of the query windows, filled in at start-up.
void registerReportWindows();

// Back to the start-up values (tests).
void resetQueryState();

} // namespace reports
