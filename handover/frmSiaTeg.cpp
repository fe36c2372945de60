/*
 * Shows five check boxes for the kinds of notice and refilters the notices window when the user
 * confirms. A box's index links its caption, its place in the saved string and its place in the
 * array given to the notice filter. That filter reads the boxes, not the setting, and afterwards
 * the categories it applied are written back to them.
 */
#include "handover/frmSiaTeg.h"

#include "core/textroutines.h"
#include "forms/formframe.h"
#include "handover/frmTilkynning.h"
#include "parcels/parcellist.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace handover {

namespace {

const QString TegundKey = QStringLiteral("Tegund tilkynningar");

} // namespace

frmSiaTeg::frmSiaTeg(QWidget* parent) : ListFilterDialog(parent)
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"),
                                    QStringLiteral("Veldu þær tilkynningar sem eiga sjást"));
    auto* kassar = new QVBoxLayout;
    const QString captions[] = {QStringLiteral("Eignaskiptayfirlýsingar"), QStringLiteral("Eyðing lóðar"),
                                QStringLiteral("Breytt byggingarstig"), QStringLiteral("Beiðni um breytt matsstig"),
                                QStringLiteral("Breytt stærð lóðar")};
    // The captions are read by the index of Check1, so both must keep the same length and order.
    for (size_t i = 0; i < Check1.size(); ++i) {
        Check1[i] = forms::control<QCheckBox>(this, QStringLiteral("Check1"), captions[i]);
        kassar->addWidget(Check1[i]);
    }
    Command1 = setUpFilter({.name = QStringLiteral("frmSiaTeg"),
                            .caption = QStringLiteral("Tegundir tilkynninga"),
                            .widthTwips = 3000,
                            .heightTwips = 2670,
                            .buttonName = QStringLiteral("Command1"),
                            .buttonText = QStringLiteral("Á&fram")},
                           Label1, kassar);
    connect(Command1, &QPushButton::clicked, this, &frmSiaTeg::Command1Click);
    load();
}

void frmSiaTeg::load()
{
    QString saved = core::userSetting(parcels::SiurSection, TegundKey);
    if (saved.isEmpty())
        saved = QStringLiteral("1|1|1|1|1");
    const QStringList gildi = saved.split(QLatin1Char('|'));
    // A saved "1|0|1|1|1" unticks only the second box. Entries past the fifth are ignored, and a
    // shorter string leaves the remaining boxes as they are.
    for (qsizetype i = 0; i < gildi.size() && i < qsizetype(Check1.size()); ++i)
        Check1[size_t(i)]->setChecked(gildi.at(i).trimmed() == QLatin1String("1"));
}

std::array<bool, 5> frmSiaTeg::flokkar() const
{
    std::array<bool, 5> result{};
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = Check1[i]->isChecked();
    return result;
}

// Changes the boxes without saving, so they can differ from the setting until the button stores
// what they then show.
void frmSiaTeg::setjaFlokka(const std::array<bool, 5>& flokkar)
{
    for (size_t i = 0; i < flokkar.size(); ++i)
        Check1[i]->setChecked(flokkar[i]);
}

void frmSiaTeg::Command1Click()
{
    QStringList gildi;
    for (const QCheckBox* box : Check1)
        gildi << (box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    core::setUserSetting(parcels::SiurSection, TegundKey, gildi.join(QLatin1Char('|')));
    done(Accepted);
    // If the notices window is loaded, this pass reads flokkar() and ends by calling setjaFlokka()
    // on this dialog.
    siaTilkynningalista();
}

} // namespace handover
