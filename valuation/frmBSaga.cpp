/*
 * Asks the server for the building history of the part in records::gValinnMatshluti and lists it
 * in one reused window. SynaByggingarsogu checks the reply before it fetches that window, so a
 * failed read creates nothing and leaves a history already on screen as it was. The constructor
 * only builds the empty controls; the labels and rows are filled on each call.
 */
#include "valuation/frmBSaga.h"

#include "core/errortexts.h"
#include "forms/formframe.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "valuation/buildingrequests.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace valuation {

namespace {

constexpr int LesStaerd = 80;
const QString Endir = QStringLiteral("&&");

// A blank key part becomes "%", which asks for every value: floor "01" with a blank unit is sent
// as "01" and "%". Text that is not blank goes out as it stands, untrimmed.
QString edaAllt(const QString& hluti)
{
    return hluti.trimmed().isEmpty() ? QStringLiteral("%") : hluti;
}

} // namespace

frmBSaga::frmBSaga(QWidget* parent) : QWidget(parent)
{
    labLandnr = forms::control<QLabel>(this, QStringLiteral("labLandnr"));
    labLandnr->setToolTip(QStringLiteral("Landnúmer lóðar"));
    labLandnr->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    labMhl = forms::control<QLabel>(this, QStringLiteral("labMhl"));
    labMhl->setToolTip(QStringLiteral("Matshlutanúmer (hæð-ein)"));
    labMhl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lstBSaga = forms::control<QListWidget>(this, QStringLiteral("lstBSaga"));
    lstBSaga->setToolTip(QStringLiteral("Byggingarstig og dagsetningar byggingastiga"));
    lstBSaga->setMinimumSize(380, 180);
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til&baka"),
                                     QStringLiteral("Loka mynd"));

    auto* g = new QGridLayout(this);
    g->addWidget(labLandnr, 0, 0);
    g->addWidget(labMhl, 0, 1);
    g->setColumnStretch(2, 1);
    g->addWidget(lstBSaga, 1, 0, 1, 3);
    g->addWidget(butTilbaka, 2, 2, Qt::AlignRight);

    forms::setUpForm(this, {.name = QStringLiteral("frmBSaga"),
                           .caption = QStringLiteral("Byggingasaga"),
                           .fixedSize = true,
                           .cancel = butTilbaka,
                           .unloadOnClose = true,
                           .centreOnLoad = true});
    forms::setDefaultButton(this, butTilbaka);
}

void SynaByggingarsogu()
{
    const records::ValinnMatshluti& v = records::gValinnMatshluti;
    core::Reply reply(SaekjaByggingarsogu,
                      core::argText({v.Landnr, v.Mhlnr, edaAllt(v.Haed), edaAllt(v.Numer)}),
                      core::gRadafjoldi, LesStaerd);
    if (!reply.ok()) {
        core::SetjaSkilabod(QStringLiteral("Engin byggingasaga fannst ") + QString::number(reply.status()));
        forms::VenjulegurBendill();
        return;
    }
    frmBSaga& w = forms::instance<frmBSaga>();
    w.labLandnr->setText(v.Landnr);
    // The label takes the stored values, not the "%" of the request, so part "01" with empty floor
    // and unit reads "01 -".
    w.labMhl->setText(v.Mhlnr + u' ' + v.Haed + u'-' + v.Numer);
    // The instance may still hold the rows of an earlier history.
    w.lstBSaga->clear();
    for (const core::ReplyRow& row : reply.until(Endir))
        w.lstBSaga->addItem(row.line());
    // An empty reply still shows the window, with no row made current.
    if (w.lstBSaga->count() > 0)
        w.lstBSaga->setCurrentRow(0);
    core::mainWindowLink().showChild(&w);
    forms::VenjulegurBendill();
}

} // namespace valuation
