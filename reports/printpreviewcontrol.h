#pragma once

#include "reports/reportdocument.h"

#include <QWidget>

#include <memory>

class QAction;
class QPrintPreviewWidget;
class QPrinter;

namespace reports {

// The print and preview control of the report window: it holds the report's
// document (the operations of ReportDocument), shows its pages in a print
// preview, prints them ("Prenta" in its context menu, Ctrl+P) on the printer
// chosen in the printer setup, and writes them as a PDF file.
class PrintPreviewControl : public QWidget, public ReportDocument {
    Q_OBJECT
public:
    explicit PrintPreviewControl(QWidget* parent = nullptr);
    ~PrintPreviewControl() override;

    QPrintPreviewWidget* preview() const { return m_preview; }
    QAction* printAction() const { return m_print; }

    // Prints the document; tells the user and returns false when the
    // printer cannot be used.
    bool printDocument();
    // Writes the document as a PDF file, titled with the document name; false
    // when the file could not be written (an existing file is then left as it was).
    bool writePdf(const QString& path) const;

    // With a file set, printing goes to that PDF file in place of the
    // printer (tests set it); empty restores the printer.
    static void setPrintFile(const QString& pdfPath);

signals:
    // A new page has begun, page 1 included; connected handlers run inside
    // the print call that began it.
    void NewPage();

protected:
    void newPageEvent() override;
    void documentChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshPreview();
    void paintPreview(QPrinter* printer);

    std::unique_ptr<QPrinter> m_previewPrinter;
    QPrintPreviewWidget* m_preview;
    QAction* m_print;
    bool m_stale = true;
    bool m_refreshQueued = false;
};

} // namespace reports
