#include "reports/printerobject.h"

#include "core/errortexts.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "grid/gridprint.h"
#include "grid/printerchoice.h"
#include "grid/twipsprinter.h"
#include "core/runmodes.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace reports {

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
        const int dots = int(std::lround(TwipsPerInch * InchesPerMetre));
        i.setDotsPerMeterX(dots);
        i.setDotsPerMeterY(dots);
        return i;
    }();
    return image;
}

} // namespace

PrinterObject::PrinterObject() : m_test(testDestination())
{
    if (!m_test)
        m_device = std::make_unique<grid::TwipsPrinter>();
    m_font = QFont(QStringLiteral("Arial"), 10);
}

PrinterObject::~PrinterObject()
{
    lastPrinted() = m_log;
}

QStringList PrinterObject::deviceNames()
{
    return grid::uppsettirPrentarar();
}

bool PrinterObject::setCurrent(const QString& deviceName)
{
    return grid::veljaPrentara(deviceName);
}

QString PrinterObject::port()
{
    if (testDestination())
        return TestPort;
    // Qt names no port: a printout that goes to a PDF file is on "FILE:".
    if (!grid::gridPrintFile().isEmpty() || !grid::printerInstalled())
        return FilePort;
    return grid::virkurPrentari();
}

void PrinterObject::setOneSided()
{
    if (m_device)
        m_device->setOneSided();
}

void PrinterObject::setLandscape(bool landscape)
{
    if (m_device)
        m_device->setLandscape(landscape);
    else if (landscape != (m_test->width() > m_test->height()))
        m_test = m_test->transposed();
}

void PrinterObject::setDrawWidth(int twips)
{
    if (m_device)
        m_device->setPenWidth(twips);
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
    return m_device ? m_device->scaleWidth() : m_test->width();
}

int PrinterObject::scaleHeight() const
{
    return m_device ? m_device->scaleHeight() : m_test->height();
}

int PrinterObject::textWidth(const QString& text) const
{
    if (m_device) {
        m_device->setFontName(m_font.family());
        m_device->setFontSize(m_font.pointSize());
        m_device->setBold(m_font.bold());
        return m_device->textWidth(text);
    }
    const QFontMetricsF metrics(m_font, &twipsSurface());
    return int(std::lround(metrics.horizontalAdvance(text)));
}

int PrinterObject::textHeight(const QString& text) const
{
    if (m_device) {
        m_device->setFontName(m_font.family());
        m_device->setFontSize(m_font.pointSize());
        m_device->setBold(m_font.bold());
        return m_device->textHeight(text);
    }
    const QFontMetricsF metrics(m_font, &twipsSurface());
    return int(std::lround(metrics.height()));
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
            if (i > 0)
                x = (x / zone + 1) * zone;
            m_device->currentX = x - m_scaleLeft;
            m_device->currentY = currentY;
            if (!m_device->print(pieces.at(i)))
                return false;
            x += textWidth(pieces.at(i));
        }
    } else if (m_device) {
        m_device->currentX = currentX - m_scaleLeft;
        m_device->currentY = currentY;
        if (!m_device->print(text))
            return false;
    }
    m_log.append({m_page, currentX, currentY, m_font.family(), m_font.pointSize(), m_font.bold(), text});
    currentX = 0;
    currentY += haed;
    return true;
}

bool PrinterObject::line(int x2, int y2)
{
    if (m_device) {
        m_device->currentX = currentX - m_scaleLeft;
        m_device->currentY = currentY;
        if (!m_device->line(x2 - m_scaleLeft, y2))
            return false;
    }
    currentX = x2;
    currentY = y2;
    return true;
}

bool PrinterObject::newPage()
{
    if (m_device && !m_device->newPage())
        return false;
    ++m_page;
    currentX = 0;
    currentY = 0;
    return true;
}

bool PrinterObject::endDoc()
{
    lastPrinted() = m_log;
    return m_device ? m_device->endDoc() : true;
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

bool veljaPrentaraTilPrentunar()
{
    const QString prentari = core::gPrentari.trimmed();
    if (prentari.isEmpty() || prentari.startsWith(QStringLiteral("un"))) {
        if (forms::iMsgBox(QStringLiteral("Stilla á prentara"), forms::vbYesNo + forms::vbQuestion) ==
            forms::vbYes)
            forms::open(forms::keys::frmPrt);
    }
    if (core::gPrentari.trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Listi ekki prentaður"));
        return false;
    }
    PrinterObject::setCurrent(core::gPrentari);
    return true;
}

} // namespace reports
