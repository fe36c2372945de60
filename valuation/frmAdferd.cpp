/*
 * Offers a short list of numbered methods and leaves the chosen number in gVal. The constructor
 * creates the controls and registers byggjaLinur as the form's load step, so gTeg and gAdferd are
 * read at loading, not at construction. Each line carries its number as item data, which Stadfesta
 * reads back; the position in the list never reaches the caller.
 */
#include "valuation/frmAdferd.h"

#include "records/codelists.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace valuation {

namespace {

// The number is kept apart from the position because filtering shifts lines: with method M the
// list holds numbers 1, 2 and 5, so index 2 yields 5.
struct Lina {
    const char* texti;
    qint16 numer;
    // The method letter for which the line is offered; 0: always.
    char adeinsFyrir;
};

// The lines for a land parcel, in their order.
constexpr Lina LodarLinur[] = {
    {"Skiptiflatarmáli", 1, 0}, {"Rúmmáli", 2, 0},         {"Skiptitölu", 3, 'S'},
    {"Handskipt", 4, 'H'},      {"Markaðsaðferð", 5, 'M'},
};

const QString Titill = QStringLiteral("Velja aðferð");

} // namespace

frmAdferd::frmAdferd(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come before setUpForm, which is handed the CancelButton pointer that is set here.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmAdferd"),
                           .caption = Titill,
                           .fixedSize = true,
                           .cancel = CancelButton,
                           .centreOnLoad = true,
                           .load = [this] { byggjaLinur(); }});
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmAdferd::Stadfesta);
    // Cancelling, Escape and the close box all leave no choice.
    connect(this, &QDialog::rejected, this, [this] { gVal = 0; });
}

void frmAdferd::buildLayout()
{
    lblSkilabod = forms::fontLabel(this, QStringLiteral("lblSkilabod"), QString(), 9.75, false);
    lblSkilabod->setWordWrap(true);
    lblSkilabod->setMinimumWidth(300);
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Skipta eftir"));
    cobAdferd = forms::control<QComboBox>(this, QStringLiteral("cobAdferd"));
    cobAdferd->setEditable(false);
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"));
    cmdStadfesta->setDefault(true);
    CancelButton = forms::commandButton(this, QStringLiteral("CancelButton"), QStringLiteral("&Hætta við"));

    auto* listi = new QHBoxLayout;
    listi->addWidget(Label1);
    listi->addWidget(cobAdferd, 1);
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(cmdStadfesta);
    hnappar->addWidget(CancelButton);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(lblSkilabod);
    allt->addLayout(listi);
    allt->addLayout(hnappar);
    // The caller's question comes after the dialog is made: its size
    // follows the question, whole on as many lines as it takes.
    allt->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAdferd::byggjaLinur()
{
    // For a gTeg other than L or M the list stays empty, so Stadfesta can only show its message.
    cobAdferd->clear();
    auto baeta = [this](const QString& texti, qint16 numer) { cobAdferd->addItem(texti, int(numer)); };
    if (gTeg == QLatin1String("L")) {
        for (const Lina& l : LodarLinur)
            if (!l.adeinsFyrir || gAdferd == QLatin1Char(l.adeinsFyrir))
                baeta(QString::fromUtf8(l.texti), l.numer);
        // The two unconditional lines take indexes 0 and 1, and each of these letters lets exactly
        // one more line through, at index 2. An unknown letter selects nothing, which forces a
        // deliberate choice.
        if (gAdferd == QLatin1String("H") || gAdferd == QLatin1String("S") || gAdferd == QLatin1String("M"))
            cobAdferd->setCurrentIndex(2); // that method's own line
        else if (gAdferd == QLatin1String("F"))
            cobAdferd->setCurrentIndex(0);
        else if (gAdferd == QLatin1String("R"))
            cobAdferd->setCurrentIndex(1);
        else
            cobAdferd->setCurrentIndex(-1);
    } else if (gTeg == QLatin1String("M")) {
        // Numbers 1 and 2 mean something else here than for a land parcel, so gVal must be read
        // together with gTeg.
        baeta(QStringLiteral("Handskipt"), 1);
        baeta(QStringLiteral("Endurreikna"), 2);
        // Every letter but H, an empty one included, preselects the second line.
        cobAdferd->setCurrentIndex(gAdferd == QLatin1String("H") ? 0 : 1);
    }
}

void frmAdferd::setjaSpurningu(const QString& spurning)
{
    lblSkilabod->setText(spurning);
}

void frmAdferd::Stadfesta()
{
    // Covers both an empty list and one with nothing selected; the dialog stays open and gVal is
    // untouched.
    if (cobAdferd->currentIndex() < 0) {
        forms::iMsgBox(QStringLiteral("Engin aðferð valin!"), forms::vbExclamation, Titill);
        return;
    }
    // Set before closing, with Accepted as the result, since the rejected handler resets gVal to
    // 0.
    gVal = qint16(cobAdferd->currentData(records::ItemDataRole).toInt());
    forms::closeForm(this, QDialog::Accepted);
}

} // namespace valuation
