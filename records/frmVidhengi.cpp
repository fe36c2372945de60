#include "records/frmVidhengi.h"

#include "core/errortexts.h"
#include "core/launcher.h"
#include "core/modal.h"
#include "core/msgbox.h"
#include "core/portfetch.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "records/frmVelja.h"
#include "records/pick.h"
#include "records/requests.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace records {

namespace {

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

QPushButton* finnaHnappur(const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1StringView(name));
    b->setAutoDefault(false);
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
    setObjectName(QStringLiteral("frmVidhengi"));
    setWindowTitle(QStringLiteral("Viðhengi"));
    core::registerWindow(this);
    buildLayout();
    setFixedSize(sizeHint());

    connect(cmdFinnaMhl, &QPushButton::clicked, this, &frmVidhengi::cmdFinnaMhlClick);
    connect(cmdFinnaMatsein, &QPushButton::clicked, this, &frmVidhengi::cmdFinnaMatseinClick);
    connect(cmdSkjal, &QPushButton::clicked, this, &frmVidhengi::cmdSkjalClick);
    connect(CancelButton, &QPushButton::clicked, this, &frmVidhengi::loka);
    // The close box and Escape unload the window too, once it has closed.
    connect(this, &QDialog::finished, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                core::unloadWindow(this);
        });
    });
}

void frmVidhengi::buildLayout()
{
    lbleign = new QLabel(this);
    lbleign->setObjectName(QStringLiteral("lbleign"));
    QFont bold = lbleign->font();
    bold.setBold(true);
    lbleign->setFont(bold);
    txtLandnr = new QLineEdit(this);
    txtLandnr->setObjectName(QStringLiteral("txtLandnr"));
    txtLandnr->setEnabled(false);
    txtmhlnr = new QLineEdit(this);
    txtmhlnr->setObjectName(QStringLiteral("txtmhlnr"));
    cmdFinnaMhl = finnaHnappur("cmdFinnaMhl", this);
    txtfnum = new QLineEdit(this);
    txtfnum->setObjectName(QStringLiteral("txtfnum"));
    cmdFinnaMatsein = finnaHnappur("cmdFinnaMatsein", this);
    txteining = new QLineEdit(this);
    txteining->setObjectName(QStringLiteral("txteining"));
    txteining->setMaxLength(6);
    cmdSkjal = new QPushButton(QStringLiteral("Setja inn &skjal"), this);
    cmdSkjal->setObjectName(QStringLiteral("cmdSkjal"));
    cmdMynd = new QPushButton(QStringLiteral("Setja inn &mynd"), this);
    cmdMynd->setObjectName(QStringLiteral("cmdMynd"));
    cmdMynd->hide();
    CancelButton = new QPushButton(QStringLiteral("Til &baka"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);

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
    if (forrit.trimmed().isEmpty())
        return -1;
    return core::launchAndWait(forrit, rok);
}

QString frmVidhengi::vidhengisforrit()
{
    const QString slod = core::LesaIni(QStringLiteral("matari.ini"), QStringLiteral("Almennt"),
                                       QStringLiteral("Vidhengisforrit"));
    return slod == QLatin1String("unknown") ? QString() : slod;
}

void frmVidhengi::cmdFinnaMhlClick()
{
    core::Reply reply(SaekjaMatshlutalista, core::argText({core::gVirkurGrunnur, txtLandnr->text()}),
                      core::gRadafjoldi, 220);
    if (!reply.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    gValStyring = txtmhlnr;
    frmVelja velja(this);
    velja.setWindowTitle(QStringLiteral("Veldu mhl"));
    velja.addColumn(QStringLiteral("Mhlnr"), 900);
    velja.addColumn(QStringLiteral("Notkun/heiti"), 4500);
    for (const core::ReplyRow& rod : reply) {
        const QString numer = rod.text(1);
        const QString lysing = rod[7] != rod[8] ? rod.text(9) + QLatin1Char(' ') + rod.text(10) : rod.text(5);
        velja.addItem(numer, numer, {lysing});
    }
    core::execModal(velja);
    gValStyring = nullptr;
}

void frmVidhengi::cmdFinnaMatseinClick()
{
    const QString mhlnr = txtmhlnr->text().trimmed();
    if (mhlnr.isEmpty() || mhlnr == QLatin1String("0")) {
        core::iMsgBox(QStringLiteral("Veldu fyrst mhl"), 0);
        return;
    }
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
    velja.setWindowTitle(frmVelja::matseiningarfyrirsogn());
    velja.addColumn(QStringLiteral("Matseining"), 1200);
    velja.addColumn(QStringLiteral("Notkun/Texti"), 3600);
    velja.addColumn(QStringLiteral("Eining"), 900);
    // The working database answers with tab-separated rows.
    if (vinnugrunnur)
        reply.splitAt(Tab.front());
    for (const core::ReplyRow& rod : reply) {
        const QString numer = rod.text(1);
        const QStringList adrir =
            vinnugrunnur ? QStringList{rod.text(7), rod.text(9)} : QStringList{rod.text(5), rod.text(2)};
        velja.addItem(numer, numer, adrir);
    }
    core::execModal(velja);
    gValStyring = nullptr;
}

void frmVidhengi::cmdSkjalClick()
{
    // One argument per field: a blank inside a field cannot shift the others.
    const QString fnum = eda0(txtfnum);
    const QString mhlnr = eda0(txtmhlnr);
    const QString eining = eda0(txteining);
    const QStringList rok = {txtLandnr->text(), fnum, mhlnr, eining, QString::number(core::gNotandanumer)};

    // The window takes no input while the program runs.
    setEnabled(false);
    const int kodi = ExecCmd2(vidhengisforrit(), rok);
    setEnabled(true);

    switch (kodi) {
    case SkjaliBaett:
        core::iMsgBox(QStringLiteral("Skjali bætti við"), 0);
        break;
    case HaettVid:
        core::iMsgBox(QStringLiteral("Hætt við"), 0);
        break;
    default:
        core::iMsgBox(
            QStringLiteral("Villa við að tengja skjal (") + QString::number(kodi) + QLatin1Char(')'), 16);
        break;
    }
}

void frmVidhengi::loka()
{
    reject();
    core::unloadWindow(this);
}

} // namespace records
