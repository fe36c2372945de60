/*
 * Deletes a building part in two stages: first its valuation units, chosen in the list and handed
 * to another window, then the part itself. SaekjaMatseiningarMhl reads the units and, through
 * stillaHnappa, decides which stage is open; it runs on loading and again after each visit to the
 * deletion window. The part can go only when the server has answered that no units are left. Mhlnr
 * and Landnr key the requests, so they must be set before the form loads.
 */
#include "valuation/frmEydaMhl.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/replycodes.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "grid/listview.h"
#include "properties/unitdeletion.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "valuation/requests.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace valuation {

namespace {

constexpr int LesStaerd = 250;

// Fields of a row of request 387.
enum Svid {
    SMatseining = 1,
    SEpilog = 3,
    SFepilog = 4,
    STexti = 5,
    SFeitt = 6,
    SHeinum = 7,
    SHeiti = 8,
    SFastnr = 9
};

// The first column shows the item's own text and the others its sub-items, so the order must agree
// with the column numbers SaekjaMatseiningarMhl writes to. The widths add up to 7500 twips, which
// fits the form's 8100.
const struct {
    const char* texti;
    int breidd; // twips
} Dalkar[] = {
    {"Fasteignanr", 1300}, {"Matseining", 1300}, {"Epilog", 1000}, {"Fepilog", 1000}, {"Texti", 2900},
};

} // namespace

frmEydaMhl::frmEydaMhl(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    // buildLayout has to come first, because Command1 is handed over here as the cancel button.
    forms::setUpForm(this, {.name = QStringLiteral("frmEydaMhl"),
                           .caption = QStringLiteral("Eyða matshluta"),
                           .widthTwips = 8100,
                           .heightTwips = 4500,
                           .fixedSize = true,
                           .cancel = Command1,
                           .load = [this] {
                               // Centres on the part of the screen that is free of taskbars;
                               // without a screen the window stays where it is.
                               if (const QScreen* s = screen())
                                   move(s->availableGeometry().center() - rect().center());
                               SaekjaMatseiningarMhl();
                               setWindowTitle(QStringLiteral("Eyða matshluta (") + Mhlnr +
                                              QStringLiteral(") ") + Heiti);
                           }});
}

void frmEydaMhl::buildLayout()
{
    Label1 = forms::control<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral(
            "Áður en matshluta er eytt þarf að eyða öllum matseiningum í viðkomandi matshluta fyrst.  "
            "Velja þarf hverja matseiningu fyrir sig og gefa skýringu á afhverju verið er að eyða "
            "henni.  Ath. að aftengja eða eyða undireignum fyrst."));
    Label1->setWordWrap(true);
    lstEignir = forms::control<grid::ListView>(this, QStringLiteral("lstEignir"));
    for (const auto& d : Dalkar)
        lstEignir->AddColumnHeader(QString::fromUtf8(d.texti), d.breidd);
    // Several units can be marked at once; cmdEydaClick treats one and many differently.
    lstEignir->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdEyda = forms::commandButton(this, QStringLiteral("cmdEyda"), QStringLiteral("&Eyða matseiningu"));
    cmdAfram = forms::commandButton(this, QStringLiteral("cmdAfram"), QStringLiteral("Eyða &mhl"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"));

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(cmdEyda);
    hnappar->addWidget(cmdAfram);
    hnappar->addStretch();
    hnappar->addWidget(Command1);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(Label1);
    allt->addWidget(lstEignir, 1);
    allt->addLayout(hnappar);

    connect(cmdEyda, &QPushButton::clicked, this, &frmEydaMhl::cmdEydaClick);
    connect(cmdAfram, &QPushButton::clicked, this, &frmEydaMhl::EydaMatshluta);
}

// Clears the list before reading, so a failed read shows no old units. A failure other than "not
// found" leaves both deletion buttons disabled: the list is empty, yet m_engarEiningar is false.
void frmEydaMhl::SaekjaMatseiningarMhl()
{
    lstEignir->Clear();
    core::Reply svar(LesaMatseiningarMhl, core::argText({Mhlnr, Landnr}), core::gRadafjoldi, LesStaerd);
    if (svar.ok()) {
        for (const core::ReplyRow& r : svar) {
            grid::ListItem* lina = lstEignir->Add(QStringLiteral("k") + r.text(SMatseining), r.text(SFastnr));
            lina->SetSubItem(Matseining, r.text(SMatseining));
            lina->SetSubItem(Epilog, r.text(SEpilog));
            lina->SetSubItem(Fepilog, r.text(SFepilog));
            lina->SetSubItem(Texti, r.text(STexti));
            // Kept out of sight on the item, for cmdEydaClick to pass on as the heading of a
            // single deletion.
            lina->SetTag(r.text(SHeinum) + u' ' + r.text(SHeiti));
            lina->SetBold(r.number(SFeitt) == 1);
        }
    }
    // Only the server's word that there are no units opens the deletion: an
    // empty list after a failed read says nothing.
    m_engarEiningar = (svar.ok() && lstEignir->Count() == 0) || svar.status() == core::FaerslaFannstEkki;
    stillaHnappa();
}

// Works from the list and m_engarEiningar as they stand, so it must follow each read. With three
// units listed only cmdEyda can be enabled, and that also needs a registered opener for the
// deletion window; with none left only cmdAfram is.
void frmEydaMhl::stillaHnappa()
{
    cmdAfram->setEnabled(m_engarEiningar);
    cmdEyda->setEnabled(lstEignir->Count() > 0 && forms::hasOpener(forms::keys::frmEydaFast));
}

void frmEydaMhl::cmdEydaClick()
{
    records::gFaerslaBreytt = -1;
    QList<grid::ListItem*> valdar;
    // The items are counted from 1, so the last index is Count() itself.
    for (int i = 1; i <= lstEignir->Count(); ++i)
        if (lstEignir->Item(i)->isSelected())
            valdar.append(lstEignir->Item(i));
    if (valdar.isEmpty())
        return;
    properties::EydingMatseininga eyding;
    // One unit fills the single fields, with its name and the municipality looked up from the land
    // number. Two or more go as rows of number, epilog and text, and the land number travels in
    // gFasteignarLandnr instead.
    if (valdar.size() == 1) {
        const grid::ListItem* e = valdar.first();
        eyding.txtPFnum = e->SubItem(Matseining);
        eyding.txtPEpilog = e->SubItem(Epilog);
        eyding.txtPHeiti = e->Tag();
        eyding.txtMNotTexti = e->SubItem(Texti);
        eyding.txtMLandnr = BirtLandnr;
        eyding.txtMLandnrTag = Landnr;
        eyding.txtMSveitarf = records::FaSveitarfelag(Landnr, QStringLiteral("L"));
    } else {
        for (const grid::ListItem* e : valdar)
            eyding.Eydaspredd.append({e->SubItem(Matseining), e->SubItem(Epilog), e->SubItem(Texti)});
        records::gFasteignarLandnr = Landnr;
    }
    forms::open(forms::keys::frmEydaFast, eyding);
    // Reads the units again once the opener returns. If the last one is gone, this is the step
    // that enables cmdAfram.
    SaekjaMatseiningarMhl();
}

// Leans on stillaHnappa, which enables its button only when no units remain. A result of 0 means
// the part was deleted, and the dialog closes as accepted; otherwise it stays open and the error
// code of the request is shown.
void frmEydaMhl::EydaMatshluta()
{
    if (core::KallaABeidni(EydaMatshlutaVinnugrunns, core::argText({Mhlnr, Landnr}), core::gRadafjoldi) ==
        0) {
        forms::iMsgBox(QStringLiteral("Mhl ") + Mhlnr + QStringLiteral(" eytt"));
        forms::closeForm(this, QDialog::Accepted);
        return;
    }
    core::tellRequestFailure(QStringLiteral("mistókst ") + QString::fromLatin1(core::gBeidniStada.Villukodi));
}

} // namespace valuation
