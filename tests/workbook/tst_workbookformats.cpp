// The workbook module's display texts: the number formats, the 1904 dates,
// the notation conversions, cell references and sheet names, and the texts
// of books another program wrote.
#include "workbooktestbooks.h"

namespace {

// A value under a format whose sections carry conditions: what the cell
// shows, and whether it shows a date.
struct ConditionCase {
    // Serves as the row label in conditionalSections_data only. conditionalSectionsRead goes by
    // position in the list, so a failure there gives the values but not this name.
    const char* name;
    double value;
    QString format;
    // Written with a decimal comma and a dot between groups, while the format beside it uses the
    // file notation, with a point for decimals and a comma for groups.
    QString shown;
    // Follows from the section the value falls in, not from the text: -5 under [<0]dd.mm.yyyy;0
    // can only show ####### and still counts as a date, while 5 under the same format does not.
    bool date;
};

// Two tests share this list. conditionalSectionsRead puts the case at index i in row i + 1 of a
// sheet, so it needs no change when cases are added.
QList<ConditionCase> conditionCases()
{
    // Both sections hold nothing but quoted text, so the number itself never shows. The bound is
    // strict: 99.5 gives lítið, but 100 already goes to the second section.
    const QString smallBig = QStringLiteral("[<100]\"lítið\";\"stórt\"");
    // The number of decimals tells which section was used: 99 shows as 99,0 by the first and 150
    // as 150,00 by the second.
    const QString twoDecimals = QStringLiteral("[<100]0.0;0.00");
    // Whether this format shows a date depends on the value. 99 is below the bound and shows as
    // 99,0, while 100 is day 100 of the 1900 calendar: day 61 is 1 March, and 39 days later is 9
    // April.
    const QString dateAbove = QStringLiteral("[<100]0.0;dd.mm.yyyy");
    // 2 meets the first condition, 4 the second, and 3 neither, so it takes the third section. -7
    // also meets the first; that section takes positive values too, so the minus stays and goes
    // before the quoted text: -lágt 7.
    const QString threeWay = QStringLiteral("[<=2]\"lágt \"0;[>=4]\"hátt \"0;\"mið \"0");
    // There is no section left for a value that meets neither condition, so 50 shows as a row of #
    // signs instead of borrowing one of the two sections.
    const QString noRest = QStringLiteral("[<0]\"neikvætt\";[>100]\"stórt\"");
    // Only negative values can meet the first condition, so -25 shows as 25. The third section
    // takes what lies between -25 and 25, zero and positive values included, so -5 keeps its minus
    // there.
    const QString onlyNegatives = QStringLiteral("[<=-25]0;[>=25]0;0");
    // Each comma after the last digit divides by a thousand: 2400000 with two commas becomes 2.4
    // and shows as 2M, and 2000 with one shows as 2k. Zero and negative values meet neither
    // condition and take the last section.
    const QString thousands = QStringLiteral("[>=1000000]0,,\"M\";[>0]0,\"k\";0");
    // The sign in the last section depends on what the conditions leave for it. After [>=-1] only
    // values below -1 are left, so -2 shows as 2; after [>=1] zero and fractions are left as well,
    // so -2 keeps its minus. When a condition is dropped as unreadable, the second section becomes
    // the ordinary negative one, and -5 under [<abc]0.0;0.00 shows as 5,00.
    return {
        // One condition: the second section is for the rest.
        {"small below", 99.5, smallBig, QStringLiteral("lítið"), false},
        {"small on the bound", 100, smallBig, QStringLiteral("stórt"), false},
        {"small above", 150, smallBig, QStringLiteral("stórt"), false},
        {"decimals below", 99, twoDecimals, QStringLiteral("99,0"), false},
        {"decimals on the bound", 100, twoDecimals, QStringLiteral("100,00"), false},
        {"decimals above", 150, twoDecimals, QStringLiteral("150,00"), false},
        {"zero goes by the condition", 0, twoDecimals, QStringLiteral("0,0"), false},
        // The condition's section takes a negative value with its minus.
        {"negative in the condition", -5, twoDecimals, QStringLiteral("-5,0"), false},
        {"date: number below", 99, dateAbove, QStringLiteral("99,0"), false},
        {"date: on the bound", 100, dateAbove, QStringLiteral("09.04.1900"), true},
        {"date: above", 46120, dateAbove, QStringLiteral("08.04.2026"), true},
        {"date for negatives", -5, QStringLiteral("[<0]dd.mm.yyyy;0"), QStringLiteral("#######"), true},
        {"no date for the rest", 5, QStringLiteral("[<0]dd.mm.yyyy;0"), QStringLiteral("5"), false},
        // Every operator, each side of its bound and on it.
        {"= on", 0, QStringLiteral("[=0]\"núll\";0.00"), QStringLiteral("núll"), false},
        {"= above", 1, QStringLiteral("[=0]\"núll\";0.00"), QStringLiteral("1,00"), false},
        {"= below", -12.3, QStringLiteral("[=0]\"núll\";0.00"), QStringLiteral("-12,30"), false},
        {"<> on", 0, QStringLiteral("[<>0]0.0;\"núll\""), QStringLiteral("núll"), false},
        {"<> above", 2, QStringLiteral("[<>0]0.0;\"núll\""), QStringLiteral("2,0"), false},
        {"<> below", -2, QStringLiteral("[<>0]0.0;\"núll\""), QStringLiteral("-2,0"), false},
        {"> below", 9.5, QStringLiteral("[>10]\"yfir\";\"undir\""), QStringLiteral("undir"), false},
        {"> on", 10, QStringLiteral("[>10]\"yfir\";\"undir\""), QStringLiteral("undir"), false},
        {"> above", 10.5, QStringLiteral("[>10]\"yfir\";\"undir\""), QStringLiteral("yfir"), false},
        {"<= on", 10, QStringLiteral("[<=10]\"já\";\"nei\""), QStringLiteral("já"), false},
        {"<= above", 10.5, QStringLiteral("[<=10]\"já\";\"nei\""), QStringLiteral("nei"), false},
        {">= below", 9.5, QStringLiteral("[>=10]\"já\";\"nei\""), QStringLiteral("nei"), false},
        {">= on", 10, QStringLiteral("[>=10]\"já\";\"nei\""), QStringLiteral("já"), false},
        // Two conditions: the third section is for the rest.
        {"three ways, first", 2, threeWay, QStringLiteral("lágt 2"), false},
        {"three ways, between", 3, threeWay, QStringLiteral("mið 3"), false},
        {"three ways, second", 4, threeWay, QStringLiteral("hátt 4"), false},
        {"three ways, negative first", -7, threeWay, QStringLiteral("-lágt 7"), false},
        {"two conditions, no rest", 50, noRest, QStringLiteral("#######"), false},
        {"two conditions, second", 101, noRest, QStringLiteral("stórt"), false},
        // A section that shows negative values only shows them without
        // their minus, as the negative section does; one that shows others
        // as well keeps it.
        {"negatives only, first", -25, onlyNegatives, QStringLiteral("25"), false},
        {"negatives only, the rest", -5, onlyNegatives, QStringLiteral("-5"), false},
        {"not negatives only", -25, QStringLiteral("[<=0]0;[>=25]0;0"), QStringLiteral("-25"), false},
        {"negatives only, second", -5, QStringLiteral("[>=25]0;[<0]0;0"), QStringLiteral("5"), false},
        {"the rest is negatives only", -2, QStringLiteral("[>=-1]0;0"), QStringLiteral("2"), false},
        {"the rest is more than negatives", -2, QStringLiteral("[>=1]0;0"), QStringLiteral("-2"), false},
        {"the rest on the bound", -1, QStringLiteral("[>=-1]0;0"), QStringLiteral("-1"), false},
        {"the third for the rest keeps the minus", -5, thousands, QStringLiteral("-5"), false},
        {"the third for zero", 0, thousands, QStringLiteral("0"), false},
        {"thousands", 2000, thousands, QStringLiteral("2k"), false},
        {"millions", 2400000, thousands, QStringLiteral("2M"), false},
        // A condition on the second section only: the first is for the rest.
        {"second only, met", -5, QStringLiteral("0.0;[<-2]\"lágt \"0"), QStringLiteral("lágt 5"), false},
        {"second only, not met", -1, QStringLiteral("0.0;[<-2]\"lágt \"0"), QStringLiteral("-1,0"), false},
        // Colours, locales and currencies stay beside a condition.
        {"colours", 150, QStringLiteral("[Red][<100]0.0;[Blue]0.00"), QStringLiteral("150,00"), false},
        {"locale", 99, QStringLiteral("[$-40F][<100]0.0;0.00"), QStringLiteral("99,0"), false},
        {"currency", 150, QStringLiteral("[<100]0.0;#,##0 [$kr-40F]"), QStringLiteral("150 kr"), false},
        {"a bound with decimals", 2.5, QStringLiteral("[<2.5]\"a\";\"b\""), QStringLiteral("b"), false},
        {"a huge bound", 1e300, QStringLiteral("[>1e299]\"x\";0"), QStringLiteral("x"), false},
        // A condition that is none is dropped: the sections go by the sign.
        {"not a number", 150, QStringLiteral("[<abc]0.0;0.00"), QStringLiteral("150,0"), false},
        {"not a number, negative", -5, QStringLiteral("[<abc]0.0;0.00"), QStringLiteral("5,00"), false},
        {"past the largest number", 150, QStringLiteral("[<1e999]0.0;0.00"), QStringLiteral("150,0"), false},
        {"no bound", 150, QStringLiteral("[<]0.0;0.00"), QStringLiteral("150,0"), false},
        {"two operators", 150, QStringLiteral("[<<5]0.0;0.00"), QStringLiteral("150,0"), false},
        {"a decimal comma", 150, QStringLiteral("[<1,5]0.0;0.00"), QStringLiteral("150,0"), false},
        {"nan", 150, QStringLiteral("[=nan]0.0;0.00"), QStringLiteral("150,0"), false},
    };
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot it is named after. QFETCH finds a column by its name and type, so both must agree between
// the two. No state is kept in the class; each test builds the books it needs.
class TestWorkbookFormats : public QObject {
    Q_OBJECT
private slots:
    void formatNumber_data()
    {
        // Columns must be added before the first row, and each row must supply its values in this
        // order and with these types. A plain string literal fed to a row is stored as a QString
        // read as UTF-8, so it fits the QString columns.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two decimals") << 25.5 << "0.00"
                                      << "25,50";
        QTest::newRow("groups") << 1234567.0 << "#,##0"
                                << "1.234.567";
        QTest::newRow("groups and a decimal") << 12.5 << "#,##0.0"
                                              << "12,5";
        QTest::newRow("percent") << 0.125 << "0.0%"
                                 << "12,5%";
        // The sum is not exactly 0.3 in binary; it is nearer 0.30000000000000004. General keeps 15
        // significant digits, which rounds the excess away.
        QTest::newRow("general sum") << 0.1 + 0.2 << "General"
                                     << "0,3";
        // Seven digits before the comma leave room for eight after it, 15 in all, so ...01234567
        // is rounded to ...012346.
        QTest::newRow("general 15 digits") << 1234567.8901234567 << "General"
                                           << "1234567,89012346";
        QTest::newRow("general large") << 1e20 << "General"
                                       << "1E+20";
        QTest::newRow("general negative") << -0.5 << ""
                                          << "-0,5";
        QTest::newRow("whole") << 1201603389.0 << "0"
                               << "1201603389";
        // A negative section gets the number without its sign and writes its own minus. Keeping
        // the sign as well would give two. The colour tag leaves nothing in the text.
        QTest::newRow("negative section") << -1234.5 << "#,##0.00;[Red]-#,##0.00"
                                          << "-1.234,50";
        // With no section for negative values the first one serves them, and the minus is put in
        // front.
        QTest::newRow("negative, one section") << -5.0 << "0"
                                               << "-5";
        QTest::newRow("zero section") << 0.0 << "0;-0;\"ekkert\""
                                      << "ekkert";
        QTest::newRow("literal after") << 3.0 << "0\" stk.\""
                                       << "3 stk.";
        // A backslash makes the next character literal, so the format proper reads \k\r 0.
        QTest::newRow("escaped literal") << 7.0 << "\\k\\r 0"
                                         << "kr 7";
        // Of the bracketed tag only the part between the dollar sign and the hyphen is shown; what
        // follows the hyphen is a locale code.
        QTest::newRow("currency tag") << 1500.0 << "#,##0 [$kr-40F]"
                                      << "1.500 kr";
        // A # shows no digit for a zero that carries no value, so both the leading zero and the
        // second decimal are left out.
        QTest::newRow("hashes drop zeros") << 0.5 << "#.##"
                                           << ",5";
        QTest::newRow("scientific") << 12345.0 << "0.00E+00"
                                    << "1,23E+04";
        QTest::newRow("date dots") << 45794.0 << "dd.mm.yyyy"
                                   << "17.05.2025";
        // The same letters mean two things here: mm after dd is the month, mm after hh the
        // minutes. The fraction .4375 of a day is 10.5 hours, hence 10:30:00.
        QTest::newRow("date and time") << 45794.4375 << "dd/mm/yyyy hh:mm:ss"
                                       << "17/05/2025 10:30:00";
        // A day has 1440 minutes, so the value is noon and five minutes. Reading mm as the month
        // would give a wrong text here.
        QTest::newRow("minutes after hours") << 0.5 + 5.0 / 1440 << "h:mm"
                                             << "12:05";
        QTest::newRow("month name") << 45794.0 << "d. mmmm yyyy"
                                    << "17. maí 2025";
        QTest::newRow("twelve hours") << 0.75 << "h:mm AM/PM"
                                      << "6:00 PM";
        // Brackets around h count all hours passed instead of the hour of the day: 1.5 days are 36
        // hours, where a plain h would show 12.
        QTest::newRow("elapsed hours") << 1.5 << "[h]:mm"
                                       << "36:00";
        // The 1900 calendar gives serial 60 to 29 February 1900, a day that did not exist. Serials
        // below 60 therefore count from a different starting day than those above it; this row and
        // the next check both sides of the gap.
        QTest::newRow("1900 leap day that never was") << 59.0 << "dd.mm.yyyy"
                                                      << "28.02.1900";
        QTest::newRow("first of March 1900") << 61.0 << "dd.mm.yyyy"
                                             << "01.03.1900";
        QTest::newRow("negative date") << -1.0 << "dd.mm.yyyy"
                                       << "#######";
        QTest::newRow("text section") << 5.0 << "@"
                                      << "5";
        // What is no finite number shows as General shows it, whatever
        // the format; a number near the largest as a spreadsheet shows it,
        // its 15 significant digits and zeros, under a percentage too.
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Three formats by three values give nine rows. The format goes into the row's name as an
        // argument, so the percent sign in 0% is not read as a printf directive.
        for (const QString& format :
             {QStringLiteral("General"), QStringLiteral("0.00E+00"), QStringLiteral("0%")}) {
            QTest::addRow("inf, %s", qPrintable(format)) << inf << format << "#NUM!";
            QTest::addRow("-inf, %s", qPrintable(format)) << -inf << format << "#NUM!";
            QTest::addRow("nan, %s", qPrintable(format)) << nan << format << "#NUM!";
        }
        QTest::newRow("1e308, General") << 1e308 << "General"
                                        << "1E+308";
        QTest::newRow("1e308, exponent") << 1e308 << "0.00E+00"
                                         << "1,00E+308";
        QTest::newRow("-1e308, exponent") << -1e308 << "0.00E+00"
                                          << "-1,00E+308";
        // One and 308 zeros, not the exact binary value, which has other digits further along. The
        // outer QString turns the concatenation into the type of the column even where + yields a
        // string builder expression.
        QTest::newRow("1e308, whole") << 1e308 << "0" << QString(QStringLiteral("1") + QString(308, u'0'));
        // A percentage multiplies by 100, and 1e310 is past the largest double, about 1.8e308.
        // Multiplying the double itself would give infinity, so the scaling has to work on the
        // digits.
        QTest::newRow("1e308, percent")
            << 1e308 << "0%" << QString(QStringLiteral("1") + QString(310, u'0') + u'%');
        QTest::newRow("-1e308, percent, two decimals")
            << -1e308 << "0.00%"
            << QString(QStringLiteral("-1") + QString(310, u'0') + QStringLiteral(",00%"));
        // The literal is stored as the smallest positive double, which is about 4.94e-324, and
        // that is what two decimals show.
        QTest::newRow("the smallest number, exponent") << 5e-324 << "0.00E+00"
                                                       << "4,94E-324";
        // The first 15 digits are 123456789012345 and the next is 6, so they round up to ...346
        // and four zeros fill the remaining places.
        QTest::newRow("19 digits, whole") << 1234567890123456789.0 << "#,##0"
                                          << "1.234.567.890.123.460.000";
        // Decimals stop at 30 however many the format asks for: the 5 and 29 zeros.
        QTest::newRow("60.000 decimals show 30")
            << 0.5 << QString(QStringLiteral("0.") + QString(60000, u'0'))
            << QString(QStringLiteral("0,5") + QString(29, u'0'));
        // Each sign multiplies by 100, so the factor would be 10 to the 600th, infinite as a
        // double, and zero times infinity is not a number. The text must still be a zero with
        // every sign kept.
        QTest::newRow("zero under 300 per cents") << 0.0 << QString(QStringLiteral("0") + QString(300, u'%'))
                                                  << QString(QStringLiteral("0") + QString(300, u'%'));
    }

    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(workbook::workbookFormatNumber(value, format), shown);
    }

    void conditionalSections_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("date");
        for (const ConditionCase& c : conditionCases())
            QTest::newRow(c.name) << c.value << c.format << c.shown << c.date;
    }
    void conditionalSections()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QFETCH(bool, date);
        // One parsed format answers both questions below, so the text and the kind must come from
        // the same choice of section.
        const workbook::WorkbookFormat f(format);
        QCOMPARE(f.number(value, false), shown);
        // Compares only date against everything else; which other kind was reported is not
        // checked.
        QCOMPARE(f.shows(value) == workbook::WorkbookFormat::Shows::Date, date);
    }

    // The cells of a book read back from its file show by their
    // conditions as well, and count as dates by them.
    void conditionalSectionsRead()
    {
        const QList<ConditionCase> cases = conditionCases();
        Workbook b = Workbook::create();
        // Rows count from 1 and the list from 0, hence the minus one here and in the reading loop.
        for (int row = 1; row <= cases.size(); ++row)
            QVERIFY(b.setNumber(0, row, 1, cases.at(row - 1).value, cases.at(row - 1).format));
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("skilyrdi.xlsx"));
        WorkbookError e;
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        for (int row = 1; row <= cases.size(); ++row) {
            const ConditionCase& c = cases.at(row - 1);
            // The format has to come back from the file character for character; the two checks
            // after it then rest on the same format as the case.
            QCOMPARE(r.numberFormat(0, row, 1), c.format);
            QCOMPARE(r.displayText(0, row, 1), c.shown);
            QCOMPARE(r.numberCell(0, row, 1).shows == workbook::WorkbookFormat::Shows::Date, c.date);
        }
    }

    // The 1904 calendar starts at serial 0 on 1 January 1904, a day with serial 1462 in the 1900
    // calendar. The same moment is therefore 1462 lower, 44332.4375 here, with its time fraction
    // unchanged.
    void dates1904()
    {
        QCOMPARE(workbook::workbookFormatNumber(0, QStringLiteral("dd.mm.yyyy"), true),
                 QStringLiteral("01.01.1904"));
        const QDateTime d(QDate(2025, 5, 17), QTime(10, 30));
        QCOMPARE(workbook::workbookDateSerial(d), 45794.4375);
        QCOMPARE(workbook::workbookDateSerial(d, true), 45794.4375 - 1462);
    }

    void notation_data()
    {
        // Chooses the converter under test: format for number formats, formula for the R1C1
        // notation.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Point and comma change places in one pass. Replacing one after the other would turn both
        // into the same sign.
        QTest::newRow("groups and decimal") << "format"
                                            << "#.##0,0"
                                            << "#,##0.0";
        QTest::newRow("two decimals") << "format"
                                      << "0,00"
                                      << "0.00";
        // The dots belong to quoted text and must not be swapped; only the comma outside the
        // quotes changes.
        QTest::newRow("quoted kept") << "format"
                                     << "0,0\" m.kr.\""
                                     << "0.0\" m.kr.\"";
        QTest::newRow("date kept") << "format"
                                   << "dd/mm/yyyy HH:MM:SS"
                                   << "dd/mm/yyyy HH:MM:SS";
        QTest::newRow("sum") << "formula"
                             << "=sum(R3C2:R5C2)"
                             << "SUM(B3:B5)";
        // Column 28 is 26 + 2, so it needs two letters: A for the first round of the alphabet and
        // B for the second column after it.
        QTest::newRow("wide column") << "formula"
                                     << "=sum(R3C28:R40C28)"
                                     << "SUM(AB3:AB40)";
        // Offsets count from the cell that notation() passes, row 10 and column 2: R[-1]C is row 9
        // in column B, and RC[1] is row 10 in column C.
        QTest::newRow("relative") << "formula"
                                  << "=R[-1]C+RC[1]"
                                  << "B9+C10";
        QTest::newRow("text kept") << "formula"
                                   << "=A1&\"x\""
                                   << "A1&\"x\"";
    }

    void notation()
    {
        QFETCH(QString, kind);
        QFETCH(QString, in);
        QFETCH(QString, out);
        // Any kind other than format is taken as a formula. The row and column passed there matter
        // only to relative references.
        if (kind == QLatin1String("format"))
            QCOMPARE(workbook::workbookFormatFromLocal(in), out);
        else
            QCOMPARE(workbook::workbookFormulaFromR1C1(in, 10, 2), out);
    }

    void cellReferences_data()
    {
        QTest::addColumn<QString>("ref");
        // Row 0 marks a reference that must be refused, since valid rows start at 1.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << 1 << 1;
        QTest::newRow("absolute") << "$AB$12" << 12 << 28;
        // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column of a sheet. XFE in the next row is
        // one past it.
        QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
        QTest::newRow("past the columns") << "XFE1" << 0 << 0;
        QTest::newRow("past the rows") << "A1048577" << 0 << 0;
        QTest::newRow("row 0") << "A0" << 0 << 0;
        QTest::newRow("no row") << "AB" << 0 << 0;
        QTest::newRow("four letters") << "AAAA1" << 0 << 0;
    }

    void cellReferences()
    {
        QFETCH(QString, ref);
        QFETCH(int, row);
        QFETCH(int, column);
        int r = 0, c = 0;
        // The outputs are compared only after a success, so nothing is required of them when a
        // reference is refused.
        QCOMPARE(Workbook::parseCellReference(ref, &r, &c), row != 0);
        if (row) {
            QCOMPARE(r, row);
            QCOMPARE(c, column);
            // Converting back gives the plain form, so the dollar signs are taken out of the input
            // before comparing.
            QCOMPARE(Workbook::cellReference(r, c), ref.remove(QLatin1Char('$')));
        }
    }

    void sheetNames()
    {
        Workbook b = Workbook::create();
        QCOMPARE(b.sheetNames(), QStringList{QStringLiteral("Sheet1")});
        // Sheets are found without regard to case, and for the same reason SHEET1 is refused below
        // as a duplicate.
        QCOMPARE(b.sheetIndex(QStringLiteral("sheet1")), 0);
        WorkbookError e;
        QCOMPARE(b.addSheet(QStringLiteral("a/b"), &e), -1);
        QCOMPARE(e.number, workbook::kWorkbookRefused);
        QCOMPARE(b.addSheet(QStringLiteral("SHEET1"), &e), -1);
        // Index 1 also shows that the two refused calls before it added no sheet.
        QCOMPARE(b.addSheet(QStringLiteral("Hæðir"), &e), 1);
        QVERIFY(b.renameSheet(0, QStringLiteral("Forsíða")));
        // A sheet name may have at most 31 characters, and this one has 32.
        QVERIFY(!b.renameSheet(0, QString(32, QLatin1Char('x'))));
        // Each character a sheet name may not hold becomes an underscore of its own, so ]: gives
        // two. The result is then cut to 31 characters, which ends it at the f of fleira.
        QCOMPARE(Workbook::sheetNameFrom(QStringLiteral("Eignir/ár [2025]: *allar?* og fleira sem er langt"),
                                         QString()),
                 QStringLiteral("Eignir_ár _2025__ _allar__ og f"));
        QCOMPARE(Workbook::sheetNameFrom(QString(), QStringLiteral("Fyrirspurn")),
                 QStringLiteral("Fyrirspurn"));
    }

    // Texts as a spreadsheet shows them, of a book another program wrote.
    void displayTexts()
    {
        if (!testing::hasOpenpyxl())
            QSKIP("python3's openpyxl is not installed");
        TestEnvironment env;
        const QString path = pythonBook(env, QStringLiteral("displaybook.py"), QStringLiteral("birta.xlsx"));
        WorkbookError e;
        const Workbook b = Workbook::open(path, &e);
        QVERIFY2(b.isValid(), qPrintable(e.description));
        // The inner parentheses keep the comma in the list from splitting the macro's arguments.
        QCOMPARE(b.sheetNames(), (QStringList{QStringLiteral("Gögn"), QStringLiteral("Annað")}));
        const int s = b.sheetIndex(QStringLiteral("gögn"));
        // The entry at index i is the text of row i + 1 in the first column.
        const QStringList expected = {
            QStringLiteral("25,50"),      QStringLiteral("1.234.567"),
            QStringLiteral("17.05.2025"), QStringLiteral("12,5%"),
            QStringLiteral("0,3"),        QStringLiteral("Texti"),
            QStringLiteral("B1"),         QStringLiteral("SATT"),
            QStringLiteral("-1.234,50"),  QStringLiteral("17/05/2025 10:30:05"),
            QStringLiteral("1201603389"), QStringLiteral("3 stk."),
        };
        for (int r = 1; r <= expected.size(); ++r)
            QCOMPARE(b.displayText(s, r, 1), expected.at(r - 1));
        // Cells are parted by tabs and each row ends with CR LF. The empty cell in the middle
        // still takes its place, hence two tabs in a row.
        QCOMPARE(b.rangeText(s, 7, 1, 7, 3), QStringLiteral("B1\t\t25,5\r\n"));
        QCOMPARE(b.cell(s, 2, 1).number, 1234567.0);
        QCOMPARE(b.cell(s, 6, 1).type, WorkbookCell::Type::Text);
        // Twelve rows match the list above, and the third column counts because of the 25,5 in row
        // 7.
        const workbook::WorkbookRange used = b.usedRange(s);
        QCOMPARE(used.firstRow, 1);
        QCOMPARE(used.lastRow, 12);
        QCOMPARE(used.lastColumn, 3);
        QCOMPARE(b.displayText(1, 2, 2), QStringLiteral("x"));
    }

    // A sheet's cells show by their styles' formats, each taken apart once:
    // the texts are those each format gives one value at a time, after more
    // formats join the book, and in a book read back from its file.
    void displayTextsByStyle()
    {
        const QStringList formats{QStringLiteral("0.00"),
                                  QStringLiteral("#,##0"),
                                  QStringLiteral("0.0%"),
                                  QStringLiteral("dd.mm.yyyy"),
                                  QStringLiteral("dd/mm/yyyy hh:mm:ss"),
                                  QStringLiteral("#,##0.00;[Red]-#,##0.00"),
                                  QStringLiteral("0;-0;\"ekkert\""),
                                  QStringLiteral("@"),
                                  QStringLiteral("0\" stk.\""),
                                  QStringLiteral("General"),
                                  QStringLiteral("0.00E+00"),
                                  QStringLiteral("0;0;0;\"<\"@\">\"")};
        const QList<double> values{0, -1234.5, 0.125, 45794.4375, 1201603389, 1e20, 1e-7};
        // Seven values fill columns 1 to 7, column 8 stays empty and the text goes in column 9.
        const int textColumn = int(values.size()) + 2; // a gap before it
        Workbook b = Workbook::create();
        const auto fill = [&b, &formats, &values, textColumn](qsizetype from, qsizetype to) {
            for (qsizetype f = from; f < to; ++f) {
                const int row = int(f) + 1;
                for (int c = 0; c < values.size(); ++c)
                    QVERIFY(b.setNumber(0, row, c + 1, values.at(c), formats.at(f)));
                // The number is there to give the cell its format, as setText is passed none. The
                // text must then take over the cell and leave the format in place, so the order of
                // these two calls matters.
                QVERIFY(b.setNumber(0, row, textColumn, 0, formats.at(f)));
                QVERIFY(b.setText(0, row, textColumn, QStringLiteral("Hæð")));
            }
        };
        // Builds the text expected of a whole row by formatting each value separately. Every value
        // is followed by a tab, and the extra tab after the loop stands for the empty column.
        const auto rowOf = [&values, textColumn](const Workbook& book, int row) {
            const QString format = book.numberFormat(0, row, 1);
            QString out;
            for (double v : values)
                out += workbook::workbookFormatNumber(v, format) + QLatin1Char('\t');
            out += QLatin1Char('\t') +
                   workbook::workbookTextFormat(QStringLiteral("Hæð"), book.numberFormat(0, row, textColumn));
            return out + QLatin1String("\r\n");
        };
        const auto check = [&formats, &rowOf, textColumn](const Workbook& book, qsizetype rows) {
            for (int row = 1; row <= rows; ++row) {
                // rowOf takes its formats from the book itself, so they are first checked against
                // the list. Otherwise a wrong format would agree with itself.
                QCOMPARE(book.numberFormat(0, row, 1), formats.at(row - 1));
                QCOMPARE(book.rangeText(0, row, 1, row, textColumn), rowOf(book, row));
            }
        };
        fill(0, formats.size() / 2);
        check(b, formats.size() / 2);
        // The first six rows have been shown by now. Adding six more formats and checking all
        // twelve rows proves that the earlier ones still show by their own formats.
        fill(formats.size() / 2, formats.size());
        check(b, formats.size());
        // Fixed texts beside the computed ones: row 7 has the format with a section for zero, and
        // row 12 the one whose fourth section wraps a text in angle brackets.
        QCOMPARE(b.displayText(0, 7, 1), QStringLiteral("ekkert"));
        QCOMPARE(b.displayText(0, 12, textColumn), QStringLiteral("<Hæð>"));

        TestEnvironment env;
        const QString path = env.path(QStringLiteral("snid.xlsx"));
        WorkbookError e;
        QVERIFY2(b.save(path, &e), qPrintable(e.description));
        const Workbook r = Workbook::open(path, &e);
        QVERIFY2(r.isValid(), qPrintable(e.description));
        check(r, formats.size());
        // Row 1 shows this value as 0,00, but the file must keep the number itself and not what is
        // displayed.
        QCOMPARE(r.cell(0, 1, 7).number, 1e-7);
        QCOMPARE(r.displayText(0, 2, 6), QStringLiteral("100.000.000.000.000.000.000"));
    }

    // No value that is no finite number reaches a format: a book holding
    // one is refused naming the cell, and a cell is never set to one.
    void nonFiniteValues_data()
    {
        // The bytes go unchanged into the cell's XML, the number is what setNumber is given, and
        // named is a part the error text must contain.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("named");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inf") << QByteArray("inf") << inf << "A1 á flipanum Gögn hefur ekki tölu heldur inf";
        QTest::newRow("-inf") << QByteArray("-inf") << -inf
                              << "A1 á flipanum Gögn hefur ekki tölu heldur -inf";
        QTest::newRow("nan") << QByteArray("nan") << std::numeric_limits<double>::quiet_NaN()
                             << "A1 á flipanum Gögn hefur ekki tölu heldur nan";
        // Written as an ordinary number but too large for a double. The error then names the
        // damaged sheet part, not the cell; infinity serves the setNumber half of the test.
        QTest::newRow("past the largest number")
            << QByteArray("1e400") << inf << "skemmd (xl/worksheets/sheet1.xml)";
    }
    void nonFiniteValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, number);
        QFETCH(QString, named);
        WorkbookError e;
        QVERIFY(!Workbook::fromData(testing::zipBytes(bookWithCells(
                                        {QStringLiteral("Gögn")},
                                        {"<row r=\"1\"><c r=\"A1\" s=\"0\"><v>" + value + "</v></c></row>"})),
                                    &e)
                     .isValid());
        QVERIFY2(e.description.contains(named), qPrintable(e.description));

        Workbook b = Workbook::create();
        // Gives the cell a known value and the default format, so that the refused call after it
        // can be shown to change neither.
        QVERIFY(b.setNumber(0, 1, 1, 5));
        QVERIFY(!b.setNumber(0, 1, 1, number, QStringLiteral("0.00E+00")));
        QCOMPARE(b.cell(0, 1, 1).number, 5.0);
        QCOMPARE(b.numberFormat(0, 1, 1), QStringLiteral("General"));
    }
};

// Supplies the main function that runs the slots. The moc output is included after it because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestWorkbookFormats)
#include "tst_workbookformats.moc"
