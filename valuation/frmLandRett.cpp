/*
 * Shows one land right in a single window, lets the user change its size, unit and unit price, and
 * leads on to its valuation units. The constructor builds the controls and fills the unit list;
 * the public load then writes a record into them, shows the window and ends in virkja, which
 * decides the buttons. The text of lstfnum steers the valuation-unit commands: above "0" it is a
 * unit to open, "0" means that there is none yet, and a text sorting below "0" is an error code.
 * Saving, deleting and the commands read the controls together with records::gLandrettindafaersla,
 * so that global must still hold the record shown.
 */
#include "valuation/frmLandRett.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "records/smallrequests.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/baserecord.h"
#include "valuation/buildingrecord.h"
#include "valuation/componentopeners.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace valuation {

namespace {

constexpr int EydaLandrettindum = 754;

// Asked again each time virkja runs, so a button follows the opener table as it stands at that
// moment.
bool opnari(const forms::OpenerKey& lykill)
{
    return forms::hasOpener(lykill);
}

} // namespace

// The load called here is the private one without arguments, which fills the unit list; no record
// is shown until the public load runs.
frmLandRett::frmLandRett(QWidget* parent) : ComponentEditor(parent)
{
    buildLayout();
    load();
}

void frmLandRett::buildLayout()
{
    txtPlodnafn = synisvid(QStringLiteral("txtPlodnafn"));
    datSdags = synisvid(QStringLiteral("datSdags"));
    txtIHeimild = synisvid(QStringLiteral("txtIHeimild"));
    txtPLandnr = synisvid(QStringLiteral("txtPLandnr"));
    txtPMhl = synisvid(QStringLiteral("txtPMhl"));
    lstfnum = forms::control<QComboBox>(this, QStringLiteral("lstfnum"));
    // Its text reads "0" while the land right has no valuation unit.
    lstfnum->setEditable(true);
    // The box is editable so that it can show a text that is not in its list, and read-only so
    // that the user cannot type over that text.
    lstfnum->lineEdit()->setReadOnly(true);
    txtFFlm = talnasvid(QStringLiteral("txtFFlm"), QStringLiteral("Stærð landréttinda"));
    cmbEining = forms::control<QComboBox>(this, QStringLiteral("cmbEining"));
    txtFEiningaverd = talnasvid(QStringLiteral("txtFEiningaverd"), QStringLiteral("Verð á einingu"));
    fpBreytt = synisvid(QStringLiteral("fpBreytt"));
    txtIMmadur = synisvid(QStringLiteral("txtIMmadur"));
    hnappar();
    cmdFasteignir = forms::commandButton(this, QStringLiteral("cmdFasteignir"), QStringLiteral("Fasteignir"),
                                        QStringLiteral("Stofna /skoða fasteignanúmer"));
    cmdFasteignir->hide();
    butNy = forms::commandButton(this, QStringLiteral("butNy"), QStringLiteral("&Ný matseining"),
                                QStringLiteral("Bæta við matseiningum"));
    butNy->hide();
    // Both are shown after the window has its fixed size: their room is kept.
    for (QPushButton* b : {cmdFasteignir, butNy}) {
        QSizePolicy p = b->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        b->setSizePolicy(p);
    }

    auto* grid = new QGridLayout;
    reitur(grid, 0, 0, QStringLiteral("Heiti"), txtPlodnafn);
    reitur(grid, 0, 2, QStringLiteral("Skráð"), datSdags);
    reitur(grid, 1, 0, QStringLiteral("Landeignanúmer"), txtPLandnr);
    reitur(grid, 1, 2, QStringLiteral("Heimild"), txtIHeimild);
    reitur(grid, 2, 0, QStringLiteral("Matshlutanúmer"), txtPMhl);
    reitur(grid, 2, 2, QStringLiteral("Matseiningarnúmer"), lstfnum);
    reitur(grid, 3, 0, QStringLiteral("Stærð"), txtFFlm);
    grid->addWidget(cmbEining, 3, 2);
    reitur(grid, 4, 0, QStringLiteral("Einingaverð"), txtFEiningaverd);
    reitur(grid, 5, 0, QStringLiteral("Síðast breytt"), fpBreytt);
    reitur(grid, 5, 2, QStringLiteral("Breytt af"), txtIMmadur);
    ramma(QStringLiteral("frmLandRett"), QStringLiteral("Landréttindi"), grid,
          {Command1, butNy, cmdFasteignir, butEyda, butSam, butTilbaka});

    // textEdited and activated come from the user's own input, not from setText or
    // setCurrentIndex, so filling the window in load does not mark the record as changed.
    for (QLineEdit* f : {txtFFlm, txtFEiningaverd})
        connect(f, &QLineEdit::textEdited, this, [] { merkjaBreytt(); });
    connect(cmbEining, &QComboBox::activated, this, [] { merkjaBreytt(); });
    // This signal also comes when load refills the list, so virkja can run while the window is
    // half filled; the call at the end of load settles the buttons.
    connect(lstfnum, &QComboBox::currentIndexChanged, this, [this] { virkja(); });
    connect(butNy, &QPushButton::clicked, this, [this] { butNyClick(); });
    connect(cmdFasteignir, &QPushButton::clicked, this, [this] { cmdFasteignirClick(); });
}

void frmLandRett::load()
{
    // Each entry is two characters wide, "% " with its trailing space included, to match the two
    // characters that SetjaSamanTexta takes from the box.
    cmbEining->addItems({QStringLiteral("m2"), QStringLiteral("ha"), QStringLiteral("% ")});
    stillaVistun();
}

void frmLandRett::load(const records::Landrettindafaersla& f, const Synd& synd)
{
    if (synd.ny)
        NyLandRett = 1;
    lstfnum->clear();
    lstfnum->addItems(synd.matseiningar);
    if (lstfnum->count() == 0)
        lstfnum->setEditText(QStringLiteral("0"));
    else
        lstfnum->setCurrentIndex(0);
    txtPlodnafn->setText(synd.heiti);
    txtPLandnr->setText(synd.birtLandnr);
    // The commands take the land number from this tag and not from the text, because the text is
    // the number in its display form.
    forms::setWindowTag(txtPLandnr, f.Landnr);
    txtPMhl->setText(f.Mhlnr);
    datSdags->setText(f.Skrad);
    fpBreytt->setText(f.SidastBreytt);
    txtIHeimild->setText(f.Heimild);
    txtIMmadur->setText(f.BreyttAf);
    txtFFlm->setText(snidTolu(f.Staerd, Talnasnid::EinnAukastafur));
    if (synd.ny)
        cmbEining->setCurrentIndex(0);
    else
        forms::FinnaILista(cmbEining, f.Eining);
    txtFEiningaverd->setText(f.Einingaverd);
    bool ok = false;
    const int numer = f.Matseiningarnumer.trimmed().toInt(&ok);
    // Deleting is open only when the record's unit number reads as exactly 0 and the save button
    // is enabled. A text that is not a number leaves ok false and keeps the button off.
    butEyda->setEnabled(ok && numer == 0 && butSam->isEnabled());
    // A negative unit number carries an error code: "-239" is looked up as error 239 for the box,
    // while the message line keeps the text with its sign.
    if (ok && numer < 0) {
        forms::iMsgBox(core::InformixVilla(QString::number(-numer)), forms::vbCritical,
                       QStringLiteral("Sækja matseiningu"));
        core::SetjaSkilabod(QStringLiteral("Villa ") + f.Matseiningarnumer.trimmed() +
                            QStringLiteral(" við að sækja matseiningarnúmer"));
    }
    core::mainWindowLink().showChild(this);
    virkja();
}

QList<QWidget*> frmLandRett::tabRod() const
{
    return {txtPLandnr, txtFFlm, cmbEining, txtFEiningaverd};
}

void frmLandRett::VirkjaReiti(bool opid)
{
    opnaSvid(txtFFlm, opid);
    opnaSvid(cmbEining, opid);
    Command1->setEnabled(opid);
}

void frmLandRett::virkja()
{
    virkjaReitina(maBreyta());
    // A list with entries must have one selected before its text is read. Setting the index emits
    // currentIndexChanged and so enters virkja once more; that inner call finds index 0 and goes
    // no deeper.
    if (lstfnum->count() > 0 && lstfnum->currentIndex() < 0)
        lstfnum->setCurrentIndex(0);
    const QString numer = lstfnum->currentText();
    // A valuation unit is linked only to a stored land right; the command
    // waits for the window that the unit needs.
    const int samanburdur = QString::compare(numer, QStringLiteral("0"));
    // The comparison is by characters, not by value: "-239" sorts before "0" because the minus
    // sign does, and so does an empty text. That case needs no window, since Command1Click answers
    // it with a message box, so the command is open without an opener.
    const bool tiltaekt = samanburdur < 0 || (samanburdur > 0 ? opnari(forms::keys::LesaMatseiningu)
                                                              : opnari(forms::keys::FastMynd));
    // This runs after virkjaReitina so that its answer for Command1 is the one that stands.
    if (NyLandRett == 1) {
        Command1->setEnabled(false);
    } else {
        Command1->setEnabled(tiltaekt);
        cmdFasteignir->setVisible(true);
        cmdFasteignir->setEnabled(opnari(forms::keys::frmFasteignir));
    }
    // The first unit is made through Command1 while the text is "0"; butNy appears once there is a
    // unit, to add more. An error code or a text that is not a number hides it.
    butNy->setVisible(numer.toLongLong() > 0);
    butNy->setEnabled(opnari(forms::keys::FastMynd));
}

QString frmLandRett::SetjaSamanTexta() const
{
    const records::Landrettindafaersla& f = records::gLandrettindafaersla;
    const QString notandi = QString::number(core::gNotandanumer);
    // The third and fourth fields swap roles with the kind of save. User 42 storing a new record
    // sends 42 and then BreyttAf, or "0" if that is empty; the same user changing a record whose
    // Heimild is 17 sends 17 and then 42.
    const bool ny = records::gVistkodiLandrettinda == records::StofnaLandrettindi;
    return core::argText({f.Landnr, txtPMhl->text().left(2), ny ? notandi : f.Heimild,
                          ny ? (f.BreyttAf.isEmpty() ? QStringLiteral("0") : f.BreyttAf) : notandi,
                          txtFFlm->text(), cmbEining->currentText().left(2), txtFEiningaverd->text()});
}

bool frmLandRett::vista()
{
    // The code is copied first because reopening the record after a creation sets the global anew.
    // That reopening, with BreytaLandrettindum, makes the next save a change and not a second
    // creation. A failed send returns early and leaves the new-record mark and the change mark as
    // they were.
    const int beidni = records::gVistkodiLandrettinda;
    if (!core::SendaBeint(beidni, SetjaSamanTexta(), 106))
        return false;
    NyLandRett = 0;
    records::gFaerslaBreytt = 0;
    Command1->setEnabled(true);
    cmdFasteignir->setVisible(true);
    if (beidni == records::StofnaLandrettindi)
        valuation::OpnaLandrettindi(records::gLandrettindafaersla.Landnr, txtPMhl->text(),
                                    records::BreytaLandrettindum);
    return true;
}

void frmLandRett::butEydaClick()
{
    // The key is both numbers joined without a separator: land 123456 and part 01 give "12345601".
    const QString texti = records::gLandrettindafaersla.Landnr.trimmed() + txtPMhl->text().trimmed();
    if (core::SendaBeint(EydaLandrettindum, texti, 111))
        records::gFaerslaBreytt = 0;
    // The window is left whether or not the server took the deletion, but the change mark is
    // cleared only when it did.
    butTilbakaClick();
}

void frmLandRett::Command1Click()
{
    const QString numer = lstfnum->currentText();
    // The same comparison as in virkja; the two must agree, or the button would be enabled for a
    // case handled differently here.
    const int samanburdur = QString::compare(numer, QStringLiteral("0"));
    if (samanburdur > 0)
        opnaMatseiningu(forms::windowTag(txtPLandnr), txtPMhl->text(), numer, TagLandrettindi);
    else if (samanburdur < 0)
        forms::iMsgBox(QStringLiteral("Villa ") + numer + QStringLiteral(" kom upp við að sækja matseiningar"),
                      forms::vbExclamation);
    else
        nyMatseiningLandrettinda();
    forms::VenjulegurBendill(this);
}

void frmLandRett::butNyClick()
{
    nyMatseiningLandrettinda();
}

void frmLandRett::nyMatseiningLandrettinda()
{
    const QString landnr = forms::windowTag(txtPLandnr);
    const QString mhlnr = txtPMhl->text();
    // The usage of the valuation part; a part missing from the working
    // database proposes none, as the sister windows do.
    records::gMatshlutaStofnfaersla = records::MatshlutaStofnfaersla();
    // The global record is emptied before this call so that an empty Mhlnr afterwards means that
    // the part was not found, and not that values from an earlier part are still there.
    valuation::OpnaMatshlutaIVinnugrunni(landnr, mhlnr, 0);
    const records::MatshlutaStofnfaersla& hluti = records::gMatshlutaStofnfaersla;
    const bool fannst = !hluti.Mhlnr.isEmpty();
    valuation::NyMatseining ny =
        nyMatseiningSystra(landnr, txtPLandnr->text(), mhlnr, landnr, TagLandrettindi);
    ny.NotKodi = fannst ? QString::number(hluti.Notkun) : QStringLiteral("0");
    ny.NotTexti = fannst ? hluti.Texti : QString();
    // The date proposed is the last change, written as in 05.03.2003. An empty field falls back to
    // the registration date, and a text that is no valid date is passed on unchanged.
    const QDate breytt = dagsetningSvids(fpBreytt->text());
    ny.DagsTexti = fpBreytt->text().isEmpty() ? datSdags->text()
                   : breytt.isValid()         ? breytt.toString(QStringLiteral("dd.MM.yyyy"))
                                              : fpBreytt->text();
    ny.FelaHlutfoll = false;
    nyMatseining(ny);
}

void frmLandRett::cmdFasteignirClick()
{
    const QString landnr = forms::windowTag(txtPLandnr);
    forms::open(forms::keys::frmFasteignir, landnr, txtPLandnr->text(), txtPMhl->text(),
                records::FaSveitarfelag(landnr, QStringLiteral("L")));
}

} // namespace valuation
