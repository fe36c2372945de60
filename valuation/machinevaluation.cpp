/*
 * Runs a new machine valuation of one building part as a chain of short steps, so that the
 * window's event loop is not held up while the server works. reikna asks the user, stores the
 * areas and starts the job; athuga then polls, arming the timer again after each unfinished
 * answer, until the job is done or a poll fails. saekjaNidurstodu fetches the result and closes
 * the windows. The part's keys are kept from the start, so later steps ask about the same part,
 * and m_bidur marks the wait that hefjaBid opens and endaBid closes.
 */
#include "valuation/machinevaluation.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmBRein.h"
#include "valuation/frmSBygg.h"

#include <QLineEdit>

namespace valuation {

namespace {

constexpr int LesStaerdNidurstodu = 255;

} // namespace

Velmat::Velmat(frmBRein& window) : QObject(&window), m_w(window)
{
    // Single shot: the next poll is timed from the end of the last one, so slow answers do not
    // pile up.
    m_timi.setSingleShot(true);
    m_timi.setInterval(BidMillisek);
    connect(&m_timi, &QTimer::timeout, this, &Velmat::athuga);
}

Velmat::~Velmat()
{
    // The window went while the server worked: the building record is not
    // left without input.
    if (m_bidur) {
        if (m_bygging)
            m_bygging->setEnabled(true);
        forms::VenjulegurBendill();
    }
}

void Velmat::reikna()
{
    const QString adferd = m_w.txtPTegmat->text();
    if (adferd.startsWith(u'M') || adferd.startsWith(u'H')) {
        core::BirtaSkilabod(123);
        return;
    }
    m_landnr = m_w.landnr();
    m_mhlnr = m_w.mhlnr();
    const QString lykill = core::argText({m_landnr, m_mhlnr});
    // The parcel as the lists show it, not the key the request carries.
    const QString birt =
        records::gValinLandeign.Landnr == m_landnr && !records::gValinLandeign.BirtLandnr.isEmpty()
            ? records::gValinLandeign.BirtLandnr
            : u'L' + m_landnr;
    const int svar = forms::iMsgBox(
        QStringLiteral("Reikna nýtt vélmat fyrir matshluta %1 á landeign %2?").arg(m_mhlnr, birt),
        forms::vbYesNo + forms::vbQuestion);
    // A yes is not enough: both global flags must also be 1, otherwise the method ends here
    // without a message and with nothing sent.
    if (svar != forms::vbYes || core::gBreytingarheimild != 1 || core::gVirkurGrunnur != 1)
        return;
    if (UppfaeraFlatarmal(m_landnr, m_mhlnr))
        return;
    if (core::KallaABeidni(HefjaVelmat, lykill, 0) != 0) {
        core::tellRequestFailure(QStringLiteral("Tókst ekki að skrá færslu. SQL-villa:=") +
                                     QString::fromLatin1(core::gBeidniStada.Villukodi),
                                 forms::vbCritical);
        core::BirtaSkilabod(105);
        return;
    }
    // The wait must be open before the first poll, because athuga returns at once while m_bidur is
    // false.
    hefjaBid();
    athuga();
}

void Velmat::hefjaBid()
{
    m_bidur = true;
    // The building window may not be open, or may close during the wait; the QPointer is then
    // null, hence the test before each use.
    m_bygging = forms::loadedInstance<frmSBygg>();
    forms::Stundaglas();
    if (m_bygging)
        m_bygging->setEnabled(false);
    m_w.setEnabled(false);
}

void Velmat::endaBid()
{
    m_timi.stop();
    m_bidur = false;
    forms::VenjulegurBendill();
    if (m_bygging)
        m_bygging->setEnabled(true);
    m_w.setEnabled(true);
}

void Velmat::athuga()
{
    if (!m_bidur)
        return;
    const int stada = core::KallaABeidni(AthugaVelmat, m_landnr, 0);
    if (core::gBeidniStada.errorCode() != 0) {
        endaBid();
        return;
    }
    // Done when the request returns 0 or its status text reads as 0. Text that is not a number
    // also converts to 0 and ends the wait, while a status of 2 arms the next poll.
    if (stada == 0 || QString::fromLatin1(core::gBeidniStada.Stada).trimmed().toInt() == 0) {
        saekjaNidurstodu();
        return;
    }
    m_timi.start();
}

void Velmat::saekjaNidurstodu()
{
    core::Reply reply(SaekjaVelmatsnidurstodu, core::argText({m_landnr, m_mhlnr}), 1, LesStaerdNidurstodu);
    // Ended before the reply is judged, so both windows take input again even when the result
    // could not be read.
    endaBid();
    if (!reply.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    // The first row is the result; the rest are read and dropped.
    QString nidurstada;
    bool fyrsta = true;
    for (const core::ReplyRow& row : reply) {
        if (fyrsta)
            nidurstada = row.line();
        fyrsta = false;
    }
    records::gValinLandeign.Landnr = m_landnr;
    records::gValinnMatshluti.Mhlnr = m_mhlnr;
    gVelmatLokid = -1;
    if (m_bygging)
        forms::unloadWindow(m_bygging);
    // After the building record has gone: its close reads the valuation-part
    // list again, and every request clears the status panel.
    core::mainWindowLink().setStatusText(nidurstada);
    // Last: this object goes with the window.
    forms::unloadWindow(&m_w);
}

} // namespace valuation
