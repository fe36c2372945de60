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

bool MDIForm_Load(Mat& mat, const QString& skipanalina)
{
    using namespace core;
    // 1.
    gbRakning = false;
    gbFullurAdgangur = false;
    gbThrounarvel = false;
    bool bRofi = false;
    // 2.
    const std::unique_ptr<QSettings> stored = userSettings();
    core::gSkuggalitur = colourSetting(*stored, QStringLiteral("Shadow"));
    core::gBakgrunnslitur = colourSetting(*stored, QStringLiteral("Back"));
    // 3.
    auto adg = std::make_unique<frmAdg>(frmAdg::Mode::Login, &mat);
    auto splash = std::make_unique<frmSplash>();
    QCoreApplication::processEvents();
    // 4.
    core::gDecSign = setting(*stored, QStringLiteral("Intl"), QStringLiteral("DecSign"), QStringLiteral(","));
    core::gDecSep = setting(*stored, QStringLiteral("Intl"), QStringLiteral("DecSep"), QStringLiteral("."));
    gDateSign = setting(*stored, QStringLiteral("Intl"), QStringLiteral("DateSign"), QStringLiteral("."));
    // "unknown" is how the settings file says it names no printer (and how
    // older clients stored that): it is no printer's name, and the user
    // never sees it.
    core::gPrentari = setting(*stored, QStringLiteral("Prt"), QStringLiteral("Prentari"));
    if (core::gPrentari.compare(Unknown, Qt::CaseInsensitive) == 0) {
        core::gPrentari.clear();
        stored->remove(QStringLiteral("Prt/Prentari"));
    }
    if (core::gPrentari.isEmpty()) {
        core::gPrentari =
            LesaIni(QStringLiteral("matari.ini"), QStringLiteral("Prt"), QStringLiteral("Prentari"));
        // A printer the file does not name is not kept: the next start looks again.
        if (core::gPrentari == Unknown)
            core::gPrentari.clear();
        else
            stored->setValue(QStringLiteral("Prt/Prentari"), core::gPrentari);
    }
    core::gPropfont =
        setting(*stored, QStringLiteral("Prt"), QStringLiteral("Propfont"), QStringLiteral("Arial"));
    core::gFixfont =
        setting(*stored, QStringLiteral("Prt"), QStringLiteral("Fixfont"), QStringLiteral("Courier New"));
    // 5. and 6.
    gRadafjoldi = 40;
    core::gHjalparskra = helpFile(*stored);
    // 7. and 10. The splash is painted once, as the user first sees it: with
    // its first progress text, and with the version label in place of the
    // beta label (step 10, which no switch changes), not bare and then
    // painted again at once.
    splash->lblWarning->setText(QStringLiteral("Sæki tenginúmer....."));
    splash->LabBeta->hide();
    splash->labLf->show();
    splash->show();
    SkrifaLogg(QStringLiteral("Splash skjár birtur"));
    // 8. The live server becomes the one to connect to.
    QString valinn = readDrangur(Grunnur, QStringLiteral("LIVE"));
    if (valinn != Unknown)
        writeServer(valinn);
    const QString fyrri = readDrangur(SocketDrangur, QStringLiteral("Server"));
    // 9.
    const QStringList words = SkiptaSkipanalinu(skipanalina, 10);
    gbByggingarfulltruar = false;
    core::gbFHamur = true;
    QString thjonusta = QStringLiteral("RBkorvale");
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString w = words[i].trimmed().toLower();
        if (w == QLatin1String("/debug")) {
            gbRakning = true;
        } else if (w == QLatin1String("/udo")) {
            SkrifaLogg(QStringLiteral("UDO rofin er á"));
            valinn = readDrangur(Grunnur, QStringLiteral("UDO"));
            SkrifaLogg(QStringLiteral("stGrunnur=") + valinn);
        } else if (w == QLatin1String("/udo2")) {
            valinn = readDrangur(Grunnur, QStringLiteral("UDO"));
            thjonusta = QStringLiteral("tRBkorvale");
        } else if (w == QLatin1String("/f")) {
            gbFullurAdgangur = true;
        } else if (w == QLatin1String("/b")) {
            bRofi = true;
        }
    }
    if (thjonusta.isEmpty())
        thjonusta = QStringLiteral("RBkorvale");
    // 11.
    if (valinn != Unknown && fyrri != Unknown)
        writeServer(valinn);
    // The test server stays in the settings file only while the port fetch
    // and the open run.
    auto putBack = [&] {
        if (fyrri != Unknown && valinn != Unknown && fyrri != valinn)
            writeServer(fyrri);
    };
    // 12. and 13.
    QCoreApplication::processEvents();
    SkrifaLogg(QStringLiteral("Fá port ") + thjonusta);
    // The main window's handle as far as it has one: the connector takes no
    // message through it, and making the window's native window only for it
    // would hold up the login dialog (the window gets one when it shows).
    const int32_t gluggi = int32_t(quintptr(mat.internalWinId()) & 0x7FFFFFFF);
    if (!Faportnr(thjonusta, gluggi)) {
        const QString bod = medAstaedu(QStringLiteral("Tókst ekki að opna port"));
        splash.reset();
        SkrifaLogg(bod);
        forms::iMsgBox(bod, forms::vbCritical);
        SkrifaLogg(QStringLiteral("Keyrslu hætt"));
        putBack();
        endProgram();
        return false;
    }
    SkrifaLogg(QStringLiteral("Faportnr tókst"));
    splashText(*splash, QStringLiteral("Opna tengingu....."));
    // 14.
    forms::Stundaglas(splash.get());
    splashText(*splash, QStringLiteral("Opna tengingu og stilli á dulkóðun"));
    SkrifaLogg(QStringLiteral("frmsplash.refresh"));
    SkrifaLogg(QStringLiteral("doevents"));
    // The new text is painted already, and the events paint whatever else
    // changed: a repaint of the whole window after them would only paint the
    // same picture again.
    QCoreApplication::processEvents();
    // 15. The working connection.
    SkrifaLogg(QStringLiteral("Reyni að opna samband..."));
    char svar[10];
    std::memset(svar, 0, sizeof svar);
    char stada[connector::StatusRecordSize];
    gBeidniStada.toRecord(stada);
    const QByteArray service = thjonusta.toLatin1();
    gTengingarNumer = connector::opnaFR(gluggi, service.constData(), "gestir", svar, sizeof svar, stada);
    gBeidniStada.fromRecord(stada);
    QCoreApplication::processEvents();
    // 16.
    putBack();
    // 17. and 18.
    SkrifaLogg(QStringLiteral("Tengi (%1): %2, %3").arg(gTengingarNumer).arg(gluggi).arg(thjonusta));
    if (gTengingarNumer <= 0) {
        splashText(*splash, QStringLiteral("Fékk ekki samband"));
        SkrifaLogg(QStringLiteral("Splash"));
        splash.reset();
        // The user learns why before the program ends.
        const QString bod = medAstaedu(QStringLiteral("Fékk ekki samband"));
        SkrifaLogg(bod);
        forms::iMsgBox(bod, forms::vbCritical);
        endProgram();
        return false;
    }
    SkrifaLogg(QStringLiteral("áfram"));
    mat.picLock->setVisible(connector::isEncrypted(gTengingarNumer));
    gNotandanumer = provisionalNumber(svar, sizeof svar);
    splashText(*splash, QStringLiteral("Sambandi náð"));
    SkrifaLogg(QStringLiteral("Sambandi náð"));
    // 19. and 20.
    gNotandanafn = QStringLiteral("Gestir");
    mat.panVer->setText(QString::number(gNotandanumer));
    const int idef = storedPosition(*stored);
    SkrifaLogg(QStringLiteral("Sjálfgefið svæði ") + QString::number(idef));
    // 21. and 22. The login.
    adg->butAdg[1]->hide();
    adg->butAdg[0]->hide();
    keepApart(*splash, *adg);
    forms::gGluggaSvar = 0;
    forms::execModal(*adg);
    adg.reset();
    if (forms::gGluggaSvar != forms::vbYes) {
        forms::systemMsgBox(QStringLiteral("Tengingu hafnað "), QStringLiteral("tengingHafnad"));
        connector::lokaFR(int16_t(gTengingarNumer), stada);
        gTengingarNumer = 0;
        splash.reset();
        mat.close();
        endProgram();
        return false;
    }
    mat.buildMenusAfterLogin();
    // 23. and 24.
    SetjaSkilabod(QStringLiteral("Sæki sveitarfélag og önnur gögn"));
    bool throunarvel = false;
    AthugaGrunn(throunarvel);
    if (endRequested())
        return false;
    if (throunarvel) {
        mat.setWindowTitle(mat.windowTitle() + QStringLiteral(" - ÞRÓUNARVÉL"));
        mat.Tag = mat.windowTitle();
        mat.mdiArea->setBackground(core::bgrColour(16761024));
    }
    // 25.
    if (bRofi) {
        gbByggingarfulltruar = true;
        gbFullurAdgangur = false;
    }
    if (gbByggingarfulltruar)
        mat.setWindowTitle(mat.windowTitle() + QStringLiteral(" - Byggingarfulltrúar"));
    // 26. and 27.
    records::SaekjaIst120();
    if (endRequested())
        return false;
    mat.show();
    records::FyllaSveitarfelog(mat.cmbSveit, idef);
    forms::VenjulegurBendill(splash.get());
    splash.reset();
    // 28.
    gVirkurGrunnur = 0;
    mat.TeljaVerkefni();
    forms::open(forms::keys::frmLeit);
    // The user types a name at once: the main window takes the keyboard
    // from the login and the splash, and the search starts in "Heiti".
    mat.raise();
    mat.activateWindow();
    if (search::frmLeit* leit = forms::loadedInstance<search::frmLeit>())
        leit->txtHeiti->setFocus(Qt::ActiveWindowFocusReason);
    mat.panNot->setText(FaNotanda(QString::number(gNotandanumer)));
    if (endRequested())
        return false;
    // 29.
    records::SaekjaKodatoflu();
    static const char* const markers[9] = {"E", "A", "U", "G", " ", "R", " ", " ", " "};
    for (int i = 0; i < 9; ++i)
        core::gMerkistafir[i] = QString::fromLatin1(markers[i]);
    // 30.
    AthugaUtgafu(QStringLiteral("KORVALE"));
    if (endRequested())
        return false;
    // 31.
    core::gKortasja = records::SaekjaStillingu(QStringLiteral("Kortasja"));
    core::gLoftmyndir = records::SaekjaStillingu(QStringLiteral("Loftmyndir"));
    // 32.
    mat.picVerkefni->setVisible(gbStadfestaMannvirki);
    mat.frVinnufj->setVisible(gbStadfestaMannvirki);
    for (QAction* a : mat.menuBar()->actions())
        if (a->objectName() == QLatin1String("mnuSyslumTilkynning"))
            a->setVisible(true);
    // 33.
    SetjaSkilabod(QString());
    gSkrifheimild = 1;
    mat.StillaSkyrsluval();
    SkrifaLogg(QStringLiteral("Main lokið"));
    // 34.
    mat.mdiArea->setBackground(QApplication::palette().color(QPalette::Dark));
    mat.setBarColour(core::gBakgrunnslitur);
    // 35. A setting that is not a number reads as no keep-alive.
    core::gPulsMinutur = setting(*stored, QStringLiteral("puls"), QStringLiteral("puls"), QStringLiteral("0"))
                             .trimmed()
                             .toInt();
    // 36.
    if (!SaekjaTugatakn().startsWith(',')) {
        forms::iMsgBox(
            QStringLiteral(
                "Stýrikerfið er ranglega stillt. Það er ekki stillt samkvæmt íslenskum talnastöðlum.  "
                "Að nota korvale í þessari stöðu getur valdið villum í gögnum. Keyrslu verður hætt."),
            forms::vbCritical, QStringLiteral("Aðvörun"));
        endProgram();
        return false;
    }
    // 37. and 38.
    https::HreinsaRestLogg();
    if (gbByggingarfulltruar)
        forms::open(forms::keys::frmTilkynning);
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
