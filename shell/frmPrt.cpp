/*
 * Lets the user choose a printer and two fonts for printouts, held in the globals core::gPrentari,
 * core::gPropfont and core::gFixfont. The constructor builds the controls and fills them from
 * those globals; a click in List1 switches the printer, refills the font lists and copies the name
 * to Text1. Command1Click reads the name from Text1 and not from the list, so a typed name counts
 * as well. It assigns the globals, and writes them to the user's settings only when chkDefault is
 * checked.
 */
#include "shell/frmPrt.h"

#include "core/runmodes.h"
#include "core/textroutines.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/systembox.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString Prt = QStringLiteral("Prt");
// The two fallbacks Command1Click takes when a font list has no selection.
const QString SjalfgefinnPropfont = QStringLiteral("Arial");
const QString SjalfgefinnFixfont = QStringLiteral("Courier New");

} // namespace

frmPrt::frmPrt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrt"));
    // The flag is static and outlives the window, so each new window clears it; otherwise an Esc
    // in an earlier one would still be reported.
    s_haettMedEsc = false;
    setWindowTitle(QStringLiteral("Stilla á prentara"));
    forms::registerWindow(this);
    buildLayout();
    // Needs the finished layout for sizeHint(). A twip is 1/1440 inch, so at 96 dpi the least size
    // is 400 by 240 pixels.
    setFixedSize(
        sizeHint().expandedTo(QSize(forms::twipsToPixelsX(6000, this), forms::twipsToPixelsY(3600, this))));

    connect(List1, &QListWidget::itemClicked, this, &frmPrt::List1Click);
    connect(Command1, &QPushButton::clicked, this, &frmPrt::Command1Click);

    // Load.
    forms::MidjaGlugga(this);
    for (const QString& nafn : grid::uppsettirPrentarar()) {
        List1->addItem(nafn);
        if (nafn == core::gPrentari)
            grid::gVirkurPrentari = nafn;
    }
    // Shown even when no installed printer has this name, so confirming an untouched window keeps
    // the name.
    Text1->setText(core::gPrentari);
    // A setting that names no installed printer leaves the font lists empty.
    if (grid::virkurPrentari() == core::gPrentari)
        fyllaLetur();
    forms::FinnaILista(cmbPropFont, core::gPropfont);
    forms::FinnaILista(cmbFixFont, core::gFixfont);
}

// QDialog::keyPressEvent rejects the dialog on Esc, so the flag is set before that call and can be
// read once the modal call returns. The close box sends no key and leaves the flag false.
void frmPrt::keyPressEvent(QKeyEvent* event)
{
    // What no control took: Esc closes the window as its cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        s_haettMedEsc = true;
    QDialog::keyPressEvent(event);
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
    forms::setDefaultButton(this, Command1);

    auto* fonts = new QFormLayout;
    fonts->addRow(QStringLiteral("Prop. fontur"), cmbPropFont);
    fonts->addRow(QStringLiteral("Fix. fontur"), cmbFixFont);

    auto* right = new QVBoxLayout;
    right->addWidget(Text1);
    right->addLayout(fonts);
    right->addWidget(chkDefault);
    right->addStretch(1);
    right->addWidget(Command1, 0, Qt::AlignRight);

    // With no printer installed the list is empty: the window says so and
    // that a name may be typed; printouts then go to PDF files.
    lblEnginnPrentari = new QLabel(
        QStringLiteral("Enginn prentari er uppsettur. Skrifa má heiti prentara í reitinn; útprentanir "
                       "eru þá vistaðar sem PDF skjöl."),
        this);
    lblEnginnPrentari->setObjectName(QStringLiteral("lblEnginnPrentari"));
    lblEnginnPrentari->setWordWrap(true);
    lblEnginnPrentari->setVisible(grid::uppsettirPrentarar().isEmpty());
    Text1->setPlaceholderText(QStringLiteral("Heiti prentara"));

    auto* left = new QVBoxLayout;
    left->addWidget(List1, 1);
    left->addWidget(lblEnginnPrentari);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right, 1);
}

// The fonts of the current printer; printouts draw with the system's fonts,
// so every printer offers the same ones.
void frmPrt::fyllaLetur()
{
    const QStringList letur = QFontDatabase::families();
    for (QComboBox* listi : {cmbPropFont, cmbFixFont}) {
        // Clearing also drops the selection, so both callers look up core::gPropfont and
        // core::gFixfont again after this method.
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
    // Runs on the click itself, without waiting for Command1; the font lists are refilled after
    // it.
    grid::veljaPrentara(item->text());
    fyllaLetur();
    forms::FinnaILista(cmbPropFont, core::gPropfont);
    forms::FinnaILista(cmbFixFont, core::gFixfont);
    Text1->setText(item->text());
}

void frmPrt::Command1Click()
{
    // A name of blanks alone counts as empty: the message is shown, nothing is assigned and the
    // window stays open.
    if (Text1->text().trimmed().isEmpty()) {
        forms::systemMsgBox(QStringLiteral("Veldu prentara"), QStringLiteral("MsgBox"), this);
        return;
    }
    core::gPrentari = Text1->text();
    // currentIndex() is -1 while a list is empty, as when the window opened on a printer that is
    // not installed and none was clicked. Arial and Courier New are then taken, whatever the
    // globals held.
    core::gPropfont = cmbPropFont->currentIndex() >= 0 ? cmbPropFont->currentText() : SjalfgefinnPropfont;
    core::gFixfont = cmbFixFont->currentIndex() >= 0 ? cmbFixFont->currentText() : SjalfgefinnFixfont;
    // Without the check mark the choice lives only in the globals and the stored settings stay as
    // they were.
    if (chkDefault->isChecked()) {
        core::setUserSetting(Prt, QStringLiteral("Prentari"), core::gPrentari);
        core::setUserSetting(Prt, QStringLiteral("Propfont"), core::gPropfont);
        core::setUserSetting(Prt, QStringLiteral("Fixfont"), core::gFixfont);
    }
    // Sets the dialog's result to Accepted, so it comes before the window is unloaded.
    accept();
    forms::unloadWindow(this);
}

} // namespace shell
