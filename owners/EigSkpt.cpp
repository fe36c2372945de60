/*
 * Sends owner changes and deletions to the server and then brings the grid's rows into line. The
 * request goes first, and a row's contents are rewritten or removed only once it has succeeded.
 * The routines work on the grid's active row, so the caller must have the right row active before
 * calling. The type column steers deletion: "A" is a main unit, "U" a valuation unit under it and
 * "E" an owner. The number of records the server reports deleted decides whether rows are removed
 * here or the caller's reload runs.
 */
#include "owners/EigSkpt.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/messages.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "grid/spreadgrid.h"
#include "owners/requests.h"
#include "properties/propertylist.h"
#include "records/recordvars.h"
#include "core/runmodes.h"

#include <QDate>

#include <vector>

namespace owners {

int gEigandaHamur = 0;
bool gbHlutfallFokus = false;

namespace {

using namespace properties::EignaDalkur;

const QString Engum = QStringLiteral("Engum eigendum eytt!");

// Row and row2 are the same, so the block is one row high and runs from column 1 to the last.
// Block mode is switched off at the end so that it does not stay on for later work on the same
// grid.
void litaRod(grid::SpreadGrid& g, int rod, const QColor& litur, bool bakgrunnur)
{
    g.setRow(rod);
    g.setRow2(rod);
    g.setCol(1);
    g.setCol2(g.MaxCols());
    g.setBlockMode(true);
    if (bakgrunnur)
        g.setBackColor(litur);
    else
        g.setForeColor(litur);
    g.setBlockMode(false);
}

// A percentage with a decimal comma as a number; 0 when it is none.
double prosenta(const QString& texti)
{
    return core::KommuIPunkt(texti.trimmed()).toDouble();
}

} // namespace

QColor eigandalitur()
{
    return grid::QBColor(grid::palette::Blue);
}

QColor vinnulitur()
{
    return grid::QBColor(grid::palette::LightBlue);
}

QColor merkilitur()
{
    return QColor(255, 255, 0);
}

void litaTexta(grid::SpreadGrid& g, int rod, const QColor& litur)
{
    litaRod(g, rod, litur, false);
}

void litaBakgrunn(grid::SpreadGrid& g, int rod, const QColor& litur)
{
    litaRod(g, rod, litur, true);
}

void SkraBreytingarEiganda(grid::SpreadGrid& g, const QString& faersla)
{
    // Each field of the record ends in ";", so the user number can simply be appended as field 13.
    // SetjaEigandaIGrind reads nothing beyond field 11 and can take the longer text.
    const QString texti = faersla + core::argText({core::gNotandanumer});
    const int nidurstada = core::KallaABeidni(SkraEigendaskipti, texti, 0);
    // Either sign of failure ends the routine here, before the row is touched, so the grid keeps
    // its old values.
    if (nidurstada != 0 || core::gBeidniStada.errorCode() != 0) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Aðgerð tókst ekki(") + QString::fromLatin1(core::gBeidniStada.Villukodi) +
                            u')');
        return;
    }
    SetjaEigandaIGrind(g, texti);
    core::SetjaSkilabod(QStringLiteral("Breytingar skráðar í eigandaskrá"));
}

void SetjaEigandaIGrind(grid::SpreadGrid& g, const QString& faersla)
{
    const int rod = g.ActiveRow();
    if (rod < 1)
        return;
    const QString kt = core::SaekjaSvid(faersla, 3);
    const QString eignr = core::SaekjaSvid(faersla, 2);
    const QString hlutur = core::PunktIKommu(core::SaekjaSvid(faersla, 5).left(8));
    const QChar fyrsti = eignr.isEmpty() ? QChar() : eignr.front();
    // The first digit of the owner number picks the mark: "203" takes entry 2 of gMerkistafir. An
    // empty number, or one that starts with something else, takes entry 0.
    const int stafur = fyrsti.isDigit() ? fyrsti.digitValue() : 0;
    // EydaEigendum later takes this apart by position, so the hyphen must stay the seventh
    // character.
    g.SetText(eNumer, rod, kt.left(6) + u'-' + kt.right(4));
    g.SetText(eHeiti, rod, core::SaekjaSvid(faersla, 4));
    g.SetText(eMerking, rod, eignr);
    // Goes through a number to get exactly four decimals: "33,5" becomes "33,5000".
    g.SetText(eStaerd, rod, QString::number(prosenta(hlutur), 'f', 4).replace(u'.', u','));
    g.SetText(eMat, rod, core::SaekjaSvid(faersla, 11));
    g.SetText(eBrunabotamat, rod, QDate::currentDate().toString(core::StillaDagsetningu(QStringLiteral("dd/MM/yyyy"))));
    g.SetText(eFastnr, rod, core::gMerkistafir[stafur]);
    g.SetText(eTegund, rod, QStringLiteral("E"));
}

int EydaEiganda(const QString& lykill, const QString& kennitala, const QString& eignr)
{
    // Kennitala and owner number are padded or cut to 10 and 3 characters, so "*" goes out with
    // nine and two spaces after it. The user number varies in length and therefore comes last.
    const QString texti = lykill.trimmed() + kennitala.leftJustified(10, u' ', true) +
                          eignr.leftJustified(3, u' ', true) + QString::number(core::gNotandanumer);
    if (!core::SendaBeint(FjarlaegjaEiganda, texti,
                          {.villa = QStringLiteral("Aðgerð tókst ekki. (%1)"), .kassi = core::vbInformation}))
        return 0;
    return core::leadingNumber(core::gBeidniStada.Gildi);
}

int EydaEigendum(grid::SpreadGrid& g, bool spyrja, const std::function<void()>& endurhlada)
{
    const int rod = g.ActiveRow();
    const QString tegund = rod > 0 ? g.GetText(eTegund, rod) : QString();
    const auto spurning = [spyrja] {
        return spyrja ? forms::iMsgBox(QStringLiteral("Staðfesta brottfellingu eiganda"),
                                       forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2)
                      : int(core::vbYes);
    };
    // Stays "no" for a row of another type, or when no row is active, so neither can reach the
    // deletion.
    int svar = core::vbNo;
    QString lykill;
    QString kennitala;
    QString eignr;
    if (tegund == u"A") {
        svar = spurning();
        lykill = g.GetText(eFastnr, rod).left(7);
        kennitala = eignr = QStringLiteral("*");
    } else if (tegund == u"E") {
        const QString kt = g.GetText(eNumer, rod).trimmed();
        // Skips the hyphen at position 6: "123456-7890" becomes "1234567890".
        kennitala = kt.left(6) + kt.mid(7, 4);
        eignr = g.GetText(eMerking, rod);
        // The row is light blue only while the question is open; it turns back whatever the
        // answer.
        litaTexta(g, rod, vinnulitur());
        svar = spurning();
        litaTexta(g, rod, eigandalitur());
        // The property of the nearest main unit above; an owner with none
        // above goes by its own property number.
        lykill = g.GetText(eMatsnr, rod).left(7);
        for (int r = rod - 1; r >= 1; --r) {
            if (g.GetText(eTegund, r) == u"A") {
                lykill = g.GetText(eFastnr, r).left(7);
                break;
            }
        }
    } else {
        core::SetjaSkilabod(QStringLiteral("Velja aðaleign eða eiganda"));
    }
    if (svar != core::vbYes) {
        core::SetjaSkilabod(Engum);
        return svar;
    }
    records::gFastanumer = lykill;
    const int eytt = EydaEiganda(lykill, kennitala, eignr);
    // The answer is returned even when nothing was deleted, so a yes does not tell the caller that
    // the deletion succeeded.
    if (eytt < 1) {
        core::beep();
        return svar;
    }
    core::SetjaSkilabod(QStringLiteral("Samtals ") + QString::number(eytt) + QStringLiteral(" eiganda(um) eytt"));
    // Only owner rows of the property go: the one owner, or every owner of
    // the property for a main unit. Another count than the grid shows means
    // the grid is out of step with the register.
    std::vector<int> radir;
    if (tegund == u"E") {
        radir.push_back(rod);
    } else {
        for (int r = FinnaEndaEigendablokkar(g, rod) + 1; r <= g.MaxRows(); ++r)
            if (g.GetText(eTegund, r) == u"E" && g.GetText(eMatsnr, r).trimmed() == lykill.trimmed())
                radir.push_back(r);
    }
    if (int(radir.size()) != eytt) {
        if (endurhlada)
            endurhlada();
        return svar;
    }
    // Works from the bottom up because deleting a row moves those below it. With rows 5 and 6,
    // deleting 5 first would turn 6 into 5, and the second call would hit the wrong row.
    for (auto it = radir.rbegin(); it != radir.rend(); ++it)
        g.DeleteRow(*it);
    return svar;
}

int FinnaEndaEigendablokkar(const grid::SpreadGrid& g, int rod)
{
    // With "A" in row 4, "U" in 5 and 6 and "E" in 7 the result is 6. When no "U" follows, the
    // result is the starting row itself.
    while (rod < g.MaxRows() && g.GetText(eTegund, rod + 1) == u"U")
        ++rod;
    return rod;
}

QString SaekjaProsentur(const QString& lykill)
{
    const QString Ekkert = QStringLiteral("0,0000");
    const int beidni =
        lykill.trimmed().size() == 7 ? SaekjaEignarhlutfallFasteignar : SaekjaEignarhlutfallLandeignar;
    if (!core::SendaBeint(beidni, lykill,
                          {.villa = QStringLiteral("Tókst ekki að sækja prósentur "), .kassi = core::vbInformation},
                          1))
        return Ekkert;
    QString rod;
    if (core::LesaSvar(rod) != 0)
        return Ekkert;
    const QString samtals = core::SaekjaSvid(rod, 3);
    // Any of the first three fields above 100 gives the warning, but the box shows the total from
    // field 3. The loop stops at the first one, so there is one box at most.
    for (int n = 1; n <= 3; ++n) {
        if (prosenta(core::SaekjaSvid(rod, n)) > 100) {
            core::beep();
            core::beep();
            forms::iMsgBox(QStringLiteral("Umráðendahlutur ") + samtals + u'%', forms::vbOKOnly);
            break;
        }
    }
    return samtals;
}

void LitaVidHaettu(grid::SpreadGrid& g)
{
    if (gEigandaHamur == BreytaEiganda && g.ActiveRow() > 0)
        litaTexta(g, g.ActiveRow(), eigandalitur());
}

void resetOwnerState()
{
    gEigandaHamur = 0;
    gbHlutfallFokus = false;
}

} // namespace owners
