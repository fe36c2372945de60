/*
 * Runs the name search behind both pickers: it builds the form, fills sprHeiti a page at a time
 * through FyllaHeitaToflu and passes the chosen name's number to the form's own veljaNumer.
 * FyllaHeitaToflu gets the search text and a start text, which are equal for a first page, while a
 * later page starts from the last name listed. core::gHeitaRod is shared with the search form and
 * is zeroed for a new list, by butNyttValClick here or by SearchForm::butLeitaClick.
 * buildNamePicker has to run before the other steps, since it creates the controls they use.
 */
#include "search/namepicker.h"

#include "forms/formframe.h"
#include "grid/gridcolumns.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "search/keypreview.h"
#include "search/searchlists.h"
#include "search/searchwindows.h"
#include "core/runmodes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace search {

namespace {

// Column positions in sprHeiti, counted from 1; they must follow the order of heitadalkar(), where
// the hidden number is the fifth entry.
enum HeitaDalkur { dHeiti = 1, dNumer = 5 };

} // namespace

grid::GridColumns PropertyNamePicker::heitadalkar()
{
    // The hidden column holds the number the parcels of the name are listed by.
    static const grid::GridColumn columns[] = {
        {.header = QStringLiteral("Heiti"), .width = 27, .field = 4, .locked = true},
        {.header = QStringLiteral("Sveitarfélag"), .width = 24, .field = 5, .locked = true},
        {.header = QStringLiteral("Landeignanr."), .width = 9, .field = 6, .locked = true},
        {.header = QStringLiteral("Heinum"), .width = 9, .field = 2, .locked = true},
        {.header = QString(), .width = 9, .field = 3, .locked = true, .hidden = true},
    };
    return columns;
}

void PropertyNamePicker::buildNamePicker(QWidget* form)
{
    Frame1 = forms::control<QGroupBox>(form, QStringLiteral("Frame1"), QStringLiteral("Leita eftir"));
    txtHeiti = forms::control<QLineEdit>(Frame1, QStringLiteral("txtHeiti"));
    txtHeiti->setMaxLength(26);
    butNyttVal = forms::commandButton(Frame1, QStringLiteral("butNyttVal"), QStringLiteral("Nýtt val"));
    sprHeiti = forms::control<grid::SpreadGrid>(form, QStringLiteral("sprHeiti"));
    VeljaCMD = forms::commandButton(form, QStringLiteral("VeljaCMD"), QStringLiteral("&Velja"));
    Command2 = forms::commandButton(form, QStringLiteral("Command2"), QStringLiteral("Sæ&kja meira"));
    TilBakaCMD = forms::commandButton(form, QStringLiteral("TilBakaCMD"), QStringLiteral("Til &baka"));

    grid::setUpGrid(*sprHeiti, heitadalkar());
    sprHeiti->setMaxRows(0);
    QPalette colours = sprHeiti->palette();
    colours.setColor(QPalette::Base, form->palette().color(QPalette::Base));
    colours.setColor(QPalette::Text, form->palette().color(QPalette::Text));
    sprHeiti->setPalette(colours);
    sprHeiti->setShadowColor(core::bgrColour(core::gSkuggalitur));
    // Only the visible columns count: 27 + 24 + 9 + 9 = 69, so with the 6 added the grid is at
    // least 75 character units wide.
    double width = 0;
    for (const grid::GridColumn& c : heitadalkar())
        width += c.hidden ? 0 : c.width;
    sprHeiti->setMinimumWidth(int((width + 6) * sprHeiti->charUnitWidth()));
    sprHeiti->setMinimumHeight(sprHeiti->verticalHeader()->defaultSectionSize() * 14);

    auto* leit = new QHBoxLayout(Frame1);
    leit->addWidget(txtHeiti, 1);
    leit->addWidget(butNyttVal);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(VeljaCMD);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    buttons->addWidget(TilBakaCMD);

    auto* all = new QVBoxLayout(form);
    all->addWidget(Frame1);
    all->addWidget(sprHeiti, 1);
    all->addLayout(buttons);

    // PropertyNamePicker is not a QObject, so the form serves as the context object and the
    // connections end when it is destroyed.
    QObject::connect(butNyttVal, &QPushButton::clicked, form, [this] { butNyttValClick(); });
    QObject::connect(Command2, &QPushButton::clicked, form, [this] { Command2Click(); });
    QObject::connect(VeljaCMD, &QPushButton::clicked, form, [this] { VeljaCMDClick(); });
    QObject::connect(sprHeiti, &grid::SpreadGrid::DblClick, form, [this](int, int row) {
        if (row >= 1)
            VeljaCMDClick();
    });
    setKeyPreview(form, [this](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_F5:
            focusMunicipalityList();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is used up whichever control has the focus, so on a button it chooses the
            // active row instead of pressing that button.
            if (txtHeiti->hasFocus())
                butNyttValClick();
            else
                VeljaCMDClick();
            return true;
        default:
            return false;
        }
    });
}

void PropertyNamePicker::leita(const QString& heiti)
{
    // core::gHeitaRod is not touched here; SearchForm::butLeitaClick has already zeroed it when
    // nameHits calls this.
    txtHeiti->setText(heiti);
    FyllaHeitaToflu(*this, heiti, heiti);
}

void PropertyNamePicker::butNyttValClick()
{
    core::gHeitaRod = 0;
    const QString heiti = txtHeiti->text();
    if (heiti.trimmed().isEmpty())
        return;
    FyllaHeitaToflu(*this, heiti, heiti);
}

// Only the text after the first blank is tried as a number: 12 becomes 13, while 12a is no whole
// number and is kept. A name without a blank comes back unchanged.
QString PropertyNamePicker::naestaUpphaf(const QString& heiti)
{
    const qsizetype bil = heiti.indexOf(u' ');
    if (bil < 0)
        return heiti;
    QString rest = heiti.mid(bil + 1).trimmed();
    bool numer = false;
    const qlonglong husnumer = rest.toLongLong(&numer);
    if (numer)
        rest = QString::number(husnumer + 1);
    return heiti.left(bil + 1) + u' ' + rest;
}

void PropertyNamePicker::Command2Click()
{
    const int sidasta = sprHeiti->MaxRows();
    if (sidasta < 1)
        return;
    // The last row, not the active one, marks where the listed names end.
    const QString heiti = sprHeiti->GetText(dHeiti, sidasta);
    if (heiti.trimmed().isEmpty())
        return;
    FyllaHeitaToflu(*this, txtHeiti->text(), naestaUpphaf(heiti));
}

void PropertyNamePicker::VeljaCMDClick()
{
    const int lina = sprHeiti->ActiveRow();
    // With an empty list, no valid active row or a blank name nothing happens, and
    // core::gRadateljari keeps its value.
    if (lina < 1 || lina > sprHeiti->MaxRows() || sprHeiti->GetText(dHeiti, lina).trimmed().isEmpty())
        return;
    const QString numer = sprHeiti->GetText(dNumer, lina);
    // Zeroed before the parcels are listed, as butLeitaClick does before its search.
    core::gRadateljari = 0;
    veljaNumer(numer);
}

} // namespace search
