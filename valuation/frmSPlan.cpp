/*
 * Fills, edits, saves and deletes one area record of a parcel. load() with a record copies it into
 * the fields and shows the window, and user edits then mark the record as changed. vista() joins
 * the fields into one request text and sends it under the code in records::gVistkodiFlatar, which
 * must be set before the window is shown. The record in records::gFlatarfaersla stays in use while
 * editing: it supplies the old values for comparison and carries the valuer's number into the
 * saved text.
 */
#include "valuation/frmSPlan.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/componentopeners.h"
#include "valuation/fixedlists.h"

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

} // namespace

frmSPlan::frmSPlan(QWidget* parent) : ComponentEditor(parent)
{
    // The order matters: load() fills combo boxes that buildLayout() creates.
    buildLayout();
    load();
}

void frmSPlan::buildLayout()
{
    txtPLandnr = synisvid(QStringLiteral("txtPLandnr"));
    txtPMhl = synisvid(QStringLiteral("txtPMhl"));
    fplFnum = talnasvid(QStringLiteral("fplFnum"), QStringLiteral("Matseiningarnúmer"));
    txtFFlm = talnasvid(QStringLiteral("txtFFlm"), QStringLiteral("Flatarmál"));
    cmbEining = forms::control<QComboBox>(this, QStringLiteral("cmbEining"));
    cmbTegmat = forms::control<QComboBox>(this, QStringLiteral("cmbTegmat"));
    txtIAfsk = talnasvid(QStringLiteral("txtIAfsk"), QStringLiteral("Afskriftir"));
    txtFGrunnmat = talnasvid(QStringLiteral("txtFGrunnmat"), QStringLiteral("Grunnmat"));
    txtFEst = talnasvid(QStringLiteral("txtFEst"));
    txtFAest = talnasvid(QStringLiteral("txtFAest"));
    txtIHeimild = synisvid(QStringLiteral("txtIHeimild"));
    txtIMmadur = synisvid(QStringLiteral("txtIMmadur"));
    hnappar();
    datSdags = synisvid(QStringLiteral("datSdags"));
    txtPStadgr = synisvid(QStringLiteral("txtPStadgr"));
    txtPlodnafn = synisvid(QStringLiteral("txtPlodnafn"));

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
    // These two labels are kept because stillaEst() hides them together with their fields.
    Label8 = reitur(grid, 6, 0, QStringLiteral("EST"), txtFEst, QStringLiteral("Label8"));
    Label7 = reitur(grid, 6, 2, QStringLiteral("AEST"), txtFAest, QStringLiteral("Label7"));
    reitur(grid, 7, 0, QStringLiteral("Heimild"), txtIHeimild);
    reitur(grid, 7, 2, QStringLiteral("Matsmaður"), txtIMmadur);
    ramma(QStringLiteral("frmSPlan"), QStringLiteral("Flötur/ræktun"), grid,
          {Command1, butSam, butTilbaka, butEyda});

    // textEdited fires for typing but not for setText(), so filling the window from a record does
    // not mark it as changed.
    for (QLineEdit* f : {txtFFlm, txtIAfsk, txtFEst, txtFAest})
        connect(f, &QLineEdit::textEdited, this, [] { merkjaBreytt(); });
    // Typing a base value also makes the current user the valuer at once, in the shared record,
    // from which SetjaSamanTexta() reads that number.
    connect(txtFGrunnmat, &QLineEdit::textEdited, this, [] {
        merkjaBreytt();
        records::gFlatarfaersla.Matsmadur = qint16(core::gNotandanumer);
    });
    // activated is emitted for the user's choice only, so the selections made in load() do not
    // count as edits.
    for (QComboBox* c : {cmbEining, cmbTegmat})
        connect(c, &QComboBox::activated, this, [] { merkjaBreytt(); });
    cmbTegmat->installEventFilter(this);
}

void frmSPlan::load()
{
    cmbEining->addItems({QStringLiteral("m2"), QStringLiteral("ha")});
    // Adding items to an empty combo box selects the first one; this returns it to no choice.
    cmbEining->setCurrentIndex(-1);
    FyllaMatsadferd(cmbTegmat, QStringLiteral("G"));
    stillaVistun();
}

bool frmSPlan::eventFilter(QObject* watched, QEvent* e)
{
    // EST and AEST follow the type when the focus leaves the list, not while the user is still
    // moving through it. The event is still passed on to the base class.
    if (watched == cmbTegmat && e->type() == QEvent::FocusOut)
        stillaEst();
    return ComponentEditor::eventFilter(watched, e);
}

void frmSPlan::load(const records::Flatarfaersla& f, const records::ValinLandeign& landeign)
{
    fyllaHaus(txtPStadgr, txtPlodnafn, txtPLandnr, f.Landnr, landeign);
    txtPMhl->setText(f.Mhlnr);
    // Clears the unit of the record shown before, so it cannot remain if the new unit is not found
    // in the list.
    cmbEining->setCurrentIndex(-1);
    forms::FinnaILista(cmbEining, f.Eining);
    txtFFlm->setText(snidTolu(f.Flatarmal, Talnasnid::EinnAukastafur));
    datSdags->setText(f.Skrad);
    forms::FinnaILista(cmbTegmat, f.TegundMats);
    txtIAfsk->setText(f.Afskriftir);
    txtIHeimild->setText(QString::number(f.Heimild));
    txtIMmadur->setText(QString::number(f.Matsmadur));
    txtFEst->setText(f.Est);
    txtFAest->setText(f.Aest);
    txtFGrunnmat->setText(snidTolu(f.Grunnmat, Talnasnid::Heil));
    fplFnum->setText(f.Matseiningarnumer);
    // Any other type shows EST and AEST again: they are sent either way.
    stillaEst();
    core::mainWindowLink().showChild(this);
    virkja();
}

void frmSPlan::stillaEst()
{
    // Only the first letter decides. An empty type does not start with "G", so the fields are
    // shown then too.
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
    // isVisibleTo() ignores whether the window itself is on screen, so the answer also holds
    // before it is shown. With type "G" the last field is the base value.
    return txtFAest->isVisibleTo(const_cast<frmSPlan*>(this)) ? txtFAest : txtFGrunnmat;
}

void frmSPlan::VirkjaReiti(bool opid)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtFFlm, txtIAfsk, txtFGrunnmat, txtFEst, txtFAest,
                                                      cmbEining, cmbTegmat})
        opnaSvid(w, opid);
    // The button needs both open fields and matseiningTiltaek(); the identifying fields are not in
    // the list above and are not opened here.
    Command1->setEnabled(opid && matseiningTiltaek());
}

void frmSPlan::virkja()
{
    virkjaReitina(maBreyta());
}

QString frmSPlan::SetjaSamanTexta() const
{
    const records::Flatarfaersla& f = records::gFlatarfaersla;
    // The order of the fields is part of the request. The land number comes from the field's tag,
    // not from its visible text, and the valuer from the shared record, not from txtIMmadur. Both
    // units, "m2" and "ha", fit the two-character cut, and the type is sent as its first letter.
    return core::argText({forms::windowTag(txtPLandnr), txtPMhl->text().left(2),
                          cmbEining->currentText().left(2), txtFFlm->text(), cmbTegmat->currentText().left(1),
                          txtIAfsk->text(), core::gNotandanumer, int(f.Matsmadur), txtFEst->text(),
                          txtFAest->text(), txtFGrunnmat->text()});
}

bool frmSPlan::vista()
{
    records::Flatarfaersla& f = records::gFlatarfaersla;
    // This must come before SetjaSamanTexta(), which sends Matsmadur as its eighth field, right
    // after the current user's number.
    if (txtFGrunnmat->text() != f.Grunnmat || txtFEst->text() != f.Est || txtFAest->text() != f.Aest)
        f.Matsmadur = qint16(core::gNotandanumer);
    // When the save fails the window stays open and the change flag is left alone, so the user's
    // input is kept.
    if (!core::SendaBeint(records::gVistkodiFlatar, SetjaSamanTexta(), 106))
        return false;
    records::gFaerslaBreytt = 0;
    forms::unloadWindow(this);
    return true;
}

void frmSPlan::butEydaClick()
{
    // The key is the two texts joined without a separator: tag "1234" and part "01" give "123401".
    const QString texti = forms::windowTag(txtPLandnr).trimmed() + txtPMhl->text().trimmed();
    const int nidurstada = core::beidniBeint(EydaFleti, texti, 0);
    if (matseiningarTengdar(nidurstada))
        return;
    // A deleted record is not offered for saving on the way out.
    if (core::MetaBeint(nidurstada, 111))
        records::gFaerslaBreytt = 0;
    butTilbakaClick();
}

void frmSPlan::Command1Click()
{
    matseiningFaerslu(txtPLandnr, txtPMhl, fplFnum, txtPLandnr->text(), TagFlotur);
}

void frmSPlan::FlettaFaerslu(int att)
{
    // With no neighbouring record nothing happens. Otherwise the next one is opened with the same
    // save code, and load() refills this single window.
    if (const std::optional<Lykill> naesta = naestaFaersla(att, QStringLiteral("P"), false))
        valuation::OpnaFlot(naesta->landnr, naesta->mhlnr, records::gVistkodiFlatar);
}

} // namespace valuation
