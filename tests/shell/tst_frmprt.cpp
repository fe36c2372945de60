#include "forms/modal.h"
#include "core/textroutines.h"
#include "shell/frmPrt.h"
#include "core/runmodes.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using shell::frmPrt;

namespace {

const QStringList Printers = {QStringLiteral("Prentari A"), QStringLiteral("Prentari B")};

void clickPrinter(frmPrt& w, int row)
{
    const QRect r = w.List1->visualItemRect(w.List1->item(row));
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, r.center());
}

bool hasSetting(const QString& section, const QString& key)
{
    return core::userSettings()->contains(section + QLatin1Char('/') + key);
}

} // namespace

class TestFrmPrt : public QObject {
    Q_OBJECT
private slots:
    void init() { grid::resetPrinterState(); }
    void cleanup() { grid::setInstalledPrintersForTests(std::nullopt); }

    // None installed is a normal case, and the window says so beside the
    // empty list, with the name field open to a typed name; a printer
    // setting that names no installed printer keeps its name and leaves the
    // font lists empty, so the fonts fall back to their defaults.
    void noSuchPrinter_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::newRow("no printers") << QStringList();
        QTest::newRow("others installed") << Printers;
    }

    void noSuchPrinter()
    {
        QFETCH(QStringList, installed);

        TestEnvironment env;
        grid::setInstalledPrintersForTests(installed);
        core::gPrentari = QStringLiteral("unknown");
        core::gPropfont = QStringLiteral("DejaVu Sans");
        core::gFixfont = QStringLiteral("DejaVu Sans Mono");

        frmPrt w;
        w.show();
        QCOMPARE(w.List1->count(), installed.size());
        QCOMPARE(w.lblEnginnPrentari->isVisible(), installed.isEmpty());
        QVERIFY(w.lblEnginnPrentari->text().startsWith(
            QStringLiteral("Enginn prentari er uppsettur. Skrifa má")));
        QVERIFY(!w.Text1->isReadOnly() && !w.Text1->placeholderText().isEmpty());
        QCOMPARE(w.Text1->text(), QStringLiteral("unknown"));
        QCOMPARE(w.cmbPropFont->count(), 0);
        QCOMPARE(w.cmbFixFont->count(), 0);
        QVERIFY(grid::gVirkurPrentari.isEmpty());

        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(core::gPrentari, QStringLiteral("unknown"));
        QCOMPARE(core::gPropfont, QStringLiteral("Arial"));
        QCOMPARE(core::gFixfont, QStringLiteral("Courier New"));
        // Without "Festa val" nothing is stored.
        QVERIFY(!hasSetting(QStringLiteral("Prt"), QStringLiteral("Propfont")));
    }

    // The stored printer is found and becomes the current one; its fonts are
    // listed and the stored fonts selected where the printer has them.
    void chooseAndStore()
    {
        TestEnvironment env;
        grid::setInstalledPrintersForTests(Printers);
        core::gPrentari = QStringLiteral("Prentari B");
        core::gPropfont = QStringLiteral("Ekkert slíkt letur");
        core::gFixfont = QStringLiteral("Ekkert slíkt heldur");

        frmPrt w;
        w.show();
        QCOMPARE(grid::virkurPrentari(), QStringLiteral("Prentari B"));
        QVERIFY(w.cmbPropFont->count() > 0);
        QCOMPARE(w.cmbFixFont->count(), w.cmbPropFont->count());
        // A font the printer lacks selects nothing.
        QCOMPARE(w.cmbPropFont->currentIndex(), -1);

        const QString letur = w.cmbPropFont->itemText(0);
        core::gPropfont = letur;
        clickPrinter(w, 0);
        QCOMPARE(grid::virkurPrentari(), QStringLiteral("Prentari A"));
        QCOMPARE(w.Text1->text(), QStringLiteral("Prentari A"));
        QCOMPARE(w.cmbPropFont->currentText(), letur);
        QCOMPARE(w.cmbFixFont->currentIndex(), -1);

        w.chkDefault->setChecked(true);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(core::gPrentari, QStringLiteral("Prentari A"));
        QCOMPARE(core::gPropfont, letur);
        QCOMPARE(core::gFixfont, QStringLiteral("Courier New"));
        QCOMPARE(core::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari")),
                 QStringLiteral("Prentari A"));
        QCOMPARE(core::userSetting(QStringLiteral("Prt"), QStringLiteral("Propfont")), letur);
        QCOMPARE(core::userSetting(QStringLiteral("Prt"), QStringLiteral("Fixfont")),
                 QStringLiteral("Courier New"));
    }

    // An empty printer name is refused and the window stays.
    void emptyNameRefused()
    {
        TestEnvironment env;
        grid::setInstalledPrintersForTests(QStringList());
        core::gPrentari = QStringLiteral("Prentari B");
        CheckedAnswerer answerer;
        answerer.push([](QDialog& d) { d.accept(); });

        frmPrt w;
        w.show();
        w.Text1->setText(QStringLiteral("  "));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().at(0).text, QStringLiteral("Veldu prentara"));
        QVERIFY(w.isVisible());
        QCOMPARE(core::gPrentari, QStringLiteral("Prentari B"));
    }

    // The close box keeps the settings, but the printer last clicked stays
    // the current one.
    void closeBoxKeepsSettings()
    {
        TestEnvironment env;
        grid::setInstalledPrintersForTests(Printers);
        core::gPrentari = QStringLiteral("Prentari B");
        core::gPropfont = QStringLiteral("Arial");

        frmPrt w;
        w.show();
        clickPrinter(w, 0);
        w.close();
        QCOMPARE(core::gPrentari, QStringLiteral("Prentari B"));
        QCOMPARE(core::gPropfont, QStringLiteral("Arial"));
        QCOMPARE(grid::virkurPrentari(), QStringLiteral("Prentari A"));
        QVERIFY(!hasSetting(QStringLiteral("Prt"), QStringLiteral("Prentari")));
    }
};

QTEST_MAIN(TestFrmPrt)
#include "tst_frmprt.moc"
