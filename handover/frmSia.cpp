/*
 * Builds one check box per hand-over class sent by the server and turns the ticks into the parcel
 * list's filter. The constructor puts a hidden template at index 0, then adds the real boxes,
 * ticked from the saved setting. The button handler marks the parcel list if it is loaded, saves
 * the ticks, runs the filter pass and closes. Ticks are saved and restored by position in
 * ChkFlokkur, not by class code.
 */
#include "handover/frmSia.h"

#include "forms/formframe.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/requests.h"
#include "parcels/frmVLand.h"
#include "parcels/listfilters.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace handover {

namespace {

const QString SiurKey = QStringLiteral("Síur");
const char* const TagProperty = "Tag";

} // namespace

frmSia::frmSia(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_boxes = new QVBoxLayout;
    layout->addLayout(m_boxes);
    auto* templateBox =
        forms::control<QCheckBox>(this, QStringLiteral("ChkFlokkur"), QStringLiteral("Flokkur"));
    templateBox->setChecked(true);
    templateBox->hide();
    ChkFlokkur.append(templateBox);
    layout->addStretch();
    cmdAfram = forms::commandButton(this, QStringLiteral("cmdAfram"), QStringLiteral("Á&fram"));
    cmdAfram->setDefault(true);
    layout->addWidget(cmdAfram, 0, Qt::AlignHCenter);
    forms::setUpForm(this, {.name = QStringLiteral("frmSia"),
                           .caption = QStringLiteral("Flokkar sem eiga að birtast"),
                           .widthTwips = 3420,
                           .centreOnLoad = true});
    // CustomizeWindowHint drops the default title bar buttons; with Escape held off too, the user
    // cannot leave past the handler.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // "Á&fram" is the way out: it applies the classes ticked.
    forms::keepEscapeFromClosing(this);
    connect(cmdAfram, &QPushButton::clicked, this, &frmSia::cmdAframClick);
    FyllaSiuFlokka();
}

void frmSia::FyllaSiuFlokka()
{
    // The saved string starts with a bar: "|1|0" splits into "", "1" and "0", so the empty entry
    // falls to the template and box 2 is unticked.
    const QStringList saved = core::userSetting(parcels::SiurSection, SiurKey).split(QLatin1Char('|'));
    core::Reply reply(LesaFlokka, QString(), core::gRadafjoldi, 256);
    if (!reply.ok())
        return;
    for (const core::ReplyRow& row : reply) {
        const int index = int(ChkFlokkur.size());
        auto* box = forms::control<QCheckBox>(this, QStringLiteral("ChkFlokkur"),
                                             row.text(1) + QStringLiteral(": ") + row.text(2));
        box->setProperty(TagProperty, row.text(1));
        box->setChecked(true);
        // With nothing saved the split gives a single empty entry and the boxes stay ticked, as
        // does a class past the end of the saved string.
        if (saved.size() > 1 && index < saved.size())
            box->setChecked(saved.at(index).trimmed() != QLatin1String("0"));
        m_boxes->addWidget(box);
        ChkFlokkur.append(box);
    }
}

QString frmSia::tagOf(int index) const
{
    // value() gives null for an index out of range, so the result is then an empty code.
    return ChkFlokkur.value(index) ? ChkFlokkur.at(index)->property(TagProperty).toString() : QString();
}

std::vector<parcels::ClassBox> frmSia::boxes() const
{
    std::vector<parcels::ClassBox> result;
    result.reserve(size_t(ChkFlokkur.size()));
    for (int i = 0; i < ChkFlokkur.size(); ++i)
        result.push_back({tagOf(i), ChkFlokkur.at(i)->isChecked()});
    return result;
}

void frmSia::cmdAframClick()
{
    bool restricted = false;
    const QString label = parcels::classLabel(boxes(), restricted);
    if (parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>())
        list->showClassMark(label, restricted);
    QString value;
    // Starts at 1 to leave out the template; the bar before each entry keeps its place for the
    // next split.
    for (int i = 1; i < ChkFlokkur.size(); ++i)
        if (!tagOf(i).isEmpty())
            value += ChkFlokkur.at(i)->isChecked() ? QStringLiteral("|1") : QStringLiteral("|0");
    core::setUserSetting(parcels::SiurSection, SiurKey, value);
    parcels::SiaLandeignir();
    done(Accepted);
}

} // namespace handover
