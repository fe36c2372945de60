/*
 * Turns positions and sizes in twips into the device units of a QPrinter and paints text and lines
 * there. The calls that draw, turn the page or end the job pass through started(), which opens the
 * painter on first need, so the orientation belongs before them. print and line start at currentX
 * and currentY and leave them moved for the next call.
 */
#include "grid/twipsprinter.h"

#include "grid/gridprint.h"

#include <QFile>
#include <QFontMetricsF>

#include <cmath>

namespace grid {

namespace {

constexpr double TwipsPerInch = 1440.0;

} // namespace

TwipsPrinter::TwipsPrinter() : m_printer(QPrinter::HighResolution)
{
    m_file = choosePrintDestination(m_printer);
    m_printer.setPageOrientation(QPageLayout::Portrait);
}

// A job left open without endDoc is closed here while m_printer still exists; notePrintDone is not
// called for it.
TwipsPrinter::~TwipsPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

void TwipsPrinter::setLandscape(bool landscape)
{
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TwipsPrinter::landscape() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void TwipsPrinter::setFontName(const QString& name)
{
    m_font.setFamily(name);
}

void TwipsPrinter::setFontSize(int points)
{
    m_font.setPointSize(points);
}

void TwipsPrinter::setBold(bool bold)
{
    m_font.setBold(bold);
}

void TwipsPrinter::setPenWidth(int twips)
{
    m_penWidth = twips;
}

void TwipsPrinter::setOneSided()
{
    m_printer.setDuplex(QPrinter::DuplexNone);
}

int TwipsPrinter::scaleWidth() const
{
    return int(std::lround(m_printer.pageLayout().paintRect(QPageLayout::Inch).width() * TwipsPerInch));
}

int TwipsPrinter::scaleHeight() const
{
    return int(std::lround(m_printer.pageLayout().paintRect(QPageLayout::Inch).height() * TwipsPerInch));
}

// Measured in the printer's device units, then scaled: an advance of 300 at 600 dots an inch gives
// 300 * 1440 / 600 = 720 twips.
int TwipsPrinter::textWidth(const QString& text) const
{
    const QFontMetricsF metrics(m_font, &m_printer);
    return int(std::lround(metrics.horizontalAdvance(text) * TwipsPerInch / m_printer.resolution()));
}

int TwipsPrinter::textHeight(const QString&) const
{
    const QFontMetricsF metrics(m_font, &m_printer);
    return int(std::lround(metrics.height() * TwipsPerInch / m_printer.resolution()));
}

double TwipsPrinter::toDevice(int twips) const
{
    return twips * m_printer.resolution() / TwipsPerInch;
}

bool TwipsPrinter::started()
{
    if (m_failed)
        return false;
    if (!m_painter.isActive() && !m_painter.begin(&m_printer)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool TwipsPrinter::print(const QString& text)
{
    if (!started())
        return false;
    m_painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, &m_printer);
    // drawText takes the baseline, so the ascent is added to make currentY the top of the line.
    m_painter.drawText(QPointF(toDevice(currentX), toDevice(currentY) + metrics.ascent()), text);
    currentX = 0;
    currentY += textHeight(text);
    return true;
}

bool TwipsPrinter::line(int x2, int y2)
{
    if (!started())
        return false;
    if (m_penWidth > 0)
        m_painter.setPen(QPen(Qt::black, toDevice(m_penWidth)));
    m_painter.drawLine(QPointF(toDevice(currentX), toDevice(currentY)), QPointF(toDevice(x2), toDevice(y2)));
    currentX = x2;
    currentY = y2;
    return true;
}

bool TwipsPrinter::newPage()
{
    if (!started() || !m_printer.newPage())
        return false;
    ++m_page;
    currentX = 0;
    currentY = 0;
    return true;
}

bool TwipsPrinter::endDoc()
{
    if (!started())
        return false;
    const bool ok = m_painter.end();
    notePrintDone(m_file);
    return ok;
}

void TwipsPrinter::abort()
{
    // The printer is told first, since ending the painter on a job not yet aborted would finish
    // it. The file goes once the painter has ended.
    m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
    if (!m_file.isEmpty())
        QFile::remove(m_file);
    // Makes started() refuse from here on, so a later print cannot begin a new job.
    m_failed = true;
}

} // namespace grid
