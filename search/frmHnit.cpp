// The address point dialog of the new-parcels window.
#include "search/frmHnit.h"

#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "core/textroutines.h"
#include "search/clsHnit.h"
#include "core/runmodes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace search {

namespace {

constexpr int KortIStadfang = 3;

QLineEdit* grarReitur(QWidget* parent, const QString& name)
{
    auto* f = forms::control<QLineEdit>(parent, name);
    // Disabled, so the user cannot type into it: the values shown come from the record (hlada) or
    // from the map viewer (Kortapunktur).
    f->setEnabled(false);
    return f;
}

QLabel* feitletrad(QWidget* parent, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    return l;
}

// A coordinate compared as the record holds it: with ",0" when it has no comma.
QString medKommu(const QString& hnit)
{
    // "1234" is compared as "1234,0", while "1234,5" is left as it is.
    return hnit.contains(u',') ? hnit : hnit + QStringLiteral(",0");
}

} // namespace

frmHnit::frmHnit(QWidget* parent) : QDialog(parent)
{
    // Must run before setUpForm, which is given cmdHaettavid as the cancel button; until the
    // layout is built that pointer is still null.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmHnit"),
                           .caption = QStringLiteral("Skráning staðfanga "),
                           .widthTwips = 5160,
                           .heightTwips = 2280,
                           .fixedSize = true,
                           .cancel = cmdHaettavid,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .load = [this] { hlada(); }});
    connect(CmdKortasja, &QPushButton::clicked, this, &frmHnit::CmdKortasjaClick);
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmHnit::cmdStadfestaClick);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The map viewer hands its point to the dialog that is open.
    forms::setOpener(forms::keys::frmHnit_Kortapunktur, [] {
        // The dialog is looked up when the point arrives instead of being captured here. It is
        // unloaded on closing while the opener stays registered, so a captured pointer could
        // outlive its window. With no dialog loaded the point is dropped.
        if (frmHnit* w = forms::loadedInstance<frmHnit>())
            w->Kortapunktur();
    });
}

frmHnit::~frmHnit() = default;

void frmHnit::buildLayout()
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Hnit staðfangs"));
    txtXhnit = grarReitur(this, QStringLiteral("txtXhnit"));
    txtYhnit = grarReitur(this, QStringLiteral("txtYhnit"));
    txtGerd = grarReitur(this, QStringLiteral("txtGerd"));
    txtGerd->setMaximumWidth(40);
    lstteg = forms::control<QListWidget>(this, QStringLiteral("lstteg"));
    lstteg->addItems(hnitategundir());
    lstteg->setEnabled(false);
    // Every type whole, without scrolling: the list only shows the type.
    lstteg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstteg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int ramma = 2 * lstteg->frameWidth();
    // The items must already be in the list, as the height is that of the first row times the
    // count. With 5 rows of 16 pixels and a frame of 1, it becomes 5 * 16 + 2 = 82.
    lstteg->setFixedHeight(lstteg->sizeHintForRow(0) * lstteg->count() + ramma);
    lstteg->setMinimumWidth(lstteg->sizeHintForColumn(0) + ramma + 4);
    lblath = forms::control<QLabel>(this, QStringLiteral("lblath"), QStringLiteral("Athugasemd"));
    lblath->setVisible(false);
    txtath = forms::control<QLineEdit>(this, QStringLiteral("txtath"));
    txtath->setMaxLength(249);
    txtath->setVisible(false);
    // The window's size is fixed before the new-parcels window shows the
    // note: its row is kept in the layout, so that showing it takes no room
    // from the type list.
    for (QWidget* w : std::initializer_list<QWidget*>{lblath, txtath}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    CmdKortasja =
        forms::commandButton(this, QStringLiteral("CmdKortasja"), QStringLiteral("Opna kortaglugga"));
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"));
    cmdHaettavid = forms::commandButton(this, QStringLiteral("cmdHaettavid"), QStringLiteral("&Hætta við"));

    auto* g = new QGridLayout;
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(feitletrad(this, QStringLiteral("Austur (X)")), 1, 0);
    g->addWidget(txtXhnit, 1, 1);
    g->addWidget(feitletrad(this, QStringLiteral("Norður (Y)")), 2, 0);
    g->addWidget(txtYhnit, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Tegund staðfangs"), this), 3, 0);
    auto* tegund = new QHBoxLayout;
    tegund->addWidget(txtGerd);
    tegund->addWidget(lstteg, 1);
    g->addLayout(tegund, 3, 1);
    g->addWidget(lblath, 4, 0);
    g->addWidget(txtath, 4, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdKortasja);
    buttons->addStretch();
    buttons->addWidget(cmdStadfesta);
    buttons->addWidget(cmdHaettavid);

    auto* main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addLayout(buttons);
}

void frmHnit::veljaTegund(int tegund)
{
    // A type the list does not hold leaves it without a selection.
    if (tegund < 0)
        tegund = 0;
    // The type is used directly as the row number, so the order of hnitategundir() matters. In a
    // list of 4, type 3 selects the last row and type 4 gives -1, no selection.
    lstteg->setCurrentRow(tegund < lstteg->count() ? tegund : -1);
    if (QListWidgetItem* valin = lstteg->currentItem())
        lstteg->scrollToItem(valin);
}

void frmHnit::hlada()
{
    // Finds the record by the caller's row number, which must therefore be set before the dialog
    // loads. The pointer refers to the record held by gHnitcol, so what is confirmed is written
    // straight into it.
    m_hnit = gHnitcol ? gHnitcol->Item(hnitalykill(radnumerHnita)) : nullptr;
    if (!m_hnit) {
        // The caller made no point for the row: nothing to confirm into.
        cmdStadfesta->setEnabled(false);
        return;
    }
    // A default point leaves the coordinate and type fields empty; only the list shows its type.
    // kortaslod and CmdKortasjaClick rely on the empty X field to recognise this state.
    if (!m_hnit->sjalfgefid) {
        txtXhnit->setText(m_hnit->xHnit);
        txtYhnit->setText(m_hnit->yHnit);
        txtath->setText(m_hnit->athugasemd);
        txtGerd->setText(QString::number(m_hnit->TegundHnits));
    }
    veljaTegund(m_hnit->TegundHnits);
}

// Takes the coordinates from the fields if X is filled, otherwise from the record's default point,
// and otherwise leaves them out of the address altogether.
QString frmHnit::kortaslod() const
{
    QString hnit;
    QString gerd = txtGerd->text();
    if (!txtXhnit->text().isEmpty()) {
        hnit = QStringLiteral("&Xhnit=") + core::KommuIPunkt(txtXhnit->text()) +
               QStringLiteral("&Yhnit=") + core::KommuIPunkt(txtYhnit->text());
    } else if (m_hnit && m_hnit->sjalfgefid) {
        hnit = QStringLiteral("&Xhnit=") + core::KommuIPunkt(m_hnit->xHnit) +
               QStringLiteral("&Yhnit=") + core::KommuIPunkt(m_hnit->yHnit);
        // Changes only the local text. The method is const towards the form, and CmdKortasjaClick
        // fills the field itself under the same conditions.
        if (gerd.isEmpty())
            gerd = QString::number(m_hnit->TegundHnits);
    }
    // For "0000-01" the first four characters give "0000" and the last two "01", which skips the
    // dash.
    return core::gKortasja + QStringLiteral("sfNum=") + sveit.left(4) + QStringLiteral("&bNum=") +
           sveit.right(2) + hnit + QStringLiteral("&tNum=") + gerd + QStringLiteral("&lNum=") + landnumer +
           QStringLiteral("&hNum=") + heitinr;
}

void frmHnit::CmdKortasjaClick()
{
    const QString slod = kortaslod();
    // The type the map opens on shows in its field.
    if (txtXhnit->text().isEmpty() && m_hnit && m_hnit->sjalfgefid && txtGerd->text().isEmpty())
        txtGerd->setText(QString::number(m_hnit->TegundHnits));
    forms::open(forms::keys::frmBrowser, KortIStadfang, slod, Heiti);
}

void frmHnit::synaAthugasemd()
{
    lblath->setVisible(true);
    txtath->setVisible(true);
}

// Changes only the fields and the list selection. The record keeps its old point until
// cmdStadfestaClick, so cancelling discards what the map sent.
void frmHnit::Kortapunktur()
{
    txtXhnit->setText(gKortapunktur.xHnit);
    txtYhnit->setText(gKortapunktur.yHnit);
    txtGerd->setText(gKortapunktur.TegundHnits);
    bool ok = false;
    const int tegund = gKortapunktur.TegundHnits.trimmed().toInt(&ok);
    // A type that is not a whole number selects the first row, while txtGerd keeps the text as
    // received.
    veljaTegund(ok ? tegund : 0);
}

void frmHnit::cmdStadfestaClick()
{
    // Without a record the button is disabled too, but this public method can also be called
    // directly.
    if (!m_hnit)
        return;
    // Asks only when the record is still a default point, the shared map point is not flagged as
    // default, and both coordinates equal the stored ones. Any answer but yes leaves the record
    // untouched and the dialog open. The test needs the record's old flag, so it comes before the
    // assignment below.
    if (m_hnit->sjalfgefid && gKortapunktur.sjalfgefid == 0 && medKommu(txtXhnit->text()) == m_hnit->xHnit &&
        medKommu(txtYhnit->text()) == m_hnit->yHnit &&
        forms::iMsgBox(QStringLiteral("Staðfang sama og það sjálfgefna ertu viss um að þú viljir nota það?"),
                      forms::vbYesNo) != forms::vbYes)
        return;
    // While the point stays the default one, its coordinates and note are not overwritten; the
    // fields may be empty then. The type below is written in either case.
    m_hnit->sjalfgefid = gKortapunktur.sjalfgefid != 0;
    if (!m_hnit->sjalfgefid) {
        m_hnit->xHnit = txtXhnit->text();
        m_hnit->yHnit = txtYhnit->text();
        m_hnit->athugasemd = txtath->text();
    }
    bool ok = false;
    // Accepts a decimal comma as well as a point: "2,6" is read as 2.6 and stored as 3. Empty or
    // non-numeric text fails the conversion, and the record keeps its type.
    const double tegund = txtGerd->text().trimmed().replace(u',', u'.').toDouble(&ok);
    if (ok)
        m_hnit->TegundHnits = qint16(std::nearbyint(tegund));
    // Comes last, since closing unloads the dialog.
    forms::closeForm(this, QDialog::Accepted);
}

} // namespace search
