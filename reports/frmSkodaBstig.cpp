/*
 * Asks for a range of building years, residential or commercial property and two stage codes, then
 * shows the matching rows as a report or a workbook. Both buttons read through lesaLista(), which
 * sends the text made by beidniTexti() and collects the whole reply before anything is laid out.
 * Events are processed between rows, so m_lesa locks both buttons during a read, and the code
 * allows for the window disappearing meanwhile. hladaGlugga() fills the lists and the years when
 * the form loads.
 */
#include "reports/frmSkodaBstig.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/windowroutines.h"
#include "forms/workbookshow.h"
#include "records/codelists.h"
#include "records/regionlists.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"
#include "reports/requests.h"
#include "core/runmodes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int LesStaerd = 256;

// The code of a list choice: its text before the first ":", or a single
// blank for none.
QString kodiEdaBil(const QComboBox* listi)
{
    // A choice "4: abc" gives "4", and a text without a colon is taken whole. The blank keeps an
    // unchosen list from leaving its field in the request empty.
    const QString kodi = listi->currentText().section(u':', 0, 0).trimmed();
    return kodi.isEmpty() ? QStringLiteral(" ") : kodi;
}

QSpinBox* arReitur(QWidget* parent, const QString& name)
{
    auto* reitur = forms::control<QSpinBox>(parent, name);
    // The spin box holds values to this range, so the request always carries a year of four
    // digits.
    reitur->setRange(1000, 2100);
    reitur->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return reitur;
}

} // namespace

frmSkodaBstig::frmSkodaBstig(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Must run before setUpForm(), which is given cmdTilbaka as its cancel button and a load step
    // that fills the combo boxes. That is also why cmdTilbaka has no connect() below.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmSkodaBstig"),
                            .caption = QStringLiteral("Skoða stöðu byggingarstigs í RB"),
                            .widthTwips = 5835,
                            .heightTwips = 1860,
                            .fixedSize = true,
                            .cancel = cmdTilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .load = [this] { hladaGlugga(); }});
    connect(cmdSkoda, &QPushButton::clicked, this, &frmSkodaBstig::cmdSkodaClick);
    connect(cmdExcel, &QPushButton::clicked, this, &frmSkodaBstig::cmdExcelClick);
}

void frmSkodaBstig::buildLayout()
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Byggingarár"));
    Label2 = forms::control<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Frá"));
    ArFra = arReitur(this, QStringLiteral("ArFra"));
    Label3 = forms::control<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Til"));
    ArTil = arReitur(this, QStringLiteral("ArTil"));
    optgerd[0] =
        forms::control<QRadioButton>(this, QStringLiteral("optgerd_0"), QStringLiteral("Íbúðarhúsnæði"));
    optgerd[0]->setToolTip(QStringLiteral("Hakið við hér ef prenta út lista yfir íbúðarhúsnæði"));
    // The two radio buttons share a parent, so Qt keeps at most one checked. Checking one here
    // means there is always a choice, and beidniTexti() needs to ask only this one.
    optgerd[0]->setChecked(true);
    optgerd[1] =
        forms::control<QRadioButton>(this, QStringLiteral("optgerd_1"), QStringLiteral("Atvinnuhúsnæði"));
    optgerd[1]->setToolTip(QStringLiteral("Hakið við hér ef prenta á út lista yfir atvinnuhúsnæði"));
    Label4 = forms::control<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Byggingarstig"));
    coBstig = forms::control<QComboBox>(this, QStringLiteral("coBstig"));
    cmdExcel = forms::commandButton(this, QStringLiteral("cmdExcel"), QStringLiteral("Excel"),
                                    QStringLiteral("Setur niðurstöðuna í excel."));
    Label5 = forms::control<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("Matstig"));
    coMstig = forms::control<QComboBox>(this, QStringLiteral("coMstig"));
    cmdSkoda = forms::commandButton(this, QStringLiteral("cmdSkoda"), QStringLiteral("Sk&oða"));
    cmdTilbaka = forms::commandButton(this, QStringLiteral("cmdTilbaka"), QStringLiteral("Til &baka"));

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(ArFra, 1, 1);
    grid->addWidget(ArTil, 1, 2);
    auto* gerd = new QVBoxLayout;
    gerd->addWidget(optgerd[0]);
    gerd->addWidget(optgerd[1]);
    // Spans two rows and two columns, beside the year captions and fields and above the buttons in
    // columns 3 and 4.
    grid->addLayout(gerd, 0, 3, 2, 2);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(coBstig, 2, 1, 1, 2);
    grid->addWidget(cmdExcel, 2, 3, 1, 2, Qt::AlignCenter);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(coMstig, 3, 1, 1, 2);
    grid->addWidget(cmdSkoda, 3, 3);
    grid->addWidget(cmdTilbaka, 3, 4);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(grid);
}

void frmSkodaBstig::hladaGlugga()
{
    // A failure only warns; the window still opens. If no stage can be chosen, kodiEdaBil() sends
    // a blank for it.
    if (!records::SaekjaKoda(coBstig, QStringLiteral("BSTIG2"), 2, true))
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja byggingarstig"), forms::vbExclamation);
    records::FyllaByggingarstig(coMstig);
    // The end year is set first because the start year is worked out from it: in 2024 the range
    // becomes 2023 to 2024.
    ArTil->setValue(QDate::currentDate().year());
    ArFra->setValue(ArTil->value() - 1);
}

QString frmSkodaBstig::beidniTexti() const
{
    // The last field has no ";" after it.
    return core::argText({core::gNotandanumer, optgerd[0]->isChecked() ? "1" : "0", core::gLeitarsvaedi,
                          ArFra->value(), ArTil->value(), kodiEdaBil(coBstig)}) +
           kodiEdaBil(coMstig);
}

void frmSkodaBstig::virkja()
{
    // Both buttons follow m_lesa, so this has to be called after each change of the flag.
    cmdSkoda->setEnabled(!m_lesa);
    cmdExcel->setEnabled(!m_lesa);
}

bool frmSkodaBstig::lesaLista(QList<StageRow>& rows, bool framvinda)
{
    // The request is built from the controls here, before any events are processed, so later
    // changes in the window do not affect this read. On a failed reply rows is left as it was and
    // the buttons have not been locked.
    core::Reply reply(SaekjaStoduByggingarstigs, beidniTexti(), core::gRadafjoldi, LesStaerd);
    if (!reply.ok())
        return false;
    core::SetjaSkilabod(QStringLiteral("Prenta lista"));
    // The window paints between rows; a second press meanwhile would send
    // a request in the middle of this reply.
    m_lesa = true;
    virkja();
    // processEvents() below can let the user close the window, and the object may then be deleted.
    // The loop itself uses only locals and the caller's list; members are touched again only if
    // this pointer is still set.
    const QPointer<frmSkodaBstig> gluggi(this);
    for (const core::ReplyRow& row : reply) {
        rows.append(stageRow(row, 7));
        // The row is already appended, so the count shown starts at 1. Only the Excel button asks
        // for it.
        if (framvinda)
            core::SetjaSkilabod(QStringLiteral("Prenta lista  (færsla ") + QString::number(rows.size()) +
                                u')');
        QCoreApplication::processEvents();
    }
    if (gluggi) {
        m_lesa = false;
        virkja();
    }
    return true;
}

void frmSkodaBstig::cmdSkodaClick()
{
    // The buttons are disabled during a read, but this also stops a call that does not come from a
    // click.
    if (m_lesa)
        return;
    // Taken before the read, since lesaLista() may return after the window is gone.
    const QPointer<frmSkodaBstig> gluggi(this);
    forms::Bidbendill bid(this);
    core::SetjaSkilabod(QString());
    QList<StageRow> rows;
    if (!lesaLista(rows, false)) {
        forms::iMsgBox(EkkertFannst);
        return;
    }
    if (rows.isEmpty()) {
        core::SetjaSkilabod(QString());
        forms::iMsgBox(EkkertFannst);
        return;
    }
    ReportPlan plan =
        stageReportPlan(QStringLiteral("Staða byggingarstigs"), QStringLiteral("Staða byggingarstigs í RB"),
                        QStringLiteral("Staða byggingarstigs"), QString());
    // The pointer is tested first because optgerd belongs to the window and cannot be read once
    // that is gone.
    plan.timeRowCell = !gluggi || optgerd[0]->isChecked() ? QStringLiteral("Íbúðarhúsnæði")
                                                          : QStringLiteral("Atvinnuhúsnæði");
    // rows is captured by reference, so the plan must be run before this function returns and must
    // not be kept for later.
    plan.body = [&rows](frmskyrslur& w) { layOutStageStatus(*w.VSskyrsla, rows); };
    runReport(plan);
    core::SetjaSkilabod(QStringLiteral("Prentun lokið"));
}

void frmSkodaBstig::cmdExcelClick()
{
    if (m_lesa)
        return;
    forms::Bidbendill bid(this);
    core::SetjaSkilabod(QString());
    QList<StageRow> rows;
    // A failed reply and an empty one show the same text, but only the failure returns here.
    if (!lesaLista(rows, true)) {
        forms::iMsgBox(EkkertFannst);
        return;
    }
    if (rows.isEmpty()) {
        forms::iMsgBox(EkkertFannst);
    } else {
        workbook::Workbook book = stageStatusWorkbook(rows);
        // The result tests true when something went wrong; its number and description are then
        // shown to the user.
        if (const workbook::WorkbookError villa =
                forms::showWorkbook(book, QStringLiteral("Staðabyggingarstigs")))
            forms::iMsgBox(QString::number(villa.number) + u' ' + villa.description);
    }
    core::SetjaSkilabod(QStringLiteral("Prentun lokið"));
}

} // namespace reports
