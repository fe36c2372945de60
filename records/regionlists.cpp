#include "records/regionlists.h"

#include "core/errortexts.h"
#include "core/request.h"
#include "shell/shellstate.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace records {

namespace {

constexpr int SaekjaSveitarfelagalista = 664;
constexpr int SaekjaUpphafsgogn = 204;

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
    core::ListControl listi(cmbSveit);
    {
        const QSignalBlocker blocker(cmbSveit);
        for (const Svaedi& s : Svaedin) {
            const int at = listi.addItem(QString::fromUtf16(s.texti));
            listi.setItemData(at, s.numer);
        }
        if (core::KallaABeidni(SaekjaSveitarfelagalista, QString(), core::gRadafjoldi) == 0) {
            core::ReplyRowErrors villur;
            QString row;
            while (core::LesaSvar(row, 256) == 0) {
                const QString lykill = core::SaekjaSvid(row, 1) + core::SaekjaSvid(row, 2);
                const int at = listi.addItem(core::SaekjaSvid(row, 3));
                bool ok = false;
                const int numer = lykill.toInt(&ok);
                if (ok && numer >= 0) {
                    listi.setItemData(at, numer);
                } else {
                    // The item stays, with no number of its own.
                    listi.setItemData(at, 0);
                    villur.report(13, QStringLiteral("Ógilt talnagildi: ") + lykill);
                }
            }
        }
    }

    if (index < 0 || index >= listi.count()) {
        core::BirtaVillu(381, QStringLiteral("Ógild staða í lista: ") + QString::number(index));
        cmbSveit->setCurrentIndex(-1);
        return;
    }
    shell::gLeitarsvaedi = leitarsvaediFyrir(listi.itemData(index).toLongLong());
    cmbSveit->setCurrentIndex(index);
}

void SaekjaKodatoflu()
{
    if (core::KallaABeidni(SaekjaUpphafsgogn, QString(), core::gRadafjoldi) != 0)
        return;
    // Nothing in the client uses these rows; the reply is only read through.
    QString row;
    while (core::LesaSvar(row, 256) == 0 && !row.startsWith(QLatin1String("&&"))) {
    }
}

void FyllaByggingarstig(core::ListControl listi)
{
    // SaekjaKoda clears the list first, so a reload never doubles the stages.
    core::SaekjaKoda(listi, QStringLiteral("TBSTIG"), 2, false);
    const QSignalBlocker blocker(listi.widget());
    listi.addItem(QString());
}

} // namespace records
