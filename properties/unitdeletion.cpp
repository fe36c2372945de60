/*
 * Asks why valuation units go or were formed, then sends the matching requests: one deletion, a
 * deletion for each of several units, or a record of why a new unit was formed. opna gets the
 * single dialog and fylla copies the caller's data into it, showing and hiding frames to suit the
 * job. No member holds the job: butSkyrrClick works it out again from which frames are visible, so
 * a change to what is shown also changes what is sent. The land number key travels apart from the
 * number displayed, in m_landnrLykill for a single unit and in records::gFasteignarLandnr for
 * several.
 */
#include "properties/unitdeletion.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "properties/reasonframe.h"
#include "properties/requests.h"
#include "records/recordvars.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace properties {

namespace {

// The server's answer to a deletion of a main unit that still has sub-units.
constexpr int AdaleiningMedUndireignum = 99;

// Grid columns count from 1, and these values must stay in the order of EydingDalkar: dNotkun is 3
// because its column stands third there.
enum { dMatseining = 1, dStadsetning, dNotkun };
const grid::GridColumn EydingDalkar[] = {
    {.header = QStringLiteral("Matseiningnr."), .width = 11, .locked = true},
    {.header = QStringLiteral("Staðsetning"), .width = 10, .locked = true},
    {.header = QStringLiteral("Notkun"), .width = 14, .locked = true},
};

// Read-only stops typing, not setText, so fylla can still fill the field. The length does apply to
// setText: a longer text is cut, which is one reason not to read keys back from fields made here.
QLineEdit* reitur(QWidget* parent, const QString& name, int lengd)
{
    QLineEdit* f = forms::editField(parent, name);
    f->setMaxLength(lengd);
    // The unit is the opener's: the dialog only asks why.
    f->setReadOnly(true);
    return f;
}

} // namespace

frmEydaFast::frmEydaFast(QWidget* parent) : QDialog(parent ? parent : core::mainWindowLink().mainWidget())
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmEydaFast"),
                            .caption = QStringLiteral("Eyða matseiningu"),
                            .fixedSize = true,
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .restoreOnActivate = true});
    // The close box closes the dialog; Esc would lose the reason typed.
    forms::keepEscapeFromClosing(this);
}

void frmEydaFast::buildLayout()
{
    Frame2 = forms::control<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Fasteign"));
    txtPFnum = reitur(Frame2, QStringLiteral("txtPFnum"), 8);
    // The mask puts in the dash by itself: "1234567" set by fylla shows as "123-4567". matsnr()
    // takes it out again before the number is sent.
    txtPFnum->setInputMask(QStringLiteral("999-9999"));
    txtPHeiti = reitur(Frame2, QStringLiteral("txtPHeiti"), 28);
    txtMLandnr = reitur(Frame2, QStringLiteral("txtMLandnr"), 7);
    txtMSveitarf = reitur(Frame2, QStringLiteral("txtMSveitarf"), 28);
    txtPEpilog = reitur(Frame2, QStringLiteral("txtPEpilog"), 8);
    txtMNotTexti = reitur(Frame2, QStringLiteral("txtMNotTexti"), 21);
    auto* einingin = new QGridLayout(Frame2);
    forms::labelledRow(einingin, 0, QStringLiteral("Matsnr :"), txtPFnum);
    forms::labelledRow(einingin, 1, QStringLiteral("Heiti :"), txtPHeiti);
    forms::labelledRow(einingin, 2, QStringLiteral("Landeign :"), txtMLandnr);
    forms::labelledRow(einingin, 3, QStringLiteral("Sveitarf :"), txtMSveitarf);
    forms::labelledRow(einingin, 4, QStringLiteral("Epilog :"), txtPEpilog);
    forms::labelledRow(einingin, 5, QStringLiteral("Notkun :"), txtMNotTexti);

    fraeydamatseiningum = forms::control<QGroupBox>(this, QStringLiteral("fraeydamatseiningum"),
                                                    QStringLiteral("Eyða matseiningum"));
    Eydaspredd = forms::control<grid::SpreadGrid>(fraeydamatseiningum, QStringLiteral("Eydaspredd"));
    grid::setUpGrid(*Eydaspredd, EydingDalkar);
    Eydaspredd->setMaxRows(0);
    (new QVBoxLayout(fraeydamatseiningum))->addWidget(Eydaspredd);
    // Needed although the grid is empty: a child that was never hidden counts as visible to the
    // dialog, and butSkyrrClick would then take a single unit for a run of several.
    fraeydamatseiningum->hide();

    fraEyda = new Astaedur(
        this, {.name = QStringLiteral("fraEyda"),
               .caption = QStringLiteral("Ástæða fyrir eyðingu"),
               .astaedur = EydingarAstaedur,
               .fyrstaMedSkyringu = EydingMedSkyringu,
               .optionName = QStringLiteral("Option1"),
               .textName = QStringLiteral("txtPAnnad"),
               .maxLength = 32,
               .toolTip = QStringLiteral("Nánari skýring á eyðingu matseiningar.  Þarf að gefa skýringu við, "
                                         "sameiningu eignar þ.e. sameinuð hvaða eign, flutningi eignar þ.e. "
                                         "flutt hvert, og annað.")});
    fraStofna = myndunarAstaedur(this, QStringLiteral("Ástæður fyrir myndun nýrra fasteignar"));
    // Hidden by design, so deletion is the default job; fylla swaps it with fraEyda when a unit is
    // being formed.
    fraStofna->hide();

    const QString heiti[] = {QStringLiteral("Til &baka"), QStringLiteral("&Staðfesta"),
                             QStringLiteral("&Staðfesta")};
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch();
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = forms::commandButton(this, QStringLiteral("butSkyrr_%1").arg(i), heiti[i]);
        // Only button 1 is shown. All three are connected all the same: 0 closes the dialog, and 1
        // or 2 would both confirm.
        b->setVisible(i == 1);
        connect(b, &QPushButton::clicked, this, [this, i] { butSkyrrClick(i); });
        butSkyrr.append(b);
        hnappar->addWidget(b);
    }

    auto* allt = new QVBoxLayout(this);
    allt->addWidget(Frame2);
    allt->addWidget(fraeydamatseiningum);
    allt->addWidget(fraEyda);
    allt->addWidget(fraStofna);
    allt->addLayout(hnappar);

    // Enter in an explanation goes on to the confirm button.
    for (const Astaedur* a : {fraEyda, fraStofna})
        connect(a->txtNanar, &QLineEdit::returnPressed, this, [this] {
            // Takes the first visible button in index order. With only 1 shown that is the confirm
            // button; if 0 were made visible too, Enter would go to it instead.
            for (QPushButton* b : butSkyrr)
                if (b->isVisibleTo(this)) {
                    forms::focusButton(b);
                    return;
                }
        });
}

QString frmEydaFast::matsnr() const
{
    // "123-4567" gives "1234567". An empty masked field still reads as "-", which becomes an empty
    // text here.
    return QString(txtPFnum->text()).remove(u'-').trimmed();
}

// Expects a freshly built dialog. Frames are only switched away from the design and never back,
// and the grid's rows are not cleared, so a dialog used before would keep the frames of its last
// job; opna unloads such a dialog first.
void frmEydaFast::fylla(const EydingMatseininga& e)
{
    txtPFnum->setText(e.txtPFnum.trimmed());
    txtPEpilog->setText(e.txtPEpilog.trimmed());
    txtPHeiti->setText(e.txtPHeiti.trimmed());
    txtMNotTexti->setText(e.txtMNotTexti.trimmed());
    txtMLandnr->setText(e.txtMLandnr.trimmed());
    // Kept as the caller gave it and trimmed when a request is built; txtMLandnr holds only the
    // number meant for reading.
    m_landnrLykill = e.txtMLandnrTag;
    txtMSveitarf->setText(e.txtMSveitarf.trimmed());
    m_matseiningarGluggi = e.matseiningarGluggi;
    if (!e.Eydaspredd.isEmpty()) {
        Eydaspredd->setMaxRows(int(e.Eydaspredd.size()));
        // Rows count from 1 and the list from 0: row 1 shows element 0, and eydaMorgum later reads
        // the units back from these rows.
        for (int r = 1; r <= e.Eydaspredd.size(); ++r) {
            const EydingMatseininga::Lina& l = e.Eydaspredd[r - 1];
            Eydaspredd->SetText(dMatseining, r, l.eining);
            Eydaspredd->SetText(dStadsetning, r, l.epilog);
            Eydaspredd->SetText(dNotkun, r, l.texti);
        }
        // This swap is also the sign for butSkyrrClick to delete row by row instead of using the
        // fields of Frame2.
        Frame2->hide();
        fraeydamatseiningum->show();
    }
    if (e.mynda) {
        // With fraEyda hidden, butSkyrrClick records a reason and deletes nothing, whichever unit
        // frame is shown.
        fraEyda->hide();
        fraStofna->show();
        setWindowTitle(QStringLiteral("Mynda fasteign"));
    }
    // The first reason of the frame shown is chosen.
    (e.mynda ? fraStofna : fraEyda)->velja(0);
}

void frmEydaFast::opna(const EydingMatseininga& eyding)
{
    // One dialog at a time: a second deletion from a unit's window finds it.
    if (frmEydaFast* opinn = forms::loadedInstance<frmEydaFast>()) {
        // The dialog on screen keeps its own unit and the reason begun in it; the new request's
        // data is dropped.
        if (opinn->isVisible()) {
            opinn->raise();
            opinn->activateWindow();
            return;
        }
        // Closed but not yet unloaded: every opening starts from the design.
        forms::unloadWindow(opinn);
    }
    frmEydaFast& d = forms::instance<frmEydaFast>();
    d.fylla(eyding);
    if (eyding.matseiningarGluggi) {
        d.show();
        d.raise();
        d.activateWindow();
        return;
    }
    forms::execModal(d);
}

void frmEydaFast::butSkyrrClick(int index)
{
    if (index == 0) {
        forms::closeForm(this, QDialog::Rejected);
        return;
    }
    // isVisibleTo asks whether the frame was hidden explicitly within the dialog, so the answer
    // does not hang on the dialog itself being on screen.
    const bool eyding = fraEyda->isVisibleTo(this);
    int kodi = 0;
    QString texti;
    // When lesa returns false nothing is sent and the dialog stays open, so the user can complete
    // the reason and confirm again.
    if (!(eyding ? fraEyda : fraStofna)->lesa(kodi, texti))
        return;
    if (!eyding)
        skraAstaedu(kodi, texti);
    else if (fraeydamatseiningum->isVisibleTo(this))
        eydaMorgum(kodi, texti);
    else
        eyda(kodi, texti);
}

// Only status 0 closes the dialog. After any other answer it stays open with the reason intact,
// and the user can try again or close it.
void frmEydaFast::eyda(int kodi, const QString& texti)
{
    const int stada = core::KallaABeidni(EydaMatseiningu,
                                         core::argText({m_landnrLykill.trimmed(), matsnr(), kodi, texti}), 0);
    if (stada == 0) {
        core::SetjaSkilabod(QStringLiteral("Fasteign var eytt"));
        // The QPointer turns null when the unit's window is destroyed while this dialog is open,
        // so a window already gone is not unloaded again.
        if (m_matseiningarGluggi)
            forms::unloadWindow(m_matseiningarGluggi);
        forms::closeForm(this, QDialog::Accepted);
    } else if (stada == AdaleiningMedUndireignum) {
        forms::iMsgBox(QStringLiteral(
            "Matseining er aðaleining með undireignum. Aftengið eða eyðið undireignum fyrst!"));
    } else {
        core::BirtaSkilabod(105);
    }
}

void frmEydaFast::eydaMorgum(int kodi, const QString& texti)
{
    // Each unit goes by itself: a refusal stops the rest and leaves those
    // already deleted deleted.
    for (int r = 1; r <= Eydaspredd->MaxRows(); ++r) {
        // The same reason code and text go with every row. The land number comes from the shared
        // record variable, not from m_landnrLykill, so it must still hold the caller's parcel when
        // the user confirms.
        const QString eining = Eydaspredd->GetText(dMatseining, r);
        const int stada = core::KallaABeidni(
            EydaMatseiningu, core::argText({records::gFasteignarLandnr, eining, kodi, texti}), 0);
        if (stada == 0) {
            core::SetjaSkilabod(QStringLiteral("Matseiningu var eytt"));
            continue;
        }
        if (stada == AdaleiningMedUndireignum)
            forms::iMsgBox(
                QStringLiteral("Matseining ") + eining +
                QStringLiteral(" er aðaleining með undireignum. Aftengið eða eyðið undireignum fyrst!"));
        else
            core::BirtaSkilabod(105);
        // With three rows and the second refused, the first is gone and the third is never sent.
        break;
    }
    // Reached after a refusal as well: Accepted tells the caller that the run has ended, not that
    // every row was deleted.
    forms::closeForm(this, QDialog::Accepted);
}

void frmEydaFast::skraAstaedu(int kodi, const QString& texti)
{
    if (core::KallaABeidni(SkraAstaeduMatseiningar,
                           core::argText({m_landnrLykill.trimmed(), matsnr(), "N", kodi, texti}), 0) != 0) {
        core::BirtaSkilabod(105);
        return;
    }
    // Both texts are copied before the dialog closes. It is set up to unload on close, so its
    // fields must not be read after closeForm.
    const QString landnr = m_landnrLykill.trimmed();
    const QString birt = txtMLandnr->text();
    forms::closeForm(this, QDialog::Accepted);
    // The new unit changes what the parcel's confirmation would do.
    forms::open(forms::keys::Villuleit, landnr, birt);
}

void registerUnitDeletion()
{
    // Other windows reach the dialog through this key and hand over an EydingMatseininga, so this
    // must run before the first of them opens it.
    forms::setOpener(forms::keys::frmEydaFast, [](EydingMatseininga e) { frmEydaFast::opna(e); });
}

} // namespace properties
