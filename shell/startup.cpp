#include "shell/startup.h"

#include "connector/connector.h"
#include "connector/profile.h"
#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/login.h"
#include "core/portfetch.h"
#include "core/request.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/systembox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "https/tracefolders.h"
#include "records/codelists.h"
#include "records/regionlists.h"
#include "search/frmLeit.h"
#include "shell/Mat.h"
#include "shell/frmAdg.h"
#include "shell/frmSplash.h"
#include "shell/logo.h"
#include "shell/shellstyle.h"
#include "shell/versioncheck.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace shell {

namespace {

const QString Unknown = QStringLiteral("unknown");
const QString SocketDrangur = QStringLiteral("Socket Drangur");
const QString Grunnur = QStringLiteral("GRUNNUR");

// The connector settings file in the configuration folder, as a bare
// "drangur.ini" names it.
QString drangurIni()
{
    const QString found = connector::findFileNoCase(connector::configFolder(), QStringLiteral("drangur.ini"));
    return found.isEmpty() ? connector::configFolder() + QStringLiteral("drangur.ini") : found;
}

QString readDrangur(const QString& section, const QString& key)
{
    return core::LesaIni(QStringLiteral("drangur.ini"), section, key);
}

void writeServer(const QString& name)
{
    connector::writeProfileString(drangurIni(), SocketDrangur, QStringLiteral("Server"), name);
}

// The start-up reads the user's settings through one open of the store.
QString setting(const QSettings& stored, const QString& section, const QString& key,
                const QString& fallback = QString())
{
    const QVariant v = stored.value(section + QLatin1Char('/') + key);
    return v.isValid() && v.canConvert<QString>() ? v.toString() : fallback;
}

// A colour setting: a text that is not a number gives the default.
unsigned colourSetting(const QSettings& stored, const QString& key)
{
    const QString fallback = QStringLiteral("8421440");
    bool ok = false;
    const qint64 value = setting(stored, QStringLiteral("Litir"), key, fallback).trimmed().toLongLong(&ok);
    return ok ? unsigned(value) : fallback.toUInt();
}

// The new text shows at once; the rest of the window stays as painted.
void splashText(frmSplash& splash, const QString& text)
{
    splash.lblWarning->setText(text);
    splash.lblWarning->repaint();
}

// The help file: folder and name from the settings, the folder ending in a
// separator; a folder of "unknown" gives the bare name.
QString helpFile(const QSettings& stored)
{
    QString folder = setting(stored, QStringLiteral("Almennt"), QStringLiteral("Skráarsafn"), core::programFolder());
    const QString name =
        setting(stored, QStringLiteral("Almennt"), QStringLiteral("Hjálparskrá"), QStringLiteral("mat.hlp"));
    if (!folder.endsWith('/') && !folder.endsWith('\\') && !folder.trimmed().isEmpty())
        folder = folder.trimmed() == Unknown ? QString() : folder.trimmed() + '/';
    return folder + name;
}

// The splash window stays clear of the login dialog: when they would meet,
// the splash goes above and the dialog below it, both centred on the screen.
void keepApart(QWidget& splash, QWidget& dialog)
{
    // Room for the dialog's title bar, which its geometry leaves out before it is shown.
    constexpr int Gap = 40;
    const QRect a = splash.frameGeometry();
    const QRect b = dialog.frameGeometry().adjusted(0, -Gap, 0, 0);
    const QScreen* screen = splash.screen();
    if (!a.intersects(b) || !screen)
        return;
    const QRect room = screen->availableGeometry();
    const int top = std::max(room.top(), room.center().y() - (a.height() + Gap + b.height()) / 2);
    splash.move(room.center().x() - a.width() / 2, top);
    dialog.move(room.center().x() - b.width() / 2, top + a.height() + Gap);
}

// A failed connection's message, with the connector's reason (an untrusted
// certificate, a refused port) on the next line when it gives one.
QString medAstaedu(const QString& texti)
{
    const QString astaeda = core::SaekjaBod().trimmed();
    return astaeda.isEmpty() ? texti : texti + '\n' + astaeda;
}

// The stored list position of the municipality combo: 1 unless a number of 0 or more.
int storedPosition(const QSettings& stored)
{
    bool ok = false;
    const int idef =
        setting(stored, QStringLiteral("Almennt"), QStringLiteral("Idef"), QStringLiteral("1")).trimmed().toInt(&ok);
    return ok && idef >= 0 ? idef : 1;
}

// The provisional registrant number from the open's reply: digits (blanks
// around them allowed) that fit a registrant number, else 105. Nothing else
// counts as a number here: "nan", "inf" and "1e3" all give 105.
int provisionalNumber(const char* buffer, int size)
{
    const QString text = QString::fromLatin1(buffer, qsizetype(strnlen(buffer, size_t(size)))).trimmed();
    const int value = core::digitsValue(text, 32767);
    return value >= 0 ? value : 105;
}

} // namespace

QStringList SkiptaSkipanalinu(const QString& skipanalina, int hamark)
{
    // Words stand between runs of blanks and tabs.
    QStringList words{QString()};
    qsizetype start = -1;
    for (qsizetype i = 0; i <= skipanalina.size() && words.size() <= hamark; ++i) {
        const bool blank = i == skipanalina.size() || skipanalina[i] == u' ' || skipanalina[i] == u'\t';
        if (!blank && start < 0)
            start = i;
        else if (blank && start >= 0) {
            words << skipanalina.mid(start, i - start);
            start = -1;
        }
    }
    return words;
}

QString SaekjaTugatakn()
{
    // The default locale is the user's own unless a test sets another.
    return QLocale().decimalPoint();
}

namespace {

// What the start-up carries from one step to the next: the settings store,
// the login dialog and splash window shown before the main window, the
// server entries swapped around the connection, and the connection's reply.
struct StartState {
    explicit StartState(Mat& m) : mat(m) {}
    Mat& mat;
    std::unique_ptr<QSettings> stored;
    std::unique_ptr<frmAdg> adg;
    std::unique_ptr<frmSplash> splash;
    bool bRofi = false;
    // The server to connect to and the entry the settings file held before.
    QString valinn;
    QString fyrri;
    QString thjonusta;
    int32_t gluggi = 0;
    char svar[10] = {};
    char stada[connector::StatusRecordSize] = {};
    int idef = 1;
};

// Every run starts without tracing, staff access or the development-server
// mark; the switches and the login give them.
void resetRunModes(StartState& s)
{
    core::gbRakning = false;
    core::gbFullurAdgangur = false;
    core::gbThrounarvel = false;
    s.bRofi = false;
}

// The shadow and background colours the windows are painted with.
void readColours(StartState& s)
{
    s.stored = core::userSettings();
    core::gSkuggalitur = colourSetting(*s.stored, QStringLiteral("Shadow"));
    core::gBakgrunnslitur = colourSetting(*s.stored, QStringLiteral("Back"));
}

// The login dialog and the splash window exist before anything is shown,
// so that the splash can tell of each stage.
void loadStartWindows(StartState& s)
{
    s.adg = std::make_unique<frmAdg>(frmAdg::Mode::Login, &s.mat);
    s.splash = std::make_unique<frmSplash>();
    QCoreApplication::processEvents();
}

// The number and date signs, the printer and the fonts of the printouts.
void readPrintSettings(StartState& s)
{
    QSettings& stored = *s.stored;
    core::gDecSign = setting(stored, QStringLiteral("Intl"), QStringLiteral("DecSign"), QStringLiteral(","));
    core::gDecSep = setting(stored, QStringLiteral("Intl"), QStringLiteral("DecSep"), QStringLiteral("."));
    core::gDateSign = setting(stored, QStringLiteral("Intl"), QStringLiteral("DateSign"), QStringLiteral("."));
    // "unknown" is how the settings file says it names no printer: it is no
    // printer's name, and the user never sees it.
    core::gPrentari = setting(stored, QStringLiteral("Prt"), QStringLiteral("Prentari"));
    if (core::gPrentari.compare(Unknown, Qt::CaseInsensitive) == 0) {
        core::gPrentari.clear();
        stored.remove(QStringLiteral("Prt/Prentari"));
    }
    if (core::gPrentari.isEmpty()) {
        core::gPrentari =
            core::LesaIni(QStringLiteral("matari.ini"), QStringLiteral("Prt"), QStringLiteral("Prentari"));
        // A printer the file does not name is not kept: the next start looks again.
        if (core::gPrentari == Unknown)
            core::gPrentari.clear();
        else
            stored.setValue(QStringLiteral("Prt/Prentari"), core::gPrentari);
    }
    core::gPropfont = setting(stored, QStringLiteral("Prt"), QStringLiteral("Propfont"), QStringLiteral("Arial"));
    core::gFixfont =
        setting(stored, QStringLiteral("Prt"), QStringLiteral("Fixfont"), QStringLiteral("Courier New"));
}

// The row batch of list requests and the help file.
void readBatchAndHelp(StartState& s)
{
    core::gRadafjoldi = 40;
    core::gHjalparskra = helpFile(*s.stored);
}

// The splash is painted once, as the user first sees it: with its first
// progress text, and with the version label in place of the beta label,
// which no switch changes, not bare and then painted again at once.
void showSplash(StartState& s)
{
    s.splash->lblWarning->setText(QStringLiteral("Sæki tenginúmer....."));
    s.splash->LabBeta->hide();
    s.splash->labLf->show();
    s.splash->show();
    core::SkrifaLogg(QStringLiteral("Splash skjár birtur"));
}

// The live server becomes the one to connect to; the entry the settings
// file then holds is the one put back after the connection is open.
void chooseLiveServer(StartState& s)
{
    s.valinn = readDrangur(Grunnur, QStringLiteral("LIVE"));
    if (s.valinn != Unknown)
        writeServer(s.valinn);
    s.fyrri = readDrangur(SocketDrangur, QStringLiteral("Server"));
}

// The command line's switches: tracing, the test server and its service,
// full access and building-officers mode.
void applySwitches(StartState& s, const QString& skipanalina)
{
    const QStringList words = SkiptaSkipanalinu(skipanalina, 10);
    core::gbByggingarfulltruar = false;
    core::gbFHamur = true;
    s.thjonusta = QStringLiteral("RBkorvale");
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString w = words[i].trimmed().toLower();
        if (w == QLatin1String("/debug")) {
            core::gbRakning = true;
        } else if (w == QLatin1String("/udo")) {
            core::SkrifaLogg(QStringLiteral("UDO rofin er á"));
            s.valinn = readDrangur(Grunnur, QStringLiteral("UDO"));
            core::SkrifaLogg(QStringLiteral("stGrunnur=") + s.valinn);
        } else if (w == QLatin1String("/udo2")) {
            s.valinn = readDrangur(Grunnur, QStringLiteral("UDO"));
            s.thjonusta = QStringLiteral("tRBkorvale");
        } else if (w == QLatin1String("/f")) {
            core::gbFullurAdgangur = true;
        } else if (w == QLatin1String("/b")) {
            s.bRofi = true;
        }
    }
    if (s.thjonusta.isEmpty())
        s.thjonusta = QStringLiteral("RBkorvale");
}

// The chosen server (the test server under a switch) goes into the settings
// file for the port fetch and the open.
void useChosenServer(const StartState& s)
{
    if (s.valinn != Unknown && s.fyrri != Unknown)
        writeServer(s.valinn);
}

// The test server stays in the settings file only while the port fetch and
// the open run.
void putBackServer(const StartState& s)
{
    if (s.fyrri != Unknown && s.valinn != Unknown && s.fyrri != s.valinn)
        writeServer(s.fyrri);
}

// The service's port; without it the program cannot reach the server and ends.
bool fetchPort(StartState& s)
{
    QCoreApplication::processEvents();
    core::SkrifaLogg(QStringLiteral("Fá port ") + s.thjonusta);
    // The main window's handle as far as it has one: the connector takes no
    // message through it, and making the window's native window only for it
    // would hold up the login dialog (the window gets one when it shows).
    s.gluggi = int32_t(quintptr(s.mat.internalWinId()) & 0x7FFFFFFF);
    if (!core::Faportnr(s.thjonusta, s.gluggi)) {
        const QString bod = medAstaedu(QStringLiteral("Tókst ekki að opna port"));
        s.splash.reset();
        core::SkrifaLogg(bod);
        forms::iMsgBox(bod, forms::vbCritical);
        core::SkrifaLogg(QStringLiteral("Keyrslu hætt"));
        putBackServer(s);
        core::endProgram();
        return false;
    }
    core::SkrifaLogg(QStringLiteral("Faportnr tókst"));
    splashText(*s.splash, QStringLiteral("Opna tengingu....."));
    return true;
}

// The working connection, opened as the guest user; the server entry goes
// back whether or not it opened. Without a connection the program ends.
bool openConnection(StartState& s)
{
    forms::Stundaglas(s.splash.get());
    splashText(*s.splash, QStringLiteral("Opna tengingu og stilli á dulkóðun"));
    core::SkrifaLogg(QStringLiteral("frmsplash.refresh"));
    core::SkrifaLogg(QStringLiteral("doevents"));
    // The new text is painted already, and the events paint whatever else
    // changed: a repaint of the whole window after them would only paint the
    // same picture again.
    QCoreApplication::processEvents();
    core::SkrifaLogg(QStringLiteral("Reyni að opna samband..."));
    std::memset(s.svar, 0, sizeof s.svar);
    core::gBeidniStada.toRecord(s.stada);
    const QByteArray service = s.thjonusta.toLatin1();
    core::gTengingarNumer =
        connector::opnaFR(s.gluggi, service.constData(), "gestir", s.svar, sizeof s.svar, s.stada);
    core::gBeidniStada.fromRecord(s.stada);
    QCoreApplication::processEvents();
    putBackServer(s);
    core::SkrifaLogg(
        QStringLiteral("Tengi (%1): %2, %3").arg(core::gTengingarNumer).arg(s.gluggi).arg(s.thjonusta));
    if (core::gTengingarNumer <= 0) {
        splashText(*s.splash, QStringLiteral("Fékk ekki samband"));
        core::SkrifaLogg(QStringLiteral("Splash"));
        s.splash.reset();
        // The user learns why before the program ends.
        const QString bod = medAstaedu(QStringLiteral("Fékk ekki samband"));
        core::SkrifaLogg(bod);
        forms::iMsgBox(bod, forms::vbCritical);
        core::endProgram();
        return false;
    }
    core::SkrifaLogg(QStringLiteral("áfram"));
    s.mat.picLock->setVisible(connector::isEncrypted(core::gTengingarNumer));
    core::gNotandanumer = provisionalNumber(s.svar, sizeof s.svar);
    splashText(*s.splash, QStringLiteral("Sambandi náð"));
    core::SkrifaLogg(QStringLiteral("Sambandi náð"));
    return true;
}

// The guest's number in the panel until the login, and the municipality
// the combo shows once the main window is up.
void showGuest(StartState& s)
{
    core::gNotandanafn = QStringLiteral("Gestir");
    s.mat.panVer->setText(QString::number(core::gNotandanumer));
    s.idef = storedPosition(*s.stored);
    core::SkrifaLogg(QStringLiteral("Sjálfgefið svæði ") + QString::number(s.idef));
}

// The login; a refused or cancelled one closes the connection and ends the
// program. The menus are made once the user is in.
bool logIn(StartState& s)
{
    s.adg->butAdg[1]->hide();
    s.adg->butAdg[0]->hide();
    keepApart(*s.splash, *s.adg);
    forms::gGluggaSvar = 0;
    forms::execModal(*s.adg);
    s.adg.reset();
    if (forms::gGluggaSvar != forms::vbYes) {
        forms::systemMsgBox(QStringLiteral("Tengingu hafnað "), QStringLiteral("tengingHafnad"));
        connector::lokaFR(int16_t(core::gTengingarNumer), s.stada);
        core::gTengingarNumer = 0;
        s.splash.reset();
        s.mat.close();
        core::endProgram();
        return false;
    }
    s.mat.buildMenusAfterLogin();
    return true;
}

// Which server the login reached: the development server is marked in the
// caption and the background, so that nobody takes its data for the register's.
bool checkDatabase(StartState& s)
{
    core::SetjaSkilabod(QStringLiteral("Sæki sveitarfélag og önnur gögn"));
    bool throunarvel = false;
    core::AthugaGrunn(throunarvel);
    if (core::endRequested())
        return false;
    if (throunarvel) {
        s.mat.setWindowTitle(s.mat.windowTitle() + QStringLiteral(" - ÞRÓUNARVÉL"));
        s.mat.Tag = s.mat.windowTitle();
        s.mat.mdiArea->setBackground(core::bgrColour(16761024));
    }
    return true;
}

// The /b switch forces building-officers mode over the user's group; the
// caption says the mode is on.
void applyBuildingOfficers(StartState& s)
{
    if (s.bRofi) {
        core::gbByggingarfulltruar = true;
        core::gbFullurAdgangur = false;
    }
    if (core::gbByggingarfulltruar)
        s.mat.setWindowTitle(s.mat.windowTitle() + QStringLiteral(" - Byggingarfulltrúar"));
}

// The usage classes, then the main window with its municipalities; the
// splash has done its work.
bool showMainWindow(StartState& s)
{
    records::SaekjaIst120();
    if (core::endRequested())
        return false;
    s.mat.show();
    records::FyllaSveitarfelog(s.mat.cmbSveit, s.idef);
    forms::VenjulegurBendill(s.splash.get());
    s.splash.reset();
    return true;
}

// The user's tasks, the search window ready for a name, and the user's name
// in the panel.
bool openSearch(StartState& s)
{
    core::gVirkurGrunnur = 0;
    s.mat.TeljaVerkefni();
    forms::open(forms::keys::frmLeit);
    // The user types a name at once: the main window takes the keyboard
    // from the login and the splash, and the search starts in "Heiti".
    s.mat.raise();
    s.mat.activateWindow();
    if (search::frmLeit* leit = forms::loadedInstance<search::frmLeit>())
        leit->txtHeiti->setFocus(Qt::ActiveWindowFocusReason);
    s.mat.panNot->setText(core::FaNotanda(QString::number(core::gNotandanumer)));
    return !core::endRequested();
}

// The code table the windows share and the markers of the property lists.
void loadCodeTable()
{
    records::SaekjaKodatoflu();
    static const char* const markers[9] = {"E", "A", "U", "G", " ", "R", " ", " ", " "};
    for (int i = 0; i < 9; ++i)
        core::gMerkistafir[i] = QString::fromLatin1(markers[i]);
}

// The map viewer's and the aerial photos' addresses, as the server sets them.
void readServerSettings()
{
    core::gKortasja = records::SaekjaStillingu(QStringLiteral("Kortasja"));
    core::gLoftmyndir = records::SaekjaStillingu(QStringLiteral("Loftmyndir"));
}

// The tasks show only to users who confirm structures; the notifications
// menu to every user.
void showRightsControls(Mat& mat)
{
    mat.picVerkefni->setVisible(core::gbStadfestaMannvirki);
    mat.frVinnufj->setVisible(core::gbStadfestaMannvirki);
    for (QAction* a : mat.menuBar()->actions())
        if (a->objectName() == QLatin1String("mnuSyslumTilkynning"))
            a->setVisible(true);
}

// The start-up's end: the panel cleared, the report menu, the window's
// colours in every mode, and the keep-alive interval.
void finishMainWindow(StartState& s)
{
    core::SetjaSkilabod(QString());
    core::gSkrifheimild = 1;
    s.mat.StillaSkyrsluval();
    core::SkrifaLogg(QStringLiteral("Main lokið"));
    s.mat.mdiArea->setBackground(QApplication::palette().color(QPalette::Dark));
    s.mat.setBarColour(core::gBakgrunnslitur);
    // A setting that is not a number reads as no keep-alive.
    core::gPulsMinutur = setting(*s.stored, QStringLiteral("puls"), QStringLiteral("puls"), QStringLiteral("0"))
                             .trimmed()
                             .toInt();
}

// Numbers written with another decimal sign would be stored wrong: the
// program refuses to run under one.
bool decimalSignRight()
{
    if (SaekjaTugatakn().startsWith(','))
        return true;
    forms::iMsgBox(QStringLiteral("Stýrikerfið er ranglega stillt. Það er ekki stillt samkvæmt íslenskum talnastöðlum.  "
                                  "Að nota korvale í þessari stöðu getur valdið villum í gögnum. Keyrslu verður hætt."),
                   forms::vbCritical, QStringLiteral("Aðvörun"));
    core::endProgram();
    return false;
}

// Old trace folders go; building officers start at their notifications.
void finishStart()
{
    https::HreinsaRestLogg();
    if (core::gbByggingarfulltruar)
        forms::open(forms::keys::frmTilkynning);
}

} // namespace

bool MDIForm_Load(Mat& mat, const QString& skipanalina)
{
    StartState s(mat);
    resetRunModes(s);
    readColours(s);
    loadStartWindows(s);
    readPrintSettings(s);
    readBatchAndHelp(s);
    showSplash(s);
    chooseLiveServer(s);
    applySwitches(s, skipanalina);
    useChosenServer(s);
    if (!fetchPort(s) || !openConnection(s))
        return false;
    showGuest(s);
    if (!logIn(s) || !checkDatabase(s))
        return false;
    applyBuildingOfficers(s);
    if (!showMainWindow(s) || !openSearch(s))
        return false;
    loadCodeTable();
    AthugaUtgafu(QStringLiteral("KORVALE"));
    if (core::endRequested())
        return false;
    readServerSettings();
    showRightsControls(mat);
    finishMainWindow(s);
    if (!decimalSignRight())
        return false;
    finishStart();
    return true;
}

int runClient(QApplication& app)
{
    QApplication::setApplicationName(forms::applicationTitle());
    QApplication::setOrganizationName(forms::applicationTitle());
    QApplication::setWindowIcon(programIcon());
    QApplication::setStyle(new ShellStyle);
    // The menus are made once the user is in: the login dialog does not wait for them.
    auto* mat = new Mat(nullptr, Mat::Build::WithoutMenus);
    mat->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (!MDIForm_Load(*mat, args.join(' ')))
        return 0;
    return app.exec();
}

} // namespace shell
