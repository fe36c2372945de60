#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

namespace workbook {
class Workbook;
}
namespace forms {
class DateField;
}
namespace grid {
class SpreadGrid;
}

// "Skrifa skráningu": a registration table written into a workbook made from
// the user's template and saved under a new name, then opened for the user.
namespace regtable {

class Reinarsidur;

// The controls of a registration-table window the write reads; the editable
// table and its register copy each hand over their own
// (Reinarsidur::skraningartafla).
struct Skraningartafla {
    Reinarsidur* gluggi = nullptr;
    QLabel* labHeiti = nullptr;
    QLabel* labLandnr = nullptr;
    QLabel* labMhlnr = nullptr;
    forms::DateField* datSkranDags = nullptr;
    grid::SpreadGrid* sprMannv = nullptr;
    grid::SpreadGrid* sprHaed = nullptr;
    grid::SpreadGrid* sprSumir = nullptr;
    grid::SpreadGrid* sprAth = nullptr;
    grid::SpreadGrid* sprEiningar = nullptr;
    // True when the table's split rule is H (a horse stable); asked once the
    // pages are reloaded.
    std::function<bool()> hesthus;
    // The editable table shows what it is doing while it prepares.
    bool undirbuningstextar = true;
};

// The write, from the page reloads to the opened workbook.
void skrifaSkraningu(const Skraningartafla& tafla);

// The template: the per-user one, else the one matari.ini names for the
// kind of table, else the user's choice in the open dialog (stored for the
// next time). Empty, after the message, when none was chosen.
QString veljaSkraningarsnid(bool hesthus);

// The program's file dialog, as the settings dialog shows it: `vidskeyti`
// (".xlsm") is added to a name typed without one, `tillaga` is proposed;
// the workbook filters unless `sia` gives others. Empty when cancelled.
QString skraarval(QWidget* yfir, const QString& titill, QFileDialog::AcceptMode hamur, const QString& vidskeyti,
                  const QString& tillaga, const QStringList& sia = {});

// The layout a template is written in: 6 when its first sheet is the
// structure part, 5 when the cover's version cell contains "5.", else 4.
int skrifaUtgafa(const workbook::Workbook& bok);

} // namespace regtable
