/*
 * Plays the user against a started sample client: types a street name into the search window,
 * picks a name from the list that comes up and checks the parcel list that follows. A second,
 * data-driven test opens seven search windows one by one and looks for Alt letters shared by
 * controls. Both tests start a client of their own before touching a window. The windows are then
 * reached by type through the forms registry, so a lookup works only after the step that opens the
 * window.
 */
#include "core/textroutines.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "search/frmGotur.h"
#include "search/frmHnit.h"
#include "search/frmLHeiti.h"
#include "search/frmLeit.h"
#include "search/frmVHeiti.h"
#include "search/searchwindows.h"
#include "shell/Mat.h"
#include "shell/startup.h"
#include "support/dialoganswerer.h"
#include "support/mnemonicwatch.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"
#include "support/useractions.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// How many pixels of the image differ clearly from its most common colour:
// a window that drew nothing but its background has none.
int drawnPixels(const QImage& image)
{
    // Counts by exact colour value, so the blended shades at the edges of letters are entries of
    // their own.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    // Starting below zero lets the first colour counted become the background. An image without
    // pixels gives no entries and the result 0.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    int drawn = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Compares brightness on a scale of 0 to 255, not hue. On white (255), black text is 255
        // away and counts, while a grey of 200 is only 55 away and does not.
        const int distance = std::abs(qGray(it.key()) - qGray(background));
        if (distance > 60)
            drawn += it.value();
    }
    return drawn;
}

void save(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
    // mkpath also succeeds when the folder exists. Neither its result nor that of save is looked
    // at, so a picture that cannot be written does not fail a test.
    QDir().mkpath(folder);
    image.save(folder + u'/' + name);
}

} // namespace

// The search window as the sample user meets it after the login.
class TestSearchScreen : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    // Runs after each test and data row, also when a failed check has left the test function
    // early.
    void cleanup() { forms::clearOpeners(); }

    void searchWindowAndNames()
    {
        SampleClient client;
        QVERIFY(client.start());
        shell::Mat& mat = *client.mat;
        DialogAnswerer& answerer = client.answerer;
        mat.resize(1200, 800);
        QVERIFY(answerer.checkNoUnexpected());

        // The start-up opened the search window.
        search::frmLeit* leit = forms::loadedInstance<search::frmLeit>();
        QVERIFY(leit);
        QVERIFY(forms::subWindowOf(leit)->isVisible());
        QApplication::setActiveWindow(&mat);
        QVERIFY(QTest::qWaitForWindowActive(&mat));

        type(leit->txtHeiti, QStringLiteral("Melavegur"));
        // Return runs the search within the key press: the picker is looked up on the next line
        // without waiting.
        press(leit->txtHeiti, Qt::Key_Return);
        search::frmVHeiti* picker = forms::loadedInstance<search::frmVHeiti>();
        QVERIFY(picker);
        QCOMPARE(picker->sprHeiti->MaxRows(), 2);
        // Command2 extends the list from two rows to three. GetText takes the column first, so (1,
        // 3) below reads the added row.
        click(picker->Command2);
        QCOMPARE(picker->sprHeiti->MaxRows(), 3);
        QCOMPARE(picker->sprHeiti->GetText(1, 3), QStringLiteral("Melavegur 5"));
        QVERIFY(answerer.checkNoUnexpected());

        // Both windows stand in the main window, next to each other.
        forms::subWindowOf(leit)->move(10, 10);
        // Reads the geometry of the search window, which must therefore be moved first. QRect's
        // right edge is x + width - 1: at x 10 and 300 wide it is 309, and the picker goes to 319.
        forms::subWindowOf(picker)->move(forms::subWindowOf(leit)->geometry().right() + 10, 10);
        QApplication::processEvents();
        const QImage shot = mat.grab().toImage();
        save(shot, QStringLiteral("search.png"));
        const QImage names = picker->sprHeiti->viewport()->grab().toImage();
        const QImage fields = leit->grab().toImage();
        QVERIFY2(drawnPixels(names) > 200, qPrintable(QString::number(drawnPixels(names))));
        QVERIFY2(drawnPixels(fields) > 200, qPrintable(QString::number(drawnPixels(fields))));

        // The choice lists its parcel in "Landeignir".
        picker->sprHeiti->SetActiveCell(1, 1);
        click(picker->VeljaCMD);
        parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->windowTitle(), QStringLiteral("Landeignir"));
        QCOMPARE(list->sprLand->GetText(4, 1), QStringLiteral("L100345"));
        QApplication::processEvents();
        save(mat.grab().toImage(), QStringLiteral("search-list.png"));
    }

    // In each search window one Alt+letter does one thing.
    void oneLetterOneControl_data()
    {
        QTest::addColumn<QString>("form");
        for (const char* form :
             {"frmLeit", "frmLeit2", "frmVHeiti", "frmVHeiti2", "frmLHeiti", "frmGotur", "frmHnit"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }

    void oneLetterOneControl()
    {
        QFETCH(QString, form);
        SampleClient client;
        QVERIFY(client.start());
        // Lambdas without captures convert to plain function pointers, and the common QWidget&
        // return type lets windows of different classes share one table. Nothing is opened until
        // an entry is called.
        const std::pair<const char*, QWidget& (*)()> windows[] = {
            {"frmLeit", []() -> QWidget& { return forms::instance<search::frmLeit>(); }},
            {"frmLeit2", []() -> QWidget& { return forms::instance<search::frmLeit2>(); }},
            {"frmVHeiti", []() -> QWidget& { return forms::instance<search::frmVHeiti>(); }},
            {"frmVHeiti2", []() -> QWidget& { return forms::instance<search::frmVHeiti2>(); }},
            {"frmLHeiti", []() -> QWidget& { return forms::instance<search::frmLHeiti>(); }},
            {"frmGotur", []() -> QWidget& { return forms::instance<search::frmGotur>(); }},
            {"frmHnit", []() -> QWidget& { return forms::instance<search::frmHnit>(); }},
        };
        QWidget* w = nullptr;
        for (const auto& [name, open] : windows)
            if (form == QLatin1String(name))
                w = &open();
        QVERIFY(w);
        const QStringList found = mnemonicCollisions(*w);
        // Unloads before the check, because a failing QVERIFY2 returns at once and would leave the
        // window loaded. The findings are plain strings by then and do not need it.
        forms::unloadWindow(w);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestSearchScreen)
#include "tst_searchscreen.moc"
