/*
 * Shows the recorded history of one property in a read-only grid. The registered opener builds a
 * new dialog for each call, sets the property number and title, loads the rows and only then shows
 * it modally. Every reply record becomes one grid row, written whole rather than field by field.
 * There is no layout object: the design measures in twips give the first positions, and each
 * resize event derives new ones from the same measures.
 */
#include "properties/frmFasteignSaga.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "grid/gridcolumns.h"
#include "grid/gridroutines.h"
#include "grid/spreadgrid.h"
#include "properties/propertygrids.h"
#include "properties/requests.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>

namespace properties {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

constexpr int LesStaerd = 500;
// The row counter of the history is a 16-bit number.
constexpr int FlestarRadir = 32767;
// A record with this in field 1 ends the history and is not shown.
const QString Endir = QStringLiteral("&&&&");

// No column names a reply field, because each record is put in as one line of text. The order here
// must therefore follow the order of the fields the server sends.
const GridColumn Saga[] = {
    {.header = QStringLiteral("Staða"), .width = 4.25},
    {.header = QStringLiteral("Landeign"), .width = 6.62},
    {.header = QStringLiteral("Heinum"), .width = 5.5},
    {.header = QStringLiteral("Flokkun"), .width = 5.62},
    {.header = QStringLiteral("Lýsing"), .width = 17},
    {.header = QStringLiteral("Stofn dags")},
    {.header = QStringLiteral("Staða færslu"), .width = 4.87},
    {.header = QStringLiteral("Merking"), .width = 6.25},
    {.header = QStringLiteral("Uppruni"), .width = 6.87},
    {.header = QStringLiteral("Breyting"), .width = 5.62},
    {.header = QStringLiteral("Dags"), .width = 10.75},
    {.header = QStringLiteral("Skýring"), .width = 28},
    {.header = QStringLiteral("Notandi")},
};

// The design, in twips: the window, the grid and the button.
constexpr int Breidd = 14520, Haed = 3120;
// Only differences from the window's measures matter after the first showing. The grid is 105
// twips narrower and 600 lower than the window; as it starts at 60, 45 remain to its right.
constexpr int TaflaX = 60, TaflaY = 135, TaflaBreidd = 14415, TaflaHaed = 2520;
constexpr int HnappurX = 13485, HnappurY = 2730, HnappurBreidd = 900, HnappurHaed = 330;

} // namespace

frmFasteignSaga::frmFasteignSaga(QWidget* parent) : QDialog(parent)
{
    // Both controls must exist before the window is given a size, since resizeEvent moves them
    // without checking the pointers.
    sprFasteign = listaTafla(this, QStringLiteral("sprFasteign"), Saga);
    grid::LaesaToflu(sprFasteign, true);
    sprFasteign->setOperationMode(SpreadGrid::OperationModeReadOnly);
    cmdTilbaka = forms::commandButton(this, QStringLiteral("cmdTilbaka"), QStringLiteral("Til &baka"));
    // The button is the default and also the cancel button below, so Enter and Esc both close the
    // window.
    cmdTilbaka->setDefault(true);
    sprFasteign->setGeometry(forms::twipsToPixelsX(TaflaX, this), forms::twipsToPixelsY(TaflaY, this),
                             forms::twipsToPixelsX(TaflaBreidd, this), forms::twipsToPixelsY(TaflaHaed, this));
    cmdTilbaka->setGeometry(forms::twipsToPixelsX(HnappurX, this), forms::twipsToPixelsY(HnappurY, this),
                            forms::twipsToPixelsX(HnappurBreidd, this), forms::twipsToPixelsY(HnappurHaed, this));
    forms::setUpForm(this, {.name = QStringLiteral("frmFasteignSaga"),
                            .caption = QStringLiteral("Saga fasteignar"),
                            .widthTwips = Breidd,
                            .heightTwips = Haed,
                            .cancel = cmdTilbaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
    connect(cmdTilbaka, &QPushButton::clicked, this, &QDialog::reject);
}

// Needs sagaFasteignr set beforehand. The grid is emptied before the request, so a failure leaves
// it without rows. The Fill object is declared first and thus lasts through every return below.
void frmFasteignSaga::Form_Load()
{
    const SpreadGrid::Fill fill(*sprFasteign);
    grid::HreinsaToflu(sprFasteign);
    sprFasteign->setMaxRows(0);
    core::Reply svar(SaekjaFasteignasogu, core::argText({sagaFasteignr}), 0, LesStaerd);
    if (!svar.ok())
        return;
    const QColor litur = QToolTip::palette().color(QPalette::ToolTipBase);
    int rod = 0;
    for (const core::ReplyRow& r : svar) {
        if (r[1] == Endir)
            break;
        // Checked before the row is added: record 32768 brings the message and ends the load,
        // while the 32767 rows already written stay.
        if (rod == FlestarRadir) {
            forms::iMsgBox(QStringLiteral("Villa í sækja sögu fasteignar ") + QStringLiteral("Of margar línur"),
                           forms::vbExclamation);
            return;
        }
        // The grid grows by one row at a time; the counter is raised first, so the first record
        // lands in row 1.
        sprFasteign->setMaxRows(++rod);
        // Records with "S" or "V" in field 1 get the tooltip background colour over the full
        // width. The block runs from column 1 to the last column of this one row, and block mode
        // is switched off again so that later settings do not apply to a range.
        if (r[1] == u"S" || r[1] == u"V") {
            sprFasteign->setBlockMode(true);
            sprFasteign->setRow(rod);
            sprFasteign->setRow2(rod);
            sprFasteign->setCol(1);
            sprFasteign->setCol2(sprFasteign->MaxCols());
            sprFasteign->setBackColor(litur);
            sprFasteign->setBlockMode(false);
        }
        sprFasteign->setRowText(rod, r.line());
    }
}

void frmFasteignSaga::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

// The grid follows the window's right and bottom edges and the button stays
// in the lower right corner; a window smaller than the margins leaves the
// grid at no size rather than a negative one.
void frmFasteignSaga::Form_Resize()
{
    // Keeps the design's margins at every size. At 15 twips to the pixel, the designed width is
    // 968 pixels: the grid gets 968 - 7 = 961 and the button's left edge lies at 968 - 69 = 899.
    // In a window 5 pixels wide both results would be negative and become 0.
    const int b = width(), h = height();
    const int breidd = std::max(0, b - forms::twipsToPixelsX(Breidd - TaflaBreidd, this));
    const int haed = std::max(0, h - forms::twipsToPixelsY(Haed - TaflaHaed, this));
    sprFasteign->resize(breidd, haed);
    cmdTilbaka->move(std::max(0, b - forms::twipsToPixelsX(Breidd - HnappurX, this)),
                     std::max(0, h - forms::twipsToPixelsY(Haed - HnappurY, this)));
}

// Must run before another window opens a history by this key. The first argument is the number the
// server knows the property by, the second only the number shown in the title.
void registerPropertyHistory()
{
    forms::setOpener(forms::keys::frmFasteignSaga, [](QString fasteignnr, QString birtNumer) {
        frmFasteignSaga saga(core::mainWindowLink().mainWidget());
        // The number has to be in place before Form_Load, which sends it with the request.
        saga.sagaFasteignr = fasteignnr;
        saga.setWindowTitle(QStringLiteral("Saga fasteignar ") + birtNumer);
        saga.Form_Load();
        forms::execModal(saga);
    });
}

} // namespace properties
