/*
 * Shows rows with a variable number of columns and writes the user's pick into the control that
 * gValStyring points to. The caller adds columns, then rows, and sets a window title before
 * showing it. That title is the switch: velja compares it with the fixed captions to choose
 * between the plain text, the text plus a remembered unit, the row's key, or a joined list of
 * several rows.
 */
#include "records/frmVelja.h"

#include "forms/msgbox.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "records/pick.h"

#include <QPushButton>
#include <QTreeWidget>

namespace records {

namespace {
// Key and tag are both stored on column 0, under separate roles so that neither overwrites the
// other.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
} // namespace

QString frmVelja::sameiningarfyrirsogn()
{
    return QStringLiteral("Veldu þá fasteign sem á að standa eftir");
}

QString frmVelja::matseiningarfyrirsogn()
{
    return QStringLiteral("Veldu matseiningu");
}

QString frmVelja::afhendingarfyrirsogn()
{
    return QStringLiteral("Veldu afhendingarstöðu");
}

frmVelja::frmVelja(QWidget* parent) : ListPicker(parent)
{
    lstListi = forms::control<QTreeWidget>(this, QStringLiteral("lstListi"));
    lstListi->setRootIsDecorated(false);
    // Starting from no columns lets addColumn use the current count as the index of the next one:
    // the first call fills column 0, the second column 1.
    lstListi->setColumnCount(0);
    lstListi->setHeaderLabels({});
    lstListi->setAllColumnsShowFocus(true);
    cmdVelja = forms::commandButton(this, QStringLiteral("cmdVelja"), QStringLiteral("&Velja"));
    cmdVelja->setDefault(true);
    cmdHaetta = forms::commandButton(this, QStringLiteral("cmdHaetta"), QStringLiteral("&Hætta við"));
    setUpPicker({.name = QStringLiteral("frmVelja"),
                 .caption = QStringLiteral("Veldu mhl"),
                 .widthTwips = 7000,
                 .heightTwips = 4800,
                 .cancel = cmdHaetta},
                lstListi, {}, {cmdVelja, cmdHaetta});
    pickFromList(lstListi);
    connect(cmdVelja, &QPushButton::clicked, this, &frmVelja::velja);
}

void frmVelja::addColumn(const QString& header, int widthTwips)
{
    const int column = lstListi->columnCount();
    lstListi->setColumnCount(column + 1);
    lstListi->headerItem()->setText(column, header);
    if (widthTwips > 0)
        lstListi->setColumnWidth(column, forms::twipsToPixelsX(widthTwips, this));
}

QTreeWidgetItem* frmVelja::addItem(const QString& key, const QString& text, const QStringList& subItems,
                                   const QString& tag)
{
    auto* item = new QTreeWidgetItem(lstListi);
    item->setText(0, text);
    // Column 0 holds the item's own text, so further texts are shifted by one: subItems 0 goes to
    // column 1.
    for (int i = 0; i < subItems.size(); ++i)
        item->setText(i + 1, subItems.at(i));
    item->setData(0, KeyRole, key);
    item->setData(0, TagRole, tag);
    return item;
}

void frmVelja::setMultiSelect(bool multi)
{
    lstListi->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
}

QString frmVelja::itemKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString frmVelja::itemTag(const QTreeWidgetItem* item)
{
    return item ? item->data(0, TagRole).toString() : QString();
}

void frmVelja::velja()
{
    // With no row selected the index is negative, and topLevelItem answers that with null.
    QTreeWidgetItem* item = lstListi->topLevelItem(selectedRow(lstListi));
    if (!item)
        return;
    const QString fyrirsogn = windowTitle();
    if (fyrirsogn == sameiningarfyrirsogn()) {
        veljaSameiningu();
        return;
    }
    skrifaVal(gValStyring, item->text(0));
    if (fyrirsogn == matseiningarfyrirsogn()) {
        // The unit is taken from the third column, so a caller using this caption must put the
        // unit second in subItems.
        m_valinEining = item->text(2);
    } else if (fyrirsogn == afhendingarfyrirsogn()) {
        // Replaces the text written just above with the key minus its first character: "K5" is
        // written as "5".
        skrifaVal(gValStyring, itemKey(item).mid(1));
    }
    accept();
}

void frmVelja::veljaSameiningu()
{
    QStringList lyklar;
    QStringList textar;
    const int fjoldi = lstListi->topLevelItemCount();
    // Rows are read in list order, not in the order they were clicked, so tags and texts stay
    // paired by position.
    for (int i = 0; i < fjoldi; ++i) {
        const QTreeWidgetItem* item = lstListi->topLevelItem(i);
        if (item->isSelected()) {
            lyklar << itemTag(item);
            textar << item->text(0);
        }
    }
    // The choice is checked before anything reaches the receiving field: a
    // refused choice leaves the field as it was.
    if (textar.size() >= fjoldi) {
        forms::iMsgBox(QStringLiteral("Veldu hvaða fasteignir eiga standa eftir, ekki hægt að velja allar."),
                      forms::vbInformation);
        return;
    }
    // The tags go out as the control's window tag and the texts as its value. Each entry is
    // followed by a semicolon, the last one too: tags 11 and 12 become "11;12;".
    forms::setWindowTag(gValStyring, lyklar.join(';') + ';');
    skrifaVal(gValStyring, textar.join(';') + ';');
    accept();
}

} // namespace records
