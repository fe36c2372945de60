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
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    // The dialog is made, as the program makes it, before anything of the
    // run has installed the program's Icelandic texts: its side bar still
    // names the computer in Icelandic, and the folder view in detail shows
    // a file's change time and its heading whole, inside the view.
    void firstDialogOfARun()
    {
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Computer"), QStringLiteral("Computer"));
        TestEnvironment env;
        CheckedAnswerer answerer;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The widest figures of a day and a time.
        const QString path = folder.filePath(QStringLiteral("skraningartafla.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime(QDate(2028, 12, 28), QTime(20, 58)), QFileDevice::FileModificationTime));
        file.close();

        QStringList places;
        QString time, heading;
        int room = 0, needed = 0;
        bool inside = false;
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
            QTRY_VERIFY(
                (row = tree->model()->index(0, 0, tree->rootIndex())).isValid() &&
                row.data().toString() == QLatin1String("skraningartafla.xlsx"));
            const QModelIndex changed = row.siblingAtColumn(3);
            time = changed.data().toString();
            heading = tree->model()->headerData(3, Qt::Horizontal).toString();
            // A cell draws its text within a margin on each side.
            const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
            room = tree->columnWidth(3) - 2 * margin;
            needed = std::max(tree->fontMetrics().horizontalAdvance(time),
                              tree->header()->fontMetrics().horizontalAdvance(heading));
            inside = tree->header()->sectionViewportPosition(3) + tree->columnWidth(3) <= tree->viewport()->width();
            saveScreenshot(d, QStringLiteral("file-dialog.png"));
            d.reject();
        });
        {
            QFileDialog dialog(nullptr, QStringLiteral("Skrifa skráningartöflu"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDirectory(folder.path());
            forms::execFileDialog(dialog);
        }
        QCOMPARE(answerer.pending(), 0);
        QVERIFY2(places.contains(QStringLiteral("Tölva")) && !places.contains(QStringLiteral("Computer")),
                 qPrintable(places.join(u'|')));
        QCOMPARE(heading, QStringLiteral("Breytt"));
        QVERIFY2(time.contains(QStringLiteral("2028")) && time.contains(QStringLiteral("20:58")), qPrintable(time));
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: %2 of %3").arg(time).arg(needed).arg(room)));
        QVERIFY(inside);
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
