/*
 * Puts one document on the screen, on a printer or in a PDF file; each output prepares its device,
 * begins a painter and calls the same paint. A change to the document only marks the preview as
 * stale. The redraw is queued while the control is visible and otherwise waits until it is shown,
 * and painting the preview clears the mark.
 */
#include "reports/printpreviewcontrol.h"

#include "forms/msgbox.h"
#include "grid/printerchoice.h"

#include <QAction>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace reports {

namespace {

// One path for the whole program, not one for each control. While it is empty, printing goes to a
// real printer.
QString& printFile()
{
    static QString file;
    return file;
}

const QString PrinterFailed = QStringLiteral("Villa í prentara");

} // namespace

PrintPreviewControl::PrintPreviewControl(QWidget* parent)
    : QWidget(parent), m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The preview's printer only records pages; it never reaches the print system.
    m_previewPrinter->setOutputFormat(QPrinter::PdfFormat);
    preparePrinter(*m_previewPrinter);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewControl::paintPreview);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);

    m_print = new QAction(QStringLiteral("Prenta"), this);
    m_print->setObjectName(QStringLiteral("actPrenta"));
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_print->setShortcutContext(Qt::WindowShortcut);
    connect(m_print, &QAction::triggered, this, [this] { printDocument(); });
    // The action must belong to this widget: that makes Ctrl+P work in the whole window and puts
    // "Prenta" in the right-click menu set below.
    addAction(m_print);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Members are destroyed before child widgets, so without this delete m_previewPrinter would go
// first and leave m_preview with a dangling pointer.
PrintPreviewControl::~PrintPreviewControl()
{
    // The preview uses the printer until it is gone.
    delete m_preview;
}

void PrintPreviewControl::setPrintFile(const QString& pdfPath)
{
    printFile() = pdfPath;
}

void PrintPreviewControl::newPageEvent()
{
    emit NewPage();
}

void PrintPreviewControl::documentChanged()
{
    m_stale = true;
    if (!isVisible() || m_refreshQueued)
        return;
    // Overlays end page by page: the preview is redrawn once they are done.
    m_refreshQueued = true;
    // A zero timer fires once control is back in the event loop, so twenty changes in a row give
    // one redraw.
    QTimer::singleShot(0, this, &PrintPreviewControl::refreshPreview);
}

void PrintPreviewControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale)
        refreshPreview();
}

void PrintPreviewControl::refreshPreview()
{
    // Reset even when no redraw follows, or later changes would never be queued again.
    m_refreshQueued = false;
    if (isVisible() && m_stale)
        m_preview->updatePreview();
}

void PrintPreviewControl::paintPreview(QPrinter* printer)
{
    // Cleared before painting, so that a change made meanwhile marks the preview as stale again.
    m_stale = false;
    preparePrinter(*printer);
    QPainter painter;
    if (painter.begin(printer))
        paint(painter, *printer);
}

bool PrintPreviewControl::printDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    // The file is tested first, so printing to it needs no installed printer.
    if (!printFile().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile());
    } else if (grid::uppsettirPrentarar().isEmpty()) {
        forms::iMsgBox(PrinterFailed, forms::vbCritical);
        return false;
    } else {
        // The printer the user chose in the printer setup.
        grid::beinaAPrentara(printer);
    }
    // Follows the choice of output but precedes begin, as a QPrinter does not take most settings
    // once painting has started.
    preparePrinter(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        forms::iMsgBox(PrinterFailed, forms::vbCritical);
        return false;
    }
    paint(painter, printer);
    return painter.end();
}

bool PrintPreviewControl::writePdf(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only at commit, so an earlier
    // PDF survives a failed save.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block ends the writer's life before commit, so all its output is in the file
        // by then.
        QPdfWriter writer(&file);
        writer.setTitle(docName());
        writer.setCreator(forms::applicationTitle());
        preparePagedDevice(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return false;
        }
        paint(painter, writer);
        if (!painter.end()) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

} // namespace reports
