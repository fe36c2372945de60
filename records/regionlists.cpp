#include "records/regionlists.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/requests.h"
#include "core/runmodes.h"

#include <QCollator>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace records {

namespace {

struct Svaedi {
    const char16_t* texti;
    int numer;
};

// The regions in front of the municipalities; the text holds two blanks
// after the digit.
constexpr Svaedi Svaedin[] = {
    {u"1  Reykjavík", 0},  {u"2  Reykjanes", 2},  {u"3  Vesturland", 3}, {u"4  Vestfirðir", 4},
    {u"5  Norðurland", 5}, {u"6  Austurland", 7}, {u"7  Suðurland", 8},
};

} // namespace

QString leitarsvaediFyrir(qint64 numer)
{
    const QString texti = QString::number(numer);
    if (numer < 10)
        return texti + QStringLiteral("*    ");
    if (texti.endsWith(QLatin1String("00")))
        return texti.left(4) + '*';
    return texti;
}

void FyllaSveitarfelog(QComboBox* cmbSveit, int index)
{
    if (!cmbSveit)
        return;
    struct Atridi {
        QString texti;
        int numer;
    };
    QList<Atridi> atridi;
    for (const Svaedi& s : Svaedin)
        atridi.append({QString::fromUtf16(s.texti), s.numer});
    core::Reply reply(SaekjaSveitarfelagalista, QString(), core::gRadafjoldi, 256);
    core::ReplyRowErrors villur;
    for (const core::ReplyRow& row : reply) {
        const QString lykill = row.text(1) + row.text(2);
        bool ok = false;
        const int numer = lykill.toInt(&ok);
        if (ok && numer >= 0) {
            atridi.append({row.text(3), numer});
        } else {
            // The item stays, with no number of its own.
            atridi.append({row.text(3), 0});
            villur.report(13, QStringLiteral("Ógilt talnagildi: ") + lykill);
        }
    }
    // A reply that broke off (the reply said so) is not the municipalities:
    // the list holds the regions, as after a refused request.
    if (reply.brokenOff())
        atridi.resize(std::size(Svaedin));
    // The main window's list is sorted by its text, as the user's language
    // orders it, without regard to case; the saved position counts in it.
    QCollator rod;
    rod.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(atridi.begin(), atridi.end(),
                     [&rod](const Atridi& a, const Atridi& b) { return rod.compare(a.texti, b.texti) < 0; });

    records::ListControl listi(cmbSveit);
    {
        const QSignalBlocker blocker(cmbSveit);
        for (const Atridi& a : atridi)
            listi.setItemData(listi.addItem(a.texti), a.numer);
    }

    if (index < 0 || index >= listi.count()) {
        core::BirtaVillu(381, QStringLiteral("Ógild staða í lista: ") + QString::number(index));
        cmbSveit->setCurrentIndex(-1);
        return;
    }
    core::gLeitarsvaedi = leitarsvaediFyrir(listi.itemData(index).toLongLong());
    cmbSveit->setCurrentIndex(index);
}

void SaekjaKodatoflu()
{
    // Nothing in the client uses these rows; the reply is only read through.
    core::Reply reply(SaekjaUpphafsgogn, QString(), core::gRadafjoldi, 256);
    for ([[maybe_unused]] const core::ReplyRow& row : reply.until(QStringLiteral("&&"))) {
    }
}

void FyllaByggingarstig(records::ListControl listi, Midlaravilla villa)
{
    // SaekjaKoda clears the list first, so a reload never doubles the stages.
    records::SaekjaKoda(listi, QStringLiteral("TBSTIG"), 2, false, villa);
    const QSignalBlocker blocker(listi.widget());
    listi.addItem(QString());
}

} // namespace records
