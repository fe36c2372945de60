#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPrinter>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace grid {

// One text as the printer object printed it: the page, the pen position in
// the printout's coordinates, the font and the text.
struct PrintedText {
    int page = 1;
    int x = 0;
    int y = 0;
    QString font;
    int size = 0;
    bool bold = false;
    QString text;
};

// The printer as the printouts drawn with absolute positions in twips use it
// (no preview): the installed printers by device name and the port of the
// current one, and a document drawn at pen positions in twips from the
// printable area's top left corner, moved right by the left edge of the
// scale. Text is measured on the printer; a print ends its line. Nothing is
// drawn until the first print, so the orientation can still change before
// it; what was printed is kept in a log. A test destination, when set, takes
// the place of the printer: it draws nothing and has the given printable size.
class PrinterObject {
public:
    PrinterObject();
    ~PrinterObject();
    PrinterObject(const PrinterObject&) = delete;
    PrinterObject& operator=(const PrinterObject&) = delete;

    // The installed printers' device names, in the system's order.
    static QStringList deviceNames();
    // Makes the installed printer of the device name the current printer;
    // false, and nothing changes, when none has that name (case counts).
    static bool setCurrent(const QString& deviceName);
    // The current printer's port: "FILE:" when printouts go to a PDF file.
    static QString port();

    // The file the job writes; empty when it goes to a printer.
    QString file() const;

    // One-sided printing.
    void setOneSided();
    void setLandscape(bool landscape);
    bool landscape() const;
    // The x of the printable area's left edge: x 0 lies -left twips right of it.
    void setScaleLeft(int left) { m_scaleLeft = left; }
    int scaleLeft() const { return m_scaleLeft; }
    // The width of drawn lines in twips; 0 keeps the device's own.
    void setDrawWidth(int twips) { m_penWidth = twips; }

    QFont font() const { return m_font; }
    void setFontName(const QString& name);
    void setFontSize(int points);
    void setBold(bool bold);
    QString fontName() const { return m_font.family(); }
    int fontSize() const { return m_font.pointSize(); }
    bool bold() const { return m_font.bold(); }

    // The printable area in twips.
    int scaleWidth() const;
    int scaleHeight() const;
    // Measures in twips in the current font.
    int textWidth(const QString& text) const;
    int textHeight(const QString& text = QStringLiteral("X")) const;

    // The pen.
    int currentX = 0;
    int currentY = 0;
    // The page being drawn, 1 for the first.
    int page() const { return m_page; }

    // Prints the text at the pen, which then moves to x 0 of the next line; a
    // tab moves to the next print zone of 14 characters. False when the
    // document could not be started.
    bool print(const QString& text);
    // A line from the pen to (x2, y2), where the pen then stands.
    bool line(int x2, int y2);
    bool newPage();
    // Ends the document: the pages go to the printer.
    bool endDoc();
    // Abandons the job: nothing of it is printed or kept.
    void abort();

    const QList<PrintedText>& log() const { return m_log; }

    // Tests: printouts go to a destination of this printable size (twips)
    // that only keeps the log; nullopt restores the printer. Either forgets
    // the last log.
    static void setTestDestination(std::optional<QSize> printable);
    // Tests: the log of the last document printed, ended or not.
    static QList<PrintedText> lastLog();

private:
    // The printer and the painter on it, once the first print starts them.
    struct Device;
    bool started();
    double toDevice(int twips) const;
    bool drawText(int x, const QString& text);

    std::unique_ptr<Device> m_device; // none for the test destination
    std::optional<QSize> m_test;
    QFont m_font;
    QList<PrintedText> m_log;
    int m_scaleLeft = 0;
    int m_page = 1;
    int m_penWidth = 0;
    bool m_failed = false;
};

} // namespace grid
