#include "regtable/workbookcells.h"

#include "core/errortexts.h"
#include "core/textroutines.h"
#include "workbook/workbooklink.h"

namespace regtable::bokreitir {

QString virkja(const QString& blad)
{
    return QStringLiteral("[Workbook.Activate(\"") + blad + QStringLiteral("\")]");
}

QString reitur(int rod, int dalkur)
{
    return QStringLiteral("R%1C%2:R%1C%3").arg(rod).arg(dalkur).arg(dalkur);
}

void synaVillu(const workbook::WorkbookLink& t)
{
    core::BirtaVillu(t.error().number, t.error().description);
}

bool opnaBlad(workbook::WorkbookLink& t, const QString& blad)
{
    return t.open(blad) && t.execute(virkja(blad));
}

std::optional<double> tala(const QString& texti)
{
    QString t = texti.trimmed();
    if (t.isEmpty())
        return 0.0;
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString talaSemTexti(double v)
{
    return QString::number(v, 'g', 12).replace(u'.', u',');
}

bool Reitir::lesa(int rod, int dalkur, QString* texti)
{
    if (!m_t.request(reitur(rod, dalkur))) {
        synaVillu(m_t);
        return false;
    }
    *texti = core::FyrstaLina(m_t.text());
    return true;
}

} // namespace regtable::bokreitir
