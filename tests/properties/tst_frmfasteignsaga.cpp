// The history of a property: the rows of request 536 up to "&&&&", the
// status rows highlighted, short rows, the opener's caption, and resizing.

#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "grid/spreadgrid.h"
#include "properties/frmFasteignSaga.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/windowfixture.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using properties::frmFasteignSaga;

class TestFrmFasteignSaga : public QObject {
    Q_OBJECT
private slots:
    // Four rows: "S" and "V" in the tooltip colour across every column,
    // "s" and a short row not; nothing after the end row.
    void history()
    {
        WindowFixture fx(on(536, QStringLiteral("2012345;"))
                             .row(QStringLiteral("S;100345;4011234;0101;Íbúð;14.05.2020;1;010101;;Stofnun;14.05.2020;Stofnuð;312"))
                             .row(QStringLiteral("s;100345;4011234;0101;Íbúð;14.05.2020;1;010101;;Mat;01.06.2021;;312"))
                             .row(QStringLiteral("V;100345;4011234;0101;Íbúð;14.05.2020;1;010101;;Mat;01.06.2024;Endurmat;312;aukasvið"))
                             .row(QStringLiteral(";100345;4011234"))
                             .row(QStringLiteral(" &&&& "))
                             .row(QStringLiteral("S;ekki sýnt")));
        frmFasteignSaga saga;
        saga.sagaFasteignr = QStringLiteral("2012345");
        saga.Form_Load();
        fx.expectSent({{536, QStringLiteral("2012345;")}});
        QCOMPARE(fx.server.received().constFirst().batch, 0);
        grid::SpreadGrid* g = saga.sprFasteign;
        QCOMPARE(g->MaxRows(), 4);
        QCOMPARE(g->MaxCols(), 13);
        const QColor tooltip = QToolTip::palette().color(QPalette::ToolTipBase);
        for (int c = 1; c <= 13; ++c) {
            QCOMPARE(g->cellBackColor(1, c), tooltip);
            QCOMPARE(g->cellBackColor(3, c), tooltip);
            QVERIFY(g->cellBackColor(2, c) != tooltip);
            QVERIFY(g->cellBackColor(4, c) != tooltip);
        }
        QCOMPARE(g->GetText(13, 3), QStringLiteral("312"));
        QCOMPARE(g->GetText(3, 4), QStringLiteral("4011234"));
        QCOMPARE(g->GetText(4, 4), QString());
        QCOMPARE(g->GetText(13, 4), QString());
        saga.show();
        saveScreenshot(saga, QStringLiteral("frmFasteignSaga.png"));
        QVERIFY(colourCount(saga.grab().toImage(), 4) >= 4);
    }

    // Through the opener: the caption with the number as shown; Enter and
    // Escape both close it. Shrunk below its margins the grid keeps within the window.
    void openerAndSize()
    {
        WindowFixture fx(on(536).row(QStringLiteral("&&&&")));
        QString caption;
        int rows = -1;
        bool isDefault = false;
        int width = -1, height = -1, room = -1;
        fx.answerer.push([&](QDialog& d) {
            auto* saga = qobject_cast<frmFasteignSaga*>(&d);
            QVERIFY(saga);
            caption = saga->windowTitle();
            rows = saga->sprFasteign->MaxRows();
            isDefault = saga->cmdTilbaka->isDefault();
            saga->resize(forms::twipsToPixelsX(500, saga), forms::twipsToPixelsY(300, saga));
            QTRY_COMPARE(saga->sprFasteign->height(), 0);
            room = saga->width();
            width = saga->sprFasteign->width();
            height = saga->sprFasteign->height();
            QTest::keyClick(saga, Qt::Key_Escape);
        });
        properties::registerPropertyHistory();
        forms::open(forms::keys::frmFasteignSaga, QStringLiteral("2012345"), QStringLiteral("F2012345"));
        QCOMPARE(caption, QStringLiteral("Saga fasteignar F2012345"));
        QCOMPARE(rows, 0);
        QVERIFY(isDefault);
        QCOMPARE(height, 0);
        // The grid gives up its room, never more than the window has.
        QVERIFY(width >= 0 && width <= room);
    }
};

QTEST_MAIN(TestFrmFasteignSaga)
#include "tst_frmfasteignsaga.moc"
