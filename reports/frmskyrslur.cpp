/*
 * Shows a finished report document in a dialog, writes the head of each page while the document is
 * being built, and saves the result as a PDF file. The control signals a new page in the middle of
 * a print call, and the page head is then drawn from the public members, so a report must set them
 * before its first page starts. The flag for the running heading works once: the page start that
 * uses it clears it, and the report sets it again when it wants another. Every way of closing ends
 * in the finished handler, so no document or setting passes to the next report.
 */
#include "reports/frmskyrslur.h"

#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridprint.h"
#include "reports/printpreviewcontrol.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

namespace reports {

namespace {

// The controls' places in twips.
constexpr int ControlLeft = 165;
constexpr int ControlTop = 255;
constexpr int ButtonWidth = 1245;
constexpr int ButtonHeight = 315;

const QString NotSaved = QStringLiteral("Ekki tókst að vista skjalið sem ");

// The characters a file name cannot hold become "_".
QString fileNameOf(QString name)
{
    // A heading such as "Yfirlit 1/2" becomes "Yfirlit 1_2"; left alone, the slash would be taken
    // as a folder in the path.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    return name;
}

// Left and width use the horizontal scale, top and height the vertical one, since a screen's two
// resolutions can differ.
void placeTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(forms::twipsToPixelsX(left, w), forms::twipsToPixelsY(top, w),
                   forms::twipsToPixelsX(width, w), forms::twipsToPixelsY(height, w));
}

} // namespace

frmskyrslur::frmskyrslur(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmskyrslur"));
    setWindowTitle(QStringLiteral("Skýrslur"));
    // No minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    forms::registerWindow(this);

    VSskyrsla = new PrintPreviewControl(this);
    VSskyrsla->setObjectName(QStringLiteral("VSskyrsla"));
    cmdPDF = new QPushButton(QStringLiteral("PDF"), this);
    cmdPDF->setObjectName(QStringLiteral("cmdPDF"));
    cmdPDF->setToolTip(QStringLiteral("Breyta skjali í PDF skjal"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then start
    // a PDF save.
    cmdPDF->setAutoDefault(false);
    butTilbaka = new QPushButton(QStringLiteral("Til &baka"), this);
    butTilbaka->setObjectName(QStringLiteral("butTilbaka"));
    butTilbaka->setAutoDefault(false);
    forms::setCancelButton(this, butTilbaka);
    // Stands after the creation of the controls, because the resize event that follows from it
    // places them.
    resize(forms::twipsToPixelsX(12795, this), forms::twipsToPixelsY(10110, this));

    // The members are read when the signal comes, not when it is connected, so a report can change
    // its titles between pages. The connection is direct: the head is written before the
    // interrupted print call goes on.
    connect(VSskyrsla, &PrintPreviewControl::NewPage, this, [this] { SkyrsluHaus(sFormat, sHeader); });
    connect(cmdPDF, &QPushButton::clicked, this, &frmskyrslur::cmdPDFClick);
    connect(butTilbaka, &QPushButton::clicked, this, &frmskyrslur::butTilbakaClick);
    // However the window closes ("Til baka", Escape, its close box), it is
    // unloaded with its document; the next report starts from a new one.
    connect(this, &QDialog::finished, this, [this] {
        if (!forms::isLoaded(this))
            return;
        // The document is cleared while the window is still loaded; nothing may use the control
        // after the unload.
        VSskyrsla->clearDocument();
        forms::unloadWindow(this);
    });
}

void frmskyrslur::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

// The control fills the window but for fixed borders; the buttons sit under
// it at the right. A window smaller than the borders leaves the control no room.
void frmskyrslur::layoutControls()
{
    // At the opening size of 12795 by 10110 twips the control gets 12195 by 8610. The buttons then
    // stand at 255 + 8610 + 200 = 9065 from the top, "Til baka" at 12795 - 1845 = 10950 from the
    // left and "PDF" at 9330, which leaves 375 between them.
    const double width = forms::pixelsToTwipsX(this->width(), this);
    const double height = forms::pixelsToTwipsY(this->height(), this);
    const double controlWidth = std::max(0.0, width - 600);
    const double controlHeight = std::max(0.0, height - 1500);
    placeTwips(VSskyrsla, ControlLeft, ControlTop, controlWidth, controlHeight);
    const double top = ControlTop + controlHeight + 200;
    const double left = width - (ButtonWidth + 600);
    placeTwips(butTilbaka, left, top, ButtonWidth, ButtonHeight);
    placeTwips(cmdPDF, left - 1620, top, ButtonWidth, ButtonHeight);
}

void frmskyrslur::Show(bool modal)
{
    if (modal) {
        // There may be no active window, or it may be this one; the present owner is then kept.
        // The flags are passed along because setParent without them would turn the dialog into a
        // child embedded in its owner.
        QWidget* owner = QApplication::activeWindow();
        if (owner && owner != this && owner != parentWidget())
            setParent(owner, windowFlags());
    }
    forms::MidjaGlugga(this);
    if (modal) {
        // Closing the window unloads it through the finished handler, so nothing here may touch it
        // once the modal run is over.
        forms::execModal(*this);
        return;
    }
    show();
    raise();
    activateWindow();
}

void frmskyrslur::butTilbakaClick()
{
    reject();
}

// Runs inside the print call that began the page: it keeps room for the page
// stamps, prints the running heading and column titles when the report asked
// for them, and gives the report back its font settings.
void frmskyrslur::SkyrsluHaus(const QString& format, const QString& titles)
{
    PrintPreviewControl& vs = *VSskyrsla;
    vs.setProperty52(540);
    vs.setMarginTop(sMarginTop);
    vs.setMarginLeft(sMarginLeft);

    // The report is in the middle of its own print call, so the settings changed below are noted
    // first and put back at the end, whether or not a heading was printed.
    const double size = roundHalfEven(vs.fontSize());
    const bool bold = vs.fontBold();
    const int align = vs.textAlign();
    const QString name = vs.fontName();
    const double property53 = vs.property53();

    vs.setFontName(QStringLiteral("Arial"));
    // The size matters although no text is written, as it sets the height of the empty lines: two
    // fixed ones plus sAukalinur, so 3 extra make five.
    vs.setFontSize(17);
    vs.setParagraph(QString());
    vs.setParagraph(QString());
    for (int i = 0; i < sAukalinur; ++i)
        vs.setParagraph(QString());

    if (sNewPageTable) {
        vs.setParagraph(QString());
        // Cleared before the heading is printed: should that printing itself begin a page, this
        // routine runs again and must not start a second heading.
        sNewPageTable = false;
        if (!sHaus.isEmpty()) {
            vs.setTextAlign(3);
            vs.setProperty53(0);
            vs.setProperty55(0);
            vs.setFontBold(true);
            vs.setFontName(HausFontName);
            vs.setFontSize(HausFontsize);
            vs.setText(sHaus);
            vs.setParagraph(QString());
        }
        if (!format.isEmpty() && !titles.isEmpty()) {
            vs.setProperty53(0);
            vs.setProperty55(0);
            vs.setTextAlign(1);
            vs.setFontSize(8);
            vs.setFontBold(true);
            vs.setTableBorder(1);
            // Format and titles are joined with nothing between them, so a separator has to be
            // part of the strings themselves.
            vs.setTableText(format + titles);
            vs.setTableBorder(5);
            vs.setFontBold(false);
            vs.setFontSize(4);
            vs.addTable(format, titles, QStringLiteral(";"), QColor(255, 255, 255), QColor(0, 0, 0), true);
            vs.setFontBold(false);
        }
    }

    vs.setFontSize(size);
    vs.setFontBold(bold);
    vs.setTextAlign(align);
    vs.setFontName(name);
    vs.setProperty53(property53);
}

QString frmskyrslur::pdfPath() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Only the name is cleaned, since the folder needs its slashes. With no heading set the
    // window's caption serves, and vidbskra is added before the cleaning, so it may hold any
    // character.
    const QString base = sHaus.isEmpty() ? windowTitle() : sHaus;
    return folder + QLatin1Char('/') + fileNameOf(base + vidbskra) + QStringLiteral(".pdf");
}

void frmskyrslur::cmdPDFClick()
{
    const QString path = pdfPath();
    // The conditions below run left to right and stop at the first that fails. An empty documents
    // location is tested first, as the path would otherwise begin at the root; the last one
    // confirms that the file is really there.
    const QFileInfo file(path);
    // A missing documents folder is made; what cannot be written is reported.
    const bool saved = !QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).isEmpty() &&
                       QDir().mkpath(file.absolutePath()) && VSskyrsla->writePdf(path) &&
                       QFileInfo(path).isFile();
    if (saved)
        forms::iMsgBox(grid::savedPrintText(path), forms::vbInformation);
    else
        forms::iMsgBox(NotSaved + path, forms::vbCritical);
}

} // namespace reports
