#include "valuation/frmSPlan.h"

#include "core/errortexts.h"
#include "core/formframe.h"
#include "core/msgbox.h"
#include "core/openers.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "records/componentopeners.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/directrequest.h"
#include "valuation/fixedlists.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace valuation {

namespace {

constexpr int EydaFleti = 581;
// The connector's result of a delete refused while valuation units are linked.
constexpr int MatseiningarTengdar = 99;

} // namespace

frmSPlan::frmSPlan(QWidget* parent) : ComponentEditor(parent)
{
    buildLayout();
    load();
}

void frmSPlan::buildLayout()
{
    txtPLandnr = synisvid(QStringLiteral("txtPLandnr"));
    txtPMhl = synisvid(QStringLiteral("txtPMhl"));
    fplFnum = talnasvid(QStringLiteral("fplFnum"), QStringLiteral("Matseiningarnúmer"));
    txtFFlm = talnasvid(QStringLiteral("txtFFlm"), QStringLiteral("Flatarmál"));
    cmbEining = core::control<QComboBox>(this, QStringLiteral("cmbEining"));
    cmbTegmat = core::control<QComboBox>(this, QStringLiteral("cmbTegmat"));
    txtIAfsk = talnasvid(QStringLiteral("txtIAfsk"), QStringLiteral("Afskriftir"));
    txtFGrunnmat = talnasvid(QStringLiteral("txtFGrunnmat"), QStringLiteral("Grunnmat"));
    txtFEst = talnasvid(QStringLiteral("txtFEst"));
    txtFAest = talnasvid(QStringLiteral("txtFAest"));
    txtIHeimild = synisvid(QStringLiteral("txtIHeimild"));
    txtIMmadur = synisvid(QStringLiteral("txtIMmadur"));
    butSam = core::commandButton(this, QStringLiteral("butSam"), QStringLiteral("&Staðfesta"));
    butTilbaka = core::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));
    butEyda = core::commandButton(this, QStringLiteral("butEyda"), QStringLiteral("&Eyða"));
    datSdags = synisvid(QStringLiteral("datSdags"));
    txtPStadgr = synisvid(QStringLiteral("txtPStadgr"));
    txtPlodnafn = synisvid(QStringLiteral("txtPlodnafn"));
    Command1 = core::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Matseining"));

    auto* grid = new QGridLayout;
    reitur(grid, 0, 0, QStringLiteral("Greinitala"), txtPStadgr);
    reitur(grid, 0, 2, QStringLiteral("Heiti lóðar"), txtPlodnafn);
    reitur(grid, 1, 0, QStringLiteral("Landeignanúmer"), txtPLandnr);
    reitur(grid, 1, 2, QStringLiteral("Skráð"), datSdags);
    reitur(grid, 2, 0, QStringLiteral("Matshlutanúmer"), txtPMhl);
    reitur(grid, 2, 2, QStringLiteral("Matseiningarnúmer"), fplFnum);
    reitur(grid, 3, 0, QStringLiteral("Flatarmál"), txtFFlm);
    grid->addWidget(cmbEining, 3, 2);
    reitur(grid, 4, 0, QStringLiteral("Tegmat"), cmbTegmat);
    reitur(grid, 4, 2, QStringLiteral("Afsk"), txtIAfsk);
    reitur(grid, 5, 0, QStringLiteral("Grunnmat"), txtFGrunnmat);
    Label8 = reitur(grid, 6, 0, QStringLiteral("EST"), txtFEst, QStringLiteral("Label8"));
    Label7 = reitur(grid, 6, 2, QStringLiteral("AEST"), txtFAest, QStringLiteral("Label7"));
    reitur(grid, 7, 0, QStringLiteral("Heimild"), txtIHeimild);
    reitur(grid, 7, 2, QStringLiteral("Matsmaður"), txtIMmadur);
    ramma(QStringLiteral("frmSPlan"), QStringLiteral("Flötur/ræktun"), grid,
          {Command1, butSam, butTilbaka, butEyda}, butSam, butEyda, butTilbaka, Command1);

    for (QLineEdit* f : {txtFFlm, txtIAfsk, txtFEst, txtFAest})
        connect(f, &QLineEdit::textEdited, this, [] { merkjaBreytt(); });
    connect(txtFGrunnmat, &QLineEdit::textEdited, this, [] {
        merkjaBreytt();
        records::gFlatarfaersla.Matsmadur = qint16(core::gNotandanumer);
    });
    for (QComboBox* c : {cmbEining, cmbTegmat})
        connect(c, &QComboBox::activated, this, [] { merkjaBreytt(); });
    cmbTegmat->installEventFilter(this);
}

void frmSPlan::load()
{
    cmbEining->addItems({QStringLiteral("m2"), QStringLiteral("ha")});
    cmbEining->setCurrentIndex(-1);
    FyllaMatsadferd(cmbTegmat, QStringLiteral("G"));
    stillaVistun(butSam, butEyda);
}

bool frmSPlan::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cmbTegmat && e->type() == QEvent::FocusOut)
        stillaEst();
    return ComponentEditor::eventFilter(watched, e);
}

void frmSPlan::stillaEst()
{
    const bool synd = !cmbTegmat->currentText().startsWith(u'G');
    for (QWidget* w : std::initializer_list<QWidget*>{txtFEst, txtFAest, Label8, Label7})
        w->setVisible(synd);
}

QList<QWidget*> frmSPlan::tabRod() const
{
    return {txtPLandnr, txtPMhl,  fplFnum,     txtFFlm,    cmbEining, cmbTegmat,  txtIAfsk, txtFGrunnmat,
            txtFEst,    txtFAest, txtIHeimild, txtIMmadur, butSam,    butTilbaka, butEyda};
}

QWidget* frmSPlan::sidastaSvid() const
{
    return txtFAest->isVisibleTo(const_cast<frmSPlan*>(this)) ? txtFAest : txtFGrunnmat;
}

void frmSPlan::VirkjaReiti(bool opid)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtFFlm, txtIAfsk, txtFGrunnmat, txtFEst, txtFAest,
                                                      cmbEining, cmbTegmat})
        opnaSvid(w, opid);
    Command1->setEnabled(opid && (core::hasOpener(QStringLiteral("LesaMatseiningu")) ||
                                  core::hasOpener(QStringLiteral("FastMynd"))));
}

void frmSPlan::virkja()
{
    const bool opid = core::gBreytingarheimild != 0 && core::gVirkurGrunnur != 0 && core::gSkrifheimild != 0;
    VirkjaReiti(opid);
    if (!opid)
        butTilbaka->setFocus();
}

QString frmSPlan::SetjaSamanTexta() const
{
    const records::Flatarfaersla& f = records::gFlatarfaersla;
    return core::argText({core::windowTag(txtPLandnr), txtPMhl->text().left(2),
                          cmbEining->currentText().left(2), txtFFlm->text(), cmbTegmat->currentText().left(1),
                          txtIAfsk->text(), core::gNotandanumer, int(f.Matsmadur), txtFEst->text(),
                          txtFAest->text(), txtFGrunnmat->text()});
}

bool frmSPlan::vista()
{
    records::Flatarfaersla& f = records::gFlatarfaersla;
    if (txtFGrunnmat->text() != f.Grunnmat || txtFEst->text() != f.Est || txtFAest->text() != f.Aest)
        f.Matsmadur = qint16(core::gNotandanumer);
    if (!SendaBeint(records::gVistkodiFlatar, SetjaSamanTexta(), 106))
        return false;
    records::gFaerslaBreytt = 0;
    core::unloadWindow(this);
    return true;
}

void frmSPlan::butEydaClick()
{
    const QString texti = core::windowTag(txtPLandnr).trimmed() + txtPMhl->text().trimmed();
    const int nidurstada = core::beidniBeint(EydaFleti, texti, 0);
    if (nidurstada == MatseiningarTengdar) {
        core::iMsgBox(QStringLiteral("Ath það þarf að eyða matseiningum fyrst!"), core::vbInformation);
        return;
    }
    // A deleted record is not offered for saving on the way out.
    if (MetaBeint(nidurstada, 111))
        records::gFaerslaBreytt = 0;
    butTilbakaClick();
}

void frmSPlan::Command1Click()
{
    const QString landnr = core::windowTag(txtPLandnr);
    if (QString::compare(fplFnum->text(), QStringLiteral("0")) > 0)
        opnaMatseiningu(landnr, txtPMhl->text(), fplFnum->text(), QStringLiteral("Plan"));
    else
        nyMatseining(nyMatseiningSystra(landnr, txtPLandnr->text(), txtPMhl->text(), txtPLandnr->text(),
                                        QStringLiteral("Plan")));
    core::VenjulegurBendill(this);
}

void frmSPlan::FlettaFaerslu(int att)
{
    const int rod = naestaRod(att, QStringLiteral("P"), false);
    if (rod == 0)
        return;
    const core::SpreadGrid& grid = *core::loadedInstance<frmVMhl>()->sprVMhl;
    records::OpnaFlot(grid.GetText(colLandnr, rod), grid.GetText(colMhlnr, rod), records::gVistkodiFlatar);
}

} // namespace valuation
