/*
 * Builds a small window for choosing a period, asks the server for the building-stage changes in
 * it, and prints them as one table on the report window. Control runs from the button through the
 * date check to the request; the whole reply is then read into a list, and only after that is the
 * report plan filled in and run. The table exists in a plain and a history form, and the format,
 * titles and cell order must be switched together. The last function stores the openers that start
 * these windows and printouts, so it has to run before any of them is called for.
 */
#include "reports/frmskodun.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "reports/allocation.h"
#include "reports/buildingstage.h"
#include "reports/deeddocuments.h"
#include "reports/frmSkodaBstig.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"
#include "reports/requests.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int LesStaerd = 1024;

// The table without and with the history records.
const QString Snid = QStringLiteral("1200|1120|3130|1500|6000;");
const QString Titlar = QStringLiteral("Sveit|Landeign|Heiti|Dags|Lýsing");
// Both formats add up to 12950, so the table is equally wide either way: the last 6000 of the
// plain form is split here into 1000 for Merking and 5000 for Byggingarstig.
const QString SnidSaga = QStringLiteral("1200|1120|3130|1500|1000|5000;");
const QString TitlarSaga = QStringLiteral("Sveit|Landeign|Heiti|Dags|Merking|Byggingarstig");

// A heading row puts field 1 under Sveit and field 2 under Heiti.
QString rowText(const StageRow& r, bool saga)
{
    // Headings are sorted out first, because their fields do not follow the column orders used
    // below. The number passed on is the column count of the format in use.
    if (isHeadingRow(r))
        return stageHeadingText(r, saga ? 6 : 5);
    // Cells are listed in title order, not in reply order. Sveit is field 5 here but field 4 in
    // the plain list, because field 4 holds Merking when history is included.
    if (saga)
        return stageCells({r.value(5), r.value(0), r.value(1), r.value(2), r.value(4), r.value(3)});
    return stageCells({r.value(4), r.value(0), r.value(1), r.value(2), r.value(3)});
}

} // namespace

frmskodun::frmskodun(QWidget* parent) : QWidget(parent)
{
    // Has to come before setUpForm, which is given cmdHaetta as the cancel button; the pointer is
    // not set until the layout is built.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmskodun"),
                            .caption = QStringLiteral("Skoða breytingar á byggingarstigi"),
                            .widthTwips = 7650,
                            .heightTwips = 1305,
                            .fixedSize = true,
                            .cancel = cmdHaetta,
                            .unloadOnClose = true});
    connect(cmdPrenta, &QPushButton::clicked, this, &frmskodun::cmdPrentaClick);
}

void frmskodun::buildLayout()
{
    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Tímabil"));
    Label1 = forms::control<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Frá:"));
    fpDagFra = forms::control<forms::DateField>(Frame1, QStringLiteral("fpDagFra"));
    fpDagFra->setToolTip(QStringLiteral("Veldu frá hvaða dagsetningu á að leita"));
    Label2 = forms::control<QLabel>(Frame1, QStringLiteral("Label2"), QStringLiteral("Til:"));
    fpDagTil = forms::control<forms::DateField>(Frame1, QStringLiteral("fpDagTil"));
    fpDagTil->setToolTip(QStringLiteral("Veldu til hvaða dagsetningar á að leita"));
    cmdPrenta = forms::commandButton(Frame1, QStringLiteral("cmdPrenta"), QStringLiteral("Sk&oða"),
                                     QStringLiteral("Prentar út listann"));
    cmdHaetta = forms::commandButton(Frame1, QStringLiteral("cmdHaetta"), QStringLiteral("Til &baka"));
    chksaga =
        forms::control<QCheckBox>(Frame1, QStringLiteral("chksaga"), QStringLiteral("Nota sögufærslur"));
    // The period starts as today to today.
    fpDagFra->setDate(QDate::currentDate());
    fpDagTil->setDate(QDate::currentDate());

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(fpDagFra, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(fpDagTil, 0, 3);
    grid->addWidget(cmdPrenta, 0, 4);
    grid->addWidget(cmdHaetta, 0, 5);
    // Row 1, spanning columns 4 and 5, puts the history box under the two buttons.
    grid->addWidget(chksaga, 1, 4, 1, 2);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(Frame1);
}

// Equal dates pass, so the opening state of today to today asks for a single day. Only a start
// later than the end stops here, before anything is sent.
void frmskodun::cmdPrentaClick()
{
    // Compared as dates: as texts "02/01/2024" would come after "01/02/2024".
    if (fpDagFra->date() > fpDagTil->date()) {
        forms::iMsgBox(QStringLiteral("Til og frá dagsetningar ekki réttar. Vinsamlegast athugið."),
                       forms::vbOKOnly, QStringLiteral("Villa í dagsetningu"));
        return;
    }
    PrentaBreyttByggingarstig();
}

void frmskodun::PrentaBreyttByggingarstig()
{
    forms::Bidbendill bid(this);
    const bool saga = chksaga->isChecked();
    const QString fra = fpDagFra->text();
    const QString til = fpDagTil->text();
    // The history choice is sent as a fourth argument, "2"; without it the request has just three
    // arguments and no empty fourth one.
    const QString texti = saga ? core::argText({core::gNotandanumer, fra, til, "2"})
                               : core::argText({core::gNotandanumer, fra, til});
    core::Reply reply(SaekjaBreyttByggingarstig, texti, core::gRadafjoldi, LesStaerd);
    // Leaves before the plan is made, so an unsuccessful reply gives a message and no report
    // window.
    if (!reply.ok()) {
        forms::iMsgBox(EkkertFannst);
        return;
    }
    core::SetjaSkilabod(QStringLiteral("Prenta lista"));
    // The 6 is the same for both lists: the history layout reads up to index 5, the plain one only
    // up to index 4.
    QList<StageRow> rows;
    for (const core::ReplyRow& row : reply)
        rows.append(stageRow(row, 6));

    ReportPlan plan = stageReportPlan(QStringLiteral("Breytt byggingarstig"),
                                      QStringLiteral("Breytt byggingarstig"), QStringLiteral("Byggingarstig"),
                                      QStringLiteral("Tímabil ") + reportCell(fra) + QStringLiteral(" til ") +
                                          reportCell(til));
    // The body captures locals by reference, so the plan must be run before this method returns,
    // as it is below.
    plan.body = [&](frmskyrslur& w) {
        PrintPreviewControl& vs = *w.VSskyrsla;
        layOutStageTable(
            vs, saga ? SnidSaga : Snid, saga ? TitlarSaga : Titlar, rows,
            [saga](const StageRow& r) { return rowText(r, saga); },
            [&vs](int n) { vs.setProperty161(24, n, 3, 7); });
    };
    runReport(plan);
    core::SetjaSkilabod(QStringLiteral("Prentun lokið"));
}

void registerPrintouts()
{
    forms::setOpener(forms::keys::PrentaSkjolAEign, [](const QString& key) { PrentaSkjolAEign(key); });
    forms::setOpener(forms::keys::PrentaUthlutun,
                     [](const QString& birtLandnr, const QString& sia, int hamur, bool baraNy) {
                         PrentaUthlutun(birtLandnr, sia, hamur, baraNy);
                     });
    // The window is fetched when the opener is called, not when it is registered, and is handed to
    // the main window before it is centred.
    forms::setOpener(forms::keys::frmskodun, [] {
        frmskodun& w = forms::instance<frmskodun>();
        core::mainWindowLink().showChild(&w);
        forms::MidjaGlugga(&w);
    });
    // This one is not handed to the main window. It may already be open behind other windows,
    // where show alone would leave it, hence raise and activateWindow.
    forms::setOpener(forms::keys::frmSkodaBstig, [] {
        frmSkodaBstig& w = forms::instance<frmSkodaBstig>();
        w.show();
        w.raise();
        w.activateWindow();
    });
}

} // namespace reports
