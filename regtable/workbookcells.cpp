/*
 * Fetches cells of a workbook over a link by row and column, and converts between their text and
 * numbers. opnaBlad has to succeed before Reitir::lesa can request cells; the text it returns can
 * then go to lesaTolu or tala. Link failures are kept in the link until synaVillu shows them.
 */
#include "regtable/workbookcells.h"

#include "core/errortexts.h"
#include "core/textroutines.h"
#include "workbook/workbooklink.h"

#include <algorithm>
#include <cmath>

namespace regtable::bokreitir {

QString virkja(const QString& blad)
{
    return QStringLiteral("[Workbook.Activate(\"") + blad + QStringLiteral("\")]");
}

QString reitur(int rod, int dalkur)
{
    // A single cell is written as a range with equal ends: row 5, column 3 gives "R5C3:R5C3". One
    // arg fills both places of %1.
    return QStringLiteral("R%1C%2:R%1C%3").arg(rod).arg(dalkur).arg(dalkur);
}

void synaVillu(const workbook::WorkbookLink& t)
{
    core::BirtaVillu(t.error().number, t.error().description);
}

bool opnaBlad(workbook::WorkbookLink& t, const QString& blad)
{
    // The sheet is activated only if the conversation opened. No error box appears here; that is
    // left to the caller.
    return t.open(blad) && t.execute(virkja(blad));
}

namespace {

bool erTolustafur(QChar c)
{
    // Only ASCII digits count; QChar::isDigit would let digits of other scripts through.
    return c >= u'0' && c <= u'9';
}

bool badirTolustafir(QStringView s)
{
    // True for an empty text as well, so callers must test for emptiness themselves.
    return std::all_of(s.begin(), s.end(), erTolustafur);
}

// The whole part written in groups of three ("1.234.567"): its digits,
// or nothing when it is not so written.
std::optional<QString> flokkar(QStringView s)
{
    if (s.isEmpty())
        return std::nullopt;
    QString tolustafir;
    qsizetype fyrsti = 0;
    for (QStringView flokkur : s.tokenize(u'.')) {
        // The first group has one to three digits and no leading zero, the others exactly three. A
        // text without points passes as one group.
        const bool fremst = fyrsti++ == 0;
        if (!badirTolustafir(flokkur) ||
            (fremst ? flokkur.isEmpty() || flokkur.size() > 3 || flokkur[0] == u'0' : flokkur.size() != 3))
            return std::nullopt;
        tolustafir += flokkur;
    }
    return tolustafir;
}

} // namespace

// `*v` is written only when the result is Tala. "1.234,5" has a comma, so its point must group:
// "1234" and "5" give 1234.5.
Textalestur lesaTolu(QStringView texti, double* v)
{
    const QStringView t = texti.trimmed();
    if (t.isEmpty()) {
        *v = 0;
        return Textalestur::Tala;
    }
    const bool neikvaed = t.startsWith(u'-');
    const QStringView s = t.sliced(neikvaed ? 1 : 0);
    const qsizetype komma = s.indexOf(u',');
    if (komma >= 0 && s.indexOf(u',', komma + 1) >= 0)
        return Textalestur::EkkiTala;
    QStringView heild = komma >= 0 ? s.left(komma) : s;
    QStringView brot = komma >= 0 ? s.sliced(komma + 1) : QStringView();
    if (komma >= 0 && brot.isEmpty())
        return Textalestur::EkkiTala;
    QString tolustafir;
    if (const qsizetype punktur = heild.indexOf(u'.');
        komma < 0 && punktur >= 0 && heild.indexOf(u'.', punktur + 1) < 0) {
        // One point and no comma: a decimal point, unless it can group.
        brot = heild.sliced(punktur + 1);
        heild = heild.left(punktur);
        if (brot.isEmpty())
            return Textalestur::EkkiTala;
        // "1.234" stops here as ambiguous, but "0.123" and "1234.567" go on as decimals, since "0"
        // and "1234" cannot be leading groups.
        if (brot.size() == 3 && flokkar(heild))
            return Textalestur::Tviraett;
        tolustafir = heild.toString();
    } else if (punktur >= 0) {
        const std::optional<QString> f = flokkar(heild);
        if (!f)
            return Textalestur::EkkiTala;
        tolustafir = *f;
    } else {
        tolustafir = heild.toString();
    }
    // Also turns away a lone "-", which leaves both parts empty.
    if (!badirTolustafir(tolustafir) || !badirTolustafir(brot) || (tolustafir.isEmpty() && brot.isEmpty()))
        return Textalestur::EkkiTala;
    QString c = neikvaed ? QStringLiteral("-") : QString();
    c += tolustafir.isEmpty() ? QStringLiteral("0") : tolustafir;
    if (!brot.isEmpty()) {
        c += u'.';
        c += brot;
    }
    bool ok = false;
    const double gildi = c.toDouble(&ok);
    if (!ok || !std::isfinite(gildi))
        return Textalestur::EkkiTala;
    *v = gildi;
    return Textalestur::Tala;
}

std::optional<double> tala(const QString& texti)
{
    double v = 0;
    // An ambiguous text gives nothing, just like one that is no number, while an empty text gives
    // 0.
    return lesaTolu(texti, &v) == Textalestur::Tala ? std::optional<double>(v) : std::nullopt;
}

QString talaSemTexti(double v)
{
    // Twelve significant digits hide binary rounding, so 0.1 + 0.2 is written "0,3". From 1e12
    // upwards the 'g' format changes to an exponent, which lesaTolu does not read.
    return QString::number(v, 'g', 12).replace(u'.', u',');
}

bool Reitir::lesa(int rod, int dalkur, QString* texti)
{
    // On failure `*texti` keeps its old value.
    if (!m_t.request(reitur(rod, dalkur))) {
        synaVillu(m_t);
        return false;
    }
    *texti = core::FyrstaLina(m_t.text());
    return true;
}

} // namespace regtable::bokreitir
