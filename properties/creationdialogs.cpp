/*
 * Two modal dialogs that hand their answer back through state the caller reads after closing. The
 * count dialog keeps the number in a member that is reset before each showing and written by the
 * accept button after validation. The origin dialog fills its list when it loads, from the
 * property and parcel numbers the caller has set beforehand, and reuses the property number as its
 * result: "0" means cancelled. Its ticks stay in the list view, so the caller must read them while
 * the dialog object still exists.
 */
#include "properties/creationdialogs.h"

#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "grid/listview.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace properties {

namespace {

constexpr int UpprunaLesStaerd = 200;
// A record whose field 1 equals this, blanks trimmed, closes the origin list and is not itself
// shown.
const QString UpprunaEndir = QStringLiteral("&&&&");

// The origin list, by the fields of request 888.
constexpr Dalkar UpprunaDalkar{{"Fasteign", 1400, 10}, {"Merking", 1000, 3}, {"Heiti", 3000, 4}, {"Landnr", 1200, 9},
                               {"ist120", 0, 5},       {"flokkun", 0, 6},    {"landnr", 0, 8}};

} // namespace

// --- The count ------------------------------------------------------------------

frmfjoldi::frmfjoldi(QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint turns off the default title-bar decorations, so the title bar appears
    // without a close box and the user answers through the buttons or keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Sláðu inn þann fjölda sem á að stofna "));
    fpfjoldi = forms::editField(this, QStringLiteral("fpfjoldi"));
    // The upper bound is the largest qint16 (32767), the type of m_fjoldi, so a count that passes
    // the validator fits when it is narrowed below.
    fpfjoldi->setValidator(new QIntValidator(0, std::numeric_limits<qint16>::max(), fpfjoldi));
    fpfjoldi->setAlignment(Qt::AlignRight);
    OKButton = forms::commandButton(this, QStringLiteral("OKButton"), QStringLiteral("Í lagi"));
    OKButton->setDefault(true);
    CancelButton = forms::commandButton(this, QStringLiteral("CancelButton"), QStringLiteral("Hætta við"));

    auto* rod = new QHBoxLayout;
    rod->addWidget(Label1);
    rod->addWidget(fpfjoldi);
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(OKButton);
    hnappar->addWidget(CancelButton);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(rod);
    allt->addLayout(hnappar);

    forms::setUpForm(this, {.name = QStringLiteral("frmfjoldi"),
                            .caption = QStringLiteral("Stofna fasteign"),
                            .fixedSize = true,
                            .cancel = CancelButton});
    connect(CancelButton, &QPushButton::clicked, this, [this] { m_fjoldi = 0; });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // An empty field is not acceptable input either. The early return leaves the dialog open
        // with the text as typed, so the user can correct it.
        if (!fpfjoldi->hasAcceptableInput()) {
            forms::iMsgBox(QStringLiteral("Fjöldinn verður að vera heil tala frá 0 til 32767"), forms::vbExclamation);
            return;
        }
        m_fjoldi = qint16(fpfjoldi->text().toInt());
        forms::closeForm(this, QDialog::Accepted);
    });
}

// Works for repeated use of one dialog object: the field is refilled and its text selected, so
// typing replaces the suggestion. m_fjoldi starts at 0 and only the accept button gives it another
// value, so leaving the dialog in another way yields 0, whatever number stands in the field.
int frmfjoldi::FaFjoldann(int fj, QWidget* eigandi)
{
    fpfjoldi->setText(QString::number(fj));
    fpfjoldi->selectAll();
    m_fjoldi = 0;
    if (eigandi) {
        // setParent without flags would turn the dialog into a child widget drawn inside the
        // owner; passing the present flags keeps it a window.
        setParent(eigandi, windowFlags());
        // Centres the dialog on its owner. An owner at 100,100 sized 800 by 600 has its centre at
        // 499,399; a dialog of 300 by 100 has its own at 149,49, so it moves to 350,350.
        move(eigandi->geometry().center() - rect().center());
    }
    forms::execModal(*this);
    return m_fjoldi;
}

// --- The origins -------------------------------------------------------------------

frmVeljaUppruna::frmVeljaUppruna(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = forms::fontLabel(this, QStringLiteral("Label1"),
                              QStringLiteral("Hakaðu við þær fasteignir sem eiga að vera upprunaeignir"), 0, true);
    lstvFasteignir = forms::control<grid::ListView>(this, QStringLiteral("lstvFasteignir"));
    setjaDalka(*lstvFasteignir, UpprunaDalkar);
    lstvFasteignir->SetCheckboxes(true);
    chksaekjaeigendur = forms::control<QCheckBox>(this, QStringLiteral("chksaekjaeigendur"),
                                                  QStringLiteral("Sækja eigendur af upprunaeignum"));
    chksaekjaeigendur->setChecked(true);
    cmdAfram = forms::commandButton(this, QStringLiteral("cmdAfram"), QStringLiteral("Halda áfram"));
    cmdAfram->setDefault(true);
    cmdtilbaka = forms::commandButton(this, QStringLiteral("cmdtilbaka"), QStringLiteral("Hætta við"));

    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(chksaekjaeigendur);
    hnappar->addStretch(1);
    hnappar->addWidget(cmdAfram);
    hnappar->addWidget(cmdtilbaka);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(Label1);
    allt->addWidget(lstvFasteignir, 1);
    allt->addLayout(hnappar);

    // Esc continues as Enter does: "Halda áfram" is the cancel button too.
    forms::setUpForm(this, {.name = QStringLiteral("frmVeljaUppruna"),
                            .caption = QStringLiteral("Velja uppruna fyrir"),
                            .widthTwips = 8000,
                            .heightTwips = 4500,
                            .cancel = cmdAfram,
                            .load = [this] {
                                FyllaUpprunalista();
                                setWindowTitle(QStringLiteral("Velja uppruna fyrir F") + Fasteign);
                            }});
    connect(cmdAfram, &QPushButton::pressed, this, [this] { m_hnappur = true; });
    // The flag is raised before closing so that closeEvent can tell a button from the close box.
    // Fasteign is overwritten here, so a caller needing the number afterwards must keep its own
    // copy.
    connect(cmdtilbaka, &QPushButton::clicked, this, [this] {
        m_hnappur = true;
        Fasteign = QStringLiteral("0");
        forms::closeForm(this, QDialog::Rejected);
    });
}

void frmVeljaUppruna::closeEvent(QCloseEvent* e)
{
    // The close box is "Hætta við".
    if (!m_hnappur)
        Fasteign = QStringLiteral("0");
    QDialog::closeEvent(e);
}

// Asks for the parcel's properties on behalf of Fasteign, so both public numbers must be set
// before the load. The list is emptied first, and a failed request therefore leaves it empty.
void frmVeljaUppruna::FyllaUpprunalista()
{
    lstvFasteignir->Clear();
    core::Reply svar(SaekjaUpprunaVal, core::argText({Fasteign, Landnr}), 0, UpprunaLesStaerd);
    if (!svar.ok())
        return;
    QList<grid::ListItem*> radir;
    QList<bool> hakad; // a box is ticked once its line is in the list
    for (const core::ReplyRow& rod : svar) {
        if (core::trimBlanks(rod[1]) == UpprunaEndir)
            break;
        grid::ListItem* lina = linaUrRod(rod, 2, UpprunaDalkar);
        // The tag carries reply field 2, which has no column in the list, so that a ticked line
        // can still be traced to its record.
        lina->SetTag(rod.text(2));
        radir.append(lina);
        // Field 7 is the present-origin mark: a number other than 0 ticks the line. The flags are
        // kept in the same order as the lines, so index i means the same record in both lists.
        hakad.append(rod.number(7) != 0);
    }
    lstvFasteignir->AddItems(radir);
    for (qsizetype i = 0; i < radir.size(); ++i)
        radir[i]->SetChecked(hakad[i]);
    if (grid::ListItem* valin = lstvFasteignir->SelectedItem())
        lstvFasteignir->scrollToItem(valin);
}

} // namespace properties
