#include "core/request.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "handover/frmFlokkar.h"
#include "handover/handoverprep.h"
#include "parcels/parceltests.h"
#include "shell/Mat.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using handover::frmFlokkar;

namespace {

// Headings 10, 20 and 30 with a class of each kind; the parcel has ESK.
ServerScript flokkar(const QString& eskKodi = QStringLiteral("ESK"))
{
    return on(311, QStringLiteral("100345;")).row(QStringLiteral(";ESK;;;0;0;4711;")) +
           on(752, QString())
               .row(QStringLiteral("10;Nýjar landeignir;10;-1;"))
               .row(QStringLiteral("20;Eignaskipti;20;-1;"))
               .row(QStringLiteral("30;Breytingar á landeign;30;-1;"))
               .row(QStringLiteral("NYL;Ný landeign;11;1;"))
               .row(eskKodi + QStringLiteral(";Eignaskiptayfirlýsing;23;1;"))
               .row(QStringLiteral("GEY;Geymt;25;0;"))
               .row(QStringLiteral("SAL;Sala lands;37;2;"))
               .row(QStringLiteral("EYL;Eyðing landeignar;30;1;")) +
           on(611).status(0);
}

frmFlokkar& fylla(int allir = 0)
{
    frmFlokkar::gstLandnr = QStringLiteral("100345");
    frmFlokkar::allir = allir;
    frmFlokkar& f = forms::instance<frmFlokkar>();
    f.SaekjaFlokka();
    return f;
}

// The tree as "parent key>key" lines, in order.
QStringList tre(const frmFlokkar& f)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(f.Flokkview); *it; ++it) {
        const QString key = (*it)->data(0, Qt::UserRole + 1).toString();
        out << ((*it)->parent() ? (*it)->parent()->data(0, Qt::UserRole + 1).toString() + u'>' + key : key);
    }
    return out;
}

} // namespace

class TestFrmFlokkar : public QObject {
    Q_OBJECT
private slots:
    void init() { forms::clearOpeners(); }
    void cleanup()
    {
        unloadAllWindows();
        forms::clearOpeners();
    }

    // Which classes each road offers, under which heading; a class whose
    // heading is left out is traced, not shown.
    void tree_data()
    {
        QTest::addColumn<int>("allir");
        QTest::addColumn<QStringList>("hnutar");
        QTest::newRow("ordinary") << 0 << QStringList{"K20", "K20>ESK", "K30", "K30>EYL"};
        QTest::newRow("restricted too")
            << -1 << QStringList{"K10", "K10>NYL", "K20", "K20>ESK", "K30", "K30>SAL", "K30>EYL"};
    }
    void tree()
    {
        QFETCH(int, allir);
        QFETCH(QStringList, hnutar);
        WindowFixture fx(flokkar());
        core::gbRakning = true;
        frmFlokkar& f = fylla(allir);
        QCOMPARE(tre(f), hnutar);
        QCOMPARE(f.valinnTexti(), QStringLiteral("ESK:Eignaskiptayfirlýsing"));
        QCOMPARE(traceText().contains(QStringLiteral("NYL")), allir == 0);
        fx.expectSent({{311, "100345;"}, {752, ""}});
        QCOMPARE(fx.server.received().last().batch, 40);
    }

    // Accepting: a heading is refused with the message and the picker stays;
    // a subclass is stored for the parcel unless the caller takes the choice
    // itself (Hamur 1), and only a plain code goes into the statement.
    void accept_data()
    {
        QTest::addColumn<QString>("lykill");
        QTest::addColumn<int>("hamur");
        QTest::addColumn<QString>("kodi"); // the code ESK's row carries
        QTest::addColumn<QString>("sent"); // 611's text, or none
        QTest::addColumn<bool>("opinn");
        QTest::newRow("a heading") << "K20" << 0 << "ESK" << QString() << true;
        QTest::newRow("SAL stored") << "SAL" << 0 << "ESK"
                                    << "update mat:tlog set bflokkun = 'SAL' where landnr = 100345" << false;
        QTest::newRow("Hamur 1 stores nothing") << "SAL" << 1 << "ESK" << QString() << false;
        QTest::newRow("a quote in the code") << "E'S" << 0 << "E'S" << QString() << false;
    }
    void accept()
    {
        QFETCH(QString, lykill);
        QFETCH(int, hamur);
        QFETCH(QString, kodi);
        QFETCH(QString, sent);
        QFETCH(bool, opinn);
        WindowFixture fx(flokkar(kodi));
        WithMat m;
        frmFlokkar& f = fylla(-1);
        frmFlokkar::Hamur = hamur;
        fx.server.clearReceived();
        bool varOpinn = false;
        fx.answerer.push([&](QDialog&) {
            if (opinn)
                fx.answerer.pushClick(Ok);
            // A double click on the node does what "Á&fram" does.
            QTreeWidgetItem* item = f.hnutur(lykill);
            f.Flokkview->expandAll();
            f.Flokkview->scrollToItem(item);
            const QPoint p = f.Flokkview->visualItemRect(item).center();
            QTest::mouseClick(f.Flokkview->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(f.Flokkview->viewport(), Qt::LeftButton, {}, p);
            varOpinn = f.isVisible();
            QCOMPARE(fx.answerer.pending(), 0);
            if (varOpinn)
                f.reject();
        });
        forms::execModal(f);
        QCOMPARE(varOpinn, opinn);
        if (opinn)
            QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Það verður að velja undirflokk"));
        if (sent.isEmpty()) {
            QVERIFY(fx.server.received().isEmpty());
        } else {
            QCOMPARE(fx.server.requestLines(), QStringList{QStringLiteral("611 ") + sent});
            QCOMPARE(fx.server.received().first().batch, 0);
        }
        if (kodi == QLatin1String("E'S"))
            QCOMPARE(m.mat.panBod->text(), QStringLiteral("Tókst ekki að uppfæra færslu"));
    }

    // An empty list unloads the picker; shown anyway, Escape closes it. Its
    // mode does not outlive it.
    void emptyPickerAndUnload()
    {
        WindowFixture fx(on(311).status(0) + on(752, QString()).error(100));
        frmFlokkar::Hamur = 1;
        frmFlokkar& f = fylla();
        QVERIFY(!forms::isLoaded(&f));
        QCOMPARE(frmFlokkar::Hamur, 0);
        frmFlokkar tomur;
        fx.answerer.pushKey(Qt::Key_Escape);
        forms::execModal(tomur);
        QVERIFY(!tomur.isVisible());
        QCOMPARE(tomur.valinnTexti(), QString());
    }

    // The picker's opener, as the error search uses it: the chosen text back.
    void opener()
    {
        WindowFixture fx(flokkar());
        handover::registerHandoverWindows();
        fx.answerer.push([](QDialog& d) { click(dynamic_cast<frmFlokkar&>(d).OKButton); });
        QString valinn;
        forms::open(forms::keys::frmFlokkar, QStringLiteral("100345"), -1, 0, &valinn);
        QCOMPARE(valinn, QStringLiteral("ESK:Eignaskiptayfirlýsing"));
        QVERIFY(fx.server.requestLines().contains(
            QStringLiteral("611 update mat:tlog set bflokkun = 'ESK' where landnr = 100345")));
    }
};

QTEST_MAIN(TestFrmFlokkar)
#include "tst_frmflokkar.moc"
