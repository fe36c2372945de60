/*
 * Lists the addresses of one land number and hands the one double-clicked to the rest of the
 * program through shared variables. Constructing the dialog clears gValinnKodi, veljaStadfang
 * fills the list, and velja stores the picked line, passes its code on as text in gValStyring and
 * closes with Accepted.
 */
#include "search/frmLHeiti.h"

#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "records/addresschooser.h"
#include "records/codelists.h"
#include "records/pick.h"

#include <QListWidget>
#include <QPushButton>

namespace search {

frmLHeiti::frmLHeiti(QWidget* parent) : ListPicker(parent)
{
    lstHeiti = forms::control<QListWidget>(this, QStringLiteral("lstHeiti"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"),
                                   QStringLiteral("Loka mynd"));
    setUpPicker({.name = QStringLiteral("frmLHeiti"),
                 .caption = QStringLiteral("Leita að heiti"),
                 .tag = QStringLiteral("vg"),
                 .widthTwips = 4700,
                 .heightTwips = 3800,
                 .fixedSize = true,
                 .cancel = Command1,
                 .unloadOnClose = true,
                 .centreOnLoad = true,
                 .restoreOnActivate = true},
                lstHeiti, {}, {Command1});
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Only a double click picks here.
    connect(lstHeiti, &QListWidget::itemDoubleClicked, this, [this] { velja(); });
    // Cleared up front, so that closing without a pick leaves code 0 and not an earlier choice.
    records::gValinnKodi.Kodi = 0;
    records::gValinnKodi.Texti.clear();
}

void frmLHeiti::velja()
{
    const int at = selectedRow(lstHeiti);
    if (at < 0)
        return;
    // Text shorter than seven characters is tested whole; a refused line leaves the window open
    // and the shared values unchanged.
    const QListWidgetItem* item = lstHeiti->item(at);
    // A line without a name in its last places is no address.
    if (item->text().right(7).trimmed().isEmpty())
        return;
    records::gValinnKodi.Texti = item->text();
    records::gValinnKodi.Kodi = item->data(records::ItemDataRole).toInt();
    records::skrifaVal(records::gValStyring, QString::number(records::gValinnKodi.Kodi));
    forms::closeForm(this, QDialog::Accepted);
}

void frmLHeiti::synaStadfong(const QString& landnr)
{
    records::VeljaStadfang(lstHeiti, landnr);
}

void veljaStadfang(const QString& landnr)
{
    // Only fills the list; showing the dialog is left to the caller.
    forms::instance<frmLHeiti>().synaStadfong(landnr);
}

} // namespace search
