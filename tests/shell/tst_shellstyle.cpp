#include "shell/Mat.h"
#include "shell/frmAdg.h"
#include "shell/frmSplash.h"
#include "shell/logo.h"
#include "shell/shellstyle.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Share of a picture's pixels that are not transparent, in tenths.
int inkedTenths(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    return image.isNull() ? 0 : inked * 10 / (image.width() * image.height());
}

// The plug-in folders of images and icon engines the process has loaded.
QStringList loadedPictureReaders()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/") || line.contains("/iconengines/"))
            found << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    found.removeDuplicates();
    return found;
}

} // namespace

class TestShellStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_palette = QApplication::palette();
        QApplication::setStyle(new shell::ShellStyle);
    }

    // The style changes no colour of the application.
    void paletteStaysThePlatforms() { QCOMPARE(QApplication::palette(), m_palette); }

    // Controls look as they do under the platform's own style, pixel for pixel.
    void controlsLookAsUnderThePlatformStyle_data()
    {
        QTest::addColumn<std::function<QWidget*()>>("make");
        QTest::newRow("button") << std::function<QWidget*()>(
            [] { return new QPushButton(QStringLiteral("Á&fram")); });
        QTest::newRow("combo") << std::function<QWidget*()>([] {
            auto* c = new QComboBox;
            c->addItems({QStringLiteral("2  Reykjanes"), QStringLiteral("1  Kvarnaborg")});
            return c;
        });
        QTest::newRow("field") << std::function<QWidget*()>(
            [] { return new QLineEdit(QStringLiteral("prufa")); });
        QTest::newRow("check box") << std::function<QWidget*()>([] {
            auto* c = new QCheckBox(QStringLiteral("Eldri skráning"));
            c->setChecked(true);
            return c;
        });
        QTest::newRow("menu bar") << std::function<QWidget*()>([] {
            auto* bar = new QMenuBar;
            bar->addMenu(QStringLiteral("&Skrár"));
            bar->addMenu(QStringLiteral("&Hjálp"));
            return bar;
        });
    }
    void controlsLookAsUnderThePlatformStyle()
    {
        QFETCH(std::function<QWidget*()>, make);
        shell::ShellStyle own;
        const std::unique_ptr<QStyle> platform(QStyleFactory::create(own.baseStyle()->name()));
        QVERIFY(platform);
        const std::unique_ptr<QWidget> a(make()), b(make());
        a->setStyle(platform.get());
        b->setStyle(&own);
        a->resize(160, 30);
        b->resize(160, 30);
        QCOMPARE(b->grab().toImage(), a->grab().toImage());
    }

    // The bars' extension buttons get the style's own chevrons; every other
    // picture is the platform's.
    void extensionButtonsHaveTheirOwnPictures()
    {
        shell::ShellStyle own;
        const std::unique_ptr<QStyle> platform(QStyleFactory::create(own.baseStyle()->name()));
        QVERIFY(platform);
        QList<QImage> seen;
        for (const auto which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QImage picture = own.standardIcon(which).pixmap(16, 16).toImage();
            QVERIFY(inkedTenths(picture) >= 1);
            QVERIFY(!seen.contains(picture));
            seen << picture;
        }
        QCOMPARE(own.standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage(),
                 platform->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage());

        QMenuBar bar;
        auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        QCOMPARE(extension->icon().pixmap(16, 16).toImage(), seen.first());
    }

    // The program's picture is drawn in code, once per size: the window icon
    // at the sizes a window manager asks for, and larger for the logos.
    void programPictureDrawnOnce()
    {
        QCOMPARE(shell::programIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        for (const int side : {16, 48, 96}) {
            const QPixmap picture = shell::programPicture(side);
            QCOMPARE(picture.size(), QSize(side, side));
            QVERIFY(inkedTenths(picture.toImage()) >= 8);
            QCOMPARE(shell::programPicture(side).cacheKey(), picture.cacheKey());
        }
        QCOMPARE(shell::programIcon().pixmap(48, 48).toImage(), shell::programPicture(48).toImage());
    }

    // Everything the start-up shows before the login is painted by the
    // program: building the main window, the splash window and the login
    // dialog reads no picture file, so no image or icon plug-in is loaded.
    void startUpWindowsLoadNoPictureReader()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs the process's map of loaded files");
        TestEnvironment env;
        QVERIFY2(loadedPictureReaders().isEmpty(), qPrintable(loadedPictureReaders().join(' ')));
        QApplication::setWindowIcon(shell::programIcon());
        shell::Mat mat;
        mat.shutDownOnClose = false;
        shell::frmSplash splash;
        shell::frmAdg login(shell::frmAdg::Mode::Login, &mat);
        splash.show();
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QVERIFY2(loadedPictureReaders().isEmpty(), qPrintable(loadedPictureReaders().join(' ')));
        QCOMPARE(login.windowIcon().pixmap(32, 32).toImage(), shell::programPicture(32).toImage());
    }

private:
    QPalette m_palette;
};

QTEST_MAIN(TestShellStyle)
#include "tst_shellstyle.moc"
