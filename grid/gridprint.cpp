/*
 * Prints a block of a grid, to a printer or to a PDF file, with header, footer and page breaks.
 * printGrid takes the destination from choosePrintDestination, begins a painter on it and hands
 * both to paintGrid, which measures the columns, fits them to the page, splits the rows into pages
 * and then draws page by page. Header and footer texts go through parsePrintCodes twice, once to
 * learn their height and again on each page for its number. Two strings are shared by all
 * printouts: the file set as destination and the file of the last printout. The destination must
 * be settled before the painter begins, and notePrintDone comes after the painter has ended.
 */
#include "grid/gridprint.h"

#include "grid/printerchoice.h"
#include "grid/printerobject.h"

#include "core/textroutines.h"
#include "forms/msgbox.h"
#include "forms/twips.h"
#include "grid/spreadgrid.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// The string lives inside the function, so it exists from the first call on, whatever the order in
// which static objects are set up. Empty means that no file is set.
QString& fileSetting()
{
    static QString file;
    return file;
}

QString& lastFile()
{
    static QString file;
    return file;
}

// Margins other than the left one are not set by the callers: half an inch.
constexpr double MarginTwips = 720;
// Room around a cell's text.
constexpr double PaddingTwips = 45;
// Between the page header or footer and the grid.
constexpr double GapTwips = 120;

bool isBlank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// Blanks between codes only stand between the pieces of a line; at the ends
// of a zone they would push it off its place.
void trimZone(QList<PrintRun>& runs)
{
    // Only whole runs are dropped: runs "  ", "A " and " " leave "A ", whose own blank still
    // counts in the width of the zone.
    while (!runs.isEmpty() && isBlank(runs.first().text))
        runs.removeFirst();
    while (!runs.isEmpty() && isBlank(runs.last().text))
        runs.removeLast();
}

struct LineMetrics {
    double height = 0;
    double ascent = 0;
};

// The three zones of a line share one baseline, so the tallest ascent and height among all their
// runs count, in pixels of the device. A line without runs is measured by the font in force at its
// end, which keeps an empty line between two others from collapsing to nothing.
LineMetrics measureLine(const PrintLine& line, const QPaintDevice* device)
{
    LineMetrics m;
    bool any = false;
    for (const auto& zone : line.zones) {
        for (const PrintRun& run : zone) {
            const QFontMetricsF fm(run.font, device);
            m.height = std::max(m.height, fm.height());
            m.ascent = std::max(m.ascent, fm.ascent());
            any = true;
        }
    }
    if (!any) {
        const QFontMetricsF fm(line.font, device);
        m.height = fm.height();
        m.ascent = fm.ascent();
    }
    return m;
}

double zoneWidth(const QList<PrintRun>& runs, const QPaintDevice* device)
{
    double w = 0;
    for (const PrintRun& run : runs)
        w += QFontMetricsF(run.font, device).horizontalAdvance(run.text);
    return w;
}

// Sums the same measure by which drawLines moves down, so the room set aside for a header or
// footer is the room it takes when drawn.
double linesHeight(const QList<PrintLine>& lines, const QPaintDevice* device)
{
    double h = 0;
    for (const PrintLine& line : lines)
        h += measureLine(line, device).height;
    return h;
}

// Draws lines of print codes from `top` between `left` and `right`.
void drawLines(QPainter& painter, const QList<PrintLine>& lines, double top, double left, double right)
{
    const QPaintDevice* device = painter.device();
    double y = top;
    for (const PrintLine& line : lines) {
        const LineMetrics m = measureLine(line, device);
        const double baseline = y + m.ascent;
        for (int z = 0; z < 3; ++z) {
            const QList<PrintRun>& runs = line.zones[size_t(z)];
            if (runs.isEmpty())
                continue;
            const double width = zoneWidth(runs, device);
            // Zone 0 starts at the left edge, zone 1 is centred and zone 2 ends at the right edge.
            // Between 0 and 1000, a text 200 wide starts at 0, 400 or 800. The runs then advance
            // by the metrics that gave the width, so the right zone ends exactly at its edge.
            double x = z == 0 ? left : z == 1 ? left + (right - left - width) / 2 : right - width;
            for (const PrintRun& run : runs) {
                painter.setFont(run.font);
                painter.drawText(QPointF(x, baseline), run.text);
                x += QFontMetricsF(run.font, device).horizontalAdvance(run.text);
            }
        }
        y += m.height;
    }
}

// Sections count from 0 while grid rows and columns count from 1, so callers pass the row or
// column less one.
QString headerText(const SpreadGrid& grid, Qt::Orientation orientation, int section)
{
    return grid.model()->headerData(section, orientation, Qt::DisplayRole).toString();
}

// A value that, cut, would read as another: a number, a date, a masked
// text, or a key such as a land number or a municipality code (digits and
// no blank). Only a text of words may lose its end, and then it is marked.
bool staysWhole(const SpreadGrid& grid, int row, int col, const QString& text)
{
    switch (grid.cellType(row, col)) {
    case SpreadGrid::CellTypeDate:
    case SpreadGrid::CellTypeFloat:
    case SpreadGrid::CellTypeInteger:
    case SpreadGrid::CellTypePic:
        return true;
    default:
        break;
    }
    // Blanks at the ends do not count: " 12-345" stays whole, while "Gata 5" has a blank within
    // and "Gata" has no digit, so both may be cut. An empty text gives false.
    const QString t = text.trimmed();
    return std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); }) &&
           std::none_of(t.begin(), t.end(), [](QChar ch) { return ch.isSpace(); });
}

// The narrowest width at which the text can wrap without breaking a word; 0 for an empty or blank
// text.
double widestWord(const QFontMetricsF& fm, const QString& text)
{
    double w = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        w = std::max(w, fm.horizontalAdvance(word));
    return w;
}

// The widths the columns print at, in the grid's own units before it is
// scaled to the page: each column at least its design width, and as wide
// as its widest text while `room` lasts. Past that, the texts that may be
// cut share what is left; the columns of values that stay whole keep what
// those need, and the grid is scaled down for them when it must be.
QList<double> fitColumns(const QList<double>& design, const QList<double>& whole, const QList<double>& widest,
                         double room)
{
    QList<double> want, floor;
    double wantSum = 0, floorSum = 0;
    for (qsizetype i = 0; i < design.size(); ++i) {
        floor.append(std::max(design[i], whole[i]));
        want.append(std::max(floor[i], widest[i]));
        floorSum += floor[i];
        wantSum += want[i];
    }
    // All texts fit, so room left over stays unused and no column is stretched to fill the page.
    if (wantSum <= room)
        return want;
    if (floorSum >= room)
        return floor;
    // Here floorSum < room < wantSum, so the divisor is above zero and the share lies between 0
    // and 1. With floors 50 and 60, wants 50 and 160 and room 160, the share is (160 - 110) / (210
    // - 110) = 0.5 and the widths become 50 and 110, which fill the room exactly.
    const double share = (room - floorSum) / (wantSum - floorSum);
    QList<double> widths;
    for (qsizetype i = 0; i < design.size(); ++i)
        widths.append(floor[i] + (want[i] - floor[i]) * share);
    return widths;
}

} // namespace

// While a path is set it goes before every printer; an empty path gives the choice back to the
// installed printers.
void setGridPrintFile(const QString& pdfPath)
{
    fileSetting() = pdfPath;
}

QString gridPrintFile()
{
    return fileSetting();
}

bool printerInstalled()
{
    return !uppsettirPrentarar().isEmpty();
}

// True means that the printout may go on, either because nothing had to be asked or because the
// user answered yes. The question only settles whether to print: the file itself is chosen later,
// in choosePrintDestination.
bool offerPdfWithoutPrinter()
{
    // A printout on the tests' destination has a printer of its own.
    if (!gridPrintFile().isEmpty() || printerInstalled() || PrinterObject::port() != QLatin1String("FILE:"))
        return true;
    // Only the folder is named in the question, since the file name holds the time and is made
    // anew when the printing starts.
    const QString folder = QFileInfo(defaultGridPrintFile()).absolutePath();
    return forms::iMsgBox(
               QStringLiteral("Enginn prentari er uppsettur. Vista útprentunina sem PDF skjal í möppunni ") +
                   QDir::toNativeSeparators(folder) + u'?',
               forms::vbYesNo + forms::vbQuestion) == forms::vbYes;
}

QString savedPrintText(const QString& file)
{
    return QStringLiteral("Ath skjalið var vistað sem ") + QDir::toNativeSeparators(file);
}

QString defaultGridPrintFile()
{
    const QString folder = core::SaekjaNidurhalsmoppu();
    const QString stem =
        QStringLiteral("Prentun-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    // Two printouts within the same second would get the same name, so the second gets "-2" before
    // ".pdf", the next "-3", and no earlier file is overwritten.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(stem + QStringLiteral("-%1.pdf").arg(n));
    return path;
}

// Empty before the first printout, after one sent to a printer and after a cancelled one. A
// printout that could not be started leaves the former value.
QString lastGridPrintFile()
{
    return lastFile();
}

// Splits a text with print codes into lines of three zones. For page 3, "/lA/rPage /p/nB" gives a
// first line with "A" on the left and "Page 3" on the right, and a second with "B" on the left.
// Code letters may be in either case. The font carries on from line to line, while the zone goes
// back to the left at each new line.
QList<PrintLine> parsePrintCodes(const QString& codes, int page, const QFont& startFont)
{
    QList<PrintLine> lines;
    PrintLine line;
    int zone = 0;
    QFont font = startFont;
    QString pending;
    // Text is gathered until the zone or the font changes and is stored with the font it was read
    // under. This must therefore run before either is changed, or the text would land in the new
    // zone or take the new font.
    auto flush = [&] {
        if (!pending.isEmpty())
            line.zones[size_t(zone)].append({pending, font});
        pending.clear();
    };
    auto endLine = [&] {
        flush();
        for (auto& z : line.zones)
            trimZone(z);
        // The font is noted even when the line has runs; measureLine needs it when there are none.
        line.font = font;
        lines.append(line);
        line = PrintLine();
        zone = 0;
    };

    const qsizetype n = codes.size();
    qsizetype i = 0;
    while (i < n) {
        if (codes.at(i) == QLatin1Char('/') && i + 1 < n) {
            const QChar k = codes.at(i + 1).toLower();
            if (k == QLatin1Char('n')) {
                endLine();
                i += 2;
                continue;
            }
            if (k == QLatin1Char('l') || k == QLatin1Char('c') || k == QLatin1Char('r')) {
                flush();
                zone = k == QLatin1Char('l') ? 0 : k == QLatin1Char('c') ? 1 : 2;
                i += 2;
                continue;
            }
            if (k == QLatin1Char('p')) {
                // The number joins the text around it in one run, as neither zone nor font changes
                // here.
                pending += QString::number(page);
                i += 2;
                continue;
            }
            if (k == QLatin1Char('f') && i + 3 < n) {
                const QChar t = codes.at(i + 2).toLower();
                const QChar a = codes.at(i + 3);
                if ((t == QLatin1Char('n') || t == QLatin1Char('z')) && a == QLatin1Char('"')) {
                    // Without a closing quote the code is not taken as one, and its characters
                    // print as plain text.
                    const qsizetype close = codes.indexOf(QLatin1Char('"'), i + 4);
                    if (close > 0) {
                        flush();
                        QString arg = codes.mid(i + 4, close - i - 4);
                        if (t == QLatin1Char('n')) {
                            font.setFamily(arg);
                        } else {
                            bool ok = false;
                            const double size = arg.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                            // A size that is no number, or not above zero, leaves the font as it
                            // was, but the code is still consumed and does not print. A decimal
                            // comma is accepted: "12,5" gives 12.5 points.
                            if (ok && size > 0)
                                font.setPointSizeF(size);
                        }
                        i = close + 1;
                        continue;
                    }
                }
                if ((t == QLatin1Char('b') || t == QLatin1Char('i') || t == QLatin1Char('u')) &&
                    (a == QLatin1Char('0') || a == QLatin1Char('1'))) {
                    flush();
                    const bool on = a == QLatin1Char('1');
                    if (t == QLatin1Char('b'))
                        font.setBold(on);
                    else if (t == QLatin1Char('i'))
                        font.setItalic(on);
                    else
                        font.setUnderline(on);
                    i += 4;
                    continue;
                }
            }
        }
        // A slash that starts no known code, or stands last in the text, prints as itself.
        pending += codes.at(i);
        ++i;
    }
    flush();
    // The last line needs no closing code. One with nothing in it is dropped, so "A/n" gives one
    // line, while "A/n/nB" gives three with an empty one in the middle.
    if (std::any_of(line.zones.begin(), line.zones.end(),
                    [](const QList<PrintRun>& z) { return !z.isEmpty(); }))
        endLine();
    return lines;
}

// The painter must already be active on the device, with its first page open. Returns the number
// of pages painted, which is below the full count when progress returned false; an empty progress
// function is allowed. A block without printable rows still gives one page with header, footer and
// column headings.
int paintGrid(const SpreadGrid& grid, const GridPrintBlock& block, QPagedPaintDevice& device,
              QPainter& painter, const PrintProgress& progress)
{
    const QPaintDevice* dev = &device;
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // The painter's origin is the printable area's corner; margins count from the paper's edge.
    const double offLeft = paint.left() - full.left();
    const double offTop = paint.top() - full.top();
    const double pageWidth = paint.width();
    const double pageHeight = paint.height();
    // Each margin is reduced by the strip the device cannot print on, and the result is kept
    // within the printable area. A margin of 600 pixels with a strip of 100 starts at 500; a
    // margin of 50 would start at -50 and is moved to 0.
    const double left = std::max(0.0, forms::twipsToPixelsX(grid.PrintMarginLeft(), dev) - offLeft);
    const double right = std::min(pageWidth, full.width() - offLeft - forms::twipsToPixelsX(MarginTwips, dev));
    const double top = std::max(0.0, forms::twipsToPixelsY(MarginTwips, dev) - offTop);
    const double bottom = std::min(pageHeight, full.height() - offTop - forms::twipsToPixelsY(MarginTwips, dev));
    const double gap = forms::twipsToPixelsY(GapTwips, dev);
    const double pad = forms::twipsToPixelsX(PaddingTwips, dev);

    // Columns and rows that print.
    QList<int> cols;
    // The block is cut to the columns the grid has, so its limits may lie outside them. Hidden
    // columns and those of no width are left out here, and everything below runs over this list
    // alone. The view's own calls count from 0, hence c - 1.
    for (int c = std::max(block.col, 1); c <= std::min(block.col2, grid.MaxCols()); ++c)
        if (!grid.isColumnHidden(c - 1) && grid.ColWidth(c) > 0)
            cols.append(c);
    QList<int> rows;
    for (int r = std::max(block.row, 1); r <= std::min(block.row2, grid.MaxRows()); ++r)
        if (!grid.isRowHidden(r - 1))
            rows.append(r);

    const QFont cellFont = grid.font();
    const QFontMetricsF fm(cellFont, dev);
    // Column widths are given in characters; one character is taken as the width of a zero in the
    // cell font on this device, not on the screen.
    const double unit = fm.horizontalAdvance(QLatin1Char('0'));
    const bool rowHeaders = grid.DisplayRowHeaders();
    const bool colHeaders = grid.DisplayColHeaders();

    double rowHeaderWidth = 0;
    if (rowHeaders) {
        for (int r : rows)
            rowHeaderWidth =
                std::max(rowHeaderWidth, fm.horizontalAdvance(headerText(grid, Qt::Vertical, r - 1)));
        rowHeaderWidth += 2 * pad;
    }
    // What each column's texts need: a cell that wraps needs its longest
    // word, one that does not its whole text; a heading wraps.
    QList<double> design, whole, widest;
    double designTotal = rowHeaderWidth;
    for (int c : cols) {
        design.append(grid.ColWidth(c) * unit + 2 * pad);
        designTotal += design.last();
        // keep is the width the column must not go below, most the width it would like. With a
        // heading word of 40, a date of 70 and a name of 200, keep becomes 70 and most 200; only
        // the name may then be cut.
        double keep = widestWord(fm, headerText(grid, Qt::Horizontal, c - 1));
        double most = keep;
        for (int r : rows) {
            const int kind = grid.cellType(r, c);
            if (kind == SpreadGrid::CellTypeCheckBox || kind == SpreadGrid::CellTypePicture)
                continue;
            // The choice between whole and cuttable is the one made again when the cell is drawn.
            // The two must agree, or a value could be shortened without its column having kept
            // room for it.
            const QString text = grid.cellText(r, c);
            if (grid.cellWordWrap(r, c))
                keep = std::max(keep, widestWord(fm, text));
            else if (staysWhole(grid, r, c, text))
                keep = std::max(keep, fm.horizontalAdvance(text));
            else
                most = std::max(most, fm.horizontalAdvance(text));
        }
        whole.append(keep + 2 * pad);
        widest.append(std::max(keep, most) + 2 * pad);
    }

    // The grid part is drawn at its own size, scaled down when too wide.
    const double available = right - left;
    // A grid designed wider than the page may use its whole design width and is scaled down
    // afterwards. With 600 available and a design of 800, the columns are fitted to 800 less the
    // row headings.
    const QList<double> widths =
        fitColumns(design, whole, widest, std::max(available, designTotal) - rowHeaderWidth);
    double total = rowHeaderWidth;
    for (double w : widths)
        total += w;
    // The grid is only ever made smaller: 600 available for a total of 800 gives 0.75, while a
    // narrow grid stays at 1.
    const double scale = total > available && total > 0 ? available / total : 1.0;
    const double lineHeight = fm.height() + 2 * pad;

    // Only cells that wrap can make a row taller than one line. They are measured at the width
    // they are drawn in, the column less its padding, so that the lines break at the same places;
    // the height of 1e6 is merely room enough for the text.
    auto rowHeight = [&](int r) {
        double h = lineHeight;
        for (int i = 0; i < cols.size(); ++i) {
            if (!grid.cellWordWrap(r, cols[i]))
                continue;
            const QRectF box = fm.boundingRect(QRectF(0, 0, widths[i] - 2 * pad, 1e6), Qt::TextWordWrap,
                                               grid.cellText(r, cols[i]));
            h = std::max(h, box.height() + 2 * pad);
        }
        return h;
    };
    double headerRowHeight = 0;
    if (colHeaders) {
        headerRowHeight = lineHeight;
        for (int i = 0; i < cols.size(); ++i) {
            const QRectF box = fm.boundingRect(QRectF(0, 0, widths[i] - 2 * pad, 1e6), Qt::TextWordWrap,
                                               headerText(grid, Qt::Horizontal, cols[i] - 1));
            headerRowHeight = std::max(headerRowHeight, box.height() + 2 * pad);
        }
    }

    // Page breaks: every page holds at least one row.
    const QList<PrintLine> footerProbe = parsePrintCodes(grid.PrintFooter(), 1, cellFont);
    // Page 1 is enough for measuring, as the page number changes the text of a run but neither its
    // font nor the number of lines.
    const QList<PrintLine> headerProbe = parsePrintCodes(grid.PrintHeader(), 1, cellFont);
    const double headerHeight = linesHeight(headerProbe, dev);
    const double footerHeight = linesHeight(footerProbe, dev);
    const double gridTop = top + headerHeight + (headerHeight > 0 ? gap : 0);
    const double gridBottom = bottom - footerHeight - (footerHeight > 0 ? gap : 0);
    // Row heights are in the grid's unscaled units, so the room on the paper is divided by the
    // scale: 900 pixels at 0.75 hold 1200 units. At least one line is kept, even when header,
    // footer and headings leave no room.
    const double roomForRows = std::max(lineHeight, (gridBottom - gridTop) / scale - headerRowHeight);

    QList<double> heights;
    for (int r : rows)
        heights.append(rowHeight(r));
    QList<int> pageStarts{0};
    double used = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // The first row of a page is placed whatever its height, which keeps a row taller than the
        // page from causing empty pages. With room 100 and three rows of 40, the third would reach
        // 120, so the pages start at rows 0 and 2 of the list.
        if (used > 0 && used + heights[i] > roomForRows) {
            pageStarts.append(i);
            used = 0;
        }
        used += heights[i];
    }
    const int pageCount = int(pageStarts.size());

    QPen linePen(Qt::black);
    // One 150th of an inch at any resolution, 4 pixels at 600 dpi for instance, and never below
    // one pixel. The pen is scaled together with the grid.
    linePen.setWidthF(std::max(1.0, dpi / 150.0));

    for (int p = 0; p < pageCount; ++p) {
        // Asked before the new page is begun, so a cancelled printout gets no empty page at its
        // end, and p is the number of pages finished.
        if (progress && !progress(p + 1, pageCount))
            return p;
        if (p > 0)
            device.newPage();
        const int page = p + 1;
        painter.setPen(Qt::black);
        drawLines(painter, parsePrintCodes(grid.PrintHeader(), page, cellFont), top, left, right);
        const QList<PrintLine> footer = parsePrintCodes(grid.PrintFooter(), page, cellFont);
        drawLines(painter, footer, bottom - linesHeight(footer, dev), left, right);

        const int first = pageStarts[p];
        const int last = p + 1 < pageCount ? pageStarts[p + 1] : int(rows.size());

        // Position, scale, font and pen hold for the grid part only; the matching restore gives
        // the next page's header and footer their full size again.
        painter.save();
        // The move comes before the scaling, so the grid's corner stays at the margin and only
        // distances within the grid shrink: at 0.75, x = 400 lies 300 pixels from the left margin.
        painter.translate(left, gridTop);
        painter.scale(scale, scale);
        painter.setFont(cellFont);
        const double width = total;
        double y = 0;

        // A text wider than its cell that may be cut loses its end and shows
        // the mark of the cut; nothing is cut off at the cell's edge unmarked.
        auto drawCellText = [&](const QRectF& cell, Qt::Alignment align, bool wrap, const QString& text,
                                bool cuttable = false) {
            const QRectF inner = cell.adjusted(pad, pad, -pad, -pad);
            const QString shown = cuttable && !wrap && fm.horizontalAdvance(text) > inner.width()
                                      ? fm.elidedText(text, Qt::ElideRight, inner.width())
                                      : text;
            // The clip must end with this cell, or the next one would be drawn through it and
            // vanish.
            painter.save();
            painter.setClipRect(cell);
            painter.drawText(inner, int(align) | (wrap ? Qt::TextWordWrap : 0), shown);
            painter.restore();
        };

        if (colHeaders) {
            double x = rowHeaderWidth;
            for (int i = 0; i < cols.size(); ++i) {
                const QRectF cell(x, 0, widths[i], headerRowHeight);
                // The shade is painted before the text, which it would otherwise cover.
                if (grid.PrintShadows())
                    painter.fillRect(cell, QColor(224, 224, 224));
                drawCellText(cell, grid.cellAlignment(0, cols[i]), true,
                             headerText(grid, Qt::Horizontal, cols[i] - 1));
                x += widths[i];
            }
            if (rowHeaders && grid.PrintShadows())
                painter.fillRect(QRectF(0, 0, rowHeaderWidth, headerRowHeight), QColor(224, 224, 224));
            y = headerRowHeight;
        }
        for (int i = first; i < last; ++i) {
            const int r = rows[i];
            const double h = heights[i];
            double x = 0;
            if (rowHeaders) {
                const QRectF cell(0, y, rowHeaderWidth, h);
                if (grid.PrintShadows())
                    painter.fillRect(cell, QColor(224, 224, 224));
                drawCellText(cell, Qt::AlignCenter, false, headerText(grid, Qt::Vertical, r - 1));
                x = rowHeaderWidth;
            }
            for (int j = 0; j < cols.size(); ++j) {
                const int c = cols[j];
                const QRectF cell(x, y, widths[j], h);
                if (grid.cellType(r, c) == SpreadGrid::CellTypeCheckBox) {
                    // The box follows the height of the text, but shrinks in a row that is lower
                    // than that.
                    const double side = std::min(fm.height(), h - 2 * pad) * 0.8;
                    const QRectF box(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
                    painter.setPen(linePen);
                    painter.drawRect(box);
                    if (grid.cellText(r, c) == QLatin1String("1")) {
                        painter.drawLine(box.topLeft(), box.bottomRight());
                        painter.drawLine(box.bottomLeft(), box.topRight());
                    }
                    // Cell texts are drawn with the current pen, so the line pen must not stay
                    // set.
                    painter.setPen(Qt::black);
                } else if (grid.cellType(r, c) == SpreadGrid::CellTypePicture) {
                    // The picture of the cell's key, centred with its proportions kept.
                    const QPixmap picture = grid.picture(grid.rawText(r, c));
                    // A key without a picture leaves the cell empty. Otherwise the picture is
                    // shrunk or enlarged until it touches the room on one side: 200 by 100 in a
                    // room of 100 by 100 becomes 100 by 50.
                    if (!picture.isNull()) {
                        const QRectF room = cell.adjusted(pad, pad, -pad, -pad);
                        QSizeF size = picture.size();
                        size.scale(room.size(), Qt::KeepAspectRatio);
                        QRectF target(QPointF(), size);
                        target.moveCenter(room.center());
                        painter.drawPixmap(target, picture, QRectF(picture.rect()));
                    }
                } else {
                    const QString text = grid.cellText(r, c);
                    drawCellText(cell, grid.cellAlignment(r, c), grid.cellWordWrap(r, c), text,
                                 !staysWhole(grid, r, c, text));
                }
                x += widths[j];
            }
            y += h;
        }

        painter.setPen(linePen);
        painter.setBrush(Qt::NoBrush);
        if (grid.PrintGrid()) {
            double x = rowHeaders ? rowHeaderWidth : 0;
            // Only the lines between columns are drawn, and below only those between rows; the
            // outer edge belongs to the border, which is switched on its own.
            for (int j = 0; j + 1 < cols.size(); ++j) {
                x += widths[j];
                painter.drawLine(QPointF(x, 0), QPointF(x, y));
            }
            double yy = colHeaders ? headerRowHeight : 0;
            for (int i = first; i + 1 < last; ++i) {
                yy += heights[i];
                painter.drawLine(QPointF(0, yy), QPointF(width, yy));
            }
        }
        if (colHeaders && y > headerRowHeight)
            painter.drawLine(QPointF(0, headerRowHeight), QPointF(width, headerRowHeight));
        if (rowHeaders)
            painter.drawLine(QPointF(rowHeaderWidth, 0), QPointF(rowHeaderWidth, y));
        if (grid.PrintBorder() && y > 0)
            painter.drawRect(QRectF(0, 0, width, y));
        painter.restore();
    }
    return pageCount;
}

// A set file goes first, then a new file in the download folder when no printer is installed, then
// the chosen printer. The result is empty for a printer, and the caller tells by it which error to
// show and whether there is a file to remove. Call it before a painter begins on the printer, as
// the output cannot be changed while printing.
QString choosePrintDestination(QPrinter& printer)
{
    QString file = gridPrintFile();
    if (file.isEmpty() && !printerInstalled())
        file = defaultGridPrintFile();
    if (!file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        // The printer the user chose in the printer setup.
        grid::beinaAPrentara(printer);
    }
    return file;
}

// An empty file stands for a printer or a cancelled printout: it clears the last file and shows no
// box.
void notePrintDone(const QString& file)
{
    lastFile() = file;
    // A printout without a printer is a file the user did not name: one box
    // says where it is. The file tests set is theirs.
    if (!file.isEmpty() && file != gridPrintFile())
        forms::iMsgBox(savedPrintText(file), forms::vbInformation);
}

// False means only that printing could not begin, with the reason in error if the caller gave one;
// a printout the user cancels returns true.
bool printGrid(const SpreadGrid& grid, const GridPrintBlock& block, QString* error)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString file = choosePrintDestination(printer);
    printer.setDocName(grid.window()->windowTitle());
    printer.setFullPage(true);

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = file.isEmpty()
                         ? QStringLiteral("Villa í prentara")
                         : QStringLiteral("Ekki tókst að skrifa skrána ") + QDir::toNativeSeparators(file);
        return false;
    }

    // The box appears only when the work takes longer than half a second. The maximum of 1 holds
    // until the first page reports the real count.
    QProgressDialog box(grid.PrintAbortMsg(), QStringLiteral("Hætta við"), 0, 1, grid.window());
    box.setWindowModality(Qt::WindowModal);
    box.setMinimumDuration(500);
    // The box is closed by hand at the end, so that reaching its maximum neither hides nor resets
    // it while pages are still being painted.
    box.setAutoClose(false);
    box.setAutoReset(false);
    bool cancelled = false;
    paintGrid(grid, block, printer, painter, [&](int page, int pageCount) {
        box.setMaximum(pageCount);
        // The value is the number of pages finished, so it is 0 while the first one is painted.
        box.setValue(page - 1);
        QCoreApplication::processEvents();
        // The click on the cancel button is seen only once the events have been processed, so this
        // is read after them. It takes effect between pages, never within one.
        cancelled = box.wasCanceled();
        return !cancelled;
    });
    if (cancelled)
        printer.abort();
    painter.end();
    // Ending the painter closes the file, so a half-written one is removed only after that.
    if (cancelled && !file.isEmpty())
        QFile::remove(file);
    box.reset();
    box.hide();
    notePrintDone(cancelled ? QString() : file);
    return true;
}

} // namespace grid
