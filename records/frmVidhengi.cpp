/*
 * Collects the keys that identify a parcel, a part and a unit, then passes them to an external
 * program and reports how it ended. load fills in what the opener knows; the two "..." buttons
 * fetch lists from the database and let frmVelja write the pick into a field. cmdSkjalClick then
 * reads the fields as they stand, so typed and picked keys are treated alike. The pickers depend
 * on the shared pointer gValStyring, which is set before frmVelja is shown and cleared after it
 * closes.
 */
#include "records/frmVidhengi.h"

#include "core/errortexts.h"
#include "forms/formframe.h"
#include "forms/launcher.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/portfetch.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "records/frmVelja.h"
#include "records/pick.h"
#include "records/requests.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace records {

namespace {

// Exit codes of the attachment program that have a message of their own; any other code is
// reported as an error.
constexpr int SkjaliBaett = 0;
constexpr int HaettVid = 1;

const QString Tab = QStringLiteral("\t");

// A text box with its "..." picker button beside it.
QHBoxLayout* medHnappi(QLineEdit* reitur, QPushButton* hnappur)
{
    auto* row = new QHBoxLayout;
    row->addWidget(reitur, 1);
    row->addWidget(hnappur);
    return row;
}

QPushButton* finnaHnappur(const QString& name, QWidget* parent)
{
    auto* b = forms::commandButton(parent, name, QStringLiteral("..."));
    // The width follows the font: room for four dots plus 16 pixels, so the three dots fit
    // whatever the font size.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return b;
}

// An empty key is sent as "0", and the field shows what was sent.
QString eda0(QLineEdit* reitur)
{
    if (reitur->text().isEmpty())
        reitur->setText(QStringLiteral("0"));
    return reitur->text();
}

} // namespace

frmVidhengi::frmVidhengi(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmVidhengi"),
                           .caption = QStringLiteral("Viðhengi"),
                           .fixedSize = true,
                           .cancel = CancelButton,
                           .unloadOnClose = true});

    connect(cmdFinnaMhl, &QPushButton::clicked, this, &frmVidhengi::cmdFinnaMhlClick);
    connect(cmdFinnaMatsein, &QPushButton::clicked, this, &frmVidhengi::cmdFinnaMatseinClick);
    connect(cmdSkjal, &QPushButton::clicked, this, &frmVidhengi::cmdSkjalClick);
}

void frmVidhengi::load(const QString& landnr, const QString& eign, const QString& mhlnr)
{
    txtLandnr->setText(landnr);
    lbleign->setText(eign);
    // An empty part number does not clear the field, so a value already there stays.
    if (!mhlnr.isEmpty())
        txtmhlnr->setText(mhlnr);
}

void frmVidhengi::buildLayout()
{
    lbleign = forms::control<QLabel>(this, QStringLiteral("lbleign"));
    QFont bold = lbleign->font();
    bold.setBold(true);
    lbleign->setFont(bold);
    txtLandnr = forms::control<QLineEdit>(this, QStringLiteral("txtLandnr"));
    // The land number comes from the opener and is not for editing here; both lookups and the
    // attachment program use it as the parcel's key.
    txtLandnr->setEnabled(false);
    txtmhlnr = forms::control<QLineEdit>(this, QStringLiteral("txtmhlnr"));
    cmdFinnaMhl = finnaHnappur(QStringLiteral("cmdFinnaMhl"), this);
    txtfnum = forms::control<QLineEdit>(this, QStringLiteral("txtfnum"));
    cmdFinnaMatsein = finnaHnappur(QStringLiteral("cmdFinnaMatsein"), this);
    txteining = forms::control<QLineEdit>(this, QStringLiteral("txteining"));
    // The limit holds for text set by code as well as for typing, so a picked unit longer than six
    // characters is cut.
    txteining->setMaxLength(6);
    cmdSkjal =
        forms::control<QPushButton>(this, QStringLiteral("cmdSkjal"), QStringLiteral("Setja inn &skjal"));
    cmdMynd = forms::control<QPushButton>(this, QStringLiteral("cmdMynd"), QStringLiteral("Setja inn &mynd"));
    cmdMynd->hide();
    CancelButton = forms::commandButton(this, QStringLiteral("CancelButton"), QStringLiteral("Til &baka"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Landeignanr."), txtLandnr);
    fields->addRow(QStringLiteral("Mhlnr"), medHnappi(txtmhlnr, cmdFinnaMhl));
    fields->addRow(QStringLiteral("Matseining"), medHnappi(txtfnum, cmdFinnaMatsein));
    fields->addRow(QStringLiteral("Eining"), txteining);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSkjal);
    buttons->addWidget(cmdMynd);
    buttons->addWidget(CancelButton);

    auto* all = new QVBoxLayout(this);
    all->addWidget(lbleign);
    all->addLayout(fields);
    all->addStretch(1);
    all->addLayout(buttons);
    setMinimumWidth(360);
}

int frmVidhengi::ExecCmd2(const QString& forrit, const QStringList& rok)
{
    // A blank path is answered without trying to start anything, and cmdSkjalClick then shows the
    // error with code -1.
    if (forrit.trimmed().isEmpty())
        return -1;
    return forms::launchAndWait(forrit, rok);
}

QString frmVidhengi::vidhengisforrit()
{
    // The reading "unknown" is treated as no setting and becomes an empty path, which ExecCmd2
    // turns into -1.
    const QString slod = core::LesaIni(QStringLiteral("matari.ini"), QStringLiteral("Almennt"),
                                       QStringLiteral("Vidhengisforrit"));
    return slod == QLatin1String("unknown") ? QString() : slod;
}

void frmVidhengi::cmdFinnaMhlClick()
{
    core::Reply reply(SaekjaMatshlutalista, core::argText({core::gVirkurGrunnur, txtLandnr->text()}),
                      core::gRadafjoldi, 220);
    // On failure the method leaves before gValStyring is set, so the field keeps its value.
    if (!reply.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    // frmVelja writes its pick to whatever this points to, so it must be set before the window is
    // shown.
    gValStyring = txtmhlnr;
    frmVelja velja(this);
    velja.setWindowTitle(QStringLiteral("Veldu mhl"));
    velja.addColumn(QStringLiteral("Mhlnr"), 900);
    velja.addColumn(QStringLiteral("Notkun/heiti"), 4500);
    for (const core::ReplyRow& rod : reply) {
        const QString numer = rod.text(1);
        // When fields 7 and 8 differ, the description is fields 9 and 10 joined by a blank; when
        // they are equal, field 5 is used.
        const QString lysing = rod[7] != rod[8] ? rod.text(9) + QLatin1Char(' ') + rod.text(10) : rod.text(5);
        velja.addItem(numer, numer, {lysing});
    }
    forms::execModal(velja);
    // Cleared after a cancelled pick too, so that a later picker does not write into this field.
    gValStyring = nullptr;
}

void frmVidhengi::cmdFinnaMatseinClick()
{
    const QString mhlnr = txtmhlnr->text().trimmed();
    // "0" counts as missing because cmdSkjalClick puts it into an empty field. The part is
    // demanded for both databases, though only the working database's request carries it.
    if (mhlnr.isEmpty() || mhlnr == QLatin1String("0")) {
        forms::iMsgBox(QStringLiteral("Veldu fyrst mhl"), forms::vbOKOnly);
        return;
    }
    // The choice of database decides the request, its arguments, how rows are split and which
    // fields are shown, so all four must be changed together.
    const bool vinnugrunnur = core::gVirkurGrunnur != 0;
    const int beidni = vinnugrunnur ? SaekjaEignarhlutaMhl : SaekjaMatseiningarSkrar;
    const QString texti = vinnugrunnur ? core::argText({txtLandnr->text(), txtmhlnr->text()})
                                       : core::argText({txtLandnr->text()});
    core::Reply reply(beidni, texti, core::gRadafjoldi, 350);
    if (!reply.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    gValStyring = txtfnum;
    frmVelja velja(this);
    // This caption makes frmVelja remember the unit column of the picked row, which is read back
    // after the window closes.
    velja.setWindowTitle(frmVelja::matseiningarfyrirsogn());
    velja.addColumn(QStringLiteral("Matseining"), 1200);
    velja.addColumn(QStringLiteral("Notkun/Texti"), 3600);
    velja.addColumn(QStringLiteral("Eining"), 900);
    // The working database answers with tab-separated rows.
    if (vinnugrunnur)
        reply.splitAt(Tab.front());
    for (const core::ReplyRow& rod : reply) {
        const QString numer = rod.text(1);
        // The order matters: the second element lands in the "Eining" column, the one frmVelja
        // reads the unit from. That is field 9 in the working database and field 2 otherwise.
        const QStringList adrir =
            vinnugrunnur ? QStringList{rod.text(7), rod.text(9)} : QStringList{rod.text(5), rod.text(2)};
        velja.addItem(numer, numer, adrir);
    }
    forms::execModal(velja);
    gValStyring = nullptr;
    // The unit goes beside the unit number the pick wrote.
    if (const auto eining = velja.valinEining())
        txteining->setText(*eining);
}

void frmVidhengi::cmdSkjalClick()
{
    // One argument per field: a blank inside a field cannot shift the others.
    const QString fnum = eda0(txtfnum);
    const QString mhlnr = eda0(txtmhlnr);
    const QString eining = eda0(txteining);
    // The program receives these by position: land number, unit number, part number, unit and user
    // number. The zeros filled in by eda0 keep the middle ones from being empty.
    const QStringList rok = {txtLandnr->text(), fnum, mhlnr, eining, QString::number(core::gNotandanumer)};

    // The window takes no input while the program runs.
    setEnabled(false);
    const int kodi = ExecCmd2(vidhengisforrit(), rok);
    // Input is restored whatever the exit code was, before any message is shown.
    setEnabled(true);

    switch (kodi) {
    case SkjaliBaett:
        forms::iMsgBox(QStringLiteral("Skjali bætti við"), forms::vbOKOnly);
        break;
    case HaettVid:
        forms::iMsgBox(QStringLiteral("Hætt við"), forms::vbOKOnly);
        break;
    // Covers a program that could not be started as well as unexpected exit codes; code 5 is shown
    // as "(5)" at the end of the message.
    default:
        forms::iMsgBox(QStringLiteral("Villa við að tengja skjal (") + QString::number(kodi) +
                          QLatin1Char(')'),
                      forms::vbCritical);
        break;
    }
}

} // namespace records
