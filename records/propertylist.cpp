/*
 * Fills the property window from one reply. Leit_faste() lets field 1 of a reply row decide the
 * kind of line to write, adds to the totals on the way, then colours the lines in a second pass by
 * the mark it stored in column eTegund and shows the totals. The number of lines is left in
 * gEignalina, and a number from the unit flagged in field 24 in gEignarnumer. snidTolu() gives the
 * numbers their point-and-comma form.
 */
#include "records/propertylist.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "properties/frmTengi.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "records/smallrequests.h"
#include "shell/shellstate.h"

#include <QLabel>

#include <cmath>

namespace records {

namespace {

using grid::SpreadGrid;
using namespace EignaDalkur;

constexpr int LesStaerd = 420;
// The grid is given this many rows before a reply is read, so that it
// neither grows nor repaints row by row; past them it grows ten ahead.
constexpr int UpphafsRadir = 1000;
const QString Ekkert = QStringLiteral("&&&&");

// A field as a number: a decimal point or comma; false when it is none.
bool tala(QStringView svid, double& gildi)
{
    if (svid.isEmpty())
        return false;
    bool ok = false;
    // Only a decimal comma is handled: 12,5 becomes 12.5, while 1.234,5 turns into 1.234.5 and is
    // refused.
    gildi = svid.toString().replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(gildi);
}

// A field in a number format, or unchanged when it is no number.
QString snid(QStringView svid, int aukastafir, bool tomtNull)
{
    double gildi = 0;
    return tala(svid, gildi) ? snidTolu(gildi, aukastafir, tomtNull) : svid.toString();
}

// Row colours by kind: owners dark blue, units and properties dark red.
void lita(SpreadGrid& g, int rod, const QColor& texti, const QColor& bakgrunnur)
{
    // The block corners are set first, then block mode makes the settings cover the whole line; it
    // is switched off so later settings address single cells again.
    g.setRow(rod);
    g.setRow2(rod);
    g.setCol(1);
    g.setCol2(g.MaxCols());
    g.setBlockMode(true);
    g.setForeColor(texti);
    g.setBackColor(bakgrunnur);
    g.setBlockMode(false);
}

void feitletra(SpreadGrid& g, int rod, int fra, int til)
{
    g.setRow(rod);
    g.setRow2(rod);
    g.setCol(fra);
    g.setCol2(til);
    g.setBlockMode(true);
    g.setFontBold(true);
    g.setBlockMode(false);
}

// The totals the list keeps while it reads.
struct Summur {
    qint64 mat = 0;
    double fermetrar = 0;
    int eignir = 0;
    qint64 brunabotamat = 0;
};

void syna(properties::frmTengi& w, const Summur& s)
{
    w.fSumTxt1->setText(snidTolu(double(s.mat), 0));
    w.fSumTxt2->setText(u' ' + snidTolu(s.fermetrar, 1));
    w.FjFastTxt->setText(snidTolu(s.eignir, 0));
    w.labSBruni->setText(snidTolu(double(s.brunabotamat), 0));
}

} // namespace

QString snidTolu(double tala, int aukastafir, bool tomtNull)
{
    // Any positive aukastafir gives exactly one decimal. 1234.56 becomes 12346 tenths, then 1.234
    // and the last digit, 1.234,6; 0.5 has no whole part and gives ,5.
    const double margfeldi = aukastafir > 0 ? 10.0 : 1.0;
    const qint64 heild = std::llround(std::fabs(tala) * margfeldi);
    // Tested after rounding, so 0.04 with one decimal is also left empty.
    if (heild == 0 && tomtNull)
        return QString();
    const qint64 heilt = aukastafir > 0 ? heild / 10 : heild;
    QString t;
    if (heilt > 0 || aukastafir == 0) {
        const QString tolur = QString::number(heilt);
        for (qsizetype i = 0; i < tolur.size(); ++i) {
            // A point goes before a digit when the digits left, itself included, divide by three:
            // 1234567 gives 1.234.567.
            if (i > 0 && (tolur.size() - i) % 3 == 0)
                t += u'.';
            t += tolur[i];
        }
    }
    if (aukastafir > 0)
        t += u',' + QString::number(heild % 10);
    // The sign is dropped when rounding left nothing, so -0.3 without decimals gives 0.
    return tala < 0 && heild != 0 ? u'-' + t : t;
}

void Leit_faste(const QString& heinum, const QString& heiti, const QString& sveit, const QString& landnr,
                properties::frmTengi& w)
{
    Q_UNUSED(heiti);
    Q_UNUSED(sveit);
    Q_UNUSED(landnr);
    SpreadGrid& g = *w.FastSpread;
    grid::HreinsaToflu(&g);
    Summur summur;

    core::Reply svar(SaekjaFasteignirOgEigendur, heinum, core::gRadafjoldi, LesStaerd);
    if (!svar.ok()) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Færsla fannst ekki"));
        g.setCol(1);
        gEignalina = 0;
        return;
    }
    // Lives to the end of the function, so it spans the colouring too.
    const SpreadGrid::Fill fill(g);
    // Formats of an earlier list go with its rows.
    g.setRow(1);
    // The clearing runs over the rows the grid has now, before setMaxRows changes them.
    g.setRow2(g.MaxRows());
    g.setCol(1);
    g.setCol2(g.MaxCols());
    g.setBlockMode(true);
    g.setAction(SpreadGrid::ActionClearText);
    g.setFontBold(false);
    g.setForeColor(QColor());
    g.setBackColor(QColor());
    // Narrowing the block while it is on limits the left alignment to column 1.
    g.setCol2(1);
    g.setTypeHAlign(SpreadGrid::TypeHAlignLeft);
    g.setBlockMode(false);
    g.setMaxRows(UpphafsRadir);

    int rod = 0;
    bool fyrstaEign = true;
    while (svar.next()) {
        if (rod == 0 && svar.row()[1] == Ekkert) {
            // Nothing under the name number: no sums either.
            if (!heinum.trimmed().isEmpty())
                syna(w, summur);
            return;
        }
        const core::ReplyRow& f = svar.row();
        const QStringView tegund = f[1];
        ++rod;
        // Grows one line early, at row 1000 to 1010, so a spare line remains below the one being
        // written.
        if (rod >= g.MaxRows())
            g.setMaxRows(rod + 10);
        if (tegund == u"F0") {
            ++summur.eignir;
            double staerd = 0;
            const bool erStaerd = tala(f[6], staerd) && staerd > 0;
            g.setRowTexts(rod, {u'F' + f.text(2), f.text(11), f.text(3),
                                core::gbByggingarfulltruar ? QString() : f.text(9) + u' ' + f.text(4),
                                erStaerd ? snidTolu(staerd, 1) : QString(), erStaerd ? QStringLiteral("m²") : QString(),
                                snid(f[8], 0, true), snid(f[7], 0, true)});
            g.setRowTexts(rod, {QStringLiteral("F"), f.text(2), f.text(5), f.text(10)}, eTegund);
            feitletra(g, rod, eNumer, eBrunabotamat);
            if (fyrstaEign)
                w.labHeinum->setText(f.text(5));
            fyrstaEign = false;
        } else if (tegund == u"N") {
            g.setRowTexts(rod, {u'N' + f.text(2), f.text(5), QString(), f.text(7), snid(f[3], 1, false)});
            g.setRowTexts(rod, {QStringLiteral("N"), f.text(4)}, eTegund);
            g.setRow(rod);
            g.setCol(eNumer);
            g.setTypeHAlign(SpreadGrid::TypeHAlignRight);
            feitletra(g, rod, eStaerd, eStaerd);
        } else if (tegund == u"F") {
            const bool adal = f[24] == u"1";
            if (adal)
                gEignarnumer = f.text(3);
            double gildi = 0;
            // Each addition is rounded, so two values of 0.5 make 1 and then 2, not 1.
            if (tala(f[18], gildi))
                summur.mat = std::llround(double(summur.mat) + gildi);
            if (tala(f[19], gildi))
                summur.mat = std::llround(double(summur.mat) + gildi);
            if (tala(f[17], gildi))
                summur.brunabotamat += std::llround(gildi);
            double staerd = 0;
            const bool erStaerd = tala(f[11], staerd) && staerd > 0;
            const QStringView eining = f[12];
            // Sizes in ha are shown on the line but kept out of the square-metre total.
            if (erStaerd && eining != u"ha")
                summur.fermetrar += staerd;
            g.setRowTexts(rod, {QString(), f.text(25), f.text(4) + u'-' + f.raw(7).right(4).toString(), f.text(8),
                                erStaerd ? snidTolu(staerd, 1) : QString(),
                                erStaerd ? (eining == u"m2" ? QStringLiteral("m²") : eining.toString()) : QString(),
                                QString(), snid(f[17], 0, true)});
            g.setRowTexts(rod, {f.text(2), adal ? QStringLiteral("A") : QStringLiteral("U"), f.text(21), f.text(22)},
                          eMatsnr);
        } else {
            // Any other kind is taken as an owner line.
            core::SkrifaLogg(QStringLiteral("Leit_Faste eigendalína") + f.line());
            const QString kt = f.text(3);
            const QChar fyrsti = f[2].isEmpty() ? QChar() : f[2].front();
            // The first digit of field 2, 0 to 9, picks the entry of gMerkistafir, which must have
            // one for each; an empty field or another first character uses entry 0.
            const int stafur = fyrsti.isDigit() ? fyrsti.digitValue() : 0;
            g.setRowTexts(rod, {kt.left(6) + u'-' + kt.right(4), f.text(4), f.text(2), QString(), f.text(5),
                                QString(), f.text(9), f.text(11), f.text(7), f.text(8), f.text(10), f.text(6),
                                f.text(12), f.text(13), QStringLiteral("E"), shell::gMerkistafir[stafur]});
        }
        core::SkrifaLogg(QStringLiteral("Leit_faste sækja næsta buf "));
    }

    core::SkrifaLogg(QStringLiteral("Leit_faste loop búin"));
    // Cuts the reserved rows down to the lines written plus one empty line.
    g.setMaxRows(rod + 1);
    w.labHeiti->setText(FaHeiti(g.GetText(eFastnr, 1)));

    core::SkrifaLogg(QStringLiteral("Leit_faste setja liti"));
    const QColor hvitur(255, 255, 255);
    const QColor gulur(255, 255, 0);
    // The marks A and U come from the F rows of the reply, F from the F0 rows and E from owners; N
    // lines fall to the last branch.
    for (int r = 1; r <= rod; ++r) {
        const QString t = g.GetText(eTegund, r);
        if (t == u"E")
            lita(g, r, grid::QBColor(1), hvitur);
        else if (t == u"A" || t == u"U")
            lita(g, r, grid::QBColor(4), hvitur);
        else if (t == u"F")
            lita(g, r, grid::QBColor(4), g.GetText(eHeinum, r) == u"2" ? gulur : hvitur);
        else
            lita(g, r, grid::QBColor(0), hvitur);
    }
    // With a blank name number the total boxes keep what they showed.
    if (!heinum.trimmed().isEmpty())
        syna(w, summur);
    g.setCol(1);
    gEignalina = rod;
}

} // namespace records
