#include "grid/gridprint.h"
#include "grid/printerobject.h"
#include "support/testenv.h"

#include <QFile>
#include <QTest>

using grid::PrintedText;
using grid::PrinterObject;

class TestPrinterObject : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { grid::setGridPrintFile(QString()); }

    // On the printer (here a PDF file): the pen moves to x 0 of the next
    // line after a print, a page break starts the pen at the top of the
    // next page, and the log keeps the positions in the printout's own
    // coordinates, whatever the left edge of the scale. The file is on the
    // port "FILE:".
    void drawsOnThePrinter()
    {
        TestEnvironment env;
        const QString pdf = env.folder() + QStringLiteral("/prentun.pdf");
        grid::setGridPrintFile(pdf);
        QCOMPARE(PrinterObject::port(), QStringLiteral("FILE:"));
        {
            PrinterObject p;
            QVERIFY(p.scaleWidth() > 9000);
            QVERIFY(p.scaleHeight() > 13000);
            p.setOneSided();
            p.setScaleLeft(-400);
            p.setFontName(QStringLiteral("Courier New"));
            p.setFontSize(10);
            p.currentX = 0;
            p.currentY = 1000;
            QVERIFY(p.print(QStringLiteral("Fyrsta lína")));
            QCOMPARE(p.currentX, 0);
            QCOMPARE(p.currentY, 1000 + p.textHeight(QStringLiteral("Fyrsta lína")));
            p.setDrawWidth(15);
            QVERIFY(p.line(5000, p.currentY));
            QCOMPARE(p.currentX, 5000);
            QVERIFY(p.newPage());
            QCOMPARE(std::make_tuple(p.page(), p.currentX, p.currentY), std::make_tuple(2, 0, 0));
            p.setBold(true);
            p.currentX = 300;
            QVERIFY(p.print(QStringLiteral("Önnur síða")));
            QVERIFY(p.endDoc());
            QList<std::tuple<int, int, int, QString, bool>> log;
            for (const PrintedText& t : p.log())
                log << std::make_tuple(t.page, t.x, t.y, t.text, t.bold);
            QCOMPARE(log, (QList<std::tuple<int, int, int, QString, bool>>{
                              {1, 0, 1000, QStringLiteral("Fyrsta lína"), false},
                              {2, 300, 0, QStringLiteral("Önnur síða"), true}}));
        }
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("/Count 2"));
    }
};

QTEST_MAIN(TestPrinterObject)
#include "tst_printerobject.moc"
