#pragma once

// Registration-table workbooks built cell by cell, and the table of part 02
// of L100350 that reads them: the computed books of layouts 5 and 6 and the
// clicks of "E&xcel gögn".

#include "core/mainlink.h"
#include "core/user.h"
#include "regtable/frmNyRein2.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "support/windowfixture.h"
#include "tablefixture.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

using regtable::frmNyRein;
using workbook::Workbook;

// A workbook built sheet by sheet; rows given as cell texts from column 1.
struct Book {
    Workbook b = Workbook::create();
    bool first = true;

    int sheet(const QString& name)
    {
        if (first) {
            first = false;
            b.renameSheet(0, name);
            return 0;
        }
        const int i = b.sheetIndex(name);
        return i >= 0 ? i : b.addSheet(name);
    }
    Book& row(const QString& name, int r, const QStringList& cells)
    {
        const int s = sheet(name);
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                b.setText(s, r, c + 1, cells[c]);
        return *this;
    }
    Book& cell(const QString& name, int r, int c, const QString& text)
    {
        b.setText(sheet(name), r, c, text);
        return *this;
    }
    QString save(const QString& path)
    {
        workbook::WorkbookError e;
        return b.save(path, &e, true) ? path : QString();
    }
};

// Types a name into the file dialog and presses Enter, keeping its title.
inline DialogAnswerer::Action typeName(const QString& name, QStringList* titles)
{
    return [name, titles](QDialog& d) {
        *titles << d.windowTitle();
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// A space row of 18 cells.
inline QStringList space(const QString& lokun, const QString& rymi,
                         const QString& botn = QStringLiteral("10"),
                         const QString& rummal = QStringLiteral("25"))
{
    return {lokun,
            rymi,
            QStringLiteral("Stofa"),
            QStringLiteral("N"),
            QStringLiteral("0101"),
            botn,
            "0",
            "0",
            "0",
            botn,
            "0",
            "2,5",
            "2,5",
            rummal,
            botn,
            botn,
            "1",
            rummal};
}

// The computed version-5 book of part 02: spaces with "B1" and seven empty
// rows inside, two shares, three floor rows, two remarks, the structure row
// and figures in rows 9, 10 and 12.
inline Book version5()
{
    Book k;
    k.row(QStringLiteral("Forsíða"), 8, {"", "", "", "", "100350"})
        .cell(QStringLiteral("Forsíða"), 9, 5, QStringLiteral("02"))
        .cell(QStringLiteral("Forsíða"), 12, 2, QStringLiteral("Reikningi lokið 17.05.2025"))
        .cell(QStringLiteral("Forsíða"), 13, 5, QStringLiteral("17.05.2025"))
        .cell(QStringLiteral("Forsíða"), 21, 1, QStringLiteral("Útgáfa 5.0"));
    const QString s = QStringLiteral("Samantekt");
    k.row(s, 6, {"Lokun", "Rými"})
        .row(s, 8, space("A", "0001", "8,4"))
        .row(s, 9, space("B", "B1", "6"))
        .row(s, 17, space("A", "0002", "32,6"))
        .row(s, 18, space("AB", "0003"))
        .row(s, 19, space("D", "0004"))
        .row(s, 20, space("S", "0005", "3"));
    k.sheet(QStringLiteral("Einingar"));
    k.row(QStringLiteral("Sameign_sumra"), 8, {"02", "0101", "Íbúð", "0008", "Geymsla", "S", "0,604"})
        .row(QStringLiteral("Sameign_sumra"), 9, {"02", "0101", "Íbúð", "0009", "Þvottahús", "S", "0,396"});
    k.row(QStringLiteral("Hæðir"), 8, {"", "Matshluti"})
        .row(QStringLiteral("Hæðir"), 9, {"01", "Fyrsta hæð", "82", "270,6"})
        .row(QStringLiteral("Hæðir"), 10, {"02", "Önnur hæð", "82", "246"});
    k.row(QStringLiteral("Athugasemdir"), 8, {"Þak endurnýjað 2015"})
        .row(QStringLiteral("Athugasemdir"), 9, {"Gluggar 2020"});
    k.row(QStringLiteral("Matshluti"), 8,
          {"Matshluti", "", "128,4", "82", "210,5", "32,4", "98,6", "4,2", "01", "38,2"});
    const QString h = QStringLiteral("Hlutfallstölur");
    k.row(h, 9, {"", "0101", "", "", "", "", "25,5", "30", "44,5"})
        .row(h, 10, {"", "0102", "", "", "", "", "20", "10", "70"})
        .row(h, 12, {"", "0008", "", "", "", "", "1", "2", "3"})
        .row(h, 15, {"", "9999", "", "", "", "", "1", "1", "1"});
    return k;
}

// The version-6 book: no cover, the spaces on "Rýmiseiningar" with the
// factor before the volume, floors 01, 02 and 01 again, "Alls" in row 12.
inline Book version6()
{
    Book k;
    const QString m = QStringLiteral("Mannvirkishluti");
    k.cell(m, 32, 2, QStringLiteral("Útgáfa 6.1"))
        .cell(m, 4, 3, QStringLiteral("100350"))
        .cell(m, 6, 3, QStringLiteral("02"))
        .cell(m, 6, 6, QStringLiteral("17.05.2025"))
        .row(m, 16,
             {"", "Matshluti", "", "128,4", "82", "210,5", "3,5", "2", "98,6", "4,2", "01", "38,2", "5", "6"})
        .cell(m, 21, 3, QStringLiteral("1: Steypt"))
        .cell(m, 21, 6, QStringLiteral("2"))
        .cell(m, 21, 10, QStringLiteral("3"))
        .cell(m, 24, 6, QStringLiteral("1"));
    k.cell(QStringLiteral("Samantekt"), 16, 3, QStringLiteral("Reikningi lokið"));
    const QString r = QStringLiteral("Rýmiseiningar");
    auto rymi6 = [](const QString& nr, const QString& botn, const QString& rummal) {
        QStringList c = space("A", nr, botn, rummal);
        // Sheet 14 the factor, 15 the volume, 16 net, 17 shown.
        c[13] = QStringLiteral("1");
        c[14] = rummal;
        c[15] = botn;
        c[16] = botn;
        return c;
    };
    k.row(r, 8, rymi6("0101", "50", "125"))
        .row(r, 9, rymi6("0201", "60", "150"))
        .row(r, 10, rymi6("0102", "40", "100"));
    k.row(QStringLiteral("Sameign sumra"), 7, {"", "0008", "Geymsla", "0101", "", "S", "60,4"});
    k.row(QStringLiteral("Athugasemdir"), 8, {"Nýtt þak"});
    const QString h = QStringLiteral("Hlutfallstölur");
    k.cell(h, 12, 2, QStringLiteral("Alls")).row(h, 17, {"", "0101", "", "", "", "", "25,5", "30", "44,5"});
    return k;
}

// Part 02 of L100350 opened by the sample user with the sample world, every
// launch recorded.
struct Table {
    Table() : fx(sampleWorld())
    {
        core::gbSkrSkraningartoflu = true;
        w = on.open();
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // The book as "&Opna Excel" leaves it on the link.
    void choose(Book k) { choosePath(k.save(fx.env.path(QStringLiteral("bok.xlsx")))); }
    void choosePath(const QString& p)
    {
        QVERIFY(!p.isEmpty());
        w->Text14->open(QStringLiteral("System"));
        QVERIFY(w->Text14->execute(QStringLiteral("[Open(\"") + p + QStringLiteral("\")]")));
    }
    QStringList read()
    {
        fx.server.clearReceived();
        QTest::mouseClick(w->Command1[1], Qt::LeftButton);
        return sentWithoutSwitches(fx.server);
    }
    QString status() const { return core::mainWindowLink().statusText(); }

    WindowFixture fx;
    OnMelavegur5 on;
    frmNyRein* w = nullptr;
    LaunchRecorder launches;
    QStringList& launched = launches.targets;
};

inline QStringList numbers(const QStringList& sent)
{
    QStringList n;
    for (const QString& s : sent)
        n << s.section(u' ', 0, 0);
    return n;
}
