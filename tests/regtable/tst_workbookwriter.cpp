// "Skrifa skráningu": the registration table written into a workbook made
// from the user's template, saved under a new name and opened; the template
// chosen, stored and never written over; the layouts told apart.

#include "connector/profile.h"
#include "core/mainlink.h"
#include "core/portfetch.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "regtable/workbooklayout.h"
#include "regtable/workbookwriter.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "support/workbookfiles.h"
#include "tablefixture.h"
#include "valuation/frmVMhl.h"
#include "workbook/workbook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein;
using workbook::Workbook;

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
        core::gbSkrSkraningartoflu = true;
        w = on.open();
    }

    // The register copy of the same table, through "Skoða í Merkjabók".
    regtable::frmNyRein2* registerCopy() const
    {
        QTest::mouseClick(w->skraningIRB, Qt::LeftButton);
        return forms::loadedInstance<regtable::frmNyRein2>();
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    QString path(const QString& name) const { return fx.env.path(name); }
    void useTemplate(const QString& t) const { core::setUserSetting(Almennt, ExcelTemp, t); }
    QString status() const { return core::mainWindowLink().statusText(); }
    void write() const { QTest::mouseClick(w->cmdSkrifaExcel, Qt::LeftButton); }
    // The book written from a version-5 template under a new name.
    Workbook writtenBook()
    {
        useTemplate(makeTemplate(path(QStringLiteral("t.xlsx")), QStringLiteral("Útgáfa 5.0")));
        const QString nytt = path(QStringLiteral("ny.xlsx"));
        fx.answerer.push(typeName(nytt));
        write();
        return Workbook::open(nytt, nullptr);
    }

    WindowFixture fx;
    OnMelavegur5 on;
    frmNyRein* w = nullptr;
    LaunchRecorder launches;
    QStringList& launched = launches.targets;
};

QStringList rowDisplay(const Workbook& b, int sheet, int row, int first, int last)
{
    QStringList out;
    for (int c = first; c <= last; ++c)
        out << b.displayText(sheet, row, c);
    return out;
}

// Column 2 of `count` sheet rows from row 8 on.
QStringList column2(const Workbook& b, const QString& sheet, int count)
{
    QStringList out;
    for (int r = 8; r < 8 + count; ++r)
        out << b.displayText(b.sheetIndex(sheet), r, 2);
    return out;
}

double numberAt(const Workbook& b, const QString& sheet, int row, int column)
{
    const workbook::WorkbookCell c = b.cell(b.sheetIndex(sheet), row, column);
    return c.type == workbook::WorkbookCell::Type::Number ? c.number : -1;
}

} // namespace

class TestWorkbookWriter : public QObject {
    Q_OBJECT
private slots:
    // The road: the working list, L100350, "&Matshlutar", "&Vinnugrunnur",
    // part 02, "&Skráning" and "Skrifa skráningu", with the template that
    // matari.ini names; the new book opened and the window as it was.
    void road()
    {
        SampleClient client;
        LaunchRecorder launches;
        const QString snid = makeTemplate(client.env.path(QStringLiteral("skraningartafla5.xlsx")),
                                          QStringLiteral("Útgáfa 5.0"));
        frmNyRein* w = tableThroughMenus(client);
        QVERIFY(w);
        QVERIFY(connector::writeProfileString(client.env.path(QStringLiteral("matari.ini")), Almennt, ExcelTemp,
                                              snid));
        QVERIFY(w->cmdSkrifaExcel->isVisible() && w->cmdSkrifaExcel->isEnabled());
        const QString nytt = client.env.path(QStringLiteral("Melavegur 5.xlsx"));
        client.answerer.push(typeName(nytt));
        click(w->cmdSkrifaExcel);

        QCOMPARE(launches.targets, QStringList{nytt});
        const Workbook b = Workbook::open(nytt, nullptr);
        QCOMPARE(b.displayText(b.sheetIndex(Forsida), 8, 5), QStringLiteral("L100350"));
        QCOMPARE(b.displayText(b.sheetIndex(QStringLiteral("Einingar")), 9, 3), QStringLiteral("Stofa"));
        QCOMPARE(w->tabLysing->currentIndex(), 2);
        QCOMPARE(w->sprEiningar[0]->GetText(3, 2), QStringLiteral("Stofa"));
        saveScreenshot(*client.mat, QStringLiteral("regtable-workbook-road.png"));
        QVERIFY(client.allAnswered());
    }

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

        workbook::WorkbookError e;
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
        QCOMPARE(numberAt(b, Haedir, 8, 3), 187.4);
        for (int r = g.MaxRows() + 7; r <= 15; ++r)
            QCOMPARE(rowDisplay(b, haedir, r, 1, 4), (QStringList{"", "", "", ""}));
        QCOMPARE(b.numberFormat(haedir, 15, 3), QStringLiteral("0.00"));

        // Shares as fractions, remarks and spaces up to their first empty row.
        const int sumir = b.sheetIndex(QStringLiteral("Sameign_sumra"));
        QCOMPARE(numberAt(b, QStringLiteral("Sameign_sumra"), 8, 7), 0.604);
        QCOMPARE(numberAt(b, QStringLiteral("Sameign_sumra"), 9, 7), 0.396);
        QCOMPARE(rowDisplay(b, sumir, 8, 1, 6), (QStringList{"", "0101", "Íbúð", "R101", "Geymsla", "S"}));
        QVERIFY(b.displayText(sumir, 10, 2).isEmpty());
        const int ath = b.sheetIndex(QStringLiteral("Athugasemdir"));
        QCOMPARE(rowDisplay(b, ath, 8, 1, 1), QStringList{"Þak endurnýjað 2015"});
        QCOMPARE(rowDisplay(b, ath, 10, 1, 1), QStringList{"Bílskúr rifinn 2010"});
        QVERIFY(b.displayText(ath, 11, 1).isEmpty());
        const int ein = b.sheetIndex(QStringLiteral("Einingar"));
        QCOMPARE(rowDisplay(b, ein, 8, 1, 5), (QStringList{"A", "0101", "Anddyri", "N", "0101"}));
        QCOMPARE(numberAt(b, QStringLiteral("Einingar"), 8, 6), 8.4);
        QCOMPARE(rowDisplay(b, ein, 15, 2, 3), (QStringList{"R101", "Geymsla"}));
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

    // A template saved by a program that leaves out its cells' references:
    // each cell is the one after the cell before it, so the
    // floor cells the write clears or leaves empty must not take the place
    // of a note after them; the note stays in its column in the new book.
    void templateWithoutReferences()
    {
        Table t;
        QVERIFY(t.w);
        const grid::SpreadGrid& g = *t.w->sprHaed;
        QCOMPARE(g.MaxCols(), 4);
        auto parts = testing::zipEntries(
            makeTemplate(t.path(QStringLiteral("gert.xlsx")), QStringLiteral("Útgáfa 5.0")));
        QByteArray& floors = parts[QStringLiteral("xl/worksheets/sheet3.xml")];
        for (int r = 8; r <= 15; ++r) {
            const qsizetype row = floors.indexOf("<row r=\"" + QByteArray::number(r) + "\"");
            QVERIFY(row >= 0);
            floors.insert(floors.indexOf("</row>", row), "<c t=\"inlineStr\"><is><t>Athugið</t></is></c>");
        }
        // Cells without references, and without the formats that would keep
        // a cleared one; the rows keep theirs.
        QString cells = QString::fromUtf8(floors);
        static const QRegularExpression reference(QStringLiteral("(<c\\b[^>]*?) [rs]=\"[^\"]*\""));
        while (cells.contains(reference))
            cells.replace(reference, QStringLiteral("\\1"));
        floors = cells.toUtf8();
        QVERIFY(floors.contains("<row r=\"15\"><c>"));
        const QString snid = t.path(QStringLiteral("án tilvísana.xlsx"));
        QFile f(snid);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(testing::zipBytes(parts)) > 0);
        f.close();
        t.useTemplate(snid);
        const QString nytt = t.path(QStringLiteral("ny.xlsx"));
        t.fx.answerer.push(typeName(nytt));
        t.write();

        workbook::WorkbookError e;
        const Workbook b = Workbook::open(nytt, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        const int haedir = b.sheetIndex(Haedir);
        for (int r = 8; r <= 15; ++r) {
            const bool floor = r - 7 < g.MaxRows();
            QCOMPARE(b.displayText(haedir, r, 2), floor ? g.GetText(2, r - 7) : QString());
            if (!floor)
                QCOMPARE(rowDisplay(b, haedir, r, 1, 4), (QStringList{"", "", "", ""}));
            QCOMPARE(b.displayText(haedir, r, 5), QStringLiteral("Athugið"));
        }
    }

    void versions_data()
    {
        QTest::addColumn<bool>("registerCopy");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("structureFirst");
        QTest::addColumn<int>("firstColumn"); // of the structure row; 0 refused
        QTest::newRow("4.1") << false << QStringLiteral("Útgáfa 4.1") << false << 2;
        QTest::newRow("5.1") << false << QStringLiteral("Útgáfa 5.1") << false << 3;
        QTest::newRow("register copy, 5.0") << true << QStringLiteral("Útgáfa 5.0") << false << 3;
        QTest::newRow("structure part first") << false << QString() << true << 0;
        QTest::newRow("register copy, structure part first") << true << QString() << true << 0;
    }

    // The cover's version text moves the structure row; the newest layout is
    // refused with a status text before anything is asked or written.
    void versions()
    {
        QFETCH(bool, registerCopy);
        QFETCH(QString, version);
        QFETCH(bool, structureFirst);
        QFETCH(int, firstColumn);
        Table t;
        QVERIFY(t.w);
        const QString snid = makeTemplate(t.path(QStringLiteral("t.xlsx")), version, structureFirst);
        t.useTemplate(snid);
        const QString nytt = t.path(QStringLiteral("ny.xlsx"));
        if (firstColumn)
            t.fx.answerer.push(typeName(nytt));
        QPushButton* button = t.w->cmdSkrifaExcel;
        if (registerCopy) {
            regtable::frmNyRein2* copy = t.registerCopy();
            QVERIFY(copy);
            QVERIFY(copy->cmdSkrifaExcel->isEnabled());
            button = copy->cmdSkrifaExcel;
        }
        QTest::mouseClick(button, Qt::LeftButton);

        if (!firstColumn) {
            QCOMPARE(t.status(),
                     QStringLiteral("Ekki hægt að skrifa út í útgáfu 6.0 sem stendur. Veljið fyrri útgáfu"));
            QVERIFY(!QFile::exists(nytt));
            QVERIFY(t.launched.isEmpty());
            return;
        }
        const Workbook b = Workbook::open(nytt, nullptr);
        const int mhl = b.sheetIndex(QStringLiteral("Matshluti"));
        QCOMPARE(b.displayText(mhl, 8, firstColumn), QStringLiteral("128,4"));
        QCOMPARE(b.displayText(mhl, 8, firstColumn + 5), QStringLiteral("4,2"));
        // Only the version-5 layout has the floor code.
        QCOMPARE(b.displayText(mhl, 8, 9).isEmpty(), firstColumn == 2);
        QCOMPARE(t.launched, QStringList{nytt});
    }

    // With nothing stored, a horse stable's table asks for a template under
    // the stable's title; nothing chosen writes nothing; a choice is stored
    // for the user and in matari.ini under the stable's key, and is then
    // taken for any table without a question.
    void templateChoice()
    {
        Table t(on(254, "100350;02;").row("02\t0101\tHesthús\t0008\tHlaða\tH\t100,00\t4\t1"));
        QVERIFY(t.w);
        const QString snid = makeTemplate(t.path(QStringLiteral("hesthus.xlsm")), QStringLiteral("Útgáfa 5.0"));
        QString title;
        t.fx.answerer.push([&title](QDialog& d) {
            title = d.windowTitle();
            d.reject();
        });
        t.fx.answerer.pushClick(Ok);
        t.write();
        QVERIFY(t.w->optRegla[3]->isChecked());
        QCOMPARE(title, QStringLiteral("Opna nýja skráningartöflu til að skrifa í (Ath. verður að vera fyrir hesthús)"));
        QCOMPARE(t.fx.answerer.shown().value(1).text, QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"));
        QVERIFY(core::userSetting(Almennt, ExcelTemp).isEmpty());

        t.fx.answerer.push(typeName(snid));
        t.fx.answerer.push([](QDialog& d) { d.reject(); });
        t.fx.answerer.pushClick(Ok);
        t.write();
        QCOMPARE(t.fx.answerer.shown().value(4).text, QStringLiteral("Skráning ekki skrifuð"));
        QCOMPARE(core::userSetting(Almennt, ExcelTemp), snid);
        QCOMPARE(core::LesaIni(QStringLiteral("matari.ini"), Almennt, QStringLiteral("ExcelTemp2")), snid);
        QCOMPARE(core::LesaIni(QStringLiteral("matari.ini"), Almennt, ExcelTemp), QStringLiteral("unknown"));
        QCOMPARE(regtable::veljaSkraningarsnid(false), snid);
        QCOMPARE(t.fx.answerer.shown().size(), 5);
    }

    void saveRefused_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("answer"); // typed into the save dialog; empty cancels, "-" no dialog
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("cancelled") << "t.xlsm" << "" << "Skráning ekki skrifuð" << 4;
        QTest::newRow("the template's own path")
            << "t.xlsm" << "t.xlsm" << "Vantar nafn á excelskjal til að skrifa skráninguna í" << 4;
        QTest::newRow("an old kind of book")
            << "t.xls" << "-" << "1004 Skráningartafla verður að vera .xlsx- eða .xlsm-skjal" << 1;
        QTest::newRow("a folder that cannot be") << "t.xlsm" << "skrá.txt/ny.xlsm" << "75 " << 1;
        QTest::newRow("a file that is there") << "t.xlsm" << "skrá.txt" << "75 " << 1;
    }

    // Every way the book is not saved ends in a message; the template stays
    // as it was and nothing is opened.
    void saveRefused()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Table t;
        QVERIFY(t.w);
        QFile(t.path(QStringLiteral("skrá.txt"))).open(QIODevice::WriteOnly);
        const QString snid = t.path(templateName);
        if (templateName.endsWith(u'm'))
            makeTemplate(snid, QStringLiteral("Útgáfa 5.0"));
        else
            QFile(snid).open(QIODevice::WriteOnly);
        const QByteArray before = bytesOf(snid);
        t.useTemplate(snid);
        if (answer.isEmpty())
            t.fx.answerer.push([](QDialog& d) { d.reject(); });
        else if (answer != QLatin1String("-"))
            t.fx.answerer.push(typeName(t.path(answer)));
        t.fx.answerer.pushClick(Ok);
        t.write();
        const DialogAnswerer::Shown box = t.fx.answerer.shown().constLast();
        QVERIFY2(box.text.startsWith(message), qPrintable(box.text));
        QCOMPARE(box.icon, icon);
        QCOMPARE(bytesOf(snid), before);
        QVERIFY(t.launched.isEmpty());
        QCOMPARE(QDir(t.fx.env.folder()).entryList({QStringLiteral("*.xls*")}), QStringList{templateName});
    }

    void floors_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("names"); // column 2 of sheet rows 8 on
        QTest::newRow("the part's row and two floors")
            << QString(on(253, "100350;02;")
                           .row("\tMatshluti\t0,0\t720,0")
                           .row("01\t1. hæð\t120,0\t360,0")
                           .row("02\t2. hæð\t120,0\t360,0"))
            << QStringList{"Matshluti", "1. hæð", "2. hæð", "", "", "", "", "", ""};
        QStringList twelve;
        ServerScript rows = on(253, "100350;02;");
        for (int h = 1; h <= 12; ++h) {
            const QString name = h == 10 ? QString() : QStringLiteral("Hæð %1").arg(h);
            rows.row(QStringLiteral("%1\t%2\t50,0\t150,0").arg(h, 2, 10, QLatin1Char('0')).arg(name));
            if (h < 10)
                twelve << name;
        }
        QTest::newRow("twelve floors, the tenth unnamed") << QString(rows) << (twelve << "" << "");
    }

    // Floors down to the first unnamed row from the tenth on; a short grid
    // empties the template's floor rows after it; the part's own zeros are
    // empty cells in the sheet and stay in the window.
    void floors()
    {
        QFETCH(QString, rules);
        QFETCH(QStringList, names);
        Table t(rules);
        QVERIFY(t.w);
        const Workbook b = t.writtenBook();
        const int haedir = b.sheetIndex(Haedir);
        QCOMPARE(column2(b, Haedir, names.size()), names);
        if (names.first() == QLatin1String("Matshluti")) {
            QVERIFY(b.displayText(haedir, 8, 3).isEmpty());
            QCOMPARE(b.displayText(haedir, 8, 4), QStringLiteral("720,00"));
            QCOMPARE(t.w->sprHaed->GetText(3, 1), QStringLiteral("0,0"));
            QVERIFY(b.displayText(haedir, 12, 1).isEmpty());
        }
    }


    void lists_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("cells"); // column 2 of rows 8 on, or the share
        const QString sizes = QStringLiteral(";8,4\t0,0\t0,0\t0,0\t8,4\t0,0\t2,50\t2,50\t23,0\t8,4\t8,4\t1,00\t23,0");
        QTest::newRow("spaces, the third without closure code")
            << QString(on(622, "100350;02;")
                           .row("A\t0001\tAnddyri\t01\t0101" + sizes)
                           .row("A\t0002\tStofa\t01\t0101" + sizes)
                           .row("\t0003\tEldhús\t01\t0101" + sizes)
                           .row("A\t0004\tBað\t01\t0101" + sizes))
            << QStringLiteral("Einingar") << QStringList{"0001", "0002", "", ""};
        QTest::newRow("a share of 12,5 per cent")
            << QString(on(254, "100350;02;").row("02\t0101\tÍbúð\t0008\tGeymsla\tS\t12,5\t\t1"))
            << QStringLiteral("Sameign_sumra") << QStringList{"0101", ""};
    }

    // The row-by-row sheets end at their first row without a key; a share
    // goes over as a fraction.
    void lists()
    {
        QFETCH(QString, rules);
        QFETCH(QString, sheet);
        QFETCH(QStringList, cells);
        Table t(rules);
        QVERIFY(t.w);
        const Workbook b = t.writtenBook();
        QCOMPARE(column2(b, sheet, cells.size()), cells);
        if (sheet == QLatin1String("Sameign_sumra"))
            QCOMPARE(numberAt(b, sheet, 8, 7), 0.125);
    }
};

QTEST_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
