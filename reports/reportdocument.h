#pragma once

#include "reports/tablestring.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <initializer_list>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace reports {

// One operation made on the print control, as its call log keeps it: the
// operation's plain name ("font size", "add table", "new page") and its
// arguments as text.
struct ControlCall {
    QString name;
    QStringList args;
    bool operator==(const ControlCall&) const = default;
};

// The document behind the report preview control. Reports build it with the
// control's operations (page set-up, fonts, paragraphs, text, tables, page
// overlays); it is laid out in twips on A4, text measured with fonts sized in
// twips, so page breaks never depend on the device it is shown or printed
// on. Each page is kept as a list of drawing operations that paint() replays
// on any paged device.
//
// A call whose output no longer fits above the bottom margin begins a new
// page, and the new-page event runs at once, inside that call, before the
// output that overflowed. While the event runs, and inside a page overlay,
// no further page begins.
class ReportDocument {
public:
    ReportDocument();
    virtual ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // --- Page set-up --------------------------------------------------------
    // 0 portrait, 1 landscape; a started document keeps the one it began with.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    // The paper-size code; the pages are A4 whatever it is.
    int paperSize() const { return m_paperSize; }
    void setPaperSize(int code);
    // The paper's width and height in twips for the current orientation.
    double pageWidth() const;
    double pageHeight() const;
    double marginLeft() const { return m_marginLeft; }
    void setMarginLeft(double twips);
    double marginTop() const { return m_marginTop; }
    void setMarginTop(double twips);
    // The right and bottom margins, which the reports leave as they are.
    double marginRight() const { return m_marginRight; }
    double marginBottom() const { return m_marginBottom; }

    // --- Settings that change nothing on the page; kept for the call log ---
    int property52() const { return m_property52; }
    void setProperty52(int value);
    double property53() const { return m_property53; }
    void setProperty53(double value);
    int property55() const { return m_property55; }
    void setProperty55(int value);
    // Between method 159 and method 160, add-table calls with the same
    // format and column titles make one table: the titles stand above its
    // first row and atop every page it flows onto, not above every row.
    void method159();
    void method160();
    void setProperty161(int setting, int row, int column, int value);

    // --- Font and text settings -----------------------------------------------
    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name);
    // Points; a size of 0 or less is ignored.
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points);
    bool fontBold() const { return m_bold; }
    void setFontBold(bool bold);
    bool fontItalic() const { return m_italic; }
    void setFontItalic(bool italic);
    // 0 left, 1 centred, 3 justified (a single line reads as left); others left.
    int textAlign() const { return m_textAlign; }
    void setTextAlign(int align);
    // 0 none, 1 a frame round every cell, 2 a rule under the last row, 5 a
    // rule under the header row; others none.
    int tableBorder() const { return m_tableBorder; }
    void setTableBorder(int border);
    // The report's short name: the PDF file's title and the print job's name.
    QString docName() const { return m_docName; }
    void setDocName(const QString& name);

    // --- The document ----------------------------------------------------------
    // Clears the document and begins page 1 (the new-page event runs).
    void startDoc();
    // Ends the document; the page count is fixed from here on.
    void endDoc();
    bool docOpen() const { return m_open; }
    int pageCount() const { return int(m_pages.size()); }
    // Prints the text as a paragraph of its own; the empty text ends the
    // current line, or adds an empty line when no line is open.
    void setParagraph(const QString& text);
    // Prints the text at the current position without ending the line.
    void setText(const QString& text);
    // The current position in twips from the paper's top left corner; y is
    // the top of the line that comes next.
    double currentX() const { return m_x; }
    void setCurrentX(double twips);
    double currentY() const { return m_y; }
    void setCurrentY(double twips);
    // A table string: the format followed by its rows, printed at once.
    void setTableText(const QString& text);
    // A table of header rows and body rows under one format. The header row
    // is shaded with `headerShade` and its text coloured `headerText` (an
    // invalid colour leaves it as it is); `flag` changes nothing. Titles over
    // a blank body (";" or " ;") print no text but a rule across the table
    // (the thin rule under titles, or the close of a section) with a border
    // of 1, 2 or 5.
    void addTable(const QString& format, const QString& header, const QString& body,
                  const QColor& headerShade = QColor(), const QColor& headerText = QColor(),
                  bool flag = false);
    // A font's measures in twips as the document lays text out in it, on
    // every device it prints or shows on; and the room a table cell leaves
    // on either side of its text: a column shows a text on one line when
    // its width holds the text's width and twice that room.
    static QFontMetricsF twipsMetrics(const QString& fontName, double points, bool bold = false);
    static constexpr double CellPadX = 15;
    // Later output goes onto page n (from 1) of the finished document.
    void startOverlay(int page);
    void endOverlay();

    // Every operation made on the control since the document was started.
    const QList<ControlCall>& callLog() const;

    // --- Drawing ----------------------------------------------------------------------
    struct DrawOp {
        enum Kind { Text, Fill, Line, Frame };
        Kind kind = Text;
        // Text: the baseline's start in topLeft() and the advance as width;
        // Line: from topLeft() to bottomRight(); Fill and Frame: the box.
        QRectF box;
        QString text;
        int font = -1;
        QColor colour;
    };
    // The drawing operations of page n (from 1); none when there is no such page.
    QList<DrawOp> pageOps(int page) const;
    // The texts of page n in the order they were drawn, one a line.
    QString pageText(int page) const;
    // Sets the paged device to the document's paper, orientation and no margins.
    void preparePagedDevice(QPagedPaintDevice& device) const;
    void preparePrinter(QPrinter& printer) const;
    // Replays every page on a device the painter is active on; page 1 on the
    // device's current page, a new page for each further one.
    void paint(QPainter& painter, QPagedPaintDevice& device) const;
    // Discards the document and the call log (settings stay).
    void clearDocument();

protected:
    // Raised each time a new page begins, page 1 included.
    virtual void newPageEvent() {}
    // The finished document or one of its pages has changed.
    virtual void documentChanged() {}

private:
    // A list that grows a block at a time: a long list holds at most one
    // block it does not use, where a list that doubles may hold as much as it
    // uses.
    template <class T, size_t Block = 4096> class BlockList {
    public:
        qsizetype size() const { return qsizetype(m_size); }
        const T& operator[](qsizetype i) const { return m_blocks[size_t(i) / Block][size_t(i) % Block]; }
        const T& last() const { return m_blocks.back().back(); }
        void append(T value)
        {
            if (m_blocks.empty() || m_blocks.back().size() == Block)
                m_blocks.emplace_back();
            m_blocks.back().push_back(std::move(value));
            ++m_size;
        }

    private:
        std::vector<std::vector<T>> m_blocks;
        size_t m_size = 0;
    };

    // The operations of the call log.
    enum class Call : quint8 {
        Orientation,
        PaperSize,
        MarginLeft,
        MarginTop,
        Property52,
        Property53,
        Property55,
        Method159,
        Method160,
        Property161,
        FontName,
        FontSize,
        Bold,
        Italic,
        TextAlign,
        TableBorder,
        DocName,
        NewPage,
        StartDoc,
        EndDoc,
        Paragraph,
        Text,
        CurrentX,
        CurrentY,
        TableText,
        AddTable,
        StartOverlay,
        EndOverlay,
        Count
    };
    // One logged operation: its arguments are kept texts, `count` of them
    // from `first` in m_logArgs.
    struct LogEntry {
        quint32 first = 0;
        quint16 count = 0;
        Call name = Call::Count;
    };
    struct FontSpec {
        QString family;
        double size = 10;
        bool bold = false;
        bool italic = false;
        bool operator==(const FontSpec&) const = default;
    };
    // A line of text: a piece of kept text `source`, and its width in its
    // font when it was measured (below 0 when not).
    struct Line {
        QStringView text;
        quint32 source = 0;
        double width = -1;
        bool justify = false; // not the last line of its paragraph
    };
    enum class Align { Left, Centre, Right, Justify };
    // A table row: its cells are pieces of kept text `source`.
    struct TableRow {
        QList<QStringView> cells;
        quint32 source = 0;
        bool header = false;
    };
    // A row laid out in its columns: the lines of column c are those from
    // ends[c - 1] (0 for the first) to ends[c].
    struct RowLayout {
        QList<Line> lines;
        QList<qsizetype> ends;
        double height = 0;
    };
    // A drawing operation as a page keeps it, in 24 bytes: a text is a piece
    // of a kept text at its baseline's start (its width is measured again
    // when asked for); the box of a fill, line or frame is kept in m_boxes.
    // Single precision places a text within a thousandth of a twip.
    struct PageOp {
        float x = 0;
        float y = 0;
        quint32 ref = 0; // text: the kept text; others: the box
        quint32 offset = 0;
        quint32 length = 0;
        quint16 font = 0;
        quint16 kind : 2 = 0;
        quint16 colour : 14 = 0; // in m_colours
    };
    static_assert(sizeof(PageOp) == 24);

    static QString callName(Call call);
    void log(Call name, std::initializer_list<QString> args = {});
    // The kept text of argument i of the operation logged last.
    quint32 loggedArg(int i) const { return m_logArgs[m_log.last().first + quint32(i)]; }
    quint32 keep(const QString& text);
    quint32 keepArgument(const QString& text);
    QStringView kept(quint32 ref) const { return m_strings[ref]; }
    QString opText(const PageOp& op) const;
    int currentFont();
    int fontIndex(const FontSpec& face);
    const QFontMetricsF& metrics(int font) const { return m_metrics[size_t(font)]; }
    double lineHeight() { return metrics(currentFont()).height(); }
    Align textAlignment() const;
    double paperWidth() const;
    double paperHeight() const;
    double contentRight() const { return paperWidth() - m_marginRight; }
    // Appends the lines of `text` (a piece of kept text `source`) to `lines`.
    void wrap(QStringView text, quint32 source, double firstWidth, double width, int font,
              QList<Line>& lines);
    // The width of a piece of kept text in a font. While the document is
    // open, the widths of the texts measured last are kept: a text that
    // repeats from row to row is measured once.
    double textWidth(int font, QStringView text);
    void addLine(QList<Line>& lines, QStringView text, quint32 source, const QString& joined, double width,
                 bool justify);
    QList<PageOp>* target();
    void addText(double x, double baseline, QStringView text, quint32 source, int font, const QColor& colour);
    void addShape(DrawOp::Kind kind, const QRectF& box, const QColor& colour);
    quint16 colourIndex(const QColor& colour);
    double drawLine(const Line& line, double left, double right, double top, int font, Align align,
                    const QColor& colour = Qt::black);
    void markPlaced();
    void endLine();
    void advance(double height);
    bool needsBreak(double height) const;
    void ensureRoom(double height);
    void beginPage();
    QList<TableRow> tableRows(QStringView text, quint32 source, bool header) const;
    QList<TableColumn> columnsOf(quint32 format);
    QList<TableRow> titlesOf(quint32 header);
    RowLayout layOutRow(const QList<TableColumn>& columns, const TableRow& row, int font);
    // `runHeader`: the titles of the running table, printed before the
    // first row that lands on a page that does not have them yet.
    void printTable(const QList<TableColumn>& columns, const QList<TableRow>& rows, const QColor& headerShade,
                    const QColor& headerText, const QList<TableRow>* runHeader = nullptr);
    void printRule(const QList<TableColumn>& columns);
    void changed();
    void dropContent();

    // Settings.
    int m_orientation = 0;
    int m_docOrientation = 0;
    int m_paperSize = 9;
    double m_marginLeft = 600;
    double m_marginTop = 1000;
    double m_marginRight = 600;
    double m_marginBottom = 1000;
    int m_property52 = 0;
    double m_property53 = 0;
    int m_property55 = 0;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_italic = false;
    int m_textAlign = 0;
    int m_tableBorder = 0;
    QString m_docName;

    // Flow.
    bool m_open = false;
    int m_overlay = -1;           // page index of the open overlay
    qsizetype m_overlayOps = 0;   // the operations the last overlay added
    qsizetype m_overlayStart = 0; // the page's operations when the overlay began
    double m_x = 0;
    double m_y = 0;
    bool m_lineOpen = false;
    double m_lineHeight = 0;
    bool m_pageHasFlow = false; // output placed on this page outside the new-page event
    bool m_atPageStart = false; // nothing placed on this page yet
    bool m_inNewPage = false;

    // The table of rows added one by one (method 159 to method 160).
    bool m_tableRun = false;
    QString m_runFormat;
    QString m_runHeader;
    int m_runHeaderPage = 0; // the page that has the titles, from 1; 0 none

    // The texts the document keeps: the arguments of the call log, and texts
    // drawn that are not a piece of one. A text logged again in the same
    // place of the same operation is kept once, so a table's format and
    // titles given with every row are held once; drawn texts are pieces of
    // the kept ones.
    BlockList<QString> m_strings;
    BlockList<LogEntry> m_log;
    BlockList<quint32> m_logArgs;
    std::array<qsizetype, size_t(Call::Count)> m_lastLogged{};
    // The short arguments kept, and the longer ones kept last, looked at
    // before another is kept.
    QHash<QStringView, quint32> m_shortTexts;
    std::array<quint32, 8> m_recent{};
    size_t m_recentNext = 0;
    // The call log as callLog() gives it, made when asked for.
    mutable QList<ControlCall> m_calls;
    mutable quint32 m_callsGeneration = 0;
    quint32 m_logGeneration = 1;

    QList<QList<PageOp>> m_pages;
    BlockList<QRectF> m_boxes;
    QList<QColor> m_colours;

    // The columns of the last format and the titles of the last header
    // that tables were given, by kept text.
    quint32 m_formatRef = UINT32_MAX;
    QList<TableColumn> m_formatColumns;
    quint32 m_titlesRef = UINT32_MAX;
    QList<TableRow> m_titles;

    struct WidthKey {
        QStringView text;
        int font = 0;
        bool operator==(const WidthKey& other) const { return font == other.font && text == other.text; }
        friend size_t qHash(const WidthKey& key, size_t seed) { return qHashMulti(seed, key.text, key.font); }
    };
    QHash<WidthKey, double> m_widths;

    // Fonts in use, each measured once; the current one by its index. The
    // measures stay where they are while fonts are added.
    QList<FontSpec> m_fonts;
    std::deque<QFontMetricsF> m_metrics;
    int m_currentFont = -1;
};

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);

} // namespace reports
