#include "app/registerwindows.h"
#include "core/user.h"
#include "forms/launcher.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "https/frmskjalalisti.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testenv.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"
#include "core/textroutines.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace https;

namespace {

const QByteArray Pdf = QByteArrayLiteral("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n");

// The documents of land parcel 100345: an electronic one, a scanned one, a
// plain one, and the scanned one again.
ServerScript landDocuments()
{
    return on(891, "100345;L")
        .row("Afsal;F2012345;ABC-DEF/12;Þinglýst;x;1;77;")
        .row("Kaupsamningur;F2012345;123/2024;Þinglýst;x;0;78;J")
        .row("Veðbréf;F2012345;411-X-000123/2003;Aflýst;x;0;79;")
        .row("Afsal;F2012345;ABC-DEF/12;Þinglýst;x;1;77;");
}

struct ListFixture {
    WindowFixture fx{landDocuments() + on(458, "Skjalasafn;").row("https://skjol.example.is/leit.aspx?")};
    QStringList launched;
    QStringList opened;

    ListFixture()
    {
        app::registerAllWindows();
        forms::setLaunchHandler([this](const forms::LaunchRequest& r) {
            launched << r.target;
            return 0;
        });
        forms::setOpener(forms::keys::SkodaSkjal, [this](QString numer, QString rafraent) { opened << numer + '|' + rafraent; });
    }
    ~ListFixture() { forms::setLaunchHandler({}); }

    frmskjalalisti* open()
    {
        forms::open(forms::keys::SaekjaSkjol, QStringLiteral("100345"), QStringLiteral("L"));
        return forms::loadedInstance<frmskjalalisti>();
    }

    static void select(frmskjalalisti* w, const QString& skjalnr)
    {
        w->lstListi->SetSelectedItem(w->lstListi->Item(QStringLiteral("K") + skjalnr));
    }
};

} // namespace

class TestDocumentList : public QObject {
    Q_OBJECT
private slots:
    // The scanned copy shown from the window goes when the window closes,
    // however it closes, modeless (a land parcel's) or modal (a property's),
    // and for the first window of the run too: once it is closed, no work
    // file is left in the download folder.
    void workFileGoesWithTheWindow_data()
    {
        QTest::addColumn<QString>("gerd");
        QTest::addColumn<QString>("closing");
        for (const char* gerd : {"L", "F"})
            for (const char* closing : {"Til baka", "Esc", "close box"})
                QTest::addRow("%s, %s", gerd, closing) << gerd << closing;
    }
    void workFileGoesWithTheWindow()
    {
        QFETCH(QString, gerd);
        QFETCH(QString, closing);
        ListFixture f;
        const QString home = f.fx.env.path(QStringLiteral("heima"));
        QVERIFY(QDir().mkpath(home));
        HomeAt homeAt(home);
        QVERIFY(f.fx.server.script(
            on(891, QStringLiteral("100345;F")).row("Afsal;F2012345;ABC-DEF/12;Þinglýst;x;1;77;") +
            on(895, "ABC;DEF/12;").row(QString::fromLatin1(Pdf.toBase64())).row(QStringLiteral("&&&"))));
        core::gbByggingarfulltruar = true;
        const QDir downloads(home + QStringLiteral("/Downloads"));
        bool shown = false;
        const auto showAndClose = [&](frmskjalalisti* w) {
            f.select(w, QStringLiteral("ABC-DEF/12"));
            QTest::mouseClick(w->cmdskoda, Qt::LeftButton);
            shown = f.launched.size() == 1 && QFile::exists(f.launched.at(0)) &&
                    downloads.entryList({QStringLiteral("Korv_skjal*")}).size() == 1;
            if (closing == QLatin1String("Til baka"))
                QTest::mouseClick(w->cmdTilBaka, Qt::LeftButton);
            else if (closing == QLatin1String("Esc"))
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        };
        if (gerd == QLatin1String("F")) {
            f.fx.answerer.push([&](QDialog& d) { showAndClose(qobject_cast<frmskjalalisti*>(&d)); });
            forms::open(forms::keys::SaekjaSkjol, QStringLiteral("100345"), gerd);
        } else {
            frmskjalalisti* w = f.open();
            QVERIFY(w && w->isVisible());
            // The window of an earlier case goes now, before this one shows a copy.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            showAndClose(w);
        }
        QVERIFY(shown);
        QCOMPARE(downloads.entryList({QStringLiteral("Korv_skjal*")}), QStringList());
        QTRY_VERIFY(!forms::loadedInstance<frmskjalalisti>());
        QCOMPARE(downloads.entryList({QStringLiteral("Korv_skjal*")}), QStringList());
    }

    // The land parcel's documents listed once each, "Fasteign" hidden, the
    // window modeless; "Skoða skjal" only for a scanned or electronic one.
    void listAndButton()
    {
        ListFixture f;
        frmskjalalisti* w = f.open();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Þinglýst skjöl"));
        QVERIFY(f.fx.expectSent({{891, "100345;L"}}));
        QCOMPARE(w->lstListi->Count(), 3);
        QCOMPARE(w->lstListi->ColumnHeaderAt(4).Width, 0);
        QVERIFY(!w->cmdskoda->isVisible());

        f.select(w, QStringLiteral("411-X-000123/2003"));
        QCOMPARE(w->lstListi->SelectedItem()->SubItem(4), QStringLiteral("nei"));
        QVERIFY(!w->cmdskoda->isVisible());
        // A scanned copy without an electronic mark shows it too.
        f.select(w, QStringLiteral("ABC-DEF/12"));
        QVERIFY(w->cmdskoda->isVisible());
        f.select(w, QStringLiteral("411-X-000123/2003"));
        QVERIFY(!w->cmdskoda->isVisible());
        f.select(w, QStringLiteral("123/2024"));
        QCOMPARE(w->lstListi->SelectedItem()->SubItem(4), QStringLiteral("já"));
        QVERIFY(w->cmdskoda->isVisible());
        QTest::mouseClick(w->cmdskoda, Qt::LeftButton);
        QCOMPARE(f.opened, QStringList{QStringLiteral("123/2024|J")});
        QVERIFY(colourCount(w->grab().toImage(), 3) >= 3);
        saveScreenshot(*w, QStringLiteral("skjalalisti.png"));

        // Sorting by a column alternates its direction.
        w->lstListiColumnClick(1);
        QCOMPARE(w->lstListi->Item(1)->Text(), QStringLiteral("123/2024"));
        w->lstListiColumnClick(1);
        QCOMPARE(w->lstListi->Item(1)->Text(), QStringLiteral("ABC-DEF/12"));
        QTest::mouseClick(w->cmdTilBaka, Qt::LeftButton);
    }

    // The reply's end row is no document: the list stops at the first row
    // whose first three characters are "&&&" (or at an empty one), and no
    // row after it is listed.
    void endRow_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("end");
        QTest::newRow("end row last") << QStringList() << "&&&";
        QTest::newRow("rows after the end row")
            << QStringList{"Afsal;F2012345;999-X-000001/2020;Þinglýst;x;1;80;", "&&&"} << "&&&";
        QTest::newRow("end row with fields")
            << QStringList{"Afsal;F2012345;999-X-000002/2020;Þinglýst;x;0;81;"} << "&&&;;;;;0;;";
        QTest::newRow("empty row") << QStringList{"Afsal;F2012345;999-X-000003/2020;Þinglýst;x;0;82;"} << "";
    }
    void endRow()
    {
        QFETCH(QStringList, after);
        QFETCH(QString, end);
        ListFixture f;
        ServerScript reply = on(891, "100345;L")
                                 .row("Afsal;F2012345;ABC-DEF/12;Þinglýst;x;1;77;")
                                 .row("Kaupsamningur;F2012345;123/2024;Þinglýst;x;0;78;J")
                                 .row("Veðbréf;F2012345;411-X-000123/2003;Aflýst;x;0;79;")
                                 .row(end);
        for (const QString& row : after)
            reply.row(row);
        QVERIFY(f.fx.server.script(reply));
        frmskjalalisti* w = f.open();
        QVERIFY(w);
        QStringList listed;
        for (int i = 1; i <= w->lstListi->Count(); ++i)
            listed << w->lstListi->Item(i)->Text() + u'|' + w->lstListi->Item(i)->SubItem(2) + u'|' +
                          w->lstListi->Item(i)->SubItem(4);
        QCOMPARE(listed, (QStringList{"ABC-DEF/12|Afsal|já", "123/2024|Kaupsamningur|já",
                                      "411-X-000123/2003|Veðbréf|nei"}));
        QTest::mouseClick(w->cmdTilBaka, Qt::LeftButton);
    }

    // A scanned document outside building-officers mode: the document web
    // at the server's address; without one the user is told, and no guessed
    // address is opened.
    void documentWeb_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("address");
        QTest::newRow("configured") << "https://skjol.example.is/leit.aspx?"
                                    << "https://skjol.example.is/leit.aspx?searchItem=3&searchValue=ABC-DEF%2f12";
        QTest::newRow("not configured") << "" << "";
    }
    void documentWeb()
    {
        QFETCH(QString, setting);
        QFETCH(QString, address);
        ListFixture f;
        if (setting.isEmpty()) {
            QVERIFY(f.fx.server.script(on(458, "Skjalasafn;")));
            f.fx.answerer.pushClick(Ok);
        }
        frmskjalalisti* w = f.open();
        QVERIFY(w);
        f.select(w, QStringLiteral("ABC-DEF/12"));
        QTest::mouseClick(w->cmdskoda, Qt::LeftButton);
        QCOMPARE(f.launched, address.isEmpty() ? QStringList() : QStringList{address});
        QCOMPARE(f.fx.answerer.shown().size(), address.isEmpty() ? 1 : 0);
        if (address.isEmpty()) {
            QVERIFY(f.fx.answerer.shown().at(0).text.contains(QStringLiteral("Skjalasafn")));
            QVERIFY(f.fx.answerer.shown().at(0).text.contains(QStringLiteral("ABC-DEF/12")));
        }
        QTest::mouseClick(w->cmdTilBaka, Qt::LeftButton);
    }

    // Building-officers mode: the copy from request 895, decoded into a work
    // file in the download folder, readable by the user only, and opened; the
    // work files go with the window. On a home with no download folder the
    // folder is made. A copy cut inside a group of four is no document, and a
    // folder that cannot be made takes none: one box says why, nothing is
    // opened and no work file is left.
    void scannedCopy_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("blocked"); // the home under a file: no folder can be made
        QTest::addColumn<QString>("box");
        QTest::newRow("no download folder yet") << 0 << false << "";
        QTest::newRow("cut") << 1 << false << "Get ekki opnað HOME/Downloads/Korv_skjal";
        QTest::newRow("folder cannot be made")
            << 0 << true << "Get ekki skrifað vinnuskrána Korv_skjal";
    }
    void scannedCopy()
    {
        QFETCH(int, cut);
        QFETCH(bool, blocked);
        QFETCH(QString, box);
        ListFixture f;
        QString home = f.fx.env.path(QStringLiteral("heima"));
        if (blocked) {
            QFile file(home);
            QVERIFY(file.open(QIODevice::WriteOnly));
            home += QStringLiteral("/inni");
        } else {
            QVERIFY(QDir().mkpath(home));
        }
        HomeAt homeAt(home);
        const QString downloads = home + QStringLiteral("/Downloads");
        QVERIFY(!QFileInfo::exists(downloads));
        const QByteArray b64 = Pdf.toBase64().chopped(cut);
        // The text ends at its "&&&" row, which is no part of it.
        QVERIFY(f.fx.server.script(on(895, "ABC;DEF/12;")
                                       .row(QString::fromLatin1(b64.left(20)))
                                       .row(QString::fromLatin1(b64.mid(20)))
                                       .row(QStringLiteral("&&&"))));
        core::gbByggingarfulltruar = true;
        frmskjalalisti* w = f.open();
        QVERIFY(w);
        f.select(w, QStringLiteral("ABC-DEF/12"));
        if (!box.isEmpty())
            f.fx.answerer.pushClick(Ok);
        QTest::mouseClick(w->cmdskoda, Qt::LeftButton);
        QCOMPARE(core::SaekjaNidurhalsmoppu(), downloads);
        if (!box.isEmpty()) {
            QCOMPARE(f.launched, QStringList());
            QCOMPARE(f.fx.answerer.shown().size(), 1);
            const QString text = QString(f.fx.answerer.shown().at(0).text).remove(QChar(0x200B));
            QVERIFY2(text.startsWith(box.replace(QLatin1String("HOME"), home)), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("hugsanlega er skjal þegar opið")), qPrintable(text));
            if (blocked) {
                QVERIFY2(text.contains(QStringLiteral(" í möppuna ") + downloads +
                                       QStringLiteral(": mappan er ekki til og ekki tókst að búa hana til (")),
                         qPrintable(text));
                QVERIFY2(text.endsWith(QStringLiteral("). Skjalið var ekki opnað.")), qPrintable(text));
            }
            QVERIFY(QDir(downloads).entryList({QStringLiteral("Korv_skjal*")}).isEmpty());
            QTest::mouseClick(w->cmdTilBaka, Qt::LeftButton);
            return;
        }
        QCOMPARE(f.fx.answerer.shown().size(), 0);
        QCOMPARE(f.launched.size(), 1);
        const QString file = f.launched.at(0);
        QCOMPARE(QFileInfo(file).absolutePath(), downloads);
        QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("Korv_skjal")));
        QCOMPARE(int(QFile::permissions(file)) & 0x7077, 0x6000); // owner read and write, nobody else
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll(), Pdf);
        pdf.close();
        QTest::mouseClick(w->cmdTilBaka, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loadedInstance<frmskjalalisti>());
        QVERIFY(!QFile::exists(file));
    }

    // Request 891 refused: the message, and the window opens all the same.
    void refused()
    {
        ListFixture f;
        QVERIFY(f.fx.server.script(on(891, "100345;L").error(239)));
        f.fx.answerer.push([](QDialog& d) { d.accept(); });
        f.fx.answerer.push([](QDialog& d) { d.accept(); });
        frmskjalalisti* w = f.open();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->lstListi->Count(), 0);
        QStringList texts;
        for (const DialogAnswerer::Shown& s : f.fx.answerer.shown())
            texts << s.text;
        QVERIFY2(texts.contains(QStringLiteral("Gat ekki sótt gögn!")), qPrintable(texts.join('|')));
        f.fx.answerer.clear();
        QTest::mouseClick(w->cmdTilBaka, Qt::LeftButton);
    }
};

QTEST_MAIN(TestDocumentList)
#include "tst_frmskjalalisti.moc"
