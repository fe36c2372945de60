/*
 * Presents the classes in gIst120col as a two-level tree and writes the chosen class code into the
 * control gValStyring points to. On loading, hlada rebuilds the tree and either selects the class
 * in validIst120 or falls back to the first node. Clicking or expanding shows the selected node's
 * texts, and a double click picks it. Nodes are found through m_nodes, whose keys are "K" and a
 * digit for a top class, or "K" and the full code for a class below it.
 */
#include "records/frmist120.h"

#include "records/codelists.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "forms/windowroutines.h"
#include "records/pick.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace records {

namespace {
constexpr int KeyRole = forms::NodeKeyRole;
// One above the key's role, so the description stored here does not overwrite the key.
constexpr int TagRole = forms::NodeKeyRole + 1;
// Red is more than decoration: velja reads the colour back to recognise a top class that may not
// be chosen.
const QColor Raudur(255, 0, 0);
} // namespace

frmist120::frmist120(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmist120"),
                           .caption = QStringLiteral("Listi yfir Ist120 flokkun"),
                           .widthTwips = 9000,
                           .heightTwips = 6600,
                           .cancel = cmdTilBaka,
                           .centreOnLoad = true,
                           .restoreOnActivate = true,
                           .load = [this] { hlada(); },
                           .activate = [this] { viewIst120->setFocus(); }});

    connect(viewIst120, &QTreeWidget::itemClicked, this, &frmist120::synaValinn);
    // synaValinn works from the selection, not from the node that sent the signal. Expanding a
    // node that is not selected therefore shows the selected node's texts again.
    connect(viewIst120, &QTreeWidget::itemExpanded, this, &frmist120::synaValinn);
    connect(viewIst120, &QTreeWidget::itemDoubleClicked, this, &frmist120::velja);
}

void frmist120::buildLayout()
{
    viewIst120 = forms::control<QTreeWidget>(this, QStringLiteral("viewIst120"));
    viewIst120->setHeaderHidden(true);
    viewIst120->setColumnCount(1);
    viewIst120->setSelectionMode(QAbstractItemView::SingleSelection);

    lblBirt = new QLabel(QStringLiteral("Birt heiti"), this);
    txtbirt = forms::control<QPlainTextEdit>(this, QStringLiteral("txtbirt"));
    txtbirt->setReadOnly(true);
    lblBirt->setBuddy(txtbirt);
    lblLysing = new QLabel(QStringLiteral("Lýsing"), this);
    txtlysing = forms::control<QPlainTextEdit>(this, QStringLiteral("txtlysing"));
    txtlysing->setReadOnly(true);
    txtlysing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblLysing->setBuddy(txtlysing);

    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"),
                                     QStringLiteral("Loka mynd"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblBirt);
    texts->addWidget(txtbirt, 1);
    texts->addWidget(lblLysing);
    texts->addWidget(txtlysing, 3);

    auto* body = new QHBoxLayout;
    body->addWidget(viewIst120, 3);
    body->addLayout(texts, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdTilBaka);

    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(buttons);
}

QString frmist120::nodeKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString frmist120::nodeTag(const QTreeWidgetItem* item)
{
    return item ? item->data(0, TagRole).toString() : QString();
}

QTreeWidgetItem* frmist120::node(const QString& key) const
{
    return m_nodes.value(key);
}

bool frmist120::ErHnuturTil(const QString& key) const
{
    return m_nodes.contains(key);
}

QTreeWidgetItem* frmist120::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                    const QString& tag)
{
    // The tree owns the item; m_nodes holds just a pointer to it for lookup by key.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(viewIst120);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setData(0, TagRole, tag);
    m_nodes.insert(key, item);
    return item;
}

void frmist120::FyllaIst120Tre()
{
    // Building and scrolling to the preselected class shows no texts yet.
    const QSignalBlocker blocker(viewIst120);
    viewIst120->clear();
    // Clearing the tree has deleted the items, so the pointers kept here must go as well before
    // new nodes are added.
    m_nodes.clear();
    const records::KeyedCollection<records::clsist120>& col = records::gIst120col;
    // The collection is counted from 1, up to and including count.
    for (int i = 1; i <= col.count(); ++i) {
        const records::clsist120& entry = *col.Item(i);
        // A code that does not begin with a digit has no place in the tree.
        if (entry.ist120.isEmpty() || !entry.ist120.at(0).isDigit())
            continue;
        const int d = entry.ist120.at(0).digitValue();
        const QString text = entry.ist120 + ':' + entry.Heiti;
        bool ok = false;
        const double value = entry.ist120.toDouble(&ok);
        const QString yfirlykill = QStringLiteral("K") + QString::number(d);
        // A code is a top class when it is its first digit times 1000: 4000 / 1000 is 4, whereas
        // 4521 / 1000 is 4.521 and goes below "K4".
        if (ok && value / 1000.0 == d) {
            // When a top class occurs twice, the first one is kept.
            if (m_nodes.contains(yfirlykill))
                continue;
            QTreeWidgetItem* top = addNode(nullptr, yfirlykill, text, entry.lysing);
            // A top class that is not allowed stays in the tree, since its classes hang below it,
            // but is marked red. A lower class that is not allowed is left out altogether.
            if (entry.leyfd == 0)
                top->setForeground(0, Raudur);
        } else if (entry.leyfd == 1) {
            // A class whose top class is missing is left out.
            QTreeWidgetItem* top = m_nodes.value(yfirlykill);
            // The parent is looked up among nodes already added, so a top class must come before
            // its classes in the collection. The code 4521 gets the key "K4521"; a second entry
            // with the same key is skipped.
            const QString lykill = QStringLiteral("K") + entry.ist120;
            if (!top || m_nodes.contains(lykill))
                continue;
            addNode(top, lykill, text, entry.lysing);
        }
    }
    // The preselected code is looked up with the "K" prefix, so a lower class is found by its full
    // code. If there is no such node, m_forvalid stays false and hlada shows the first one.
    if (!validIst120.isEmpty() && ErHnuturTil(QStringLiteral("K") + validIst120))
        m_forvalid = forms::VeljaHnutITre(viewIst120, QStringLiteral("K") + validIst120);
}

void frmist120::hlada()
{
    // Reset on each load, so that an earlier preselection does not suppress the fallback to the
    // first node.
    m_forvalid = false;
    FyllaIst120Tre();
    viewIst120->setFocus();
    // Without a preselected class the first one is shown; the activation
    // after a message box leaves the user's node alone.
    if (!m_forvalid && viewIst120->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = viewIst120->topLevelItem(0);
        viewIst120->setCurrentItem(first);
        // Setting the current item emits neither a click nor an expansion, so the texts have to be
        // filled in directly.
        syna(first);
    }
}

QTreeWidgetItem* frmist120::selectedNode() const
{
    QTreeWidgetItem* item = viewIst120->currentItem();
    // An item can be current, that is have the focus, without being selected; such an item counts
    // as no choice.
    return item && item->isSelected() ? item : nullptr;
}

void frmist120::syna(QTreeWidgetItem* item)
{
    if (!item)
        return;
    txtlysing->setPlainText(nodeTag(item));
    // The code is taken from the node's text, not its key, because a top class has a shortened
    // key: "4000:x" is looked up as "K4000", while its node key is "K4".
    const records::clsist120* entry =
        records::gIst120col.Item(QStringLiteral("K") + core::SaekjaSvid(item->text(0), 1, QStringLiteral(":")));
    // A class missing from the collection empties the field, so the previous node's name does not
    // linger.
    txtbirt->setPlainText(entry ? entry->birtheiti : QString());
}

void frmist120::synaValinn()
{
    syna(selectedNode());
}

void frmist120::velja()
{
    QTreeWidgetItem* item = selectedNode();
    if (!item)
        return;
    txtlysing->setPlainText(nodeTag(item));
    // A key of two characters, "K" and one digit, belongs to a top class. If it is also red, the
    // pick is refused with the window left open and gValStyring untouched.
    if (nodeKey(item).size() == 2 && item->foreground(0).color() == Raudur) {
        forms::iMsgBox(QStringLiteral("Ekki hægt að velja þennan yfirflokk"), forms::vbCritical,
                      QStringLiteral("Ath"));
        return;
    }
    const QString kodi = core::SaekjaSvid(item->text(0), 1, QStringLiteral(":"));
    skrifaVal(gValStyring, kodi);
    // For a grid just the code is handed over; for other receivers the class name is also left in
    // gValinnKodi.Texti.
    if (!qobject_cast<grid::SpreadGrid*>(gValStyring.data()))
        gValinnKodi.Texti = core::SaekjaSvid(item->text(0), 2, QStringLiteral(":"));
    // Signals that a pick was made; it is not the class code, which was written as text above.
    gValinnKodi.Kodi = 1;
    // Cleared last, because both the write and the grid test above still need the receiver.
    gValStyring = nullptr;
    accept();
}

} // namespace records
