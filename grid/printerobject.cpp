/*
 * Prints texts and lines at a pen position kept in twips, either through a QPainter on a QPrinter
 * or, with a test destination set, on a page that exists only as a size. Each object settles which
 * at construction. print and line move the pen, newPage puts it back to the top left, and endDoc
 * or abort closes the job. Texts printed are logged, and the log outlives the object for lastLog.
 */
#include "grid/printerobject.h"

#include "grid/gridprint.h"
#include "grid/printerchoice.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double InchesPerMetre = 1.0 / 0.0254;
const QString FilePort = QStringLiteral("FILE:");
const QString TestPort = QStringLiteral("TEST:");

std::optional<QSize>& testDestination()
{
    static std::optional<QSize> size;
    return size;
}

QList<PrintedText>& lastPrinted()
{
    static QList<PrintedText> log;
    return log;
}

// A surface of one pixel a twip: the test destination measures on it.
const QImage& twipsSurface()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // 1440 / 0.0254 rounds to 56693 dots a metre, which is 1440 an inch, so font metrics taken
        // on this image are already twips.
        const int dots = int(std::lround(TwipsPerInch * InchesPerMetre));
        i.setDotsPerMeterX(dots);
        i.setDotsPerMeterY(dots);
        return i;
    }();
    return image;
}

} // namespace

struct PrinterObject::Device {
    Device() : printer(QPrinter::HighResolution)
    {
        file = choosePrintDestination(printer);
        printer.setPageOrientation(QPageLayout::Portrait);
    }
    ~Device()
    {
        if (painter.isActive())
            painter.end();
    }
    // Declared before the painter so that it is destroyed after it: a QPainter must not outlive
    // the device it paints on.
    QPrinter printer;
    QPainter painter;
    QString file;
};

// The destination is copied here, so a later setTestDestination leaves this object alone. From
// then on exactly one of m_test and m_device is set, and methods that find no device read m_test
// unchecked.
PrinterObject::PrinterObject() : m_test(testDestination()), m_font(QStringLiteral("Arial"), 10)
{
    if (!m_test)
        m_device = std::make_unique<Device>();
}

PrinterObject::~PrinterObject()
{
    // Also hands over the log of a printout that never reached endDoc.
    lastPrinted() = m_log;
}

QStringList PrinterObject::deviceNames()
{
    return uppsettirPrentarar();
}

bool PrinterObject::setCurrent(const QString& deviceName)
{
    return veljaPrentara(deviceName);
}

QString PrinterObject::port()
{
    if (testDestination())
        return TestPort;
    // Qt names no port: a printout that goes to a PDF file is on "FILE:".
    if (!gridPrintFile().isEmpty() || !printerInstalled())
        return FilePort;
    return virkurPrentari();
}

QString PrinterObject::file() const
{
    return m_device ? m_device->file : QString();
}

void PrinterObject::setOneSided()
{
    if (m_device)
        m_device->printer.setDuplex(QPrinter::DuplexNone);
}

void PrinterObject::setLandscape(bool landscape)
{
    // The test page has no orientation of its own: its sides are swapped only when the wanted one
    // differs, so asking twice does not turn it back.
    if (m_device)
        m_device->printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    else if (landscape != (m_test->width() > m_test->height()))
        m_test = m_test->transposed();
}

bool PrinterObject::landscape() const
{
    return m_device ? m_device->printer.pageLayout().orientation() == QPageLayout::Landscape
                    : m_test->width() > m_test->height();
}

void PrinterObject::setFontName(const QString& name)
{
    m_font.setFamily(name);
}

void PrinterObject::setFontSize(int points)
{
    if (points > 0)
        m_font.setPointSize(points);
}

void PrinterObject::setBold(bool bold)
{
    m_font.setBold(bold);
}

int PrinterObject::scaleWidth() const
{
    if (!m_device)
        return m_test->width();
    return int(std::lround(m_device->printer.pageLayout().paintRect(QPageLayout::Inch).width() * TwipsPerInch));
}

int PrinterObject::scaleHeight() const
{
    if (!m_device)
        return m_test->height();
    return int(std::lround(m_device->printer.pageLayout().paintRect(QPageLayout::Inch).height() * TwipsPerInch));
}

int PrinterObject::textWidth(const QString& text) const
{
    if (!m_device)
        return int(std::lround(QFontMetricsF(m_font, &twipsSurface()).horizontalAdvance(text)));
    const QFontMetricsF metrics(m_font, &m_device->printer);
    // The metrics are in printer dots: at 1200 dots an inch, a text 600 dots wide gives 600 * 1440
    // / 1200 = 720 twips.
    return int(std::lround(metrics.horizontalAdvance(text) * TwipsPerInch / m_device->printer.resolution()));
}

int PrinterObject::textHeight(const QString&) const
{
    if (!m_device)
        return int(std::lround(QFontMetricsF(m_font, &twipsSurface()).height()));
    const QFontMetricsF metrics(m_font, &m_device->printer);
    return int(std::lround(metrics.height() * TwipsPerInch / m_device->printer.resolution()));
}

// The reverse of the conversion in textWidth, left unrounded; it needs a device.
double PrinterObject::toDevice(int twips) const
{
    return twips * m_device->printer.resolution() / TwipsPerInch;
}

bool PrinterObject::started()
{
    if (m_failed)
        return false;
    // The painter begins at the first output, because QPrinter settings such as duplex must be
    // made before that. A failed begin is remembered, so later calls fail at once instead of
    // trying again.
    if (m_device && !m_device->painter.isActive() && !m_device->painter.begin(&m_device->printer)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool PrinterObject::drawText(int x, const QString& text)
{
    if (!started())
        return false;
    QPainter& painter = m_device->painter;
    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, &m_device->printer);
    // QPainter places text by its baseline; adding the ascent makes currentY the top of the line.
    painter.drawText(QPointF(toDevice(x - m_scaleLeft), toDevice(currentY) + metrics.ascent()), text);
    return true;
}

bool PrinterObject::print(const QString& text)
{
    const int haed = textHeight(text);
    if (m_device && text.contains(u'\t')) {
        // A tab moves the pen to the next print zone of 14 characters.
        const int zone = std::max(1, 14 * textWidth(QStringLiteral("0")));
        int x = currentX;
        const QStringList pieces = text.split(u'\t');
        for (int i = 0; i < pieces.size(); ++i) {
            // Always moves on, even from a zone's edge: with zones of 1400 twips, 1500 goes to
            // 2800, and so does 1400.
            if (i > 0)
                x = (x / zone + 1) * zone;
            if (!drawText(x, pieces.at(i)))
                return false;
            x += textWidth(pieces.at(i));
        }
    } else if (m_device && !drawText(currentX, text)) {
        return false;
    }
    // Logged only once drawn, as one entry with its tabs still in it and the pen position where
    // the line began.
    m_log.append({m_page, currentX, currentY, m_font.family(), m_font.pointSize(), m_font.bold(), text});
    currentX = 0;
    currentY += haed;
    return true;
}

bool PrinterObject::line(int x2, int y2)
{
    if (m_device) {
        if (!started())
            return false;
        QPainter& painter = m_device->painter;
        if (m_penWidth > 0)
            painter.setPen(QPen(Qt::black, toDevice(m_penWidth)));
        painter.drawLine(QPointF(toDevice(currentX - m_scaleLeft), toDevice(currentY)),
                         QPointF(toDevice(x2 - m_scaleLeft), toDevice(y2)));
    }
    currentX = x2;
    currentY = y2;
    return true;
}

bool PrinterObject::newPage()
{
    if (m_device && (!started() || !m_device->printer.newPage()))
        return false;
    ++m_page;
    currentX = 0;
    currentY = 0;
    return true;
}

bool PrinterObject::endDoc()
{
    lastPrinted() = m_log;
    if (!m_device)
        return true;
    // Begins the job if nothing was drawn, so that there is an active painter to end.
    if (!started())
        return false;
    const bool ok = m_device->painter.end();
    notePrintDone(m_device->file);
    return ok;
}

void PrinterObject::abort()
{
    // Set first, so that no later output can begin the job again.
    m_failed = true;
    if (!m_device)
        return;
    m_device->printer.abort();
    if (m_device->painter.isActive())
        m_device->painter.end();
    // Removed only after the painter has ended and let go of the file.
    if (!m_device->file.isEmpty())
        QFile::remove(m_device->file);
}

void PrinterObject::setTestDestination(std::optional<QSize> printable)
{
    testDestination() = printable;
    lastPrinted().clear();
}

QList<PrintedText> PrinterObject::lastLog()
{
    return lastPrinted();
}

} // namespace grid
