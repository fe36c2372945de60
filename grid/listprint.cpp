/*
 * PrentaLista prints a list on one PrinterObject: it chooses the page orientation, prints the
 * head, then a row per item, and repeats the head after each page break. Texts are fitted by
 * SnidaTexta, which measures in the printer's current font, so font, size and weight have to be
 * set before a text is fitted. Print steps go through check(), which throws Stopped on failure;
 * PrentaLista catches it, aborts the job and shows the message.
 */
#include "grid/listprint.h"

#include "forms/msgbox.h"
#include "grid/gridprint.h"
#include "grid/listview.h"
#include "grid/printerobject.h"

#include <QDateTime>
#include <QLocale>

#include <vector>

namespace grid {

namespace {

const QString PrintFont = QStringLiteral("Courier New");
constexpr int ItemSize = 10;
constexpr int FirstTitleSize = 14;
constexpr int LaterHeadSize = 16;
// Room left on the title line for the page number.
constexpr int PageNumberRoom = 2000;

struct Failure {
    PrintFailure number;
    const char* text;
};
constexpr Failure Failures[] = {
    {PrintFailure::NoPrinter, "Ekki tókst að hefja prentun"},
    {PrintFailure::NewPage, "Ekki tókst að hefja nýja síðu"},
    {PrintFailure::EndJob, "Ekki tókst að ljúka prentun"},
};

// Carries the failed step from any depth, such as printHeaders, up to the one handler in
// PrentaLista.
struct Stopped {
    PrintFailure failure;
};

void check(bool ok, PrintFailure failure)
{
    if (!ok)
        throw Stopped{failure};
}

QString dateLine()
{
    // The locale is fixed to Icelandic here, while gridPrintHeader takes the month name from the
    // default locale.
    return QLocale(QLocale::Icelandic).toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yy hh:mm"));
}

// The column headers and where each prints.
struct Column {
    QString text;
    int width;
    int x;
};

std::vector<Column> columnsOf(const ListView& listi, const PrinterObject& printer)
{
    std::vector<Column> columns;
    const int blank = printer.textWidth(QStringLiteral(" "));
    for (int i = 1; i <= listi.ColumnHeaderCount(); ++i) {
        const ColumnHeader h = listi.ColumnHeaderAt(i);
        // Each position adds one blank of gap. With a blank of 120 twips and a first column 1000
        // wide, column one starts at 120 and column two at 240 + 1000 = 1240. The blank is
        // measured in the current font, so the item size must be set before the call.
        columns.push_back({h.Text, h.Width, blank * h.Position + h.Left});
    }
    return columns;
}

void printHeaders(PrinterObject& printer, const std::vector<Column>& columns)
{
    printer.setBold(true);
    // Printing moves the pen down, so the starting height is kept and set again for each header.
    // After the last one the pen is below the text, where the rule is drawn.
    const int y = printer.currentY;
    for (const Column& c : columns) {
        printer.currentY = y;
        printer.currentX = c.x;
        check(printer.print(SnidaTexta(printer, c.text, c.width)), PrintFailure::NoPrinter);
    }
    printer.currentX = 0;
    check(printer.line(printer.scaleWidth(), printer.currentY), PrintFailure::NoPrinter);
    printer.currentX = 0;
    printer.setBold(false);
}

void printTitle(PrinterObject& printer, const QString& titill, const QString& lead)
{
    // The title is cut or filled to a set width, so the page number starts at about the same place
    // after a short or a long title. At a page width of 11000 the title gets 9000.
    check(printer.print(lead + SnidaTexta(printer, titill, printer.scaleWidth() - PageNumberRoom) +
                        QStringLiteral(" Síða ") + QString::number(printer.page())),
          PrintFailure::NoPrinter);
}

} // namespace

QString printFailureText(PrintFailure failure)
{
    for (const Failure& f : Failures)
        if (f.number == failure)
            return QString::fromUtf8(f.text);
    return QString();
}

QString SnidaTexta(const PrinterObject& printer, QString texti, int width)
{
    if (printer.textWidth(texti) > width) {
        // The columns keep their widths; a cut text is marked, so that an
        // amount or a key that lost its end does not read as another.
        const QString mark = QStringLiteral("…");
        // The mark counts in the width. At 120 twips a character and a width of 600, "Reikningur"
        // is cut to "Reik…". A column too narrow for the mark alone gets an empty text.
        while (!texti.isEmpty() && printer.textWidth(texti + mark) > width)
            texti.chop(1);
        return printer.textWidth(texti + mark) > width ? QString() : texti + mark;
    }
    // Filling stops at the first width that is not below the target, so the result can be wider by
    // part of a blank: 600 filled to 650 becomes 720.
    while (printer.textWidth(texti) < width)
        texti += u' ';
    return texti;
}

void PrentaLista(const ListView& listi, const QString& titill)
{
    if (!offerPdfWithoutPrinter())
        return;
    PrinterObject printer;
    try {
        printer.setFontName(PrintFont);
        printer.setFontSize(ItemSize);

        // This line is only measured, not printed. It allows two blanks per column where columnsOf
        // uses one, so landscape is chosen a little before the columns run out of room.
        QString headerLine;
        for (int i = 1; i <= listi.ColumnHeaderCount(); ++i) {
            const ColumnHeader h = listi.ColumnHeaderAt(i);
            headerLine += SnidaTexta(printer, h.Text, h.Width) + QStringLiteral("  ");
        }
        if (printer.scaleWidth() < printer.textWidth(headerLine))
            printer.setLandscape(true);

        printer.setFontSize(FirstTitleSize);
        printTitle(printer, titill, QStringLiteral("  "));
        printer.setFontSize(ItemSize);
        check(printer.print(QStringLiteral("    ") + dateLine()), PrintFailure::NoPrinter);

        // The positions are worked out once, in the item size, and serve every page.
        const std::vector<Column> columns = columnsOf(listi, printer);
        printHeaders(printer, columns);

        for (int n = 1; n <= listi.Count(); ++n) {
            const ListItem* item = listi.Item(n);
            const int y = printer.currentY;
            int lastHeight = 0;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                QString texti;
                if (c == 0) {
                    // Items whose key begins with "V" print in bold. The weight is set before the
                    // text is fitted and holds for the whole row, until it is reset after the last
                    // column.
                    printer.setBold(item->Key().startsWith(u'V'));
                    texti = SnidaTexta(printer, item->Text(), columns[c].width);
                } else {
                    texti = SnidaTexta(printer, item->SubItem(int(c)), columns[c].width);
                }
                printer.currentY = y;
                printer.currentX = columns[c].x;
                check(printer.print(texti), PrintFailure::NoPrinter);
                lastHeight = printer.textHeight(texti);
            }
            printer.setBold(false);
            // The last cell's height stands for the next row's. On a page 15000 high, a pen at
            // 14800 and a height of 240 make 15040, so a new page begins.
            if (printer.currentY + lastHeight > printer.scaleHeight()) {
                check(printer.newPage(), PrintFailure::NewPage);
                printer.setFontName(PrintFont);
                printer.setFontSize(LaterHeadSize);
                printTitle(printer, titill, QStringLiteral(" "));
                check(printer.print(QStringLiteral("    ") + dateLine()), PrintFailure::NoPrinter);
                // The item size must be back before the headers print, since the column positions
                // were measured in it.
                printer.setFontSize(ItemSize);
                printHeaders(printer, columns);
            }
        }
        check(printer.endDoc(), PrintFailure::EndJob);
    } catch (const Stopped& stop) {
        // No half printout follows an error.
        printer.abort();
        forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(int(stop.failure)) + u' ' +
                    printFailureText(stop.failure) + QStringLiteral(" Prenta ") + titill,
                forms::vbOKOnly);
    }
}

} // namespace grid
