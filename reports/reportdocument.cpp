#include "reports/reportdocument.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// A4 in twips.
constexpr double A4Width = 210.0 / 25.4 * 1440.0;
constexpr double A4Height = 297.0 / 25.4 * 1440.0;
constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerInch = 1440.0;
// Room round the text of a table cell. A column holds as many characters of
// a fixed-pitch font as its width allows (10 points: 120 twips a character,
// eight in 1,000 twips), with a hair's room on either side.
constexpr double CellPadX = 15;
constexpr double CellPadY = 20;
// Table frames and rules.
constexpr double RuleWidth = 10;

QString number(double value)
{
    return QString::number(value);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString colourText(const QColor& colour)
{
    return colour.isValid() ? colour.name() : QString();
}

// Sized in twips: measured without a device, and drawn in twips on any.
QFont twipsFont(const QString& family, double points, bool bold, bool italic)
{
    QFont font(family.isEmpty() ? QStringLiteral("Arial") : family);
    // Sizes far beyond a page overflow the font engine's measures.
    font.setPixelSize(std::clamp(int(std::lround(points * TwipsPerPoint)), 1, 12000));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool blankRow(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

} // namespace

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

void ReportDocument::log(const QString& name, const QStringList& args)
{
    m_log.append({name, args});
}

void ReportDocument::setOrientation(int orientation)
{
    log(QStringLiteral("orientation"), {number(orientation)});
    m_orientation = orientation == 1 ? 1 : 0;
}

void ReportDocument::setPaperSize(int code)
{
    log(QStringLiteral("paper size"), {number(code)});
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
    log(QStringLiteral("left margin"), {number(twips)});
    m_marginLeft = twips;
    if (!m_lineOpen)
        m_x = twips;
}

void ReportDocument::setMarginTop(double twips)
{
    log(QStringLiteral("top margin"), {number(twips)});
    m_marginTop = twips;
    // Set as a page begins, it places the page's first line.
    if (m_atPageStart && m_overlay < 0)
        m_y = twips;
}

void ReportDocument::setProperty52(int value)
{
    log(QStringLiteral("property 52"), {number(value)});
    m_property52 = value;
}

void ReportDocument::setProperty53(double value)
{
    log(QStringLiteral("property 53"), {number(value)});
    m_property53 = value;
}

void ReportDocument::setProperty55(int value)
{
    log(QStringLiteral("property 55"), {number(value)});
    m_property55 = value;
}

void ReportDocument::method159()
{
    log(QStringLiteral("method 159"));
    m_tableRun = true;
    m_runFormat.clear();
    m_runHeader.clear();
    m_runHeaderPage = 0;
}

void ReportDocument::method160()
{
    log(QStringLiteral("method 160"));
    m_tableRun = false;
    m_runHeaderPage = 0;
}

void ReportDocument::setProperty161(int setting, int row, int column, int value)
{
    log(QStringLiteral("property 161"), {number(setting), number(row), number(column), number(value)});
}

void ReportDocument::setFontName(const QString& name)
{
    log(QStringLiteral("font name"), {name});
    m_fontName = name;
    m_currentFont = -1;
}

void ReportDocument::setFontSize(double points)
{
    log(QStringLiteral("font size"), {number(points)});
    if (!(points > 0))
        return;
    m_fontSize = points;
    m_currentFont = -1;
}

void ReportDocument::setFontBold(bool bold)
{
    log(QStringLiteral("bold"), {boolText(bold)});
    m_bold = bold;
    m_currentFont = -1;
}

void ReportDocument::setFontItalic(bool italic)
{
    log(QStringLiteral("italic"), {boolText(italic)});
    m_italic = italic;
    m_currentFont = -1;
}

void ReportDocument::setTextAlign(int align)
{
    log(QStringLiteral("text alignment"), {number(align)});
    m_textAlign = align;
}

void ReportDocument::setTableBorder(int border)
{
    log(QStringLiteral("table border"), {number(border)});
    m_tableBorder = border;
}

void ReportDocument::setDocName(const QString& name)
{
    log(QStringLiteral("document name"), {name});
    m_docName = name;
}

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

int ReportDocument::currentFont()
{
    if (m_currentFont < 0)
        m_currentFont = fontIndex({m_fontName, m_fontSize, m_bold, m_italic});
    return m_currentFont;
}

int ReportDocument::fontIndex(const FontSpec& face)
{
    const qsizetype found = m_fonts.indexOf(face);
    if (found >= 0)
        return int(found);
    m_fonts.append(face);
    m_metrics.emplace_back(twipsFont(face.family, face.size, face.bold, face.italic));
    return int(m_fonts.size() - 1);
}

// --- The flow ---------------------------------------------------------------------

namespace {

// The length of the longest beginning of `word` that fits in `room` (the
// first character always goes, fitting or not; the whole word when it
// fits). Found by doubling and then halving, so a long word is measured
// only in pieces about as long as a line, not once a character.
qsizetype fittingPrefix(const QString& word, double room, const QFontMetricsF& fm)
{
    const auto fits = [&](qsizetype n) { return fm.horizontalAdvance(word.left(n)) <= room; };
    qsizetype lo = 1; // taken whatever it measures
    qsizetype hi = 1;
    for (;;) {
        hi = std::min(lo * 2, word.size());
        if (hi == lo)
            return lo;
        if (!fits(hi))
            break;
        lo = hi;
    }
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

QList<ReportDocument::Line> ReportDocument::wrap(const QString& text, double firstWidth, double width,
                                                 const QFontMetricsF& fm)
{
    QList<Line> lines;
    double room = firstWidth;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        if (room <= 0 || fm.horizontalAdvance(paragraph) <= room) {
            lines.append({paragraph, false});
            room = width;
            continue;
        }
        QString current;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= room) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty()) {
                lines.append({current, true});
                room = width;
                current.clear();
            }
            // A word wider than the line is cut where it overflows.
            while (word.size() > 1 && room > 0) {
                const qsizetype n = fittingPrefix(word, room, fm);
                if (n >= word.size())
                    break;
                lines.append({word.left(n), false});
                word = word.mid(n);
                room = width;
            }
            current = word;
        }
        lines.append({current, false});
        room = width;
    }
    return lines;
}

// Outside an overlay, output before the start or after the end of the
// document has no page to go on.
QList<ReportDocument::DrawOp>* ReportDocument::target()
{
    if (m_overlay >= 0)
        return &m_pages[m_overlay];
    return m_open && !m_pages.isEmpty() ? &m_pages.last() : nullptr;
}

void ReportDocument::addOp(DrawOp op)
{
    if (QList<DrawOp>* page = target())
        page->append(std::move(op));
}

double ReportDocument::drawLine(const Line& line, double left, double right, double top, int font,
                                Align align, const QColor& colour)
{
    const QFontMetricsF& fm = metrics(font);
    const double baseline = top + fm.ascent();
    if (align == Align::Justify && line.justify) {
        const QStringList words = line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() > 1) {
            QList<double> widths;
            double total = 0;
            for (const QString& w : words) {
                widths.append(fm.horizontalAdvance(w));
                total += widths.last();
            }
            const double gap = std::max(0.0, (right - left - total) / double(words.size() - 1));
            double x = left;
            for (qsizetype i = 0; i < words.size(); ++i) {
                addOp({DrawOp::Text, QRectF(x, baseline, widths[i], 0), words[i], font, colour});
                x += widths[i] + gap;
            }
            return x - gap;
        }
    }
    const double width = fm.horizontalAdvance(line.text);
    double x = left;
    if (align == Align::Centre)
        x = left + std::max(0.0, (right - left - width) / 2);
    else if (align == Align::Right)
        x = std::max(left, right - width);
    if (!line.text.isEmpty())
        addOp({DrawOp::Text, QRectF(x, baseline, width, 0), line.text, font, colour});
    return x + width;
}

void ReportDocument::markPlaced()
{
    m_atPageStart = false;
    if (!m_inNewPage)
        m_pageHasFlow = true;
}

void ReportDocument::advance(double height)
{
    m_y += height;
    markPlaced();
}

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
    m_pages.append(QList<DrawOp>());
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_lineOpen = false;
    m_lineHeight = 0;
    m_pageHasFlow = false;
    m_atPageStart = true;
    log(QStringLiteral("new page"), {number(double(m_pages.size()))});
    m_inNewPage = true;
    newPageEvent();
    m_inNewPage = false;
}

void ReportDocument::startDoc()
{
    m_log.clear();
    m_pages.clear();
    log(QStringLiteral("start document"));
    m_overlay = -1;
    m_docOrientation = m_orientation;
    m_open = true;
    m_tableRun = false;
    m_runHeaderPage = 0;
    beginPage();
}

void ReportDocument::endDoc()
{
    log(QStringLiteral("end document"));
    m_open = false;
    changed();
}

void ReportDocument::setParagraph(const QString& text)
{
    log(QStringLiteral("paragraph"), {text});
    if (text.isEmpty() && m_lineOpen) {
        endLine();
        return;
    }
    endLine();
    // The new page's event may change the font: the paragraph takes it.
    ensureRoom(lineHeight());
    const int font = currentFont();
    const double height = metrics(font).height();
    if (text.isEmpty()) {
        advance(height);
        m_x = m_marginLeft;
        return;
    }
    const Align align = textAlignment();
    const double right = contentRight();
    const QList<Line> lines = wrap(text, right - m_x, right - m_marginLeft, metrics(font));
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
    log(QStringLiteral("text"), {text});
    if (text.isEmpty())
        return;
    ensureRoom(std::max(m_lineHeight, lineHeight()));
    const int font = currentFont();
    const double height = metrics(font).height();
    const Align align = textAlignment();
    const double right = contentRight();
    const QList<Line> lines = wrap(text, right - m_x, right - m_marginLeft, metrics(font));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            ensureRoom(height);
        const double end = drawLine(lines[i], m_x, right, m_y, font, align);
        if (i + 1 < lines.size()) {
            advance(std::max(m_lineHeight, height));
            m_lineOpen = false;
            m_lineHeight = 0;
            m_x = m_marginLeft;
        } else {
            m_x = end;
            m_lineOpen = true;
            m_lineHeight = std::max(m_lineHeight, height);
            markPlaced();
        }
    }
}

void ReportDocument::setCurrentX(double twips)
{
    log(QStringLiteral("current x"), {number(twips)});
    m_x = twips;
}

void ReportDocument::setCurrentY(double twips)
{
    log(QStringLiteral("current y"), {number(twips)});
    m_y = twips;
    m_lineOpen = false;
    m_lineHeight = 0;
}

// --- Tables -------------------------------------------------------------------------

void ReportDocument::setTableText(const QString& text)
{
    log(QStringLiteral("table text"), {text});
    const TableText parts = splitTableText(text);
    QList<TableRow> rows;
    for (const QStringList& cells : parseTableRows(parts.rows))
        rows.append({cells, false});
    printTable(parseTableFormat(parts.format), rows, QColor(), QColor());
}

void ReportDocument::addTable(const QString& format, const QString& header, const QString& body,
                              const QColor& headerShade, const QColor& headerText, bool flag)
{
    log(QStringLiteral("add table"),
        {format, header, body, colourText(headerShade), colourText(headerText), boolText(flag)});
    QList<TableRow> titles;
    QList<TableRow> rows;
    // Data rows come with a blank header (" ;"): that is no header row.
    for (const QStringList& cells : parseTableRows(header))
        if (!blankRow(cells))
            titles.append({cells, true});
    for (const QStringList& cells : parseTableRows(body))
        rows.append({cells, false});
    // Titles over a blank body (";" or " ;") draw no text: the call rules
    // the titles off above it or closes the table above it, by its border.
    // Titles with no body at all are a table's titles, printed.
    if (!titles.isEmpty() && !rows.isEmpty() &&
        std::all_of(rows.begin(), rows.end(), [](const TableRow& r) { return blankRow(r.cells); })) {
        printRule(parseTableFormat(format));
        return;
    }
    // Rows added one by one carry the titles each time: they belong to the
    // table, not to the row. The page-start routine's own tables stay apart.
    if (m_tableRun && !m_inNewPage && m_overlay < 0 && !titles.isEmpty() && !rows.isEmpty()) {
        if (format != m_runFormat || header != m_runHeader) {
            m_runFormat = format;
            m_runHeader = header;
            m_runHeaderPage = 0;
        }
        printTable(parseTableFormat(format), rows, headerShade, headerText, &titles);
        return;
    }
    printTable(parseTableFormat(format), titles + rows, headerShade, headerText);
}

void ReportDocument::printTable(const QList<TableColumn>& columns, const QList<TableRow>& rows,
                                const QColor& headerShade, const QColor& headerText,
                                const QList<TableRow>* runHeader)
{
    if (columns.isEmpty() || rows.isEmpty())
        return;
    endLine();

    // The height of a row: its cells wrapped in their columns.
    QList<QList<Line>> cellLines;
    auto layoutRow = [&](const TableRow& row, const QFontMetricsF& fm) {
        cellLines.clear();
        qsizetype most = 1;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString text = c < row.cells.size() ? row.cells[c] : QString();
            const double room = columns[c].width - 2 * CellPadX;
            cellLines.append(text.isEmpty() ? QList<Line>() : wrap(text, room, room, fm));
            most = std::max(most, cellLines.last().size());
        }
        return double(most) * fm.height() + 2 * CellPadY;
    };

    // A new page before the first row lets the table take that page's settings.
    const TableRow& first = runHeader ? runHeader->first() : rows.first();
    ensureRoom(layoutRow(first, metrics(currentFont())));
    const int font = currentFont();
    const QFontMetricsF& fm = metrics(font);
    const int border = m_tableBorder;
    double tableWidth = 0;
    for (const TableColumn& c : columns)
        tableWidth += c.width;

    auto drawRow = [&](const TableRow& row, double height, bool lastHeader, bool lastRow) {
        const double left = m_marginLeft;
        const double top = m_y;
        if (row.header && headerShade.isValid())
            addOp({DrawOp::Fill, QRectF(left, top, tableWidth, height), QString(), -1, headerShade});
        const QColor colour = row.header && headerText.isValid() ? headerText : QColor(Qt::black);
        double x = left;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const TableColumn& column = columns[c];
            const Align align = column.align == CellAlign::Centre  ? Align::Centre
                                : column.align == CellAlign::Right ? Align::Right
                                                                   : Align::Left;
            double lineTop = top + CellPadY;
            for (const Line& line : cellLines[c]) {
                drawLine(line, x + CellPadX, x + column.width - CellPadX, lineTop, font, align, colour);
                lineTop += fm.height();
            }
            if (border == 1)
                addOp({DrawOp::Frame, QRectF(x, top, column.width, height), QString(), -1, Qt::black});
            x += column.width;
        }
        if ((border == 5 && lastHeader) || (border == 2 && lastRow))
            addOp({DrawOp::Line,
                   QRectF(QPointF(left, top + height), QPointF(left + tableWidth, top + height)), QString(),
                   -1, Qt::black});
        advance(height);
    };

    for (qsizetype r = 0; r < rows.size(); ++r) {
        const TableRow& row = rows[r];
        double height = layoutRow(row, fm);
        if (runHeader) {
            // The titles go with the row under them: both on one page.
            double titlesHeight = 0;
            for (const TableRow& t : *runHeader)
                titlesHeight += layoutRow(t, fm);
            if (m_runHeaderPage != pageCount())
                ensureRoom(titlesHeight + height);
            else
                ensureRoom(height);
            if (m_runHeaderPage != pageCount()) {
                for (qsizetype t = 0; t < runHeader->size(); ++t) {
                    const double h = layoutRow((*runHeader)[t], fm);
                    drawRow((*runHeader)[t], h, t + 1 == runHeader->size(), false);
                }
                m_runHeaderPage = int(pageCount());
            }
            height = layoutRow(row, fm);
        } else if (r > 0) {
            ensureRoom(height);
        }
        const bool lastHeader = row.header && (r + 1 == rows.size() || !rows[r + 1].header);
        drawRow(row, height, lastHeader, r + 1 == rows.size());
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
        addOp({DrawOp::Line, QRectF(QPointF(m_marginLeft, y), QPointF(m_marginLeft + width, y)), QString(),
               -1, Qt::black});
    }
    advance(height);
    m_x = m_marginLeft;
}

// --- Overlays ----------------------------------------------------------------------------

void ReportDocument::startOverlay(int page)
{
    log(QStringLiteral("start page overlay"), {number(page)});
    if (m_open || page < 1 || page > pageCount())
        return;
    m_overlay = page - 1;
    m_lineOpen = false;
    m_lineHeight = 0;
}

void ReportDocument::endOverlay()
{
    log(QStringLiteral("end page overlay"));
    if (m_overlay < 0)
        return;
    m_overlay = -1;
    changed();
}

void ReportDocument::changed()
{
    documentChanged();
}

void ReportDocument::clearDocument()
{
    m_pages.clear();
    m_log.clear();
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

// --- Drawing ----------------------------------------------------------------------------

QList<ReportDocument::DrawOp> ReportDocument::pageOps(int page) const
{
    if (page < 1 || page > pageCount())
        return {};
    return m_pages[page - 1];
}

QString ReportDocument::pageText(int page) const
{
    QStringList texts;
    for (const DrawOp& op : pageOps(page))
        if (op.kind == DrawOp::Text)
            texts.append(op.text);
    return texts.join(QLatin1Char('\n'));
}

void ReportDocument::preparePagedDevice(QPagedPaintDevice& device) const
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     m_docOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
}

void ReportDocument::preparePrinter(QPrinter& printer) const
{
    // Twips count from the paper's edge.
    printer.setFullPage(true);
    preparePagedDevice(printer);
    printer.setDocName(m_docName);
}

void ReportDocument::paint(QPainter& painter, QPagedPaintDevice& device) const
{
    QList<QFont> fonts;
    fonts.reserve(m_fonts.size());
    for (const FontSpec& face : m_fonts)
        fonts.append(twipsFont(face.family, face.size, face.bold, face.italic));
    QPen rule(Qt::black, RuleWidth);
    rule.setCapStyle(Qt::SquareCap);
    const double scaleX = device.logicalDpiX() / TwipsPerInch;
    const double scaleY = device.logicalDpiY() / TwipsPerInch;

    for (qsizetype p = 0; p < m_pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.setBrush(Qt::NoBrush);
        for (const DrawOp& op : m_pages[p]) {
            switch (op.kind) {
            case DrawOp::Text:
                painter.setPen(op.colour);
                painter.setFont(fonts[op.font]);
                painter.drawText(op.box.topLeft(), op.text);
                break;
            case DrawOp::Fill:
                painter.fillRect(op.box, op.colour);
                break;
            case DrawOp::Line:
                painter.setPen(rule);
                painter.drawLine(op.box.topLeft(), op.box.bottomRight());
                break;
            case DrawOp::Frame:
                painter.setPen(rule);
                painter.drawRect(op.box);
                break;
            }
        }
        painter.restore();
    }
}

} // namespace reports
