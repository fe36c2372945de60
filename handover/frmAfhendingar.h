#pragma once

#include "parcels/clsListi.h"
#include "records/codelists.h"
#include "reports/clsTeljari.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class DateField;
}
namespace grid {
class ListItem;
class ListView;
} // namespace grid

namespace handover {

// "Afhendingar notanda <user>": what the signed-in user handed over or
// confirmed in a period, one line per hand-over in the server's order, with
// the class names and the tallies that the printout and the workbook of the
// list use.
//
// One instance, forms::instance<frmAfhendingar>(), a child window of the
// main window, shown by the opener "frmAfhendingar".
class frmAfhendingar : public QWidget {
    Q_OBJECT
public:
    explicit frmAfhendingar(QWidget* parent = nullptr);
    ~frmAfhendingar() override;

    // Request 709 for the signed-in user and the period: one line per reply
    // row added at the end of the list (the list is not cleared).
    void FaAfhendingarNotanda(const QString& fra, const QString& til);

    // --- What the printout and the workbook build from the list ----------
    // Counts one line into colTeljarar: a new entry, or 1 more on the entry
    // already kept under the same class, kind and user.
    void TeljaAfhendingu(std::unique_ptr<reports::clsTeljari> teljari);
    // Adds a class code to colFlokkar once.
    void BaetaIFlokkalista(const QString& kodi);
    // The class entry of the n-th code of colFlokkar (from 1): its name from
    // the server, or "Óskilgreint eða vantar".
    parcels::clsListi FaFlokkaheiti(int n) const;
    // One line of the list counted: its class ("van" when blank) and kind.
    void teljaLinu(const grid::ListItem& lina);
    // Both outputs start their counts afresh.
    void byrjaTalningu();

    // The class names of request 746, under the class code.
    parcels::ListaSafn colFlokkaheiti;
    // One tally a class and kind, in the order they first occur.
    records::KeyedCollection<reports::clsTeljari> colTeljarar;
    // The class codes of the list, in the order they first occur.
    records::KeyedCollection<QString> colFlokkar;

    QLabel* Label3 = nullptr;
    grid::ListView* LvwAfhendingar = nullptr;
    QGroupBox* Frame1 = nullptr; // "Tímabil"
    QLabel* Label1 = nullptr;
    forms::DateField* fpDagFra = nullptr;
    QLabel* Label2 = nullptr;
    forms::DateField* fpDagTil = nullptr;
    QPushButton* CmdSaekja = nullptr;
    QPushButton* cmdPrenta = nullptr;
    QCheckBox* chkexcel = nullptr;
    QPushButton* cmdHaetta = nullptr; // "&Til baka"

    // The period as its two date fields show it, the heading of the printout.
    QString timabil() const;

    // The direction the next column click reverses (ascending at first).
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // The list is sorted by a column until the next fetch.
    bool sorted() const { return m_sorted; }

    // Widens the window, as far as the main window's room allows, until
    // every column shows its heading and texts whole.
    void rymkaFyrirDalka();

    // The design size: the controls are placed by the resize rule, not by a layout.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SaekjaFlokkaheiti();
    void CmdSaekja_Click();
    void cmdPrenta_Click();
    void LvwAfhendingar_ColumnClick(int index);
    void Form_Resize();
    // What each column's heading and texts need, in pixels, measured when
    // the list is filled; and the widths that follow from it and the room,
    // with the pixels the list lacks for every column to show whole.
    void maelaDalka();
    int jafnaDalka();

    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sorted = false;
    bool m_resizing = false;
    std::array<int, 8> m_tharf{};
};

// Fills the opener "frmAfhendingar".
void registerHandoverList();

} // namespace handover
