#include "forms/filedialog.h"

#include "core/translator.h"
#include "forms/modal.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// The column of a file's change time in the folder view in detail.
constexpr int TimeColumn = 3;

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
        QObject::connect(files, &QFileSystemModel::directoryLoaded, tree, [tree] {
            QHeaderView* h = tree->header();
            h->resizeSection(
                TimeColumn,
                std::max(h->sectionSize(TimeColumn),
                         static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(TimeColumn) + 1));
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
