#include "forms/fmrHaetta.h"

#include "core/mainlink.h"
#include "core/request.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

fmrHaetta::fmrHaetta(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmrHaetta"));
    setWindowTitle(QStringLiteral("Hætta"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("Hætta vinnslu ?"), Frame1);
    Label1->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("&Já"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Nei"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // A fixed border: the window keeps the size of its contents.
    setFixedSize(std::max(sizeHint().width(), twipsToPixelsX(3600)), sizeHint().height());

    // Quitting loses nothing: the shut-down stores every pending row on the
    // way out and says when one is refused. Enter answers "&Já".
    setDefaultButton(this, Command1);
    setCancelButton(this, Command2);
    connect(Command1, &QPushButton::clicked, this, &fmrHaetta::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fmrHaetta::Command2_Click);

    registerWindow(this);
    whenActivated(this, [this] {
        UpphafsstillaGlugga(this);
        focusButton(Command1);
    });
}

void fmrHaetta::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    MidjaGlugga(this);
    core::SkrifaLogg(QStringLiteral("Birta hætta form"));
}

void fmrHaetta::Command1_Click()
{
    core::SkrifaLogg(QStringLiteral("ýtt á hætta"));
    core::MainWindowLink& link = core::mainWindowLink();
    const QPointer<QWidget> main = link.mainWidget();
    link.closeMainWindow();
    // Reached only when the main window stayed open and the shut-down did not
    // run; no child window can keep it open any more.
    if (main && main->isVisible())
        core::SkrifaLogg(QStringLiteral("Hættur"));
}

void fmrHaetta::Command2_Click()
{
    unloadWindow(this);
}

} // namespace forms
