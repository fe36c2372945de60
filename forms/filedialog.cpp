#include "forms/filedialog.h"

#include "core/translator.h"
#include "forms/modal.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// The column of a file's change time in the folder view in detail.
constexpr int TimeColumn = 3;

// The columns of the folder view in detail end inside the view: a long
// folder's scroll bar takes room that would push the change time out of
// sight behind a scroll bar under the list. The name column gives what it
// has beyond its longest name, the dialog widens for the rest, as far as the
// screen allows.
void keepColumnsInside(QFileDialog& dialog, QTreeView& tree)
{
    QHeaderView* header = tree.header();
    int over = header->length() - tree.viewport()->width();
    if (over <= 0)
        return;
    const int names = static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(0) + 1;
    const int spare = std::max(0, header->sectionSize(0) - names);
    const int given = std::min(spare, over);
    header->resizeSection(0, header->sectionSize(0) - given);
    over -= given;
    if (over <= 0)
        return;
    int width = dialog.width() + over;
    if (const QScreen* screen = dialog.screen())
        width = std::min(width, screen->availableGeometry().width());
    dialog.resize(width, dialog.height());
}

// The folder view in detail sizes its change-time column for a time written
// in another locale's form: made at least as wide as this locale's widest
// time and the column's heading, both show whole.
void showTimesWhole(QFileDialog& dialog)
{
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->model() || tree->model()->columnCount() <= TimeColumn)
        return;
    const QString widest = QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58)),
                                                      QLocale::ShortFormat);
    // A cell draws its text within a margin on each side, a heading within its own.
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    QHeaderView* header = tree->header();
    const int headerMargin = tree->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString heading = tree->model()->headerData(TimeColumn, Qt::Horizontal).toString();
    // Measured to a fraction of a pixel and rounded up, with one to spare:
    // a time that only rounds to its room is drawn cut by its last figure.
    const auto advance = [](const QWidget* w, const QString& text) {
        return int(std::ceil(QFontMetricsF(w->font()).horizontalAdvance(text))) + 1;
    };
    const int width = std::max({header->sectionSize(TimeColumn), advance(tree, widest) + 2 * margin,
                                advance(header, heading) + 2 * headerMargin});
    header->resizeSection(TimeColumn, width);
    // Once the folder is listed, the view's own measure of its times (the
    // margins its style draws included) widens the column where one needs more.
    if (auto* files = qobject_cast<QFileSystemModel*>(tree->model()))
        QObject::connect(files, &QFileSystemModel::directoryLoaded, tree, [tree, &dialog] {
            QHeaderView* h = tree->header();
            h->resizeSection(
                TimeColumn,
                std::max(h->sectionSize(TimeColumn),
                         static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(TimeColumn) + 1));
            // The rows are laid out, and a long folder has its scroll bar,
            // once the events of the listing have run.
            QTimer::singleShot(0, tree, [tree, &dialog] { keepColumnsInside(dialog, *tree); });
        });
}

} // namespace

int execFileDialog(QFileDialog& dialog)
{
    // The rest of the dialog's texts (tool tips, column headings, its own
    // questions) come from the program's Icelandic texts.
    core::installIcelandicTexts();
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leita í:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Skráar&heiti:"));
    // The type label has no field of its own to take a letter to: an "&"
    // in it would show.
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Skráargerð:"));
    dialog.setLabelText(QFileDialog::Accept, dialog.acceptMode() == QFileDialog::AcceptSave
                                                 ? QStringLiteral("&Vista")
                                                 : QStringLiteral("&Opna"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Hætta við"));
    // The side bar names its places as the dialog is made, which may be
    // before the texts above were installed: named again in them.
    dialog.setSidebarUrls(dialog.sidebarUrls());
    showTimesWhole(dialog);
    return execModal(dialog);
}

} // namespace forms
