/*
 * Fills the user's template workbook from the labels and grids of a registration-table window,
 * saves it under a new name and opens it. Control runs from skrifaSkraningu, which reloads the
 * pages, into skrifa, which finds the template, settles its layout version and lets one function
 * per sheet write through a shared Skrifari. That object keeps the selected sheet and the first
 * fault; after a fault its writes do nothing, so a single check before the save dialog is enough.
 * Failures travel back as a WorkbookError and are shown in one place, while an empty error also
 * covers outcomes that have already given their own message.
 */
#include "regtable/workbookwriter.h"

#include "connector/profile.h"
#include "core/errortexts.h"
#include "core/portfetch.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/datefield.h"
#include "forms/filedialog.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "forms/workbookshow.h"
#include "grid/spreadgrid.h"
#include "regtable/frmNyRein.h"
#include "regtable/tablepages.h"
#include "regtable/workbooklayout.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>

namespace regtable {

namespace {

using grid::SpreadGrid;
using workbook::WorkbookError;

const QString Almennt = QStringLiteral("Almennt");
const QString ExcelTemp = QStringLiteral("ExcelTemp");
// The ini key for stable tables; ordinary tables are looked up there under ExcelTemp.
const QString ExcelTemp2 = QStringLiteral("ExcelTemp2");
const QString MatariIni = QStringLiteral("matari.ini");
const QString Xlsx = QStringLiteral(".xlsx");
const QString Xlsm = QStringLiteral(".xlsm");
// A dialog can hand back the bare filter pattern as the file name; a name equal to one of these
// counts as no name at all.
const QString XlsxMynstur = QStringLiteral("*.xlsx");
const QString XlsmMynstur = QStringLiteral("*.xlsm");

// The error number reported when a share in the common-ownership grid is not a number.
constexpr int RangTegund = 13;

// The filters skraarval falls back on when its caller gives none.
const QStringList& siur()
{
    static const QStringList s{QStringLiteral("Excel (*.xlsx *.xlsm)"), QStringLiteral("Allt (*)")};
    return s;
}

// matari.ini of the configuration folder, where the readers look for it.
QString matariIni()
{
    // The lookup ignores letter case. When nothing is found the plain path is returned, so the
    // caller still has a file name to write to.
    const QString til = connector::findFileNoCase(core::FaWindowsMoppu(), MatariIni);
    return til.isEmpty() ? core::FaWindowsMoppu() + MatariIni : til;
}

// A number as the grid shows it ("12,5", "1.234,5"); false when it is none.
bool lesaTolu(const QString& texti, double* tala)
{
    QString t = texti.trimmed();
    // Dots are thousands separators only when there is a comma: "1.234,5" becomes 1234.5, while
    // "12.5" is read as it stands. The dots must go before the comma is turned into one, or the
    // decimal point would be removed with them.
    if (t.contains(u','))
        t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    *tala = t.toDouble(&ok);
    // After a failed conversion the output holds 0, so a caller must look at the result before
    // using the number.
    return ok && !t.isEmpty();
}

bool talnareitur(const SpreadGrid& g, int row, int col)
{
    const int tegund = g.cellType(row, col);
    return tegund == SpreadGrid::CellTypeFloat || tegund == SpreadGrid::CellTypeInteger;
}

// Cells of the book's sheets, by sheet; the first fault stops every later write.
class Skrifari {
public:
    // Only a reference to the book is kept, so the book must outlive the writer.
    explicit Skrifari(workbook::Workbook& bok) : m_bok(bok) {}

    // Selects the sheet the following writes go to, and so has to be called before them. A missing
    // sheet becomes the stored fault. The result is also false when an earlier fault stands, which
    // lets each sheet function leave at once.
    bool blad(const QString& nafn)
    {
        if (m_villa)
            return false;
        m_blad = m_bok.sheetIndex(nafn);
        if (m_blad < 0)
            m_villa = {workbook::kWorkbookRefused,
                       QStringLiteral("Síðuna %1 vantar í skráningartöfluna").arg(nafn)};
        return !m_villa;
    }
    void texti(int row, int col, const QString& t)
    {
        // An empty text clears the cell, so that a value already in the template does not stay
        // behind.
        if (t.isEmpty())
            tomt(row, col);
        else if (!m_villa && !m_bok.setText(m_blad, row, col, t))
            utan(row, col);
    }
    void tala(int row, int col, double v)
    {
        if (!m_villa && !m_bok.setNumber(m_blad, row, col, v))
            utan(row, col);
    }
    void tomt(int row, int col) { hreinsa(row, col, row, col); }
    // A refused range is reported by its top left cell.
    void hreinsa(int r1, int c1, int r2, int c2)
    {
        if (!m_villa && !m_bok.clearContents(m_blad, r1, c1, r2, c2))
            utan(r1, c1);
    }
    // A grid cell: a number cell as its number, any other as it is shown.
    void reitur(int row, int col, const SpreadGrid& g, int gRow, int gCol)
    {
        // The grid takes row and column in a different order in its two readers: cellValue(row,
        // column) but GetText(column, row). A number cell that cannot be read as a number, an
        // empty one for instance, falls through to texti and is written as text or cleared.
        double v = 0;
        if (talnareitur(g, gRow, gCol) && lesaTolu(g.cellValue(gRow, gCol), &v))
            tala(row, col, v);
        else
            texti(row, col, g.GetText(gCol, gRow).trimmed());
    }
    // Takes a fault found by a sheet function; an earlier one is kept, as it is the first that is
    // reported.
    void villa(const WorkbookError& v)
    {
        if (!m_villa)
            m_villa = v;
    }
    const WorkbookError& villa() const { return m_villa; }

private:
    // Called only where no fault is stored yet, so the assignment cannot replace an earlier one.
    void utan(int row, int col)
    {
        m_villa = {workbook::kWorkbookRefused,
                   QStringLiteral("Reitur %1 utan síðu").arg(workbook::Workbook::cellReference(row, col))};
    }
    workbook::Workbook& m_bok;
    // No sheet is selected until blad has found one.
    int m_blad = -1;
    WorkbookError m_villa;
};

void skrifaMannvirki(Skrifari& s, const SpreadGrid& g, int utgafa)
{
    if (!s.blad(bok::Matshluti))
        return;
    // Row 1 of the grid fills one row of the sheet. The target column depends on the layout
    // version, so it is looked up for each grid column.
    for (int c = bok::FyrstiMannvirkjadalkur; c <= bok::SidastiMannvirkjadalkur; ++c)
        s.reitur(bok::MannvirkjaRod, bok::mannvirkjadalkur(c, utgafa), g, 1, c);
    // Layout 5 has further columns, which are paired with their grid columns in a table of their
    // own.
    if (utgafa >= 5)
        for (const bok::Dalkavarp& d : bok::Mannvirki5)
            s.reitur(bok::MannvirkjaRod, d.sheetColumn, g, 1, d.gridColumn);
}

void skrifaHaedir(Skrifari& s, const SpreadGrid& g)
{
    if (!s.blad(bok::Haedir))
        return;
    const int radir = g.MaxRows();
    for (int r = 1; r <= radir; ++r) {
        // The first nine rows are written even when column 2 is empty, which clears those cells in
        // the sheet. From row 10 on, the first row without a text there ends the list.
        if (r >= 10 && g.GetText(2, r).isEmpty())
            break;
        // The part's own row shows its zeros as empty cells in the sheet; the
        // window keeps them.
        const bool matshluti = g.GetText(2, r) == bok::MatshlutaHaed;
        for (int c = 1; c <= g.MaxCols(); ++c) {
            double v = 0;
            const QString gildi = g.cellValue(r, c);
            // Only the value columns, from 3 on, are treated this way. The test is on the number
            // and not the text, so "0" and "0,00" are both cleared, while an empty or unreadable
            // cell goes the ordinary way through reitur.
            if (matshluti && c >= 3 && !gildi.isEmpty() && lesaTolu(gildi, &v) && v == 0)
                s.tomt(r + bok::Rodvik, c);
            else
                s.reitur(r + bok::Rodvik, c, g, r, c);
        }
    }
    if (radir <= bok::Rodvik)
        s.hreinsa(radir + bok::Rodvik, 1, bok::SidastaHaed, g.MaxCols());
}

void skrifaSameign(Skrifari& s, const SpreadGrid& g)
{
    if (!s.blad(bok::SameignSumra))
        return;
    // The first row with an empty column 2 ends the list; rows after it are not looked at.
    for (int r = 1; r <= g.MaxRows() && !g.GetText(2, r).isEmpty(); ++r) {
        for (int c = bok::FyrstiSameignardalkur; c <= g.MaxCols(); ++c) {
            const QString texti = g.GetText(c, r).trimmed();
            if (c != bok::Hlutfallsdalkur) {
                s.texti(r + bok::Rodvik, c, texti);
                continue;
            }
            // The grid shows the share in per cent and the sheet holds a fraction: "12,5" is
            // written as 0.125. A text that is no number is stored as a fault and so stops the
            // whole write, not just this cell.
            double hlutfall = 0;
            if (texti.isEmpty())
                s.tomt(r + bok::Rodvik, c);
            else if (lesaTolu(texti, &hlutfall))
                s.tala(r + bok::Rodvik, c, hlutfall / 100);
            else
                s.villa({RangTegund, QStringLiteral("Hlutfall er ekki tala: ") + texti});
        }
    }
}

void skrifaAthugasemdir(Skrifari& s, const SpreadGrid& g)
{
    if (!s.blad(bok::Athugasemdir))
        return;
    // An empty line ends the remarks, so text below a gap is not written.
    for (int r = 1; r <= g.MaxRows() && !g.GetText(1, r).isEmpty(); ++r)
        s.texti(r + bok::Rodvik, 1, g.GetText(1, r).trimmed());
}

void skrifaEiningar(Skrifari& s, const SpreadGrid& g)
{
    if (!s.blad(bok::Einingar))
        return;
    for (int r = 1; r <= g.MaxRows() && !g.GetText(1, r).isEmpty(); ++r) {
        for (int c = 1; c <= g.MaxCols(); ++c)
            s.reitur(r + bok::Rodvik, c, g, r, c);
        // Progress by row is shown only when tracing is switched on.
        if (core::gbRakning)
            core::SetjaSkilabod(QStringLiteral("Sendi Einingar (%1)").arg(r));
    }
}

// The new file's name from the save dialog; empty when none was given.
// `haett` is set when the dialog was cancelled.
QString nyttNafn(const Skraningartafla& t, const QString& snid, bool* haett)
{
    // The new book keeps the template's kind. The last letter is enough to tell, since skrifa has
    // already turned away endings other than xlsx and xlsm.
    const QString vidskeyti = snid.endsWith(u'm', Qt::CaseInsensitive) ? Xlsm : Xlsx;
    // The first four characters of the heading are the proposed name: a heading that begins with
    // 0101 proposes "0101.xlsm" for a macro template.
    const QString stofn = t.labHeiti->text().left(4);
    const QString valid = skraarval(t.gluggi, QStringLiteral("Skrifa skráningartöflu ") + stofn + vidskeyti,
                                    QFileDialog::AcceptSave, vidskeyti, stofn + vidskeyti);
    *haett = valid.isEmpty();
    const QString nafn = QFileInfo(valid).fileName();
    // The template itself is refused as the target, also when it is reached through a link, which
    // only the canonical paths reveal. Those are empty for a file that does not exist, hence the
    // check for existence first.
    if (valid.isEmpty() || nafn == XlsxMynstur || nafn == XlsmMynstur ||
        QFileInfo(valid).absoluteFilePath() == QFileInfo(snid).absoluteFilePath() ||
        (QFileInfo::exists(valid) && QFileInfo(valid).canonicalFilePath() == QFileInfo(snid).canonicalFilePath()))
        return {};
    return valid;
}

void synaVillu(const WorkbookError& v)
{
    forms::iMsgBox(QString::number(v.number) + u' ' + v.description, forms::vbCritical);
}

// The book just written is the one "E&xcel gögn" reads, as the book the
// spreadsheet program was left with, until the user opens another.
void opnaSkrifada(const QString& nafn)
{
    // Without that window, or without its link, there is nothing to tell, and the written book
    // stands as it is.
    frmNyRein* w = forms::loadedInstance<frmNyRein>();
    if (!w || !w->Text14)
        return;
    workbook::WorkbookLink& t = *w->Text14;
    t.open(QStringLiteral("System"));
    // The file is already saved by now, so a failure here is shown on the spot and does not turn
    // the write into a failed one.
    if (!t.execute(QStringLiteral("[Open(\"") + nafn + QStringLiteral("\")]")))
        core::BirtaVillu(t.error().number, t.error().description);
    t.end();
}

// Steps after the reloads; the failure, or none when the book was written,
// refused or abandoned with a message of its own.
WorkbookError skrifa(const Skraningartafla& t)
{
    if (t.undirbuningstextar)
        core::SetjaSkilabod(QStringLiteral("Opna excel skjal"));
    // The question is put only now, after the reload in skrifaSkraningu. A table that supplies no
    // such function is treated as not being a stable.
    const QString snid = veljaSkraningarsnid(t.hesthus && t.hesthus());
    if (snid.isEmpty())
        return {};
    // The path may come from a stored setting or from the "Allt" filter, so its ending is checked
    // here whatever the dialog offered. Lower case lets ".XLSM" through.
    const QString ending = QFileInfo(snid).suffix().toLower();
    if (ending != QLatin1String("xlsx") && ending != QLatin1String("xlsm"))
        return {workbook::kWorkbookRefused,
                QStringLiteral("Skráningartafla verður að vera .xlsx- eða .xlsm-skjal")};

    forms::Bidbendill bidbendill(t.gluggi);
    WorkbookError villa;
    workbook::Workbook bok = workbook::openServingInterface(snid, &villa);
    if (villa)
        return villa;
    const int utgafa = skrifaUtgafa(bok);
    // Layout 6 is turned down before the first cell is written; the status line carries the
    // message, so no error is returned.
    if (utgafa == 6) {
        core::SetjaSkilabod(QStringLiteral("Ekki hægt að skrifa út í útgáfu 6.0 sem stendur. Veljið fyrri útgáfu"));
        return {};
    }

    Skrifari s(bok);
    if (s.blad(bok::Forsida)) {
        s.texti(bok::Heiti.row, bok::Heiti.column, t.labHeiti->text());
        s.texti(bok::Landnr.row, bok::Landnr.column, t.labLandnr->text());
        s.texti(bok::Mhlnr.row, bok::Mhlnr.column, t.labMhlnr->text());
        // A single blank is not an empty text, so it is written as a value and the cell is not
        // cleared.
        s.texti(bok::Autt1.row, bok::Autt1.column, QStringLiteral(" "));
        s.texti(bok::Autt2.row, bok::Autt2.column, QStringLiteral(" "));
        s.texti(bok::Dags.row, bok::Dags.column, t.datSkranDags->text());
    }
    // Each function selects its own sheet. After a fault the remaining ones return at once, though
    // their status texts still pass by.
    core::SetjaSkilabod(QStringLiteral("Sendi Matshluta"));
    skrifaMannvirki(s, *t.sprMannv, utgafa);
    core::SetjaSkilabod(QStringLiteral("Sendi Hæðir"));
    skrifaHaedir(s, *t.sprHaed);
    core::SetjaSkilabod(QStringLiteral("Sendi Sameign sumra"));
    skrifaSameign(s, *t.sprSumir);
    core::SetjaSkilabod(QStringLiteral("Sendi Athugasemdir"));
    skrifaAthugasemdir(s, *t.sprAth);
    core::SetjaSkilabod(QStringLiteral("Sendi Einingar"));
    skrifaEiningar(s, *t.sprEiningar);
    // Nothing has been saved up to here, so a half-filled book is simply dropped.
    if (s.villa())
        return s.villa();
    // The cover is known to exist at this point: had it been missing, the stored fault would have
    // ended the write above.
    bok.setActiveSheet(bok.sheetIndex(bok::Forsida));
    // The template's macros are not run here: the saved book keeps them and
    // calculates itself when it is opened.
    core::SetjaSkilabod(QStringLiteral("Reikna"));
    core::SetjaSkilabod(QString());

    bool haett = false;
    const QString nafn = nyttNafn(t, snid, &haett);
    if (haett) {
        forms::iMsgBox(QStringLiteral("Skráning ekki skrifuð"));
        return {};
    }
    if (nafn.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Vantar nafn á excelskjal til að skrifa skráninguna í"));
        return {};
    }
    // The book is opened only after a successful save, because both steps below work from the file
    // name.
    if (!bok.save(nafn, &villa))
        return villa;
    opnaSkrifada(nafn);
    forms::openWorkbook(nafn);
    return {};
}

} // namespace

int skrifaUtgafa(const workbook::Workbook& bok)
{
    // value(0) gives an empty text for a book without sheets, where indexing would fail.
    if (bok.sheetNames().value(0) == bok::Mannvirkishluti)
        return 6;
    const int forsida = bok.sheetIndex(bok::Forsida);
    // A book without a cover counts as layout 4 here; skrifa then reports the missing sheet when
    // it tries to select it.
    if (forsida >= 0 && bok.displayText(forsida, bok::Utgafa.row, bok::Utgafa.column).contains(bok::Utgafa5))
        return 5;
    return 4;
}

QString skraarval(QWidget* yfir, const QString& titill, QFileDialog::AcceptMode hamur, const QString& vidskeyti,
                  const QString& tillaga, const QStringList& sia)
{
    QFileDialog d(yfir, titill);
    d.setObjectName(QStringLiteral("CMDialog1"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    // An existing file is never written over (the save refuses it), so the
    // dialog has nothing to ask.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.setAcceptMode(hamur);
    d.setFileMode(hamur == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The suffix is handed over without its dot: ".xlsm" becomes "xlsm".
    d.setDefaultSuffix(vidskeyti.mid(1));
    d.setNameFilters(sia.isEmpty() ? siur() : sia);
    if (!tillaga.isEmpty())
        d.selectFile(tillaga);
    // An accepted dialog with nothing selected is treated like a cancelled one.
    if (forms::execFileDialog(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

QString veljaSkraningarsnid(bool hesthus)
{
    QString snid = core::userSetting(Almennt, ExcelTemp);
    if (snid.isEmpty())
        snid = core::LesaIni(MatariIni, Almennt, hesthus ? ExcelTemp2 : ExcelTemp);
    // A stored path counts only while the file exists; a template that has been moved or deleted
    // leads to the dialog.
    if (core::SkraTil(snid))
        return snid;

    QString titill = QStringLiteral("Opna nýja skráningartöflu til að skrifa í");
    if (hesthus)
        titill += QStringLiteral(" (Ath. verður að vera fyrir hesthús)");
    snid = skraarval(nullptr, titill, QFileDialog::AcceptOpen, Xlsm, QString());
    const QString nafn = QFileInfo(snid).fileName();
    if (snid.isEmpty() || nafn == XlsmMynstur || nafn == XlsxMynstur) {
        forms::iMsgBox(QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"));
        return {};
    }
    // Stored only after a real choice, so a cancelled dialog leaves the earlier settings as they
    // were.
    core::setUserSetting(Almennt, ExcelTemp, snid);
    connector::writeProfileString(matariIni(), Almennt, hesthus ? ExcelTemp2 : ExcelTemp, snid);
    return snid;
}

void skrifaSkraningu(const Skraningartafla& t)
{
    if (t.undirbuningstextar)
        core::SetjaSkilabod(QStringLiteral("Undirbúa gögn"));
    // The reload comes first because both the grids and the stable question are read from the
    // reloaded pages.
    t.gluggi->endurhladaSidum();
    const WorkbookError villa = skrifa(t);
    if (villa) {
        // Clears the last progress text, which would otherwise stay in view behind the error
        // message.
        core::SetjaSkilabod(QString());
        synaVillu(villa);
    }
}

} // namespace regtable
