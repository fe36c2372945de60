#include "shell/frmPrt.h"

#include "core/modal.h"
#include "core/msgbox.h"
#include "core/systembox.h"
#include "core/textroutines.h"
#include "core/twips.h"
#include "core/windowregistry.h"
#include "core/windowroutines.h"
#include "shell/shellstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

QString gVirkurPrentari;

namespace {

std::optional<QStringList>& testPrinters()
{
    static std::optional<QStringList> names;
    return names;
}

const QString Prt = QStringLiteral("Prt");
const QString SjalfgefinnPropfont = QStringLiteral("Arial");
const QString SjalfgefinnFixfont = QStringLiteral("Courier New");

} // namespace

QStringList uppsettirPrentarar()
{
    if (testPrinters())
        return *testPrinters();
    return QPrinterInfo::availablePrinterNames();
}

QString virkurPrentari()
{
    if (!gVirkurPrentari.isEmpty())
        return gVirkurPrentari;
    if (testPrinters())
        return QString();
    return QPrinterInfo::defaultPrinterName();
}

bool veljaPrentara(const QString& nafn)
{
    if (nafn.isEmpty() || !uppsettirPrentarar().contains(nafn))
        return false;
    gVirkurPrentari = nafn;
    return true;
}

void beinaAPrentara(QPrinter& printer)
{
    if (!gVirkurPrentari.isEmpty() && uppsettirPrentarar().contains(gVirkurPrentari))
        printer.setPrinterName(gVirkurPrentari);
}

void setInstalledPrintersForTests(std::optional<QStringList> names)
{
    testPrinters() = std::move(names);
}

void resetPrinterState()
{
    gVirkurPrentari.clear();
}

frmPrt::frmPrt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrt"));
    setWindowTitle(QStringLiteral("Stilla á prentara"));
    core::registerWindow(this);
    buildLayout();
    setFixedSize(
        sizeHint().expandedTo(QSize(core::twipsToPixelsX(6000, this), core::twipsToPixelsY(3600, this))));

    connect(List1, &QListWidget::itemClicked, this, &frmPrt::List1Click);
    connect(Command1, &QPushButton::clicked, this, &frmPrt::Command1Click);

    // Load.
    core::MidjaGlugga(this);
    for (const QString& nafn : uppsettirPrentarar()) {
        List1->addItem(nafn);
        if (nafn == gPrentari)
            gVirkurPrentari = nafn;
    }
    Text1->setText(gPrentari);
    // A setting that names no installed printer leaves the font lists empty.
    if (virkurPrentari() == gPrentari)
        fyllaLetur();
    core::FinnaILista(cmbPropFont, gPropfont);
    core::FinnaILista(cmbFixFont, gFixfont);
}

void frmPrt::buildLayout()
{
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    cmbPropFont = new QComboBox(this);
    cmbPropFont->setObjectName(QStringLiteral("cmbPropFont"));
    cmbFixFont = new QComboBox(this);
    cmbFixFont->setObjectName(QStringLiteral("cmbFixFont"));
    chkDefault = new QCheckBox(QStringLiteral("Festa val"), this);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    Command1 = new QPushButton(QStringLiteral("Staðfesta"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    core::setDefaultButton(this, Command1);

    auto* fonts = new QFormLayout;
    fonts->addRow(QStringLiteral("Prop. fontur"), cmbPropFont);
    fonts->addRow(QStringLiteral("Fix. fontur"), cmbFixFont);

    auto* right = new QVBoxLayout;
    right->addWidget(Text1);
    right->addLayout(fonts);
    right->addWidget(chkDefault);
    right->addStretch(1);
    right->addWidget(Command1, 0, Qt::AlignRight);

    auto* all = new QHBoxLayout(this);
    all->addWidget(List1, 1);
    all->addLayout(right, 1);
}

// The fonts of the current printer; printouts draw with the system's fonts,
// so every printer offers the same ones.
void frmPrt::fyllaLetur()
{
    const QStringList letur = QFontDatabase::families();
    for (QComboBox* listi : {cmbPropFont, cmbFixFont}) {
        listi->clear();
        listi->addItems(letur);
        listi->model()->sort(0);
    }
}

void frmPrt::List1Click()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    veljaPrentara(item->text());
    fyllaLetur();
    core::FinnaILista(cmbPropFont, gPropfont);
    core::FinnaILista(cmbFixFont, gFixfont);
    Text1->setText(item->text());
}

void frmPrt::Command1Click()
{
    if (Text1->text().trimmed().isEmpty()) {
        core::systemMsgBox(QStringLiteral("Veldu prentara"), QStringLiteral("MsgBox"), this);
        return;
    }
    gPrentari = Text1->text();
    gPropfont = cmbPropFont->currentIndex() >= 0 ? cmbPropFont->currentText() : SjalfgefinnPropfont;
    gFixfont = cmbFixFont->currentIndex() >= 0 ? cmbFixFont->currentText() : SjalfgefinnFixfont;
    if (chkDefault->isChecked()) {
        core::setUserSetting(Prt, QStringLiteral("Prentari"), gPrentari);
        core::setUserSetting(Prt, QStringLiteral("Propfont"), gPropfont);
        core::setUserSetting(Prt, QStringLiteral("Fixfont"), gFixfont);
    }
    accept();
    core::unloadWindow(this);
}

} // namespace shell
