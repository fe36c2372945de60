/*
 * Edits the user's settings: the keep-alive interval, the Excel template for registration tables,
 * whether older tables may be read, and the browser. load() fills the controls from the stored
 * settings and the running program's interval. Choosing a template changes only the window,
 * through setGrunnskra, until cmdStadfestaClick writes all the values and applies the interval at
 * once. cmdTilBaka closes the window without storing anything.
 */
#include "shell/frmStillingar.h"

#include "core/mainlink.h"
#include "core/portfetch.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/filedialog.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "shell/Mat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString Almennt = QStringLiteral("Almennt");
const QString ExcelTemp = QStringLiteral("ExcelTemp");
const QString Eldriskraning = QStringLiteral("Eldriskraning");
const QString Vafri = QStringLiteral("Vafri");
// Serves as both the section and the key of the stored interval.
const QString Puls = QStringLiteral("puls");
// What the settings-file reader gives for a missing entry; never a path.
const QString Unknown = QStringLiteral("unknown");
// What the file dialog's name holds when no file was chosen.
const QString XlsMynstur = QStringLiteral("*.xls");
const QString XlsmMynstur = QStringLiteral("*.xlsm");

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

// Falls back to the main window as parent; Qt::Window still makes this a window of its own rather
// than a child widget inside it.
frmStillingar::frmStillingar(QWidget* parent) : QWidget(parent ? parent : Mat::instance(), Qt::Window)
{
    setObjectName(QStringLiteral("frmStillingar"));
    setWindowTitle(QStringLiteral("Stillingar"));
    // Closing the window deletes it, so it must be created with new and no pointer to it used
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    forms::registerWindow(this);
    buildLayout();

    connect(Command1, &QPushButton::clicked, this, &frmStillingar::Command1Click);
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmStillingar::cmdStadfestaClick);
    connect(cmdTilBaka, &QPushButton::clicked, this, [this] { forms::unloadWindow(this); });
    forms::setCancelButton(this, cmdTilBaka);

    // Needs the controls from buildLayout, since it writes straight into them.
    load();
    forms::MidjaGlugga(this);
}

void frmStillingar::buildLayout()
{
    fppuls = new QSpinBox(this);
    fppuls->setObjectName(QStringLiteral("fppuls"));
    // A 16-bit interval; below 1 the keep-alive is off.
    fppuls->setRange(0, 32767);
    txtskra = new QLineEdit(this);
    txtskra->setObjectName(QStringLiteral("txtskra"));
    // The path cannot be typed, so the field changes only through setGrunnskra and agrees with
    // m_grunnskra.
    txtskra->setReadOnly(true);
    Command1 = new QPushButton(QStringLiteral("..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Velja grunnskrá fyrir skráningartöflur"));
    Command1->setAutoDefault(false);
    Command1->setFixedWidth(Command1->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    chkEldra = new QCheckBox(QStringLiteral("Leyfa innlestur á eldri skráningartöflu"), this);
    chkEldra->setObjectName(QStringLiteral("chkEldra"));
    cobVafri = new QComboBox(this);
    cobVafri->setObjectName(QStringLiteral("cobVafri"));
    // load() selects these by position, 1 for Chrome and 2 for Edge, while cmdStadfestaClick
    // stores the visible text. A change of order or wording here must be followed there.
    cobVafri->addItems({QStringLiteral("Sjálfgefinn"), QStringLiteral("Chrome"), QStringLiteral("Edge")});
    cmdStadfesta = new QPushButton(QStringLiteral("&Staðfesta"), this);
    cmdStadfesta->setObjectName(QStringLiteral("cmdStadfesta"));
    cmdTilBaka = new QPushButton(QStringLiteral("Til &baka"), this);
    cmdTilBaka->setObjectName(QStringLiteral("cmdTilBaka"));

    auto* puls = new QHBoxLayout;
    puls->addWidget(label(QStringLiteral("Senda púls á"), this));
    puls->addWidget(fppuls);
    puls->addWidget(label(QStringLiteral("mín. fresti"), this));
    puls->addStretch(1);

    auto* skra = new QHBoxLayout;
    skra->addWidget(txtskra, 1);
    skra->addWidget(Command1);

    auto* grid = new QGridLayout;
    grid->addLayout(puls, 0, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("Skráningartöflur"), this), 1, 0);
    grid->addLayout(skra, 1, 1);
    grid->addWidget(chkEldra, 2, 1);
    grid->addWidget(label(QStringLiteral("Netvafri"), this), 3, 0);
    grid->addWidget(cobVafri, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStadfesta);
    buttons->addWidget(cmdTilBaka);

    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addStretch(1);
    all->addLayout(buttons);
    // At least 480 pixels wide, to leave room for a path in txtskra.
    resize(std::max(sizeHint().width(), 480), sizeHint().height());
}

void frmStillingar::load()
{
    fppuls->setValue(core::gPulsMinutur);

    // The user's own setting comes first; matari.ini is read only when that is empty or holds the
    // sentinel. A path found in matari.ini is written to the user's settings at the next
    // confirmation.
    QString slod = core::userSetting(Almennt, ExcelTemp);
    if (slod.isEmpty() || slod == Unknown)
        slod = core::LesaIni(QStringLiteral("matari.ini"), Almennt, ExcelTemp);
    // A missing entry is no template: the sentinel must never be shown or
    // stored as a path.
    if (slod == Unknown)
        slod.clear();
    setGrunnskra(slod);

    const QString vafri = core::userSetting(Almennt, Vafri, QStringLiteral("Sjálfgefið"));
    // Any other text gives index 0, among them the fallback "Sjálfgefið" and the list's own
    // "Sjálfgefinn".
    cobVafri->setCurrentIndex(vafri == QLatin1String("Chrome") ? 1 : vafri == QLatin1String("Edge") ? 2 : 0);

    // Any number but 0 checks the box; text that is not a number converts to 0 and leaves it
    // unchecked.
    chkEldra->setChecked(core::userSetting(Almennt, Eldriskraning, QStringLiteral("0")).trimmed().toInt() !=
                         0);
    // When hidden, the box still carries the loaded value, and cmdStadfestaClick writes it back.
    chkEldra->setVisible(!core::gbByggingarfulltruar);
}

// Keeps the stored path and its display together. The tooltip shows the whole path when the field
// is too narrow for it.
void frmStillingar::setGrunnskra(const QString& slod)
{
    m_grunnskra = slod;
    txtskra->setText(slod);
    txtskra->setToolTip(slod);
}

void frmStillingar::Command1Click()
{
    QFileDialog dialog(this, QStringLiteral("Velja grunnskjal fyrir skráningartöflur"));
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("xlsm"));
    dialog.setNameFilters({QStringLiteral("Excel (*.xlsx *.xlsm)"), QStringLiteral("Allt (*)")});
    // The pattern marks that no file was chosen; a cancelled dialog leaves it in place.
    QString skra = XlsmMynstur;
    if (forms::execFileDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        skra = dialog.selectedFiles().constFirst();

    // After a cancel, a template already set is kept without a word, and the message appears only
    // when there is none. A chosen file is not tested for its type here, and the "Allt (*)" filter
    // lets any be picked.
    if (skra != XlsMynstur && skra != XlsmMynstur)
        setGrunnskra(skra);
    else if (m_grunnskra.isEmpty())
        forms::iMsgBox(QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"), forms::vbOKOnly);
}

void frmStillingar::cmdStadfestaClick()
{
    core::setUserSetting(Puls, Puls, QString::number(fppuls->value()));
    // The spin box's range of 0 to 32767 fits qint16, so the cast loses nothing; a wider range
    // would break that.
    core::gPulsMinutur = qint16(fppuls->value());
    // Applies the new interval to the running program: 0 turns the timer off, 1 or more turns it
    // on.
    core::mainWindowLink().setIdleTimerEnabled(core::gPulsMinutur > 0);
    // An unread template is stored as empty, over a sentinel an older
    // version may have left.
    if (!m_grunnskra.isEmpty() || !core::userSetting(Almennt, ExcelTemp).isEmpty())
        core::setUserSetting(Almennt, ExcelTemp, m_grunnskra);
    core::setUserSetting(Almennt, Vafri, cobVafri->currentText());
    core::setUserSetting(Almennt, Eldriskraning,
                         chkEldra->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace shell
