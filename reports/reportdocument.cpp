/*
 * Turns the calls made on the print control into finished pages of drawing operations. A call logs
 * itself first; text and tables are then wrapped to lines, measured in twips and placed at the
 * current position, which the calls share and move down the page. Flowing output asks ensureRoom()
 * for its height beforehand, and a page begun there runs the new-page event before that output is
 * placed. startDoc() opens the flow and endDoc() closes it; an overlay can be started only on a
 * document that is not open, and adds to an existing page without breaking it.
 */
#include "reports/reportdocument.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// A4 in twips.
constexpr double A4Width = 210.0 / 25.4 * 1440.0;
// Millimetres divided by 25.4 give inches of 1440 twips, so a portrait page is about 11,905.5 wide
// and 16,837.8 high.
constexpr double A4Height = 297.0 / 25.4 * 1440.0;
// Room above and below the text of a table cell (CellPadX beside it). A
// column holds as many characters of a fixed-pitch font as its width allows
// (10 points: 120 twips a character, eight in 1,000 twips), with a hair's
// room on either side.
constexpr double CellPadY = 20;

// QString::number() keeps six significant digits, so 11905.51 is logged as "11905.5" and a million
// as "1e+06". The log is therefore no exact record of a large or finely divided value.
QString number(double value)
{
    return QString::number(value);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// An invalid colour, which stands for "leave it as it is", is logged as an empty text.
QString colourText(const QColor& colour)
{
    return colour.isValid() ? colour.name() : QString();
}

// A row without cells counts as blank too, since all_of() holds for an empty list.
bool blankRow(const QList<QStringView>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](QStringView c) { return c.trimmed().isEmpty(); });
}

// The width of a piece of text, measured without copying it.
double measure(const QFontMetricsF& fm, QStringView text)
{
    // The QString borrows the view's characters, so they have to stay in place until the measuring
    // is done.
    return fm.horizontalAdvance(QString::fromRawData(text.data(), text.size()));
}

} // namespace

// std::round() takes halves away from zero, so an exact half is halved, rounded and doubled
// instead: 2.5 gives round(1.25) = 1 and so 2, while 3.5 gives round(1.75) = 2 and so 4.
double roundHalfEven(double value)
{
    const double whole = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return whole;
}

ReportDocument::ReportDocument() = default;
ReportDocument::~ReportDocument() = default;

// --- Settings ----------------------------------------------------------------

void ReportDocument::setOrientation(int orientation)
{
    log(Call::Orientation, {number(orientation)});
    // Any value but 1 is stored as portrait. pageWidth() and pageHeight() follow at once, but the
    // layout goes by m_docOrientation, which changes only at the next startDoc().
    m_orientation = orientation == 1 ? 1 : 0;
}

void ReportDocument::setPaperSize(int code)
{
    log(Call::PaperSize, {number(code)});
    m_paperSize = code;
}

double ReportDocument::pageWidth() const
{
    return m_orientation == 1 ? A4Height : A4Width;
}

double ReportDocument::pageHeight() const
{
    return m_orientation == 1 ? A4Width : A4Height;
}

// The width the lines are laid out in. Unlike pageWidth() it keeps to the orientation the document
// began with, so a setting changed midway cannot move the right edge of a page already begun.
double ReportDocument::paperWidth() const
{
    return m_docOrientation == 1 ? A4Height : A4Width;
}

double ReportDocument::paperHeight() const
{
    return m_docOrientation == 1 ? A4Width : A4Height;
}

void ReportDocument::setMarginLeft(double twips)
{
    log(Call::MarginLeft, {number(twips)});
    m_marginLeft = twips;
    // An open line goes on from where its text ended; the new margin then counts from the line
    // after it.
    if (!m_lineOpen)
        m_x = twips;
}

void ReportDocument::setMarginTop(double twips)
{
    log(Call::MarginTop, {number(twips)});
    m_marginTop = twips;
    // Set as a page begins, it places the page's first line.
    if (m_atPageStart && m_overlay < 0)
        m_y = twips;
}

void ReportDocument::setProperty52(int value)
{
    log(Call::Property52, {number(value)});
    m_property52 = value;
}

void ReportDocument::setProperty53(double value)
{
    log(Call::Property53, {number(value)});
    m_property53 = value;
}

void ReportDocument::setProperty55(int value)
{
    log(Call::Property55, {number(value)});
    m_property55 = value;
}

void ReportDocument::method159()
{
    log(Call::Method159);
    // The remembered format and titles are forgotten as well, so the first table of this run
    // prints its titles even when the run before had the same ones.
    m_tableRun = true;
    m_runFormat.clear();
    m_runHeader.clear();
    m_runHeaderPage = 0;
}

void ReportDocument::method160()
{
    log(Call::Method160);
    m_tableRun = false;
    m_runHeaderPage = 0;
}

void ReportDocument::setProperty161(int setting, int row, int column, int value)
{
    // Only logged: no value is stored and the layout does not depend on it.
    log(Call::Property161, {number(setting), number(row), number(column), number(value)});
}

void ReportDocument::setFontName(const QString& name)
{
    log(Call::FontName, {name});
    m_fontName = name;
    // The index belongs to the old face; -1 marks that none is chosen for the present settings.
    // Each setter that alters the face has to do the same, or text would go on in the former font.
    m_currentFont = -1;
}

void ReportDocument::setFontSize(double points)
{
    log(Call::FontSize, {number(points)});
    // Written as a negation so that a NaN is turned away along with zero and negative sizes. The
    // call is in the log all the same.
    if (!(points > 0))
        return;
    m_fontSize = points;
    m_currentFont = -1;
}

void ReportDocument::setFontBold(bool bold)
{
    log(Call::Bold, {boolText(bold)});
    m_bold = bold;
    m_currentFont = -1;
}

void ReportDocument::setFontItalic(bool italic)
{
    log(Call::Italic, {boolText(italic)});
    m_italic = italic;
    m_currentFont = -1;
}

void ReportDocument::setTextAlign(int align)
{
    log(Call::TextAlign, {number(align)});
    m_textAlign = align;
}

void ReportDocument::setTableBorder(int border)
{
    log(Call::TableBorder, {number(border)});
    m_tableBorder = border;
}

void ReportDocument::setDocName(const QString& name)
{
    log(Call::DocName, {name});
    m_docName = name;
}

// Right alignment never comes from this setting; it is reached only through the alignment of a
// table column.
ReportDocument::Align ReportDocument::textAlignment() const
{
    switch (m_textAlign) {
    case 1:
        return Align::Centre;
    case 3:
        return Align::Justify;
    default:
        return Align::Left;
    }
}

// --- The flow ---------------------------------------------------------------------

namespace {

// The length of the longest beginning of `word` that fits in `room` (the
// first character always goes, fitting or not; the whole word when it
// fits). Found by doubling and then halving, so a long word is measured
// only in pieces about as long as a line, not once a character.
qsizetype fittingPrefix(QStringView word, double room, const QFontMetricsF& fm)
{
    // With 37 characters fitting out of 100, the doubling tries 2, 4, 8, 16, 32 and 64, and the
    // halving then closes in between 32 and 64 by way of 48, 40, 36, 38 and 37.
    const auto fits = [&](qsizetype n) { return measure(fm, word.left(n)) <= room; };
    qsizetype lo = 1; // taken whatever it measures
    qsizetype hi = 1;
    for (;;) {
        hi = std::min(lo * 2, word.size());
        // The doubling has reached the end of the word, so the whole of it fits.
        if (hi == lo)
            return lo;
        if (!fits(hi))
            break;
        lo = hi;
    }
    // From here on `lo` can be taken and `hi` is too long; the two close in until they are
    // neighbours.
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

// A line that is no piece of its source (words closed up over runs of
// blanks) is kept as a text of its own.
void ReportDocument::addLine(QList<Line>& lines, QStringView text, quint32 source, const QString& joined,
                             double width, bool justify)
{
    // Null, not merely empty, is the sign that the line is still a piece of its source and needs
    // no copy.
    if (joined.isNull()) {
        lines.append({text, source, width, justify});
        return;
    }
    // `joined` is a local string of wrap(), so the line must point at a kept copy that outlives
    // it.
    const quint32 ref = keep(joined);
    lines.append({kept(ref), ref, width, justify});
}

void ReportDocument::wrap(QStringView text, quint32 source, double firstWidth, double width, int font,
                          QList<Line>& lines)
{
    const QFontMetricsF& fm = metrics(font);
    if (text.contains(QLatin1Char('\r'))) {
        // Lines point into their source by reference, so the text without carriage returns is kept
        // as a new source and `source` is switched together with `text`.
        source = keep(text.toString().remove(QLatin1Char('\r')));
        text = kept(source);
    }
    double room = firstWidth;
    const auto layOut = [&](QStringView paragraph) {
        // With no room at all the paragraph goes down whole and unwrapped, its width left to be
        // measured when drawn. Only the first line can have less room than the others, so the next
        // paragraph gets the full width.
        if (room <= 0) {
            lines.append({paragraph, source, -1, false});
            room = width;
            return;
        }
        const double whole = textWidth(font, paragraph);
        // A paragraph that fits keeps its blanks exactly as given. Only one that has to be wrapped
        // is split into words and loses its leading, trailing and repeated blanks.
        if (whole <= room) {
            lines.append({paragraph, source, whole, false});
            room = width;
            return;
        }
        // The line so far: a piece of the paragraph, or, once words were
        // closed up over more than one blank, the text in `joined`.
        QStringView current;
        QString joined;
        double currentWidth = -1;
        for (QStringView word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QStringView candidate = word;
            QString candidateJoined;
            if (!current.isEmpty()) {
                // When the word starts exactly one blank after the line so far, the view is simply
                // stretched over it. In "a b  c" that gives "a b", but "c" lies one blank too far
                // on, so "a b c" is built as a new text, and later words of that line are appended
                // to it.
                if (joined.isNull() && word.data() == current.data() + current.size() + 1) {
                    candidate = QStringView(current.data(), word.data() + word.size());
                } else {
                    candidateJoined.reserve(current.size() + 1 + word.size());
                    candidateJoined.append(current).append(QLatin1Char(' ')).append(word);
                    candidate = candidateJoined;
                }
            }
            // The width store is keyed by views, so only pieces of kept text may go through
            // textWidth(); a joined text is temporary and is measured directly.
            const double candidateWidth =
                candidateJoined.isNull() ? textWidth(font, candidate) : measure(fm, candidate);
            if (candidateWidth <= room) {
                joined = std::move(candidateJoined);
                // The view is taken anew from `joined`, which now owns the characters; the former
                // view may point into a string just given up.
                current = joined.isNull() ? candidate : QStringView(joined);
                currentWidth = candidateWidth;
                continue;
            }
            // The word does not fit behind the words before it: they become a finished line,
            // marked for justifying because more follows, and the word is tried against a full
            // line.
            if (!current.isEmpty()) {
                addLine(lines, current, source, joined, currentWidth, true);
                room = width;
                current = QStringView();
                joined = QString();
            }
            // A word wider than the line is cut where it overflows.
            while (word.size() > 1 && room > 0) {
                const qsizetype n = fittingPrefix(word, room, fm);
                // What is left of the word fits, so it is not cut but opens the next line, where
                // further words may join it.
                if (n >= word.size())
                    break;
                lines.append({word.left(n), source, -1, false});
                word = word.mid(n);
                room = width;
            }
            current = word;
            currentWidth = -1;
        }
        // The last line is never justified. It is added even when no word was found, so every
        // paragraph gives at least one line.
        addLine(lines, current, source, joined, currentWidth, false);
        room = width;
    };
    if (!text.contains(QLatin1Char('\n'))) {
        layOut(text);
        return;
    }
    // Line breaks next to each other enclose an empty paragraph, which comes out as an empty line.
    for (QStringView paragraph : text.split(QLatin1Char('\n')))
        layOut(paragraph);
}

// Returns the x at which the text ends, from which setText() continues an open line. `top` is the
// top of the line; the ascent is added to reach the baseline.
double ReportDocument::drawLine(const Line& line, double left, double right, double top, int font,
                                Align align, const QColor& colour)
{
    const QFontMetricsF& fm = metrics(font);
    const double baseline = top + fm.ascent();
    if (align == Align::Justify && line.justify) {
        const QList<QStringView> words = line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() > 1) {
            QList<double> widths;
            widths.reserve(words.size());
            double total = 0;
            for (QStringView w : words) {
                widths.append(textWidth(font, w));
                total += widths.last();
            }
            // The room left over is shared among the gaps: three words of 800 twips together in
            // 1,000 twips of room stand 100 apart. The lower limit of 0 keeps words from
            // overlapping when they are wider than the room.
            const double gap = std::max(0.0, (right - left - total) / double(words.size() - 1));
            double x = left;
            for (qsizetype i = 0; i < words.size(); ++i) {
                addText(x, baseline, words[i], line.source, font, colour);
                x += widths[i] + gap;
            }
            // The loop also adds a gap after the last word, which is no part of the line.
            return x - gap;
        }
    }
    const double width = line.width >= 0 ? line.width : textWidth(font, line.text);
    // Centred and right-aligned text never starts before `left`; text wider than its room runs
    // over on the right.
    double x = left;
    if (align == Align::Centre)
        x = left + std::max(0.0, (right - left - width) / 2);
    else if (align == Align::Right)
        x = std::max(left, right - width);
    if (!line.text.isEmpty())
        addText(x, baseline, line.text, line.source, font, colour);
    return x + width;
}

void ReportDocument::markPlaced()
{
    // Anything placed ends the page start, the new-page event's output included, but only output
    // from outside the event counts as the report's own flow.
    m_atPageStart = false;
    if (!m_inNewPage)
        m_pageHasFlow = true;
}

void ReportDocument::advance(double height)
{
    m_y += height;
    markPlaced();
}

// Moves down by the tallest text on the line. Without an open line it does nothing, so callers
// need not check first.
void ReportDocument::endLine()
{
    if (!m_lineOpen)
        return;
    advance(m_lineHeight);
    m_lineOpen = false;
    m_lineHeight = 0;
    m_x = m_marginLeft;
}

bool ReportDocument::needsBreak(double height) const
{
    // A page with nothing of the report's own on it takes what comes, so an
    // oversized line or a tall page header cannot begin page after page.
    return m_open && m_overlay < 0 && !m_inNewPage && m_pageHasFlow &&
           m_y + height > paperHeight() - m_marginBottom;
}

void ReportDocument::ensureRoom(double height)
{
    if (needsBreak(height))
        beginPage();
}

void ReportDocument::beginPage()
{
    // A page takes about as many operations as the one before it.
    if (!m_pages.isEmpty())
        m_pages.last().squeeze();
    const qsizetype expected = m_pages.isEmpty() ? 0 : m_pages.last().size();
    m_pages.append(QList<PageOp>());
    m_pages.last().reserve(expected);
    // The position and line state are reset before the event runs, so the event starts at the
    // margins. They are not reset afterwards: the report goes on wherever the event left the
    // position, normally below its header.
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_lineOpen = false;
    m_lineHeight = 0;
    m_pageHasFlow = false;
    m_atPageStart = true;
    log(Call::NewPage, {number(double(m_pages.size()))});
    // Holds off further page breaks while the event prints, which would otherwise call this method
    // again from within itself.
    m_inNewPage = true;
    newPageEvent();
    m_inNewPage = false;
}

void ReportDocument::startDoc()
{
    dropContent();
    log(Call::StartDoc);
    m_overlay = -1;
    // The orientation is fixed and the document marked open before beginPage(), because the event
    // of page 1 already prints and is laid out against the paper's width.
    m_docOrientation = m_orientation;
    m_open = true;
    m_tableRun = false;
    m_runHeaderPage = 0;
    beginPage();
}

void ReportDocument::endDoc()
{
    log(Call::EndDoc);
    m_open = false;
    m_widths = {};
    if (!m_pages.isEmpty())
        m_pages.last().squeeze();
    changed();
}

void ReportDocument::setParagraph(const QString& text)
{
    log(Call::Paragraph, {text});
    // Read straight after logging, because loggedArg() looks at the operation logged last. A page
    // begun by ensureRoom() logs itself and whatever its event calls, and the argument would then
    // be another operation's.
    const quint32 source = loggedArg(0);
    if (text.isEmpty() && m_lineOpen) {
        endLine();
        return;
    }
    endLine();
    // The new page's event may change the font: the paragraph takes it.
    ensureRoom(lineHeight());
    // Font, height and alignment are read once. A page begun between two lines may change the
    // settings, but the rest of this paragraph keeps its look.
    const int font = currentFont();
    const double height = metrics(font).height();
    if (text.isEmpty()) {
        advance(height);
        m_x = m_marginLeft;
        return;
    }
    const Align align = textAlignment();
    const double right = contentRight();
    QList<Line> lines;
    // The first line starts at the current x, so a position set beforehand acts as an indent; the
    // lines after it start at the left margin and have the wider room.
    wrap(kept(source), source, right - m_x, right - m_marginLeft, font, lines);
    double left = m_x;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            ensureRoom(height);
        drawLine(lines[i], left, right, m_y, font, align);
        advance(height);
        left = m_marginLeft;
    }
    m_x = m_marginLeft;
}

void ReportDocument::setText(const QString& text)
{
    log(Call::Text, {text});
    const quint32 source = loggedArg(0);
    if (text.isEmpty())
        return;
    // Text of another size may already stand on this line, so the taller of the two heights has to
    // fit.
    ensureRoom(std::max(m_lineHeight, lineHeight()));
    const int font = currentFont();
    const double height = metrics(font).height();
    const Align align = textAlignment();
    const double right = contentRight();
    QList<Line> lines;
    wrap(kept(source), source, right - m_x, right - m_marginLeft, font, lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            ensureRoom(height);
        const double end = drawLine(lines[i], m_x, right, m_y, font, align);
        // Every line but the last is finished here; the last stays open with the position at its
        // end, so the next text continues on it.
        if (i + 1 < lines.size()) {
            advance(std::max(m_lineHeight, height));
            m_lineOpen = false;
            m_lineHeight = 0;
            m_x = m_marginLeft;
        } else {
            m_x = end;
            m_lineOpen = true;
            // Texts on one line share their top, and the tallest sets the step down: 230 and then
            // 345 twips move the next line down by 345.
            m_lineHeight = std::max(m_lineHeight, height);
            markPlaced();
        }
    }
}

void ReportDocument::setCurrentX(double twips)
{
    log(Call::CurrentX, {number(twips)});
    m_x = twips;
}

void ReportDocument::setCurrentY(double twips)
{
    log(Call::CurrentY, {number(twips)});
    m_y = twips;
    // The open line is dropped without its height being added, so the next output starts at
    // exactly the y given.
    m_lineOpen = false;
    m_lineHeight = 0;
}

// --- Tables -------------------------------------------------------------------------

QList<ReportDocument::TableRow> ReportDocument::tableRows(QStringView text, quint32 source, bool header) const
{
    QList<TableRow> rows;
    const QList<QList<QStringView>> cells = tableRowViews(text);
    rows.reserve(cells.size());
    for (const QList<QStringView>& row : cells)
        rows.append({row, source, header});
    return rows;
}

// Rows added one by one give the same format and titles with every row:
// they are read once.
QList<TableColumn> ReportDocument::columnsOf(quint32 format)
{
    // The number stands for the text, so comparing numbers replaces comparing strings. Equal text
    // under a different number costs only another reading.
    if (format != m_formatRef) {
        m_formatRef = format;
        m_formatColumns = parseTableFormat(kept(format));
    }
    return m_formatColumns;
}

QList<ReportDocument::TableRow> ReportDocument::titlesOf(quint32 header)
{
    if (header != m_titlesRef) {
        m_titlesRef = header;
        // Data rows come with a blank header (" ;"): that is no header row.
        m_titles = tableRows(kept(header), header, true);
        m_titles.removeIf([](const TableRow& row) { return blankRow(row.cells); });
    }
    return m_titles;
}

void ReportDocument::setTableText(const QString& text)
{
    log(Call::TableText, {text});
    const quint32 source = loggedArg(0);
    const QStringView all = kept(source);
    // The first semicolon ends the format: "f;a;b" is split into the format "f;" and the rows
    // "a;b". These rows are never header rows, so they get no shading.
    const qsizetype end = all.indexOf(QLatin1Char(';'));
    const QStringView format = end < 0 ? all : all.left(end + 1);
    const QStringView rows = end < 0 ? QStringView() : all.mid(end + 1);
    printTable(parseTableFormat(format), tableRows(rows, source, false), QColor(), QColor());
}

// The call goes one of three ways: titles over a blank body give a rule; in a table run, titles
// and rows go separately so the titles print once a page; anything else prints titles and rows
// together as one table.
void ReportDocument::addTable(const QString& format, const QString& header, const QString& body,
                              const QColor& headerShade, const QColor& headerText, bool flag)
{
    log(Call::AddTable,
        {format, header, body, colourText(headerShade), colourText(headerText), boolText(flag)});
    // Copies: a new page's event may add tables of its own.
    const QList<TableColumn> columns = columnsOf(loggedArg(0));
    const QList<TableRow> titles = titlesOf(loggedArg(1));
    const quint32 source = loggedArg(2);
    const QList<TableRow> rows = tableRows(kept(source), source, false);
    // Titles over a blank body (";" or " ;") draw no text: the call rules
    // the titles off above it or closes the table above it, by its border.
    // Titles with no body at all are a table's titles, printed.
    if (!titles.isEmpty() && !rows.isEmpty() &&
        std::all_of(rows.begin(), rows.end(), [](const TableRow& r) { return blankRow(r.cells); })) {
        printRule(columns);
        return;
    }
    // Rows added one by one carry the titles each time: they belong to the
    // table, not to the row. The page-start routine's own tables stay apart.
    if (m_tableRun && !m_inNewPage && m_overlay < 0 && !titles.isEmpty() && !rows.isEmpty()) {
        // Another format or other titles mean another table, and page 0 makes its titles print
        // before its first row.
        if (format != m_runFormat || header != m_runHeader) {
            m_runFormat = format;
            m_runHeader = header;
            m_runHeaderPage = 0;
        }
        printTable(columns, rows, headerShade, headerText, &titles);
        return;
    }
    printTable(columns, titles + rows, headerShade, headerText);
}

// The height of a row: its cells wrapped in their columns.
ReportDocument::RowLayout ReportDocument::layOutRow(const QList<TableColumn>& columns, const TableRow& row,
                                                    int font)
{
    const QFontMetricsF& fm = metrics(font);
    RowLayout layout;
    layout.ends.reserve(columns.size());
    // Starting at 1 gives a row whose cells are all empty the height of one line.
    qsizetype most = 1;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const qsizetype before = layout.lines.size();
        // A row with fewer cells than columns is filled up with empty ones; cells beyond the last
        // column are not drawn.
        const QStringView text = c < row.cells.size() ? row.cells[c] : QStringView();
        const double room = columns[c].width - 2 * CellPadX;
        if (!text.isEmpty())
            wrap(text, row.source, room, room, font, layout.lines);
        // An empty cell repeats the end before it: cells of two, no and one lines give the ends 2,
        // 2 and 3.
        layout.ends.append(layout.lines.size());
        most = std::max(most, layout.lines.size() - before);
    }
    // Two lines of 230 twips make a row 500 high, with 20 above and 20 below.
    layout.height = double(most) * fm.height() + 2 * CellPadY;
    return layout;
}

void ReportDocument::printTable(const QList<TableColumn>& columns, const QList<TableRow>& rows,
                                const QColor& headerShade, const QColor& headerText,
                                const QList<TableRow>* runHeader)
{
    if (columns.isEmpty() || rows.isEmpty())
        return;
    endLine();

    // A new page before the first row lets the table take that page's settings.
    const TableRow& first = runHeader ? runHeader->first() : rows.first();
    ensureRoom(layOutRow(columns, first, currentFont()).height);
    const int font = currentFont();
    const QFontMetricsF& fm = metrics(font);
    const int border = m_tableBorder;
    double tableWidth = 0;
    for (const TableColumn& c : columns)
        tableWidth += c.width;

    auto drawRow = [&](const TableRow& row, const RowLayout& layout, bool lastHeader, bool lastRow) {
        const double left = m_marginLeft;
        const double top = m_y;
        const double height = layout.height;
        // The shading goes in first, since the operations are replayed in order and it would
        // otherwise cover the text.
        if (row.header && headerShade.isValid())
            addShape(DrawOp::Fill, QRectF(left, top, tableWidth, height), headerShade);
        const QColor colour = row.header && headerText.isValid() ? headerText : QColor(Qt::black);
        double x = left;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const TableColumn& column = columns[c];
            const Align align = column.align == CellAlign::Centre  ? Align::Centre
                                : column.align == CellAlign::Right ? Align::Right
                                                                   : Align::Left;
            double lineTop = top + CellPadY;
            for (qsizetype l = c > 0 ? layout.ends[c - 1] : 0; l < layout.ends[c]; ++l) {
                drawLine(layout.lines[l], x + CellPadX, x + column.width - CellPadX, lineTop, font, align,
                         colour);
                lineTop += fm.height();
            }
            if (border == 1)
                addShape(DrawOp::Frame, QRectF(x, top, column.width, height), Qt::black);
            x += column.width;
        }
        // Border 5 rules below the last of several header rows, not below each. The last row for
        // border 2 is the last one of the call; running titles never count as such.
        if ((border == 5 && lastHeader) || (border == 2 && lastRow))
            addShape(DrawOp::Line,
                     QRectF(QPointF(left, top + height), QPointF(left + tableWidth, top + height)),
                     Qt::black);
        advance(height);
    };

    // The running titles, laid out when they are first needed.
    QList<RowLayout> titles;
    double titlesHeight = 0;
    // The guard also keeps the total height right: a second pass would add the titles to it twice.
    const auto layOutTitles = [&] {
        if (!titles.isEmpty())
            return;
        for (const TableRow& t : *runHeader) {
            titles.append(layOutRow(columns, t, font));
            titlesHeight += titles.last().height;
        }
    };
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const TableRow& row = rows[r];
        const RowLayout layout = layOutRow(columns, row, font);
        if (runHeader) {
            // The titles go with the row under them: both on one page.
            if (m_runHeaderPage != pageCount()) {
                layOutTitles();
                ensureRoom(titlesHeight + layout.height);
            } else {
                ensureRoom(layout.height);
            }
            // Asked again because making room may have begun a page. With the titles on page 1 and
            // this row pushed to page 2, the numbers differ and the titles are drawn there before
            // the row.
            if (m_runHeaderPage != pageCount()) {
                layOutTitles();
                for (qsizetype t = 0; t < runHeader->size(); ++t)
                    drawRow((*runHeader)[t], titles[t], t + 1 == runHeader->size(), false);
                m_runHeaderPage = int(pageCount());
            }
        } else if (r > 0) {
            // The first row had its room made before the loop.
            ensureRoom(layout.height);
        }
        const bool lastHeader = row.header && (r + 1 == rows.size() || !rows[r + 1].header);
        drawRow(row, layout, lastHeader, r + 1 == rows.size());
    }
    m_x = m_marginLeft;
}

void ReportDocument::printRule(const QList<TableColumn>& columns)
{
    if (columns.isEmpty())
        return;
    endLine();
    const double height = metrics(currentFont()).height() + 2 * CellPadY;
    ensureRoom(height);
    double width = 0;
    for (const TableColumn& c : columns)
        width += c.width;
    if (m_tableBorder == 1 || m_tableBorder == 2 || m_tableBorder == 5) {
        const double y = m_y + height / 2;
        addShape(DrawOp::Line, QRectF(QPointF(m_marginLeft, y), QPointF(m_marginLeft + width, y)), Qt::black);
    }
    advance(height);
    m_x = m_marginLeft;
}

// --- Overlays ----------------------------------------------------------------------------

void ReportDocument::startOverlay(int page)
{
    log(Call::StartOverlay, {number(page)});
    // A refused call leaves everything as it was, so an overlay already open goes on receiving the
    // output.
    if (m_open || page < 1 || page > pageCount())
        return;
    m_overlay = page - 1;
    // A line left open would add its height to the overlay's first output. The position itself is
    // not moved, so the caller sets x and y for what it places.
    m_lineOpen = false;
    m_lineHeight = 0;
    // Room for as much as the last overlay put on its page.
    QList<PageOp>& ops = m_pages[m_overlay];
    ops.reserve(ops.size() + m_overlayOps);
    m_overlayStart = ops.size();
}

void ReportDocument::endOverlay()
{
    log(Call::EndOverlay);
    if (m_overlay < 0)
        return;
    // The count of operations this overlay added serves as the reserve for the next: a page grown
    // from 40 to 43 makes room for 3.
    m_overlayOps = m_pages[m_overlay].size() - m_overlayStart;
    m_overlay = -1;
    changed();
}

void ReportDocument::changed()
{
    documentChanged();
}

// Fonts, margins and the other settings stay; only the content, the flow and the table run go back
// to their start, with the position at the present margins.
void ReportDocument::clearDocument()
{
    dropContent();
    m_open = false;
    m_tableRun = false;
    m_runHeaderPage = 0;
    m_overlay = -1;
    m_lineOpen = false;
    m_lineHeight = 0;
    m_x = m_marginLeft;
    m_y = m_marginTop;
    changed();
}

} // namespace reports
