#pragma once

#include "reports/tablestring.h"

#include <QColor>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <deque>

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
    // Later output goes onto page n (from 1) of the finished document.
    void startOverlay(int page);
    void endOverlay();

    // Every operation made on the control since the document was started.
    const QList<ControlCall>& callLog() const { return m_log; }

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
    struct FontSpec {
        QString family;
        double size = 10;
        bool bold = false;
        bool italic = false;
        bool operator==(const FontSpec&) const = default;
    };
    struct Line {
        QString text;
        bool justify = false; // not the last line of its paragraph
    };
    enum class Align { Left, Centre, Right, Justify };
    struct TableRow {
        QStringList cells;
        bool header = false;
    };

    void log(const QString& name, const QStringList& args = QStringList());
    int currentFont();
    int fontIndex(const FontSpec& face);
    const QFontMetricsF& metrics(int font) const { return m_metrics[size_t(font)]; }
    double lineHeight() { return metrics(currentFont()).height(); }
    Align textAlignment() const;
    double paperWidth() const;
    double paperHeight() const;
    double contentRight() const { return paperWidth() - m_marginRight; }
    static QList<Line> wrap(const QString& text, double firstWidth, double width, const QFontMetricsF& fm);
    QList<DrawOp>* target();
    void addOp(DrawOp op);
    double drawLine(const Line& line, double left, double right, double top, int font, Align align,
                    const QColor& colour = Qt::black);
    void markPlaced();
    void endLine();
    void advance(double height);
    bool needsBreak(double height) const;
    void ensureRoom(double height);
    void beginPage();
    // `runHeader`: the titles of the running table, printed before the
    // first row that lands on a page that does not have them yet.
    void printTable(const QList<TableColumn>& columns, const QList<TableRow>& rows, const QColor& headerShade,
                    const QColor& headerText, const QList<TableRow>* runHeader = nullptr);
    void printRule(const QList<TableColumn>& columns);
    void changed();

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
    int m_overlay = -1; // page index of the open overlay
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

    QList<QList<DrawOp>> m_pages;
    QList<ControlCall> m_log;

    // Fonts in use, each measured once; the current one by its index. The
    // measures stay where they are while fonts are added.
    QList<FontSpec> m_fonts;
    std::deque<QFontMetricsF> m_metrics;
    int m_currentFont = -1;
};

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);

} // namespace reports
