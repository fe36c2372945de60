#include "parcels/frmHopur.h"

#include "core/formframe.h"
#include "core/listview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace parcels {

namespace {

struct Dalkshaus {
    const char* texti;
    int breidd; // twips
};

const std::array<Dalkshaus, frmHopur::DalkaFjoldi> Dalkar = {{
    {"Landeignanr. frá", 1500},
    {"Mhl frá", 700},
    {"Notkun", 1500},
    {"Landeignanr Til", 1500},
    {"Mhl til", 700},
    {"Notandi", 900},
    {"Aðgerð", 1100},
    {"RaðnrFrá", 900},
    {"RaðnrTil", 900},
    {"Matseining", 1000},
    {"fastnumfra", 1000},
    {"fastnumtil", 1000},
    {"HeitinrFra", 1000},
    {"HeitinrTil", 1000},
}};

} // namespace

frmHopur::frmHopur(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    core::setUpForm(this, {.name = QStringLiteral("frmHopur"),
                           .caption = QStringLiteral("Hópvinnsla nr:"),
                           .widthTwips = 7875,
                           .heightTwips = 5415,
                           .cancel = cmdTilBaka,
                           .unloadOnClose = true,
                           .centreOnLoad = true});
}

void frmHopur::buildLayout()
{
    Label1 = core::control<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral(
            "Ath. að ekki er hægt að taka aftur sameiningar nema með því að eyða úr vinnugrunni."));
    Label1->setWordWrap(true);
    QFont stort = Label1->font();
    stort.setPointSize(12);
    Label1->setFont(stort);
    QPalette litir = Label1->palette();
    litir.setColor(QPalette::WindowText, litir.color(QPalette::Highlight));
    Label1->setPalette(litir);

    lstvHopur = core::control<core::ListView>(this, QStringLiteral("lstvHopur"));
    for (const Dalkshaus& d : Dalkar)
        lstvHopur->AddColumnHeader(QString::fromUtf8(d.texti), d.breidd);

    cmdTakaAftur = core::commandButton(this, QStringLiteral("cmdTakaAftur"), QStringLiteral("Taka &aftur"));
    cmdTakaAftur->setEnabled(false);
    cmdTilBaka = core::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("&Til baka"));

    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(cmdTakaAftur);
    hnappar->addWidget(cmdTilBaka);

    auto* allt = new QVBoxLayout(this);
    allt->addWidget(Label1);
    allt->addWidget(lstvHopur, 1);
    allt->addLayout(hnappar);
}

} // namespace parcels
