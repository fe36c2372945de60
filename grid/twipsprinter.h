#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>

namespace grid {

// A printer addressed in twips the way the old printer object was: a current
// position, the current font, text measured on the printer, a print that
// ends its line, new pages and the end of the document. Nothing is drawn
// until the first print, so the orientation can still change before it.
class TwipsPrinter {
public:
    TwipsPrinter();
    ~TwipsPrinter();
    TwipsPrinter(const TwipsPrinter&) = delete;
    TwipsPrinter& operator=(const TwipsPrinter&) = delete;

    // The file the job writes; empty when it goes to a printer.
    QString file() const { return m_file; }

    void setLandscape(bool landscape);
    bool landscape() const;

    QFont font() const { return m_font; }
    void setFontName(const QString& name);
    void setFontSize(int points);
    void setBold(bool bold);
    // The width of drawn lines in twips; 0 keeps the device's own.
    void setPenWidth(int twips);
    // Prints on one side of the paper only.
    void setOneSided();

    // The printable area in twips.
    int scaleWidth() const;
    int scaleHeight() const;
    int textWidth(const QString& text) const;
    int textHeight(const QString& text = QStringLiteral("X")) const;

    int currentX = 0;
    int currentY = 0;
    int page() const { return m_page; }

    // Prints at the current position and moves to the start of the next line.
    // False when the job could not be started.
    bool print(const QString& text);
    // A line from the current position to (x2, y2).
    bool line(int x2, int y2);
    bool newPage();
    bool endDoc();
    // Abandons the job: nothing of it is printed or kept.
    void abort();

private:
    bool started();
    double toDevice(int twips) const;

    QPrinter m_printer;
    QPainter m_painter;
    QString m_file;
    QFont m_font;
    int m_page = 1;
    int m_penWidth = 0;
    bool m_failed = false;
};

} // namespace grid
