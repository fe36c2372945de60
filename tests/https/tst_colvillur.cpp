#include "grid/frmVillulisti.h"
#include "grid/listview.h"
#include "https/colVillur.h"
#include "support/dialoganswerer.h"
#include "support/sharedstate.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QTest>

using https::colVillur;

class TestColVillur : public QObject {
    Q_OBJECT
private slots:
    void init() { resetSharedState(); }

    void oneEntryInItsOwnBox_data()
    {
        QTest::addColumn<QString>("uppruni");
        QTest::addColumn<int>("numer");
        QTest::addColumn<QString>("bod");
        QTest::addColumn<QString>("text");

        QTest::newRow("description alone, unlabelled") << "" << 0 << "Skjal fannst ekki" << "Skjal fannst ekki";
        QTest::newRow("description and number") << "" << 7 << "D" << "Lýsing: D\r\nVillunúmer: 7";
        QTest::newRow("origin alone") << "O" << 0 << "" << "Uppruni villu: O";
        QTest::newRow("origin and description") << "O" << 0 << "D" << "Uppruni villu: O\r\nLýsing: D";
        QTest::newRow("all three") << "REST_Get_PDF" << 404 << "Not Found"
                                   << "Uppruni villu: REST_Get_PDF\r\nLýsing: Not Found\r\nVillunúmer: 404";
        QTest::newRow("number alone") << "" << -1 << "" << "Villunúmer: -1";
    }
    void oneEntryInItsOwnBox()
    {
        QFETCH(QString, uppruni);
        QFETCH(int, numer);
        QFETCH(QString, bod);
        QFETCH(QString, text);
        WindowFixture fx;
        fx.answerer.pushClick(QStringLiteral("Í &lagi"));

        colVillur villur;
        QVERIFY(villur.Add(bod, numer, uppruni, 48, QStringLiteral("Villa í skjalaþjónustu")));
        QCOMPARE(https::villuTexti(*villur.Item(1)), text);
        villur.Birtavillur();

        QCOMPARE(fx.answerer.shown().size(), 1);
        const DialogAnswerer::Shown& box = fx.answerer.shown().first();
        QCOMPARE(box.form, QStringLiteral("frmBodBox"));
        QCOMPARE(box.title, QStringLiteral("Villa í skjalaþjónustu"));
        QCOMPARE(box.icon, 3); // style 48: exclamation
        QCOMPARE(box.buttons, QStringList{QStringLiteral("Í &lagi")});
        QCOMPARE(box.text, text);
    }

    void severalEntriesInTheErrorList()
    {
        WindowFixture fx;
        QList<QStringList> rows;
        // The answerer sees only the dialogs shown modal through execModal().
        fx.answerer.push([&](QDialog& d) {
            auto* list = d.findChild<grid::ListView*>(QStringLiteral("lstVillur"));
            QVERIFY(list);
            QCOMPARE(list->columnCount(), 4);
            for (int n = 1; n <= list->Count(); ++n) {
                const grid::ListItem* row = list->Item(n);
                rows << QStringList{row->Text(), row->SubItem(1), row->SubItem(2), row->SubItem(3)};
            }
            DialogAnswerer::click(d, QStringLiteral("Til &baka"));
        });

        colVillur villur;
        villur.Add(QStringLiteral("Unauthorized"), 401, QStringLiteral("REST_Get_PDF"), 16, QString(), QStringLiteral("a"));
        villur.Add(QStringLiteral("Skjal vantar"), 0, QStringLiteral("villur"), 16, QString());
        villur.Add(QStringLiteral("Rangt númer"), 12, QString(), 16, QString(), QStringLiteral("c"));
        villur.Birtavillur();

        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().first().form, QStringLiteral("frmVillulisti"));
        QCOMPARE(fx.answerer.shown().first().title, QStringLiteral("Villur"));
        const QList<QStringList> expected{
            {"", "REST_Get_PDF", "Unauthorized", "401"},
            {"", "villur", "Skjal vantar", "0"},
            {"", "", QStringLiteral("Rangt númer"), "12"},
        };
        QCOMPARE(rows, expected);
    }

    void noEntriesShowNothing()
    {
        WindowFixture fx;
        colVillur().Birtavillur();
        QVERIFY(fx.answerer.shown().isEmpty());
    }

    void keysAndPositions()
    {
        colVillur villur;
        https::clsVillur* first = villur.Add(QStringLiteral("D1"), 1, QString(), 0, QString(), QStringLiteral("k"));
        QVERIFY(first);
        // A taken key adds nothing.
        QVERIFY(!villur.Add(QStringLiteral("D2"), 2, QString(), 0, QString(), QStringLiteral("k")));
        QCOMPARE(villur.count(), 1);
        // Without a key: reached by position only.
        https::clsVillur* unkeyed = villur.Add(QStringLiteral("D3"), 3, QString(), 0, QString());
        QCOMPARE(villur.count(), 2);
        QCOMPARE(villur.Item(2), unkeyed);
        QVERIFY(!villur.Item(QString()));
        QCOMPARE(villur.Item(QStringLiteral("k")), first);
        QCOMPARE(villur.Item(1)->Villubod, QStringLiteral("D1"));
        // Keys compare exactly: another case is another key.
        QVERIFY(!villur.Item(QStringLiteral("K")));
        https::clsVillur* upper = villur.Add(QStringLiteral("D6"), 6, QString(), 0, QString(), QStringLiteral("K"));
        QVERIFY(upper && upper != first);
        QVERIFY(villur.Remove(QStringLiteral("K")));
        QCOMPARE(villur.Item(QStringLiteral("k")), first);
        // Missing keys and positions out of range fail.
        QVERIFY(!villur.Item(QStringLiteral("x")));
        QVERIFY(!villur.Item(0));
        QVERIFY(!villur.Item(3));
        QVERIFY(!villur.Remove(QStringLiteral("x")));
        QVERIFY(!villur.Remove(3));
        QCOMPARE(villur.count(), 2);
        // A removed key is free again, and positions close up.
        QVERIFY(villur.Remove(QStringLiteral("k")));
        QCOMPARE(villur.Item(1), unkeyed);
        QVERIFY(villur.Add(QStringLiteral("D4"), 4, QString(), 0, QString(), QStringLiteral("k")));
        villur.Add(QStringLiteral("D5"), 5, QString(), 0, QString());
        QCOMPARE(villur.count(), 3);
        villur.HreinsaVillur();
        QCOMPARE(villur.count(), 0);
        QVERIFY(!villur.Item(QStringLiteral("k")));
    }

    void restErrorsMadeOnFirstUse()
    {
        colVillur& villur = https::gRestVillur();
        QCOMPARE(villur.count(), 0);
        villur.Add(QStringLiteral("D"), 0, QString(), 0, QString());
        QCOMPARE(&https::gRestVillur(), &villur);
        QCOMPARE(https::gRestVillur().count(), 1);
        resetSharedState();
        QCOMPARE(https::gRestVillur().count(), 0);
    }
};

QTEST_MAIN(TestColVillur)
#include "tst_colvillur.moc"
