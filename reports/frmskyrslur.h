#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace reports {

class PrintPreviewControl;

// "Skýrslur": the preview window of every report built on the print control.
// One instance, forms::instance<frmskyrslur>(), made on first use; a report
// sets its public members, builds its document on VSskyrsla (see
// reportsteps.h for the order every report follows) and shows it. The user
// reads the pages, prints them from the control, saves them as a PDF file in
// the documents folder, or closes the window with "Til baka", which
// discards the document and the members.
class frmskyrslur : public QDialog {
    Q_OBJECT
public:
    explicit frmskyrslur(QWidget* parent = nullptr);

    // Shows the window with its finished document, centred over the main
    // window: modal, owned by the active window (returns when it is closed),
    // or not (returns at once).
    void Show(bool modal);

    // Public members, set by the reports before and while the document is built.
    QString sHeader;            // column titles of the running table header
    QString sFormat;            // format string of the running table header
    qint16 HausFontsize = 0;    // points of the running heading
    QString HausFontName;       // font of the running heading
    QString sHaus;              // running heading; the PDF file's name when set
    qint16 sAukalinur = 0;      // extra empty lines at the top of every page
    qint32 sMarginTop = 0;      // twips, given to the control at every page start
    qint32 sMarginLeft = 0;     // twips, given to the control at every page start
    bool sNewPageTable = false; // the next page start prints the heading and titles
    QString vidbskra;           // appended to the PDF file's name

    // The page-start routine: runs at every new page of the document.
    void SkyrsluHaus(const QString& format, const QString& titles);
    // Where "PDF" saves the document.
    QString pdfPath() const;

    // Controls, in on-screen order.
    PrintPreviewControl* VSskyrsla;
    QPushButton* cmdPDF;
    QPushButton* butTilbaka;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();
    void cmdPDFClick();
    void butTilbakaClick();
};

} // namespace reports
