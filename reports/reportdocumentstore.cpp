/*
 * Records each control call in a compact log, keeps each page as a list of small drawing
 * operations, and plays those pages back to a printer or other paged device. Operations and log
 * entries hold indexes into shared lists of texts, colours, boxes and fonts, so those lists may
 * only grow while a document exists and are dropped together. Text goes from the kept strings
 * through width measuring to an operation on the current page or overlay page. Reading a page, its
 * text or the log resolves the indexes again.
 */
#include "reports/reportdocument.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <iterator>

// What the report document keeps: its call log, the texts the log and the
// pages share, the fonts, the pages' drawing operations, and their drawing.
namespace reports {

namespace {

// All page coordinates are in twips, so a font of 8 points gets a pixel size of 160, and 1440
// units make one inch on paper.
constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerInch = 1440.0;
// Table frames and rules.
constexpr double RuleWidth = 10;
// Arguments up to this long are kept once each.
constexpr qsizetype ShortText = 24;
// The text widths kept while a document is built.
constexpr qsizetype WidthsKept = 8192;

// Sized in twips: measured without a device, and drawn in twips on any.
QFont twipsFont(const QString& family, double points, bool bold, bool italic)
{
    QFont font(family.isEmpty() ? QStringLiteral("Arial") : family);
    // Sizes far beyond a page overflow the font engine's measures.
    font.setPixelSize(std::clamp(int(std::lround(points * TwipsPerPoint)), 1, 12000));
    font.setBold(bold);
    font.setItalic(italic);
    // Hinting would fit glyphs to the device's pixels, and widths measured here would then no
    // longer match the drawn text.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The same text in the same place: kept once.
bool sameText(const QString& a, const QString& b)
{
    // A null and an empty text count as different, so the log gives back exactly what was passed.
    // The pointer test spares comparing characters when both share storage.
    return a.size() == b.size() && a.isNull() == b.isNull() && (a.constData() == b.constData() || a == b);
}

} // namespace

QString ReportDocument::callName(Call call)
{
    // Indexed by the value of Call, so the order must follow the enum. The assertion below checks
    // only the number of names: two swapped entries would compile and mislabel the log.
    static const QString names[] = {
        QStringLiteral("orientation"),
        QStringLiteral("paper size"),
        QStringLiteral("left margin"),
        QStringLiteral("top margin"),
        QStringLiteral("property 52"),
        QStringLiteral("property 53"),
        QStringLiteral("property 55"),
        QStringLiteral("method 159"),
        QStringLiteral("method 160"),
        QStringLiteral("property 161"),
        QStringLiteral("font name"),
        QStringLiteral("font size"),
        QStringLiteral("bold"),
        QStringLiteral("italic"),
        QStringLiteral("text alignment"),
        QStringLiteral("table border"),
        QStringLiteral("document name"),
        QStringLiteral("new page"),
        QStringLiteral("start document"),
        QStringLiteral("end document"),
        QStringLiteral("paragraph"),
        QStringLiteral("text"),
        QStringLiteral("current x"),
        QStringLiteral("current y"),
        QStringLiteral("table text"),
        QStringLiteral("add table"),
        QStringLiteral("start page overlay"),
        QStringLiteral("end page overlay"),
    };
    static_assert(std::size(names) == size_t(Call::Count));
    return names[size_t(call)];
}

// Appends the arguments to one flat list and an entry that says where they start and how many
// there are. Each argument is first compared with the one in the same position of the previous
// call of the same name, since repeated settings often carry the same value.
void ReportDocument::log(Call name, std::initializer_list<QString> args)
{
    // The stored position is one too high, so that zero can mean the call was not logged yet; the
    // subtraction then gives -1.
    const qsizetype previous = m_lastLogged[size_t(name)] - 1;
    const LogEntry* before = previous >= 0 ? &m_log[previous] : nullptr;
    const LogEntry entry{quint32(m_logArgs.size()), quint16(args.size()), name};
    quint32 i = 0;
    for (const QString& arg : args) {
        if (before && i < before->count && sameText(m_strings[m_logArgs[before->first + i]], arg))
            m_logArgs.append(m_logArgs[before->first + i]);
        else
            m_logArgs.append(keepArgument(arg));
        ++i;
    }
    // Appended only after the loop, because `before` points into this list and growth could move
    // it.
    m_log.append(entry);
    m_lastLogged[size_t(name)] = m_log.size();
}

// Short texts (numbers, names, colours) are kept once each; the page
// stamps give the same longer lines to every page between others.
quint32 ReportDocument::keepArgument(const QString& text)
{
    // Empty texts take the other path, where null and empty are told apart; a hash lookup would
    // treat them as equal.
    if (!text.isEmpty() && text.size() <= ShortText) {
        const auto found = m_shortTexts.constFind(text);
        if (found != m_shortTexts.cend())
            return *found;
        const quint32 ref = keep(text);
        // The key is the kept string, not the caller's, so the map shares storage with the list.
        m_shortTexts.insert(kept(ref), ref);
        return ref;
    }
    // Unused slots hold zero, which is also a real index. The size test covers the time before any
    // text is kept; after that, such a slot just compares against the first text.
    for (const quint32 ref : m_recent)
        if (ref < quint32(m_strings.size()) && sameText(m_strings[ref], text))
            return ref;
    const quint32 ref = keep(text);
    // The slots form a ring: a new text replaces the oldest one, whose string stays kept for the
    // entries that refer to it.
    m_recent[m_recentNext] = ref;
    m_recentNext = (m_recentNext + 1) % m_recent.size();
    return ref;
}

// Stores the text without looking for duplicates and returns its index. Operations and log entries
// hold this index, so texts must not be removed or reordered singly.
quint32 ReportDocument::keep(const QString& text)
{
    // A text built by appending holds room to grow, which a copy does not.
    if (text.capacity() > text.size() + 8)
        m_strings.append(QString(text.constData(), text.size()));
    else
        m_strings.append(text);
    return quint32(m_strings.size() - 1);
}

// Expands the compact log into readable calls on demand. Only entries added since the last request
// are converted: with 100 calls built and 130 logged, the loop runs from 100 to 129.
const QList<ControlCall>& ReportDocument::callLog() const
{
    // The length alone could not show that the log was emptied and filled again, so a new
    // generation discards the calls already built.
    if (m_callsGeneration != m_logGeneration) {
        m_calls = {};
        m_callsGeneration = m_logGeneration;
    }
    if (m_calls.size() < m_log.size()) {
        m_calls.reserve(m_log.size());
        for (qsizetype i = m_calls.size(); i < m_log.size(); ++i) {
            const LogEntry& e = m_log[i];
            QStringList args;
            args.reserve(e.count);
            for (quint32 a = 0; a < e.count; ++a)
                args.append(m_strings[m_logArgs[e.first + a]]);
            m_calls.append({callName(e.name), args});
        }
    }
    return m_calls;
}

int ReportDocument::currentFont()
{
    // A negative index means the current face has not been looked up yet, so a run of font
    // settings registers only the face that is finally used.
    if (m_currentFont < 0)
        m_currentFont = fontIndex({m_fontName, m_fontSize, m_bold, m_italic});
    return m_currentFont;
}

// Fonts and metrics are parallel lists: a face and its metrics share one index, so both must be
// appended together.
int ReportDocument::fontIndex(const FontSpec& face)
{
    const qsizetype found = m_fonts.indexOf(face);
    if (found >= 0)
        return int(found);
    m_fonts.append(face);
    m_metrics.emplace_back(twipsFont(face.family, face.size, face.bold, face.italic));
    return int(m_fonts.size() - 1);
}

QFontMetricsF ReportDocument::twipsMetrics(const QString& fontName, double points, bool bold)
{
    return QFontMetricsF(twipsFont(fontName, points, bold, false));
}

// Measures without copying the text. While the document is open, the result is stored under a view
// of the text, so the view must point into a kept string; a temporary would leave a dangling key.
double ReportDocument::textWidth(int font, QStringView text)
{
    const QFontMetricsF& fm = metrics(font);
    if (!m_open)
        return fm.horizontalAdvance(QString::fromRawData(text.data(), text.size()));
    // Kept texts stay while the document does, and so can the keys into them.
    const WidthKey key{text, font};
    const auto found = m_widths.constFind(key);
    if (found != m_widths.cend())
        return *found;
    // A bounded store: the texts measured last.
    if (m_widths.size() >= WidthsKept)
        m_widths.clear();
    const double width = fm.horizontalAdvance(QString::fromRawData(text.data(), text.size()));
    m_widths.insert(key, width);
    return width;
}

// Outside an overlay, output before the start or after the end of the
// document has no page to go on.
QList<ReportDocument::PageOp>* ReportDocument::target()
{
    // An overlay comes first, so finished pages can still be drawn on after the document has
    // ended.
    if (m_overlay >= 0)
        return &m_pages[m_overlay];
    return m_open && !m_pages.isEmpty() ? &m_pages.last() : nullptr;
}

quint16 ReportDocument::colourIndex(const QColor& colour)
{
    // Searched from the end, where the colours added last are found soonest.
    for (qsizetype i = m_colours.size() - 1; i >= 0; --i)
        if (m_colours[i] == colour)
            return quint16(i);
    // Reports draw in a handful of colours; should one ever use more than
    // the index holds, the last ones share its last place.
    if (m_colours.size() >= (1 << 14))
        return quint16(m_colours.size() - 1);
    m_colours.append(colour);
    return quint16(m_colours.size() - 1);
}

// The text must be a view into the kept string numbered by source, because only its offset and
// length are stored. For a kept "abc def" and the view "def", these are 4 and 3.
void ReportDocument::addText(double x, double baseline, QStringView text, quint32 source, int font,
                             const QColor& colour)
{
    QList<PageOp>* page = target();
    if (!page)
        return;
    PageOp op;
    op.x = float(x);
    op.y = float(baseline);
    op.ref = source;
    op.offset = quint32(text.data() - m_strings[source].constData());
    op.length = quint32(text.size());
    op.font = quint16(font);
    op.kind = DrawOp::Text;
    op.colour = colourIndex(colour);
    page->append(op);
}

void ReportDocument::addShape(DrawOp::Kind kind, const QRectF& box, const QColor& colour)
{
    QList<PageOp>* page = target();
    if (!page)
        return;
    PageOp op;
    // Taken before the box is appended, so it is the index the box is about to get.
    op.ref = quint32(m_boxes.size());
    op.kind = kind;
    op.colour = colourIndex(colour);
    m_boxes.append(box);
    page->append(op);
}

// The result borrows the kept characters without copying, so it must not outlive the document's
// content.
QString ReportDocument::opText(const PageOp& op) const
{
    return QString::fromRawData(m_strings[op.ref].constData() + op.offset, op.length);
}

// The pages, the call log and the texts they keep go, with their storage.
void ReportDocument::dropContent()
{
    m_pages = {};
    m_boxes = {};
    m_colours = {};
    m_log = {};
    m_logArgs = {};
    m_strings = {};
    // Positions and references into the dropped lists must go as well, or they would match
    // unrelated entries of the next document. The fonts and their metrics stay, so font indexes
    // remain valid.
    m_lastLogged.fill(0);
    m_recent.fill(0);
    m_shortTexts = {};
    ++m_logGeneration;
    m_calls = {};
    m_formatRef = UINT32_MAX;
    m_formatColumns = {};
    m_titlesRef = UINT32_MAX;
    m_titles = {};
    // The keys are views into the strings released above, so no lookup may happen before this.
    m_widths = {};
    m_overlayOps = 0;
}

// --- Drawing ----------------------------------------------------------------------------

QList<ReportDocument::DrawOp> ReportDocument::pageOps(int page) const
{
    if (page < 1 || page > pageCount())
        return {};
    QList<DrawOp> ops;
    ops.reserve(m_pages[page - 1].size());
    for (const PageOp& op : m_pages[page - 1]) {
        DrawOp d;
        d.kind = DrawOp::Kind(op.kind);
        d.colour = m_colours[op.colour];
        if (d.kind == DrawOp::Text) {
            const QString text = opText(op);
            d.box = QRectF(double(op.x), double(op.y), metrics(op.font).horizontalAdvance(text), 0);
            // A deep copy, so the returned operations stay valid after the content is dropped.
            d.text = QString(text.constData(), text.size());
            d.font = op.font;
        } else {
            d.box = m_boxes[op.ref];
        }
        ops.append(d);
    }
    return ops;
}

QString ReportDocument::pageText(int page) const
{
    QString texts;
    if (page < 1 || page > pageCount())
        return texts;
    // A flag rather than a test for an empty result, because the first text may itself be empty
    // and still needs its line break.
    bool first = true;
    for (const PageOp& op : m_pages[page - 1]) {
        if (op.kind != DrawOp::Text)
            continue;
        if (!first)
            texts += QLatin1Char('\n');
        texts += opText(op);
        first = false;
    }
    return texts;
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

// Expects a painter already active on the device, with the first page begun; a new page is started
// only between pages. At 600 dots per inch the scale is 600 / 1440, so 1440 twips cover 600 dots.
void ReportDocument::paint(QPainter& painter, QPagedPaintDevice& device) const
{
    QList<QFont> fonts;
    fonts.reserve(m_fonts.size());
    for (const FontSpec& face : m_fonts)
        fonts.append(twipsFont(face.family, face.size, face.bold, face.italic));
    QPen rule(Qt::black, RuleWidth);
    // Square caps extend each rule by half its width, 5 twips, so lines that meet at a corner
    // leave no notch.
    rule.setCapStyle(Qt::SquareCap);
    const double scaleX = device.logicalDpiX() / TwipsPerInch;
    const double scaleY = device.logicalDpiY() / TwipsPerInch;

    for (qsizetype p = 0; p < m_pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        // Saved and restored for each page, or the scale would multiply from page to page. The
        // restore also brings back the old pen and font, which is why the trackers start at -1 on
        // each page.
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.setBrush(Qt::NoBrush);
        // The pen and font are set only when they change.
        int textColour = -1;
        int textFont = -1;
        for (const PageOp& op : m_pages[p]) {
            switch (DrawOp::Kind(op.kind)) {
            case DrawOp::Text:
                if (op.colour != textColour) {
                    painter.setPen(m_colours[op.colour]);
                    textColour = op.colour;
                }
                if (op.font != textFont) {
                    painter.setFont(fonts[op.font]);
                    textFont = op.font;
                }
                painter.drawText(QPointF(double(op.x), double(op.y)), opText(op));
                break;
            case DrawOp::Fill:
                painter.fillRect(m_boxes[op.ref], m_colours[op.colour]);
                break;
            case DrawOp::Line:
                painter.setPen(rule);
                // The rule's pen has replaced the text pen, so the next text must set its colour
                // again even if it is unchanged.
                textColour = -1;
                painter.drawLine(m_boxes[op.ref].topLeft(), m_boxes[op.ref].bottomRight());
                break;
            case DrawOp::Frame:
                painter.setPen(rule);
                textColour = -1;
                painter.drawRect(m_boxes[op.ref]);
                break;
            }
        }
        painter.restore();
    }
}

} // namespace reports
