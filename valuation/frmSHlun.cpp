/*
 * Shows one "Hlunnindi" record for editing, saves or deletes it through server requests and steps
 * to its neighbours. load() fills the fields from the record it is given; from then on yfirgefa()
 * copies a field into records::gHlunnindafaersla when it is left, and the save builds its request
 * from that record, not from the fields. records::gVistkodiHlunninda holds the request code of the
 * save and also decides whether the part number is open, so it must be set before load().
 * records::gFaerslaBreytt marks unsaved changes and is cleared after a successful save or delete.
 */
#include "valuation/frmSHlun.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "forms/focusleave.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/componentopeners.h"
#include "valuation/fixedlists.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace valuation {

namespace {

constexpr int EydaHlunnindum = 566;

} // namespace

// The layout comes first because leyfaMhlnr() works on txtPMhl, which buildLayout() creates.
frmSHlun::frmSHlun(QWidget* parent) : ComponentEditor(parent)
{
    buildLayout();
    leyfaMhlnr();
    records::gFaerslaBreytt = 0;
}

void frmSHlun::buildLayout()
{
    txtPLandnr = synisvid(QStringLiteral("txtPLandnr"));
    txtPMhl = talnasvid(QStringLiteral("txtPMhl"), QStringLiteral("Matshlutanúmer"));
    txtPMhl->setMaxLength(2);
    cmbTegmat = forms::control<QComboBox>(this, QStringLiteral("cmbTegmat"));
    // The methods listed once before the window takes its fixed size, so
    // that it has room for the longest; each record lists them anew.
    FyllaMatsadferd(cmbTegmat, QString());
    txtFNettot = talnasvid(QStringLiteral("txtFNettot"), QStringLiteral("Nettó tekjur"));
    txtFAkrafa = talnasvid(QStringLiteral("txtFAkrafa"), QStringLiteral("Ávöxtunarkrafa"));
    txtIHeimd = talnasvid(QStringLiteral("txtIHeimd"), QStringLiteral("Heimild"));
    txtIMmadur = talnasvid(QStringLiteral("txtIMmadur"), QStringLiteral("Matsmaður"));
    txtFGrunmat = talnasvid(QStringLiteral("txtFGrunmat"), QStringLiteral("Grunnmat"));
    hnappar();
    datDags = synisvid(QStringLiteral("datDags"));
    txtPStadgr = synisvid(QStringLiteral("txtPStadgr"));
    txtPlodnafn = synisvid(QStringLiteral("txtPlodnafn"));
    fplFnum = synisvid(QStringLiteral("fplFnum"));

    auto* grid = new QGridLayout;
    reitur(grid, 0, 0, QStringLiteral("Númer"), txtPStadgr);
    reitur(grid, 0, 2, QStringLiteral("Heiti"), txtPlodnafn);
    reitur(grid, 1, 0, QStringLiteral("Landnúmer"), txtPLandnr);
    reitur(grid, 1, 2, QStringLiteral("Skráð"), datDags);
    reitur(grid, 2, 0, QStringLiteral("Matshlutanúmer"), txtPMhl);
    reitur(grid, 2, 2, QStringLiteral("Matseininganúmer"), fplFnum);
    reitur(grid, 3, 0, QStringLiteral("Matsaðferð"), cmbTegmat);
    reitur(grid, 4, 0, QStringLiteral("Nettó tekjur"), txtFNettot);
    reitur(grid, 4, 2, QStringLiteral("Ávöxtunarkrafa"), txtFAkrafa);
    reitur(grid, 5, 0, QStringLiteral("Heimild"), txtIHeimd);
    reitur(grid, 5, 2, QStringLiteral("Matsmaður"), txtIMmadur);
    reitur(grid, 6, 0, QStringLiteral("Grunnmat"), txtFGrunmat);
    ramma(QStringLiteral("frmSHlun"), QStringLiteral("Hlunnindi"), grid,
          {Command1, butSam, butTilbaka, butEyda});

    // textEdited and activated report only what the user does, so the values load() puts into the
    // fields do not mark the record as changed.
    for (QLineEdit* f : {txtFNettot, txtFAkrafa, txtIHeimd, txtIMmadur, txtFGrunmat})
        connect(f, &QLineEdit::textEdited, this, [] { merkjaBreytt(); });
    connect(cmbTegmat, &QComboBox::activated, this, [] { merkjaBreytt(); });
    // These are the fields yfirgefa() has a branch for. A field added to one of the two places
    // needs adding to the other, or its value never reaches the record.
    for (QWidget* f :
         std::initializer_list<QWidget*>{txtPMhl, cmbTegmat, txtFNettot, txtFAkrafa, txtFGrunmat})
        f->installEventFilter(this);
}

// Used for each opening of the window, so it resets whatever the previous record may have left
// behind. Laest has to be set before virkja(), which reads it.
void frmSHlun::load(const records::Hlunnindafaersla& f, const records::ValinLandeign& landeign, bool laest)
{
    Laest = laest;
    fyllaHaus(txtPStadgr, txtPlodnafn, txtPLandnr, f.Landnr, landeign);
    txtPMhl->setText(f.Mhlnr);
    datDags->setText(f.Skrad);
    // A second record must not list the methods twice.
    cmbTegmat->clear();
    FyllaMatsadferd(cmbTegmat, f.Matsadferd);
    // A combo box selects its first entry when an empty list is filled; without this a record with
    // no method would appear to have one.
    if (f.Matsadferd.isEmpty())
        cmbTegmat->setCurrentIndex(-1);
    txtFNettot->setText(snidTolu(f.Nettotekjur, Talnasnid::Heil));
    txtFAkrafa->setText(snidTolu(f.Avoxtunarkrafa, Talnasnid::FjorirAukastafir));
    txtIHeimd->setText(QString::number(f.Heimild));
    txtIMmadur->setText(QString::number(f.Matsmadur));
    txtFGrunmat->setText(snidTolu(f.Grunnmat, Talnasnid::Heil));
    fplFnum->setText(f.Matseiningarnumer);
    // Repeated at each load, because the request code may have changed from creating to changing
    // since the last one.
    leyfaMhlnr();
    core::mainWindowLink().showChild(this);
    virkja();
}

// The part number is open only while a record is being created. Together with the land number it
// is the key that the delete and the stepping use, so it stays fixed for a stored record.
void frmSHlun::leyfaMhlnr()
{
    opnaSvid(txtPMhl, records::gVistkodiHlunninda == records::StofnaHlunnindi);
    // Any policy short of StrongFocus is reduced to NoFocus, so that a closed number field is
    // reached neither by Tab nor by a click.
    if (txtPMhl->focusPolicy() != Qt::StrongFocus)
        txtPMhl->setFocusPolicy(Qt::NoFocus);
}

bool frmSHlun::eventFilter(QObject* watched, QEvent* e)
{
    // Another window coming to the front is no leaving.
    if (forms::fieldLeft(e))
        yfirgefa(qobject_cast<QWidget*>(watched));
    return ComponentEditor::eventFilter(watched, e);
}

// Copies one field into the record. It runs on leaving a field and again from vista() for the
// focused one, so it must bear being repeated; a widget without a branch changes nothing.
void frmSHlun::yfirgefa(QWidget* svid)
{
    records::Hlunnindafaersla& f = records::gHlunnindafaersla;
    if (svid == txtPMhl) {
        f.Mhlnr = txtPMhl->text();
    } else if (svid == cmbTegmat) {
        // Only the first character of the entry, the method's code, is kept.
        f.Matsadferd = cmbTegmat->currentText().left(1);
    } else if (svid == txtFNettot) {
        f.Nettotekjur = txtFNettot->text();
    } else if (svid == txtFAkrafa) {
        QString krafa = txtFAkrafa->text();
        // The record takes a comma as the decimal sign: "4.5" is stored as "4,5". Only the first
        // point is replaced, and the test guards against indexing with -1 when there is none.
        const qsizetype punktur = krafa.indexOf(u'.');
        if (punktur >= 0)
            krafa[punktur] = u',';
        f.Avoxtunarkrafa = krafa;
    } else if (svid == txtFGrunmat) {
        f.Grunnmat = txtFGrunmat->text();
        // Leaving the base valuation makes the current user the valuer in the record, even if the
        // amount was not altered. The txtIMmadur field goes on showing the earlier number until
        // the next load.
        f.Matsmadur = qint16(core::gNotandanumer);
    }
}

QList<QWidget*> frmSHlun::tabRod() const
{
    return {txtPLandnr, txtPMhl,     cmbTegmat, txtFNettot, txtFAkrafa, txtIHeimd,
            txtIMmadur, txtFGrunmat, butSam,    butTilbaka, butEyda};
}

// txtPMhl is left out on purpose: leyfaMhlnr() opens it by the request code, not by the right to
// edit.
void frmSHlun::VirkjaReiti(bool opid)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbTegmat, txtFNettot, txtFAkrafa, txtIHeimd,
                                                      txtIMmadur, txtFGrunmat})
        opnaSvid(w, opid);
}

void frmSHlun::virkja()
{
    // Editing takes both the right to change and a record not opened as locked; either one missing
    // closes the fields.
    virkjaReitina(core::gBreytingarheimild != 0 && !Laest);
    Command1->setEnabled(matseiningTiltaek());
}

// The values are passed by position, so their order is part of the request and must not be
// rearranged. The current user's number stands before the valuer's.
QString frmSHlun::SetjaSamanTexta() const
{
    const records::Hlunnindafaersla& f = records::gHlunnindafaersla;
    return core::argText({f.Landnr, f.Mhlnr, f.Matsadferd, f.Nettotekjur, f.Avoxtunarkrafa,
                          core::gNotandanumer, int(f.Matsmadur), f.Grunnmat});
}

// Returns whether the save succeeded. On failure the window stays open with its change mark
// untouched, so the user can try again.
bool frmSHlun::vista()
{
    // A value typed but not yet left reaches the record first.
    if (QWidget* virkt = focusWidget())
        yfirgefa(virkt);
    core::MainWindowLink& link = core::mainWindowLink();
    // The idle timer is off while the request runs and is switched on again on both outcomes; an
    // early return added in between would leave it off.
    link.setIdleTimerEnabled(false);
    const bool tokst = core::MetaBeint(core::beidniBeint(records::gVistkodiHlunninda, SetjaSamanTexta(), 0), 106);
    if (tokst) {
        // Cleared before the window closes, so that closing does not treat the saved record as
        // changed. After the unload only local variables are used, not members of the window.
        records::gFaerslaBreytt = 0;
        forms::unloadWindow(this);
    }
    link.setIdleTimerEnabled(true);
    return tokst;
}

void frmSHlun::butEydaClick()
{
    const records::Hlunnindafaersla& f = records::gHlunnindafaersla;
    const int nidurstada =
        core::KallaABeidni(EydaHlunnindum, core::argText({f.Landnr.trimmed(), f.Mhlnr.trimmed()}), 0);
    // Linked valuation units end the command here, with the window still open and the record still
    // shown.
    if (matseiningarTengdar(nidurstada))
        return;
    if (nidurstada == 0) {
        core::BirtaSkilabod(111);
        // A deleted record is not offered for saving on the way out.
        records::gFaerslaBreytt = 0;
    } else {
        // The request sender has reported the failure already.
        core::beep();
    }
    // Reached after a failed delete as well as a successful one. After a failure the change mark
    // is left as it was.
    butTilbakaClick();
}

void frmSHlun::Command1Click()
{
    matseiningFaerslu(txtPLandnr, txtPMhl, fplFnum, forms::windowTag(txtPLandnr), TagHlunnindi);
}

void frmSHlun::FlettaFaerslu(int att)
{
    const std::optional<Lykill> naesta = naestaFaersla(att, QStringLiteral("O"), true);
    // With no neighbour in that direction the present record simply stays.
    if (!naesta)
        return;
    // A new record not stored yet hands on the change code: a found record
    // is never saved with the create request.
    const int vistkodi = records::gVistkodiHlunninda == records::StofnaHlunnindi
                             ? records::BreytaHlunnindum
                             : records::gVistkodiHlunninda;
    // Hands over only the neighbour's key and the request code, not the contents of the record
    // shown.
    valuation::OpnaHlunnindi(naesta->landnr, naesta->mhlnr, vistkodi);
}

} // namespace valuation
