// "Skrifa skráningu": the registration table written into a workbook made
// from the user's template, saved under a new name and opened; the template
// chosen, stored and never written over; the layouts told apart.

#include "core/mainlink.h"
#include "core/portfetch.h"
#include "core/textroutines.h"
#include "core/workbook.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/workbooklayout.h"
#include "regtable/workbookwriter.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "tablefixture.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "support/workbookfiles.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using core::Workbook;
using regtable::frmNyRein;

namespace {

const QString Almennt = QStringLiteral("Almennt");
const QString ExcelTemp = QStringLiteral("ExcelTemp");
const QString Forsida = QStringLiteral("Forsíða");
const QString Haedir = QStringLiteral("Hæðir");

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A dummy macro part, as a spreadsheet program stores one.
QByteArray vbaProject()
{
    QByteArray b;
    for (int i = 0; i < 4096; ++i)
        b.append(char(i * 7 % 256));
    return b;
}

// A template of the registration-table sheets with the version text in A21
// of the cover, a formula and old floor rows (with their format) that the
// write must empty; with `macros` the book carries a macro part. With
// `structureFirst` the first sheet is the newest layout's structure part.
QString makeTemplate(const QString& path, const QString& version, bool structureFirst = false)
{
    Workbook b = Workbook::create();
    if (structureFirst) {
        b.renameSheet(0, QStringLiteral("Mannvirkishluti"));
        b.setText(0, 32, 2, QStringLiteral("Útgáfa 6.0"));
        b.addSheet(Forsida);
    } else {
        b.renameSheet(0, Forsida);
    }
    const int forsida = b.sheetIndex(Forsida);
    b.setText(forsida, 21, 1, version);
    b.setNumber(forsida, 3, 2, 2);
    b.setNumber(forsida, 4, 2, 3);
    b.setFormula(forsida, 5, 2, QStringLiteral("SUM(B3:B4)"));
    for (const QString& s : {QStringLiteral("Matshluti"), Haedir, QStringLiteral("Sameign_sumra"),
                             QStringLiteral("Athugasemdir"), QStringLiteral("Einingar")})
        b.addSheet(s);
    const int haedir = b.sheetIndex(Haedir);
    b.setText(haedir, 7, 2, QString());
    for (int r = 8; r <= 15; ++r)
        for (int c = 1; c <= 4; ++c)
            b.setNumber(haedir, r, c, r * 10 + c, QStringLiteral("0.00"));
    const QString plain = path + QStringLiteral(".tmp.xlsx");
    if (!b.save(plain, nullptr))
        return {};
    if (!path.endsWith(QLatin1String(".xlsm"))) {
        QFile::rename(plain, path);
        return path;
    }
    QMap<QString, QByteArray> parts = testing::zipEntries(plain);
    QFile::remove(plain);
    QByteArray& types = parts[QStringLiteral("[Content_Types].xml")];
    types.replace("</Types>", "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/></Types>");
    types.replace("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
                  "application/vnd.ms-excel.sheet.macroEnabled.main+xml");
    QByteArray& rels = parts[QStringLiteral("xl/_rels/workbook.xml.rels")];
    rels.replace("</Relationships>",
                 "<Relationship Id=\"rIdVba\" Type=\"http://schemas.microsoft.com/office/2006/relationships/vbaProject\" "
                 "Target=\"vbaProject.bin\"/></Relationships>");
    parts.insert(QStringLiteral("xl/vbaProject.bin"), vbaProject());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(testing::zipBytes(parts)) < 0)
        return {};
    return path;
}

// Types a name into the file dialog and presses Enter, as a user would.
DialogAnswerer::Action typeName(const QString& name, QString* title = nullptr)
{
    return [name, title](QDialog& d) {
        if (title)
            *title = d.windowTitle();
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// Part 02 of L100350 opened by the sample user, with the sample world and
// the test's own rules after it, every launch recorded.
struct Table {
    explicit Table(const QString& rules = QString()) : fx(sampleWorld() + u'\n' + rules)
    {
        forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
            launched << r.target;
            return 0;
        });
        w = on.open();
    }
    ~Table() { forms::setLaunchHandler(nullptr); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    QString path(const QString& name) const { return fx.env.path(name); }
    void useTemplate(const QString& t) const { core::setUserSetting(Almennt, ExcelTemp, t); }
    QString status() const { return core::mainWindowLink().statusText(); }
    void write() const { QTest::mouseClick(w->cmdSkrifaExcel, Qt::LeftButton); }

    WindowFixture fx;
    OnMelavegur5 on;
    frmNyRein* w = nullptr;
    QStringList launched;
};

QStringList rowDisplay(const Workbook& b, int sheet, int row, int first, int last)
{
    QStringList out;
    for (int c = first; c <= last; ++c)
        out << b.displayText(sheet, row, c);
    return out;
}

double numberAt(const Workbook& b, const QString& sheet, int row, int column)
{
    const core::WorkbookCell c = b.cell(b.sheetIndex(sheet), row, column);
    return c.type == core::WorkbookCell::Type::Number ? c.number : -1;
}

} // namespace

class TestWorkbookWriter : public QObject {
    Q_OBJECT
private slots:
    // The whole write on a version-5 template with macros: the pages read
    // again from the server, every sheet filled from the window, the rest of
    // the template as it was, the book opened for the user.
    void version5()
    {
        Table t;
        QVERIFY(t.w);
        QVERIFY(t.w->cmdSkrifaExcel->isEnabled());
        const QString snid = makeTemplate(t.path(QStringLiteral("sniðmát.xlsm")), QStringLiteral("Útgáfa 5.0"));
        QVERIFY(!snid.isEmpty());
        const QByteArray snidBytes = bytesOf(snid);
        t.useTemplate(snid);
        const QString nytt = t.path(QStringLiteral("Melavegur skráning.xlsm"));
        QString title;
        t.fx.answerer.push(typeName(nytt, &title));
        t.fx.server.clearReceived();
        t.write();

        QCOMPARE(sentWithoutSwitches(t.fx.server),
                 (QStringList{"619 100350;02;", "274 100350;02;", "253 100350;02;", "250 100350;02;",
                              "255 100350;02;", "622 100350;02;", "254 100350;02;"}));
        QCOMPARE(title, QStringLiteral("Skrifa skráningartöflu Mela.xlsm"));
        QCOMPARE(t.launched, QStringList{nytt});
        QCOMPARE(bytesOf(snid), snidBytes);
        QCOMPARE(t.w->tabLysing->currentIndex(), 2);

        core::WorkbookError e;
        const Workbook b = Workbook::open(nytt, &e);
        QVERIFY2(!e, qPrintable(e.description));
        const int forsida = b.sheetIndex(Forsida);
        QCOMPARE(b.activeSheet(), forsida);
        QCOMPARE(rowDisplay(b, forsida, 6, 5, 5), QStringList{t.w->labHeiti->text()});
        QStringList cover;
        for (int r : {8, 9, 11, 12, 13})
            cover << b.displayText(forsida, r, 5);
        QCOMPARE(cover, (QStringList{"L100350", "02", " ", " ", "12.05.2020"}));
        QCOMPARE(b.cell(forsida, 5, 2).formula, QStringLiteral("SUM(B3:B4)"));

        // Structure: grid columns 2 to 7 one column to the right, the floor
        // code in I8 and the perimeter in J8.
        const int mhl = b.sheetIndex(QStringLiteral("Matshluti"));
        QCOMPARE(rowDisplay(b, mhl, 8, 2, 10),
                 (QStringList{"", "128,4", "82", "210,5", "32,4", "98,6", "4,2", "1", ""}));
        QCOMPARE(numberAt(b, QStringLiteral("Matshluti"), 8, 3), 128.4);

        // Floors: as the grid holds them, the rest of rows 8 to 15 emptied
        // with their format kept.
        const int haedir = b.sheetIndex(Haedir);
        const grid::SpreadGrid& g = *t.w->sprHaed;
        for (int r = 1; r < g.MaxRows(); ++r)
            QCOMPARE(b.displayText(haedir, r + 7, 2), g.GetText(2, r));
        QCOMPARE(numberAt(b, Haedir, 8, 3), 82.0);
        for (int r = g.MaxRows() + 7; r <= 15; ++r)
            QCOMPARE(rowDisplay(b, haedir, r, 1, 4), (QStringList{"", "", "", ""}));
        QCOMPARE(b.numberFormat(haedir, 15, 3), QStringLiteral("0.00"));

        // Shares as fractions, remarks and spaces up to their first empty row.
        const int sumir = b.sheetIndex(QStringLiteral("Sameign_sumra"));
        QCOMPARE(numberAt(b, QStringLiteral("Sameign_sumra"), 8, 7), 0.604);
        QCOMPARE(numberAt(b, QStringLiteral("Sameign_sumra"), 9, 7), 0.396);
        QCOMPARE(rowDisplay(b, sumir, 8, 1, 6), (QStringList{"", "0101", "Íbúð", "0008", "Geymsla", "S"}));
        QVERIFY(b.displayText(sumir, 10, 2).isEmpty());
        const int ath = b.sheetIndex(QStringLiteral("Athugasemdir"));
        QCOMPARE(rowDisplay(b, ath, 8, 1, 1), QStringList{"Þak endurnýjað 2015"});
        QCOMPARE(rowDisplay(b, ath, 10, 1, 1), QStringList{"Bílskúr rifinn 2010"});
        QVERIFY(b.displayText(ath, 11, 1).isEmpty());
        const int ein = b.sheetIndex(QStringLiteral("Einingar"));
        QCOMPARE(rowDisplay(b, ein, 8, 1, 5), (QStringList{"A", "0001", "Anddyri", "01", "0101"}));
        QCOMPARE(numberAt(b, QStringLiteral("Einingar"), 8, 6), 8.4);
        QCOMPARE(rowDisplay(b, ein, 15, 2, 3), (QStringList{"0008", "Geymsla"}));
        QVERIFY(b.displayText(ein, 16, 1).isEmpty());

        // The macros come through untouched.
        QCOMPARE(testing::zipEntries(nytt).value(QStringLiteral("xl/vbaProject.bin")), vbaProject());

        if (testing::hasOpenpyxl()) {
            QString error;
            const QString dump = QString::fromUtf8(testing::runPythonFile(QStringLiteral("dumpbook.py"), {nytt}, &error));
            QVERIFY2(!dump.isEmpty(), qPrintable(error));
            for (const QString& line : {QStringLiteral("E8 'L100350'"), QStringLiteral("G8 0.604"),
                                        QStringLiteral("I8 1 "), QStringLiteral("B5 '=SUM(B3:B4)'")})
                QVERIFY2(dump.contains(line), qPrintable(line + u'\n' + dump));
        }
    }
};

QTEST_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
