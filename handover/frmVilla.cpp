/*
 * Lists the lines a parcel check has found and offers the next steps from them: print, compare, or
 * confirm the parcel. A check calls byrja to empty the list and store the parcel number in the tag
 * of lbLandnr, adds its lines with baetaVid and settles the confirmations with stilla. The buttons
 * later read the parcel back from that tag, so byrja must come before them. A confirmation goes
 * through the opener frmVilla_butBod, which registerCheckListWindow fills and which opens the
 * hand-over preparation.
 */
#include "handover/frmVilla.h"

#include "core/mainlink.h"
#include "forms/formframe.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/listprint.h"
#include "grid/listview.h"
#include "handover/comparisons.h"
#include "handover/handoverprep.h"
#include "records/smallrequests.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace handover {

namespace {

// Places in butBod. Place 3 has no button and stays null, so the loops below name their places
// instead of running through the array.
constexpr int TilBaka = 0;
constexpr int Prenta = 1;
constexpr int Merkjabok = 2;
constexpr int Samanburdur = 4;
constexpr int Syslumadur = 5;

// Qt's isVisible is false while a parent is hidden, so a button in a window not yet shown does not
// count as usable.
bool nothaefur(const QPushButton* takki)
{
    return takki && takki->isVisible() && takki->isEnabled();
}

} // namespace

frmVilla::frmVilla(QWidget* parent) : QWidget(parent)
{
    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Villur í villuleit"));
    Lstvilla = forms::control<grid::ListView>(Frame1, QStringLiteral("Lstvilla"));
    // One column of texts at a fixed width: the printout cuts each line at
    // the column's width, so it may not shrink to the screen font's lines.
    Lstvilla->AddColumnHeader(QString(), 7800);
    Lstvilla->setHeaderHidden(true);
    (new QVBoxLayout(Frame1))->addWidget(Lstvilla);
    lbLandnr = forms::control<QLabel>(this, QStringLiteral("lbLandnr"));
    lbLandnr->setText(QStringLiteral("lblandnr"));
    lbLandnr->setVisible(false);
    butBod[TilBaka] = forms::commandButton(this, QStringLiteral("butBod0"), QStringLiteral("Til &baka"));
    butBod[Prenta] = forms::commandButton(this, QStringLiteral("butBod1"), QStringLiteral("&Prenta"));
    butBod[Merkjabok] =
        forms::commandButton(this, QStringLiteral("butBod2"), QStringLiteral("Sta&ðfesta í merkjabók"));
    butBod[Samanburdur] =
        forms::commandButton(this, QStringLiteral("butBod4"), QStringLiteral("Samanb.stofnhl.."));
    butBod[Syslumadur] =
        forms::commandButton(this, QStringLiteral("butBod5"), QStringLiteral("Staðfesta t&il sýslumanns"));
    QFont feitt = font();
    feitt.setBold(true);
    // Both confirmations start hidden: byrja shows the first, stilla shows the second when it is
    // offered.
    for (int i : {Merkjabok, Syslumadur}) {
        butBod[i]->setFont(feitt);
        butBod[i]->setVisible(false);
    }

    // The two confirmations share one place; the search shows one of them.
    auto* takkar = new QHBoxLayout;
    auto* stadfesting = new QVBoxLayout;
    stadfesting->addWidget(butBod[Merkjabok]);
    stadfesting->addWidget(butBod[Syslumadur]);
    takkar->addLayout(stadfesting);
    takkar->addStretch();
    takkar->addWidget(butBod[Samanburdur]);
    takkar->addStretch();
    takkar->addWidget(butBod[Prenta]);
    takkar->addWidget(butBod[TilBaka]);
    // "Til &baka" closes the window as the form's cancel button.
    for (int i : {Prenta, Merkjabok, Samanburdur, Syslumadur})
        connect(butBod[i], &QPushButton::clicked, this, [this, i] { butBodClick(i); });
    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1, 1);
    main->addLayout(takkar);

    forms::setDefaultButton(this, butBod[Syslumadur]);
    // Comes after the buttons are made, since the description hands over the finished cancel
    // button.
    forms::setUpForm(this, {.name = QStringLiteral("frmVilla"),
                            .caption = QStringLiteral("Villulisti"),
                            .tag = QStringLiteral("vg"),
                            .widthTwips = 8955,
                            .heightTwips = 6450,
                            .fixedSize = true,
                            .cancel = butBod[TilBaka],
                            .unloadOnClose = true,
                            .centreOnLoad = true,
                            .restoreOnActivate = true,
                            .activate = [this] { virkja(); }});
}

void frmVilla::baetaVid(const QString& key, const QString& text, const QColor& colour, bool bold)
{
    grid::ListItem* lina = Lstvilla->Add(key, text);
    lina->SetForeColor(colour);
    lina->SetBold(bold);
}

int frmVilla::fjoldi() const
{
    return Lstvilla->Count();
}

// Read from the list's own palette, so that plain lines follow the colours in use instead of a
// fixed black.
QColor frmVilla::venjulegurLitur() const
{
    return Lstvilla->palette().color(QPalette::Text);
}

// The tag keeps the number that requests take and the text the number as shown; set both together,
// since a confirmation passes both on. Whether the confirmations can be pressed is left as it was
// until stilla is called.
void frmVilla::byrja(const QString& landnr, const QString& birtLandnr)
{
    butBod[Merkjabok]->setVisible(true);
    forms::setWindowTag(Lstvilla, QString());
    Lstvilla->Clear();
    forms::setWindowTag(lbLandnr, landnr);
    lbLandnr->setText(birtLandnr);
}

// The two are treated differently: the register button is only greyed, the commissioner's is also
// hidden. With stilla(false, false) the first stays in sight but dead and the second disappears.
void frmVilla::stilla(bool merkjabok, bool syslumadur)
{
    butBod[Merkjabok]->setEnabled(merkjabok);
    butBod[Syslumadur]->setEnabled(syslumadur);
    butBod[Syslumadur]->setVisible(syslumadur);
}

bool frmVilla::merkjabokVirk() const
{
    return butBod[Merkjabok]->isEnabled();
}

bool frmVilla::syslumadurVirkur() const
{
    return butBod[Syslumadur]->isEnabled();
}

void frmVilla::virkjaMerkjabok(bool virk)
{
    butBod[Merkjabok]->setEnabled(virk);
}

// Changes the enabled state alone; a button that stilla has hidden stays hidden.
void frmVilla::virkjaSyslumann(bool virkur)
{
    butBod[Syslumadur]->setEnabled(virkur);
}

// Runs at each activation of the window. When neither button is usable the focus stays where it
// is.
void frmVilla::virkja()
{
    if (nothaefur(butBod[Merkjabok]))
        forms::focusButton(butBod[Merkjabok]);
    else if (nothaefur(butBod[TilBaka]))
        forms::focusButton(butBod[TilBaka]);
}

// The parcel number is read before the switch, because a case may unload the window and its label.
void frmVilla::butBodClick(int index)
{
    repaint();
    const QString landnr = forms::windowTag(lbLandnr);
    switch (index) {
    case TilBaka:
        forms::closeForm(this, 0);
        break;
    case Prenta:
        // The list prints in its own fixed-pitch font.
        grid::PrentaLista(*Lstvilla, QStringLiteral("Villur og athugasemdir"));
        break;
    case Merkjabok:
    case Syslumadur: {
        // The land number as shown whole: a fixed slice of the caption would
        // add a blank to a short number and cut a long one.
        const QString birt = lbLandnr->text();
        // Becomes null if the window is deleted while the opener runs, so the unloading below does
        // not touch a dead object.
        const QPointer<frmVilla> sjalfur(this);
        forms::open(forms::keys::frmVilla_butBod, index, landnr, birt);
        // The hand-over may have closed the list already.
        if (sjalfur && forms::isLoaded(sjalfur))
            forms::unloadWindow(sjalfur);
        break;
    }
    case Samanburdur:
        BeraSamanEignir(landnr);
        break;
    default:
        break;
    }
}

void frmVilla::syna()
{
    core::mainWindowLink().showChild(this);
}

void registerCheckListWindow()
{
    forms::setOpener(forms::keys::frmVilla_butBod, [](int index, QString landnr, QString birt) {
        const QString heiti = records::FaHeiti(landnr);
        const QString sveitarfelag = records::FaSveitarfelag(landnr, QStringLiteral("L"));
        // Index 2 gives StadfestaTegund; the other index sent here, 5, gives
        // AfhendaSyslumanniTegund.
        const int tegund = index == Merkjabok ? int(StadfestaTegund) : int(AfhendaSyslumanniTegund);
        forms::open(forms::keys::StillaAfhendingu, landnr, heiti, sveitarfelag, tegund, birt);
    });
}

} // namespace handover
