// The program's file dialogs as a user first meets them in a run: the side
// bar and the folder's columns in Icelandic, and a file's time whole.
#include "forms/filedialog.h"
#include "support/dialoganswerer.h"
#include "support/screens.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    // The dialog is made, as the program makes it, before anything of the
    // run has installed the program's Icelandic texts: its side bar still
    // names the computer in Icelandic, and the folder view in detail shows
    // a file's change time and its heading whole, inside the view.
    void firstDialogOfARun_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("save a registration table") << false;
        QTest::newRow("open a registration table, after a dialog with a narrowed time") << true;
    }

    void firstDialogOfARun()
    {
        QFETCH(bool, open);
        // The first row's dialog is the run's first.
        if (!open)
            QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Computer"), QStringLiteral("Computer"));
        TestEnvironment env;
        CheckedAnswerer answerer;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The widest figures of a day and a time.
        const QString name =
            open ? QStringLiteral("skraningartafla.xlsm") : QStringLiteral("skraningartafla.xlsx");
        const QString path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime(QDate(2028, 12, 28), QTime(20, 58)), QFileDevice::FileModificationTime));
        file.close();

        if (open) {
            // A dialog of earlier whose time column the user made narrow.
            QFileDialog before(nullptr, QStringLiteral("x"));
            before.setOption(QFileDialog::DontUseNativeDialog);
            auto* t = before.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(t);
            t->header()->resizeSection(3, 40);
        }
        QStringList places;
        QString time, heading;
        int room = 0, needed = 0;
        bool inside = false, elided = true;
        answerer.push([&](QDialog& d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (auto* sidebar = d.findChild<QListView*>(QStringLiteral("sidebar")))
                for (int r = 0; r < sidebar->model()->rowCount(); ++r)
                    places << sidebar->model()->index(r, 0).data().toString();
            if (auto* detail = d.findChild<QToolButton*>(QStringLiteral("detailModeButton")))
                detail->click();
            auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(tree && tree->isVisible());
            QModelIndex row;
            QTRY_VERIFY((row = tree->model()->index(0, 0, tree->rootIndex())).isValid() &&
                        row.data().toString() == name);
            const QModelIndex changed = row.siblingAtColumn(3);
            time = changed.data().toString();
            heading = tree->model()->headerData(3, Qt::Horizontal).toString();
            // A cell draws its text within a margin on each side.
            const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
            room = tree->columnWidth(3) - 2 * margin;
            // Measured as the cell draws it, to a fraction of a pixel: a time
            // that rounds to its room may still be cut by its last figure.
            needed =
                int(std::ceil(std::max(QFontMetricsF(tree->font()).horizontalAdvance(time),
                                       QFontMetricsF(tree->header()->font()).horizontalAdvance(heading))));
            elided = tree->fontMetrics().elidedText(time, Qt::ElideRight, room) != time ||
                     static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(3) > tree->columnWidth(3);
            inside = tree->header()->sectionViewportPosition(3) + tree->columnWidth(3) <= tree->viewport()->width();
            saveScreenshot(d, QStringLiteral("file-dialog.png"));
            d.reject();
        });
        {
            QFileDialog dialog(nullptr, open ? QStringLiteral("Opna Skráningartöflu")
                                             : QStringLiteral("Skrifa skráningartöflu"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
            dialog.setDirectory(folder.path());
            if (open) {
                dialog.setFileMode(QFileDialog::ExistingFile);
                dialog.setNameFilters({QStringLiteral("Excel (*.xlsx *.xlsm)"), QStringLiteral("Allt (*)")});
                dialog.selectFile(QStringLiteral("*.xlsm"));
            }
            forms::execFileDialog(dialog);
        }
        QCOMPARE(answerer.pending(), 0);
        QVERIFY2(places.contains(QStringLiteral("Tölva")) && !places.contains(QStringLiteral("Computer")),
                 qPrintable(places.join(u'|')));
        QCOMPARE(heading, QStringLiteral("Breytt"));
        QVERIFY2(time.contains(QStringLiteral("2028")) && time.contains(QStringLiteral("20:58")), qPrintable(time));
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: %2 of %3").arg(time).arg(needed).arg(room)));
        QVERIFY(!elided);
        QVERIFY(inside);
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
