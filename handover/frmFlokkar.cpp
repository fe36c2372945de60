/*
 * Builds the classification tree for one parcel and, when a class is accepted, writes that class
 * to the parcel's row on the server. The caller sets the static members before SaekjaFlokka, which
 * passes them to FyllaFlokka and unloads the window if the tree stays empty. A class node's text
 * carries its code before a colon, and flokkskodi cuts it out again for the lookup in veljaFlokk
 * and for the stored value in OKButtonClick. Rejecting clears the selection first, so a caller
 * that reads valinnTexti afterwards gets an empty text.
 */
#include "handover/frmFlokkar.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/requests.h"
#include "parcels/requests.h"
#include "valuation/requests.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace handover {

namespace {

// The fields of a class row (request 752).
enum FlokkaSvid { FKodi = 1, FHeiti = 2, FHopur = 3, FTegund = 4 };
// The row kinds of field 4.
const QString Yfirflokkur = QStringLiteral("-1");
// Rows of this kind are skipped even when the caller asks for the restricted classes.
const QString AldreiBodinn = QStringLiteral("0");
const QString Takmarkadur = QStringLiteral("2");
// The heading whose classes only some roads offer.
const QString TakmarkadurYfirflokkur = QStringLiteral("10");

constexpr int FlokkurLesStaerd = 256;

// The key goes into the item's data beside the visible text, where hnutur compares it.
QTreeWidgetItem* nyrHnutur(QTreeWidgetItem* item, const QString& lykill, const QString& texti)
{
    item->setText(0, texti);
    item->setData(0, forms::NodeKeyRole, lykill);
    return item;
}

// Only a code of letters, digits and "_" and a land number of digits go
// into the statement that stores the class.
bool ortFyrirSql(const QString& kodi, const QString& landnr)
{
    // Both patterns need at least one character, so an empty code or an unset land number is
    // refused too.
    static const QRegularExpression kodaMynstur(QStringLiteral("^[A-Za-z0-9_]+$"));
    static const QRegularExpression landnrMynstur(QStringLiteral("^[0-9]+$"));
    return kodaMynstur.match(kodi).hasMatch() && landnrMynstur.match(landnr).hasMatch();
}

} // namespace

// "ESK:Eignaskiptayfirlýsing" gives "ESK". A text without a colon comes back whole, as with a
// heading, whose text is its name alone.
QString flokkskodi(const QString& texti)
{
    return texti.section(QLatin1Char(':'), 0, 0).trimmed();
}

// These are static members, so destroying the window does not reset them.
void resetHandoverState()
{
    frmFlokkar::gstLandnr.clear();
    frmFlokkar::allir = 0;
    frmFlokkar::Hamur = 0;
}

frmFlokkar::frmFlokkar(QWidget* parent) : QDialog(parent)
{
    Flokkview = forms::control<QTreeWidget>(this, QStringLiteral("Flokkview"));
    Flokkview->setHeaderHidden(true);
    Flokkview->setColumnCount(1);
    Flokkview->setSelectionMode(QAbstractItemView::SingleSelection);
    OKButton = forms::commandButton(this, QStringLiteral("OKButton"), QStringLiteral("Á&fram"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Flokkview, 1);
    layout->addLayout(buttons);

    forms::setUpForm(this, {.name = QStringLiteral("frmFlokkar"),
                            .caption = QStringLiteral("Flokkun vinnugrunns aðgerðar"),
                            .widthTwips = 4725,
                            .heightTwips = 4245,
                            .fixedSize = true,
                            .centreOnLoad = true});
    // "Á&fram" with a class chosen is the way out.
    forms::keepEscapeFromClosing(this);
    connect(OKButton, &QPushButton::clicked, this, &frmFlokkar::OKButtonClick);
    // A double click takes the button's path, so a heading with classes under it is refused in the
    // same way.
    connect(Flokkview, &QTreeWidget::itemDoubleClicked, this, &frmFlokkar::OKButtonClick);
}

frmFlokkar::~frmFlokkar() = default;

void frmFlokkar::SaekjaFlokka()
{
    // The return value is not needed: a refused list and a list without offered headings both
    // leave the tree empty, which the next test catches.
    FyllaFlokka(Flokkview, gstLandnr, allir);
    if (Flokkview->topLevelItemCount() == 0)
        forms::unloadWindow(this);
}

// Builds the tree in one pass, so a heading's row must come before the rows of its classes.
// Clearing the tree deletes its items, and pointers taken from it earlier are invalid afterwards.
int frmFlokkar::FyllaFlokka(QTreeWidget* tre, const QString& landnr, int medTakmorkudum)
{
    tre->clear();
    QString nuverandi;
    {
        // Only field 2 of the first row is wanted. If this request is refused, the tree is still
        // filled, only without a preselected class. The block ends the reply's life before the
        // next request is made.
        core::Reply lina(parcels::SaekjaAfhendingarlinu, core::argText({landnr}), core::gRadafjoldi,
                         FlokkurLesStaerd);
        if (lina.ok())
            for (const core::ReplyRow& row : lina) {
                nuverandi = row.text(2);
                break;
            }
    }
    core::Reply flokkar(SaekjaUndirflokka, QString(), core::gRadafjoldi, FlokkurLesStaerd);
    if (!flokkar.ok())
        return 0;
    QHash<QString, QTreeWidgetItem*> yfirflokkar;
    for (const core::ReplyRow& row : flokkar) {
        const QStringView tegund = row[FTegund];
        // The restricted heading is known by its code, as its kind only says that it is a heading.
        const bool bodinn = tegund != Takmarkadur && row[FKodi] != TakmarkadurYfirflokkur;
        if (!bodinn && medTakmorkudum == 0)
            continue;
        if (tegund == Yfirflokkur) {
            const QString lykill = QLatin1Char('K') + row.text(FKodi);
            yfirflokkar.insert(lykill, nyrHnutur(new QTreeWidgetItem(tre), lykill, row.text(FHeiti)));
            continue;
        }
        if (tegund == AldreiBodinn)
            continue;
        // The group number rounded down to its ten names the heading: 23 - 3 = 20 gives "K20", and
        // 20 itself gives "K20" as well.
        const int hopur = row.number(FHopur);
        const QString lykill = QLatin1Char('K') + QString::number(hopur - hopur % 10);
        QTreeWidgetItem* yfir = yfirflokkar.value(lykill);
        if (!yfir) {
            // Its heading was left out or comes later: the class is not offered.
            core::SkrifaLogg(QStringLiteral("Flokkur ") + row.text(FKodi) +
                             QStringLiteral(" án yfirflokks ") + lykill);
            continue;
        }
        // A class is keyed by its bare code, without the "K" of the headings, so a class code can
        // be looked up directly.
        nyrHnutur(new QTreeWidgetItem(yfir), row.text(FKodi),
                  row.text(FKodi) + QLatin1Char(':') + row.text(FHeiti));
    }
    if (!nuverandi.isEmpty() && tre->topLevelItemCount() > 0)
        forms::VeljaHnutITre(tre, nuverandi);
    return -1;
}

QTreeWidgetItem* frmFlokkar::hnutur(const QString& lykill) const
{
    for (QTreeWidgetItemIterator it(Flokkview); *it; ++it)
        if ((*it)->data(0, forms::NodeKeyRole).toString() == lykill)
            return *it;
    return nullptr;
}

QString frmFlokkar::valinnTexti() const
{
    const QList<QTreeWidgetItem*> valdir = Flokkview->selectedItems();
    return valdir.isEmpty() ? QString() : valdir.first()->text(0);
}

QString frmFlokkar::veljaFlokk(const QString& kodi)
{
    if (kodi.isEmpty()) {
        Flokkview->clearSelection();
        return QString();
    }
    const QString valinn = valinnTexti();
    // A class that is already selected is returned without touching the tree.
    if (!valinn.isEmpty() && flokkskodi(valinn) == kodi)
        return valinn;
    if (!forms::VeljaHnutITre(Flokkview, kodi))
        return QString();
    return valinnTexti();
}

void frmFlokkar::OKButtonClick()
{
    const QList<QTreeWidgetItem*> valdir = Flokkview->selectedItems();
    if (valdir.isEmpty())
        return;
    if (valdir.first()->childCount() > 0) {
        forms::iMsgBox(QStringLiteral("Það verður að velja undirflokk"));
        return;
    }
    // The dialog is accepted before the class is stored, so a store that is refused or fails below
    // still leaves the caller with an accepted result.
    accept();
    if (Hamur == 1)
        return;
    const QString kodi = flokkskodi(valdir.first()->text(0));
    // The land number stands unquoted in the statement, so it has to be a plain number.
    if (!ortFyrirSql(kodi, gstLandnr)) {
        core::SkrifaLogg(QStringLiteral("Flokkur ekki vistaður: ") + kodi + QLatin1Char(' ') + gstLandnr);
        core::SetjaSkilabod(QStringLiteral("Tókst ekki að uppfæra færslu"));
        return;
    }
    const int stada = core::KallaABeidniAnVillu(valuation::FramkvaemaSql,
                                                QStringLiteral("update mat:tlog set bflokkun = '") + kodi +
                                                    QStringLiteral("' where landnr = ") + gstLandnr);
    if (stada != 0)
        core::SetjaSkilabod(QStringLiteral("Tókst ekki að uppfæra færslu, sql-villa ") +
                            QString::number(stada));
}

void frmFlokkar::reject()
{
    Flokkview->clearSelection();
    QDialog::reject();
}

void frmFlokkar::closeEvent(QCloseEvent* event)
{
    // Spontaneous events come from the window system; a close made by the program goes on to the
    // unloading part below.
    if (event->spontaneous()) {
        // The close box: the window stays loaded for the hand-over's class button.
        event->ignore();
        reject();
        return;
    }
    // Unloaded: the mode set for one use does not outlive it.
    Hamur = 0;
    QDialog::closeEvent(event);
}

} // namespace handover
