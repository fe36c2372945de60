// The registration-table editor: its opening, its pages, the generic row
// store and the row rules of its spaces grid, and the road to it through the
// real menus of the sample world.

#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmVLand.h"
#include "parcels/parcellist.h"
#include "records/recordvars.h"
#include "regtable/descriptionpage.h"
#include "regtable/frmNyRein.h"
#include "regtable/frmNyRein2.h"
#include "search/frmLeit.h"
#include "shell/Mat.h"
#include "support/gridhelpers.h"
#include "support/recordinglink.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "tablefixture.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationparts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using regtable::frmNyRein;

namespace {

const QColor Rautt(255, 0, 0);

QStringList sent(const ScriptedServer& srv)
{
    QStringList s;
    for (const auto& r : srv.received())
        s << QString::number(r.number) + u' ' + r.text;
    return s;
}

// The requests without the database switches.
QStringList withoutSwitches(QStringList s)
{
    s.removeAll(QStringLiteral("109 0"));
    s.removeAll(QStringLiteral("109 1"));
    return s;
}


// The texts of the boxes shown, in order.
QStringList boxTexts(const DialogAnswerer& answerer)
{
    QStringList texts;
    for (const DialogAnswerer::Shown& d : answerer.shown())
        texts << d.text;
    return texts;
}

bool isRed(const grid::SpreadGrid& g, int row, int col)
{
    return g.cellForeColor(row, col) == Rautt;
}

// The register copy the table's "Skoða í Merkjabók" shows; nullptr when it
// does not come.
regtable::frmNyRein2* registerCopy(frmNyRein& w)
{
    click(w.skraningIRB);
    regtable::frmNyRein2* rb = nullptr;
    const bool shown = QTest::qWaitFor([&rb] {
        rb = forms::loadedInstance<regtable::frmNyRein2>();
        return rb && rb->isVisible();
    });
    return shown ? rb : nullptr;
}

} // namespace

class TestFrmNyRein : public QObject {
    Q_OBJECT
private slots:
    void opening_data()
    {
        QTest::addColumn<bool>("tableRight");
        QTest::newRow("with the table right") << true;
        QTest::newRow("without it") << false;
    }

    // The table opens on its spaces: header, code lists, spaces and the
    // name of the header's name number, in that order; page 0 is not read
    // (it was already the page shown).
    void opening()
    {
        QFETCH(bool, tableRight);
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        core::gbSkrSkraningartoflu = tableRight;
        frmNyRein* w = on.open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(withoutSwitches(sent(fx.server)),
                 (QStringList{"612 100350;02;", "315 BYGGEFNI;", "315 BYGGEFNI;", "315 TBSTIG;",
                              "315 BSTIG2;", "622 100350;02;", "684 4011250;"}));
        QCOMPARE(fx.server.received().constFirst().batch, 40);
        QCOMPARE(w->windowTitle(), QStringLiteral("L100350-02 Rými - stærðir,Melavegur 5"));
        QCOMPARE(w->labLandnr->text(), QStringLiteral("L100350"));
        QCOMPARE(w->lykill(), QStringLiteral("100350"));
        QCOMPARE(w->labSveit->text(), QStringLiteral("Reykjavíkurborg"));
        QCOMPARE(w->labHeinum->text(), QStringLiteral("4011250"));
        QCOMPARE(w->datSkranDags->text(), QStringLiteral("12.05.2020"));
        QCOMPARE(w->tabLysing->currentIndex(), 2);
        QCOMPARE(w->tabEin->currentIndex(), 0);
        grid::SpreadGrid& rymi = *w->sprEiningar[0];
        QCOMPARE(rymi.MaxRows(), 9);
        QCOMPARE(rymi.GetText(3, 8), QStringLiteral("Geymsla"));
        QCOMPARE(rymi.GetText(3, 9), QString());
        QTRY_VERIFY(rymi.hasFocus() || QApplication::focusWidget() == nullptr);
        QCOMPARE(records::gFaerslaBreytt, 0);
        QCOMPARE(w->cmdSkrifaExcel->isVisibleTo(w), tableRight);
        QCOMPARE(w->datSkranDags->isReadOnly(), !tableRight);
        // The calculation and the workbook exchange are there.
        QVERIFY(w->Command3->isEnabled());
        QVERIFY(w->cmdSkrifaExcel->isEnabled());
        QVERIFY(w->Command1[0]->isEnabled() && w->Command1[1]->isEnabled());
    }

    // An empty third field leaves the blank after the street; without a
    // name number the header's name stays.
    void headerWithoutHouseNumber()
    {
        WindowFixture fx(sampleWorld() + u'\n' +
                         on(612, "100350;02;").row(";Melavegur;;Reykjavíkurborg;12.05.2020").text());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        QCOMPARE(w->labHeiti->text(), QStringLiteral("Melavegur "));
    }

    // A second table fills the same window: the spaces page again, the
    // summary of the first one gone, its name not asked for again.
    void reopeningOnAnotherPart()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        w->tabLysing->setCurrentIndex(5);
        w->sprEiningar[1]->SetText(2, 2, QStringLiteral("0101"));
        fx.server.clearReceived();
        QCOMPARE(on.open(QStringLiteral("07")), w);
        QCOMPARE(withoutSwitches(sent(fx.server)),
                 (QStringList{"612 100350;07;", "622 100350;07;", "619 100350;07;", "274 100350;07;"}));
        QCOMPARE(w->sprEiningar[1]->GetText(2, 2), QString());
        QCOMPARE(w->tabLysing->currentIndex(), 2);
        QCOMPARE(w->tabEin->currentIndex(), 0);
        QCOMPARE(w->sprEiningar[0]->MaxRows(), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("L100350-07 Rými - stærðir,Melavegur 5"));
    }

    // Each page reads its own rows from the working database, names itself
    // in the title, and the ownership parts' commands show on their page only.
    void pages()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        const auto page = [&](QTabWidget* tabs, int index, const QStringList& requests, const QString& caption) {
            fx.server.clearReceived();
            tabs->setCurrentIndex(index);
            QCOMPARE(withoutSwitches(sent(fx.server)), requests);
            QCOMPARE(w->windowTitle(), QStringLiteral("L100350-02 ") + caption + QStringLiteral(",Melavegur 5"));
        };
        const auto ownershipCommands = [w] {
            QList<bool> shown;
            for (QPushButton* b : {w->buttVott, w->butSkoda, w->butUppgj, w->butMatsnr})
                shown << b->isVisibleTo(w);
            return shown;
        };

        page(w->tabLysing, 0, {"619 100350;02;", "274 100350;02;"}, QStringLiteral("Matshluti - mannvirki"));
        QCOMPARE(w->sprMannv->GetText(17, 1), QStringLiteral("540,000"));
        page(w->tabBygg, 1, {"252 100350;02;"}, QStringLiteral("Matshluti - lýsing"));
        page(w->tabLysing, 1, {"253 100350;02;"}, QStringLiteral("Hæðir"));
        QCOMPARE(w->sprHaed->GetText(1, 2), QStringLiteral("01"));
        page(w->tabLysing, 3, {"254 100350;02;"}, QStringLiteral("Sameign sumra"));
        QVERIFY(w->optRegla[1]->isChecked());
        // Only the calculation fills the summary.
        page(w->tabLysing, 4, {}, QStringLiteral("Samantekt"));
        page(w->tabLysing, 5, {"249 100350;02;"}, QStringLiteral("Eignarhlutar"));
        QCOMPARE(ownershipCommands(), (QList<bool>{true, true, true, true}));
        QVERIFY(!w->butMatsnr->isEnabled());
        page(w->tabLysing, 2, {}, QStringLiteral("Rými - stærðir"));
        QCOMPARE(ownershipCommands(), (QList<bool>{false, false, false, false}));
        page(w->tabEin, 1, {"250 100350;02;"}, QStringLiteral("Rými - athugasemdir"));
        page(w->tabEin, 2, {"255 100350;02;"}, QStringLiteral("Rými - lýsing"));
        page(w->tabEin, 0, {"622 100350;02;"}, QStringLiteral("Rými - stærðir"));
    }

    // A refused header opens nothing.
    void refusedHeader()
    {
        WindowFixture fx(sampleWorld() + u'\n' + on(612, "100350;02;").status(1).text());
        OnMelavegur5 on;
        QVERIFY(!on.open());
    }

    void skraEiningar_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("box");
        QTest::newRow("stored") << 418 << 0 << false;
        QTest::newRow("sub-property name") << 616 << 1 << true;
        QTest::newRow("refused") << 614 << 2 << false;
    }

    // The record goes behind the key and the part, the registrant after it;
    // the status comes back as the server gave it.
    void skraEiningar()
    {
        QFETCH(int, request);
        QFETCH(int, status);
        QFETCH(bool, box);
        WindowFixture fx(sampleWorld() + u'\n' + on(request, "100350;02;a;b;312;").status(status).text());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        if (box)
            fx.answerer.pushClick(Ok);
        fx.server.clearReceived();
        QCOMPARE(
            w->skraEiningar(request, QStringLiteral("a;b;"), QStringLiteral("100350"), QStringLiteral("02")),
            status);
        QCOMPARE(sent(fx.server),
                 QStringList{QString::number(request) + QStringLiteral(" 100350;02;a;b;312;")});
        QCOMPARE(fx.server.received().constFirst().batch, 0);
        QCOMPARE(core::mainWindowLink().statusText() == QStringLiteral("Færsla uppfærð"), status == 0);
        if (box)
            QCOMPARE(fx.answerer.shown().constLast().text,
                     QStringLiteral("Ekki leyfilegt að breyta heiti á undireignum!"));
    }

    // A row is stored once, when the cursor leaves it; the changed cell is
    // red until the server took the row. A ";" typed in a cell does not
    // shift the fields.
    void rowStoredOnLeaving()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        grid::SpreadGrid& g = *w->sprEiningar[0];
        fx.server.clearReceived();
        QVERIFY(typeInCell(&g, 3, 2, QStringLiteral("Stofa;borðstofa")));
        QCOMPARE(records::gFaerslaBreytt, 3);
        QVERIFY(typeInCell(&g, 5, 2, QStringLiteral("0102")));
        QCOMPARE(withoutSwitches(sent(fx.server)), QStringList{});
        QVERIFY(isRed(g, 2, 3));
        press(&g, Qt::Key_Down);
        const QStringList stored = withoutSwitches(sent(fx.server));
        QCOMPARE(stored.size(), 1);
        QVERIFY2(stored.constFirst().startsWith(
                     QStringLiteral("614 100350;02;A;0102;Stofaborðstofa;N;0102;32,6;")),
                 qPrintable(stored.constFirst()));
        QVERIFY(stored.constFirst().endsWith(QStringLiteral(";23,000;312;")));
        QVERIFY(!isRed(g, 2, 3));
        QCOMPARE(records::gFaerslaBreytt, 0);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));

        // Moving on without a change stores nothing.
        fx.server.clearReceived();
        press(&g, Qt::Key_Down);
        QCOMPARE(withoutSwitches(sent(fx.server)), QStringList{});

        // Leaving the grid for another control, from the open editor of the
        // next cell, leaves the row.
        QVERIFY(typeInCell(&g, 3, 4, QStringLiteral("Herbergi")));
        QCOMPARE(withoutSwitches(sent(fx.server)), QStringList{});
        w->datSkranDags->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(
            withoutSwitches(sent(fx.server)).filter(QStringLiteral("614 100350;02;A;0104;Herbergi;")).size(),
            1);
    }

    // The last row: moving on past its last cell after a change stores it
    // and opens a new row; without a change nothing happens.
    void advancePastTheLastRow()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        grid::SpreadGrid& g = *w->sprEiningar[0];
        showActive(*w);
        g.SetActiveCell(18, 9);
        fx.server.clearReceived();
        press(&g, Qt::Key_Tab);
        QCOMPARE(g.MaxRows(), 9);
        QCOMPARE(withoutSwitches(sent(fx.server)), QStringList{});

        QVERIFY(typeInCell(&g, 2, 9, QStringLiteral("0009")));
        g.SetActiveCell(18, 9);
        records::gFaerslaBreytt = 2;
        press(&g, Qt::Key_Tab);
        QCOMPARE(withoutSwitches(sent(fx.server)).size(), 1);
        QCOMPARE(g.MaxRows(), 10);
        QCOMPARE(g.ActiveRow(), 10);
        QCOMPARE(g.ActiveCol(), 1);
    }

    // A refused space row clears the marker and keeps its changed cell red:
    // it was not stored.
    void refusedRowOfSpaces()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        fx.server.script(onMatch(614, QStringLiteral("^100350;02;")).status(2).text());
        grid::SpreadGrid& g = *w->sprEiningar[0];
        QVERIFY(typeInCell(&g, 3, 1, QStringLiteral("Forstofa"), Qt::Key_Down));
        QCOMPARE(withoutSwitches(sent(fx.server)).filter(QStringLiteral("614 ")).size(), 1);
        QVERIFY(isRed(g, 1, 3));
        QCOMPARE(records::gFaerslaBreytt, 0);
    }

    void altD_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("skrifheimild");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deletes");
        const QString ja = QStringLiteral("&Já");
        QTest::newRow("Alt, Yes") << int(Qt::AltModifier) << 1 << ja << true;
        QTest::newRow("Alt, No") << int(Qt::AltModifier) << 1 << QStringLiteral("&Nei") << false;
        QTest::newRow("Alt and Ctrl") << int(Qt::AltModifier | Qt::ControlModifier) << 1 << QString() << false;
        QTest::newRow("Alt and Shift") << int(Qt::AltModifier | Qt::ShiftModifier) << 1 << QString() << false;
        QTest::newRow("read-only database") << int(Qt::AltModifier) << 0 << QString() << false;
    }

    // Alt+D asks first, "Nei" the default; on "Já" it deletes the space and
    // its descriptions on the server, then takes the row out. Other keys
    // and a database the user may not change ask nothing.
    void altD()
    {
        QFETCH(int, modifiers);
        QFETCH(int, skrifheimild);
        QFETCH(QString, answer);
        QFETCH(bool, deletes);
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        grid::SpreadGrid& g = *w->sprEiningar[0];
        showActive(*w);
        g.SetActiveCell(2, 8);
        core::gSkrifheimild = skrifheimild;
        fx.server.clearReceived();
        const int before = int(fx.answerer.shown().size());
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        press(&g, Qt::Key_D, Qt::KeyboardModifiers(modifiers));
        core::gSkrifheimild = 1;
        QCOMPARE(fx.answerer.pending(), 0);
        QCOMPARE(int(fx.answerer.shown().size()) - before, answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            const DialogAnswerer::Shown& box = fx.answerer.shown().last();
            QCOMPARE(box.text.section(u'\n', 0, 0), QStringLiteral("Eyða rými R101 og lýsingu þess?"));
            QCOMPARE(box.defaultButton, QStringLiteral("&Nei"));
        }
        const QStringList got = withoutSwitches(sent(fx.server));
        if (!deletes) {
            QCOMPARE(got.filter(QStringLiteral("611 ")), QStringList{});
            QCOMPARE(g.MaxRows(), 9);
            return;
        }
        QCOMPARE(got,
                 (QStringList{
                     "611 Delete from tmat:brein Where landnr = 100350 and mhlnr = '02' and haed = 'R1' and "
                     "ein = '01' and flokkun = 'G'",
                     "611 Delete from tmat:rlys Where landnr = 100350 and mhlnr = '02' and haed = 'R1' and "
                     "ein = '01'"}));
        QCOMPARE(g.MaxRows(), 8);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færslu eytt"));
    }

    // Without the right to change the database the window only shows.
    void readOnly()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 on;
        core::gSkrifheimild = 0;
        valuation::OpnaStofnhluta(QStringLiteral("M"), QStringLiteral("100350"), QStringLiteral("02"), 0,
                                  QStringLiteral("F"));
        frmNyRein* w = forms::loadedInstance<frmNyRein>();
        QVERIFY(w && w->isVisible());
        grid::SpreadGrid& g = *w->sprEiningar[0];
        QVERIFY(g.cellLocked(2, 3));
        fx.server.clearReceived();
        QVERIFY(!typeInCell(&g, 3, 2, QStringLiteral("Stofa")));
        press(&g, Qt::Key_Down);
        QCOMPARE(withoutSwitches(sent(fx.server)), QStringList{});
        core::gSkrifheimild = 1;
    }

    // The lists of the description page: a refused BYGGEFNI is told twice,
    // a refused BSTIG2 ends the program.
    void refusedCodeLists()
    {
        WindowFixture fx(sampleWorld() + u'\n' + on(315, "BYGGEFNI;").status(1).text() + u'\n' +
                         on(315, "BSTIG2;").status(1).text());
        OnMelavegur5 on;
        int ended = 0;
        core::setEndProgramHandler([&ended](int) { ++ended; });
        for (int i = 0; i < 6; ++i)
            fx.answerer.pushClick(Ok);
        forms::instance<frmNyRein>();
        core::setEndProgramHandler({});
        QCOMPARE(ended, 1);
        const QStringList texts = boxTexts(fx.answerer);
        QCOMPARE(texts,
                 (QStringList{"Tókst ekki að sækja kóða BYGGEFNI", "Tókst ekki að setja inn byggingarefni",
                              "Tókst ekki að sækja kóða BYGGEFNI", "Tókst ekki að setja inn byggingarefni(2)",
                              "Tókst ekki að sækja kóða BSTIG2",
                              "Tókst ekki að setja inn byggingarstig, hætti í kerfi"}));
    }

    // Every activation sends the switch to the working database, also when
    // the connection works in it already.
    void switchOnEveryActivation()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 melavegur;
        frmNyRein* w = melavegur.open();
        QVERIFY(w);
        QCOMPARE(core::gVirkurGrunnur, 1);
        fx.server.clearReceived();
        QEvent virkur(QEvent::WindowActivate);
        QApplication::sendEvent(w, &virkur);
        QCOMPARE(sent(fx.server), QStringList{"109 1"});
        QApplication::sendEvent(w, &virkur);
        QCOMPARE(sent(fx.server), (QStringList{"109 1", "109 1"}));
        QCOMPARE(core::gVirkurGrunnur, 1);
        QVERIFY(w->isVisible());
    }

    // A switch refused, or lost with the connection, on activation: one box,
    // the table asks no more and closes itself without reading the parts
    // list (no 660 follows), and the program's end runs once, whether the main window ends
    // the program at once or stays open (a window that will not close).
    // The box gives the table its activation back, as a real one does.
    void refusedSwitchOnActivation_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("mainWindowEnds");
        QTest::addColumn<QString>("box");
        const QString refused = QStringLiteral("Villa: 239 ekki tókst að skipta á grunni, loka forriti");
        const QString lost = QStringLiteral("Samband við miðlara rofnaði.");
        QTest::newRow("refused, the program ends") << false << true << refused;
        QTest::newRow("refused, the program stays open") << false << false << refused;
        QTest::newRow("connection lost, the program ends") << true << true << lost;
        QTest::newRow("connection lost, the program stays open") << true << false << lost;
    }
    void refusedSwitchOnActivation()
    {
        QFETCH(bool, lost);
        QFETCH(bool, mainWindowEnds);
        QFETCH(QString, box);
        WindowFixture fx(sampleWorld());
        OnMelavegur5 melavegur;
        QPointer<frmNyRein> w = melavegur.open();
        QVERIFY(w);
        QVERIFY(fx.server.script(lost ? on(109, "1").fail(QStringLiteral("Tenging rofnaði"))
                                      : on(109, "1").error(239)));
        RecordingLink link;
        if (!mainWindowEnds)
            core::setMainWindowLink(&link);
        fx.server.clearReceived();
        // Closing the box gives the table its activation back, more than once.
        fx.answerer.push([w](QDialog& d) {
            DialogAnswerer::click(d, Ok);
            for (int i = 0; i < 3 && w; ++i) {
                QEvent aftur(QEvent::WindowActivate);
                QApplication::sendEvent(w, &aftur);
            }
        });
        QEvent virkur(QEvent::WindowActivate);
        QApplication::sendEvent(w, &virkur);
        QTRY_VERIFY(!w || !w->isVisible());
        for (int i = 0; i < 3 && w; ++i)
            QApplication::sendEvent(w, &virkur);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::setMainWindowLink(nullptr);

        QCOMPARE(sent(fx.server), QStringList{"109 1"});
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY2(fx.answerer.shown().first().text.startsWith(box),
                 qPrintable(fx.answerer.shown().first().text));
        QCOMPARE(fx.env.endCount() + link.events.filter(QStringLiteral("close")).size(), 1);
        QVERIFY(!forms::loadedInstance<frmNyRein>());
    }

    // A header reply of one field has no name number: nothing of it is sent
    // on as one.
    void shortHeader()
    {
        WindowFixture fx(sampleWorld() + u'\n' + on(612, "100350;02;").row("0101").text());
        OnMelavegur5 melavegur;
        frmNyRein* w = melavegur.open();
        QVERIFY(w);
        QCOMPARE(withoutSwitches(sent(fx.server)).filter(QStringLiteral("684 ")), QStringList{});
        QCOMPARE(w->labHeinum->text(), QString());
    }

    void codeListServerError_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("sentAfterHeader");
        QTest::newRow("materials") << "BYGGEFNI" << QStringList{"315 BYGGEFNI;"};
        QTest::newRow("valuation stages")
            << "TBSTIG" << QStringList{"315 BYGGEFNI;", "315 BYGGEFNI;", "315 TBSTIG;"};
        QTest::newRow("building stages")
            << "BSTIG2" << QStringList{"315 BYGGEFNI;", "315 BYGGEFNI;", "315 TBSTIG;", "315 BSTIG2;"};
    }

    // A server error on one of the table's code lists, opened through the
    // real opener: no list after it is asked for, one box (the table's
    // closing message, neither the server's report nor the list filler's),
    // then the program ends as it says, the table never shown and nothing
    // more sent.
    void codeListServerError()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, sentAfterHeader);
        WindowFixture fx(sampleWorld() + u'\n' + on(315, table + u';').error(239).text());
        OnMelavegur5 melavegur;
        int ended = 0;
        core::setEndProgramHandler([&ended](int) { ++ended; });
        fx.answerer.pushClick(Ok);
        frmNyRein* w = melavegur.open();
        core::setEndProgramHandler({});
        QCOMPARE(ended, 1);
        QCOMPARE(boxTexts(fx.answerer), QStringList{"Tókst ekki að setja inn byggingarstig, hætti í kerfi"});
        QCOMPARE(withoutSwitches(sent(fx.server)), QStringList{"612 100350;02;"} + sentAfterHeader);
        QVERIFY(!w || !w->isVisible());
    }

    // One letter, one control: no mnemonic of the table's buttons and pages
    // is used twice, and none is Alt+D, the grids' delete.
    void mnemonics()
    {
        WindowFixture fx(sampleWorld());
        OnMelavegur5 melavegur;
        frmNyRein* w = melavegur.open();
        QVERIFY(w);
        QStringList captions;
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
            captions << b->text();
        for (const QTabBar* bar : w->findChildren<QTabBar*>())
            for (int i = 0; i < bar->count(); ++i)
                captions << bar->tabText(i);
        QMap<QString, QStringList> letters;
        for (const QString& c : std::as_const(captions))
            if (const QKeySequence k = QKeySequence::mnemonic(c); !k.isEmpty())
                letters[k.toString()] << c;
        for (auto i = letters.cbegin(); i != letters.cend(); ++i)
            QVERIFY2(i.value().size() == 1, qPrintable(i.value().join(QStringLiteral(", "))));
        QVERIFY(!letters.contains(QKeySequence(Qt::AltModifier | Qt::Key_D).toString()));
        QCOMPARE(w->butSkoda->text(), QStringLiteral("Sko&ða"));
    }

    // The table opens at its design size, wide enough for all the spaces'
    // columns; "Skoða í Merkjabók" and the copy's "Til &baka" bring the user
    // back to the table in front of the valuation parts, where it stood,
    // and Esc in the copy's grid goes back as "Til &baka" does.
    void sizeAndFront()
    {
        SampleClient client;
        frmNyRein* w = tableThroughMenus(client);
        QVERIFY(w);
        auto* ramminn = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(ramminn);
        const grid::SpreadGrid& rymi = *w->sprEiningar[0];
        QTRY_VERIFY(rymi.isVisible());
        QVERIFY(w->width() >= forms::twipsToPixelsX(11535, w));
        // Every column shows, or the table is as wide as the main window lets it be.
        const bool allir = rymi.horizontalHeader()->length() <= rymi.viewport()->width();
        const bool fullt = ramminn->width() >= client.mat->mdiArea->viewport()->width() - 1;
        QVERIFY2(allir || fullt, qPrintable(QStringLiteral("%1 > %2, %3")
                                                .arg(rymi.horizontalHeader()->length())
                                                .arg(rymi.viewport()->width())
                                                .arg(client.mat->mdiArea->viewport()->width())));
        saveScreenshot(*client.mat, QStringLiteral("regtable-opening-size.png"));

        // The copy closed, the table comes back where it was.
        const QRect stadur = ramminn->geometry();
        for (const bool esc : {false, true}) {
            regtable::frmNyRein2* rb = registerCopy(*w);
            QVERIFY(rb);
            QApplication::setActiveWindow(rb);
            QTRY_VERIFY(rb->isActiveWindow());
            if (esc) {
                rb->sprEiningar[0]->setFocus();
                QTest::keyClick(rb->sprEiningar[0], Qt::Key_Escape);
            } else {
                click(rb->Command2_0);
            }
            QTRY_VERIFY(!forms::loadedInstance<regtable::frmNyRein2>());
            QTRY_COMPARE(client.mat->mdiArea->activeSubWindow(), ramminn);
            QCOMPARE(core::gVirkurGrunnur, 1);
            QCoreApplication::processEvents();
            QCOMPARE(ramminn->geometry(), stadur);
        }
        saveScreenshot(*client.mat, QStringLiteral("regtable-back-in-front.png"));
    }

    // A table the user made small comes back whole, where it stood, when a
    // table is opened again.
    void minimisedTableOpenedAgain()
    {
        WindowFixture fx(sampleWorld());
        WithMat m;
        OnMelavegur5 on;
        frmNyRein* w = on.open();
        QVERIFY(w);
        auto* ramminn = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(ramminn);
        const QPoint stadur = ramminn->pos();
        // Made small on the floors page: on the spaces page "Athu&gasemdir"
        // shares Alt+G with the main window's "&Gluggar", which the watch of
        // the windows' letters tells whenever the table shows there.
        w->tabLysing->setCurrentIndex(frmNyRein::SidaHaedir);
        ramminn->showMinimized();
        QTRY_VERIFY(ramminn->isMinimized());
        QCOMPARE(on.open(QStringLiteral("07")), w);
        QTRY_VERIFY(!ramminn->isMinimized());
        QCOMPARE(ramminn->pos(), stadur);
        QCOMPARE(m.mat.mdiArea->activeSubWindow(), ramminn);
        QCOMPARE(w->labMhlnr->text(), QStringLiteral("07"));
    }

    void confirmedDelete_data()
    {
        QTest::addColumn<bool>("inCopy");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("deletes");
        QTest::newRow("in the table, the copy open beside it")
            << false << "Eyða rými R101 og lýsingu þess?"
            << QStringList{
                   "611 Delete from tmat:brein Where landnr = 100350 and mhlnr = '02' and haed = 'R1' and "
                   "ein = '01' and flokkun = 'G'",
                   "611 Delete from tmat:rlys Where landnr = 100350 and mhlnr = '02' and haed = 'R1' and "
                   "ein = '01'"};
        QTest::newRow("in the copy, the table behind it")
            << true << "Eyða athugasemd 3 úr Merkjabók?"
            << QStringList{"611 Delete from einath  Where landnr = 100350 and mhlnr = '02' and lina = 3"};
    }

    // The table and its register copy open together: a delete confirmed
    // through the question of the window in front goes to the database that
    // window shows, whatever the question does to the windows behind it; no
    // switch to the other one comes with it.
    void confirmedDelete()
    {
        QFETCH(bool, inCopy);
        QFETCH(QString, question);
        QFETCH(QStringList, deletes);
        SampleClient client;
        frmNyRein* w = tableThroughMenus(client);
        QVERIFY(w);
        regtable::frmNyRein2* rb = registerCopy(*w);
        QVERIFY(rb);
        QTRY_VERIFY(rb->isActiveWindow());
        QWidget* front = rb;
        grid::SpreadGrid* g = rb->sprAth;
        if (inCopy) {
            QTest::mouseClick(rb->tabEin->tabBar(), Qt::LeftButton, {},
                              rb->tabEin->tabBar()->tabRect(1).center());
            QTRY_COMPARE(rb->tabEin->currentIndex(), int(regtable::Reinarsidur::SidaAthugasemdir));
            QVERIFY(g->SetActiveCell(1, 1));
        } else {
            // Back in the table.
            front = &*client.mat;
            client.mat->activateWindow();
            QTRY_VERIFY(client.mat->isActiveWindow());
            QTRY_COMPARE(core::gVirkurGrunnur, 1);
            g = w->sprEiningar[0];
            QVERIFY(g->SetActiveCell(2, 8));
        }
        g->setFocus();
        QCoreApplication::processEvents();
        client.srv.clearReceived();
        client.answerer.pushClick(QStringLiteral("&Já"));
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(client.answerer.shown().last().text.section(u'\n', 0, 0), question);
        QTRY_VERIFY(front->isActiveWindow());
        QCoreApplication::processEvents();
        const QStringList got = sent(client.srv);
        QCOMPARE(withoutSwitches(got), deletes);
        const int grunnur = inCopy ? 0 : 1;
        QVERIFY2(!got.contains(QStringLiteral("109 %1").arg(1 - grunnur)), qPrintable(got.join(u'|')));
        QCOMPARE(core::gVirkurGrunnur, grunnur);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færslu eytt"));
        QVERIFY(rb->isVisible());
        QVERIFY(client.allAnswered());
    }

    // The road a user takes: the working list, L100350, "&Matshlutar",
    // "&Vinnugrunnur", part 02 and "&Skráning"; a space changed and stored,
    // one added and deleted; the register copy and back; on "&Hæðir" a floor
    // refused, one added and deleted.
    void road()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        valuation::frmVMhl* hub = workingPart(client, QStringLiteral("100350"), QStringLiteral("02"));
        QVERIFY(hub);
        QCOMPARE(core::gVirkurGrunnur, 1);
        QVERIFY(hub->butSkra->isEnabled());
        client.srv.clearReceived();
        click(hub->butSkra);
        frmNyRein* w = nullptr;
        QTRY_VERIFY((w = forms::loadedInstance<frmNyRein>()) && w->isVisible());
        const QStringList opening = sent(client.srv);
        QCOMPARE(opening.value(0), QStringLiteral("612 100350;02;"));
        // The working database is in use already: the table's activation
        // asks for it all the same.
        QVERIFY(sent(client.srv).contains(QStringLiteral("109 1")));
        QCOMPARE(w->windowTitle(), QStringLiteral("L100350-02 Rými - stærðir,Melavegur 5"));
        QCOMPARE(w->sprEiningar[0]->GetText(3, 2), QStringLiteral("Stofa"));
        QTRY_COMPARE(core::gVirkurGrunnur, 1);

        client.srv.clearReceived();
        QVERIFY(typeInCell(w->sprEiningar[0], 3, 2, QStringLiteral("Borðstofa"), Qt::Key_Down));
        QCOMPARE(withoutSwitches(sent(client.srv)).filter(QStringLiteral("614 ")).size(), 1);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));

        // A space added below the last one and deleted again.
        grid::SpreadGrid& rymi = *w->sprEiningar[0];
        QVERIFY(typeInCell(&rymi, 2, 9, QStringLiteral("0009")));
        client.srv.clearReceived();
        QVERIFY(typeInCell(&rymi, 3, 9, QStringLiteral("Geymsla"), Qt::Key_Up));
        QCOMPARE(withoutSwitches(sent(client.srv)).filter(QStringLiteral("614 100350;02;;0009;Geymsla;")).size(),
                 1);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
        rymi.SetActiveCell(3, 9);
        client.srv.clearReceived();
        // The delete asks first: nothing takes it back.
        client.answerer.pushClick(QStringLiteral("&Nei"));
        press(&rymi, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(withoutSwitches(sent(client.srv)), QStringList{});
        QCOMPARE(rymi.MaxRows(), 9);
        client.answerer.pushClick(QStringLiteral("&Já"));
        press(&rymi, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(client.answerer.shown().last().text.section(u'\n', 0, 0),
                 QStringLiteral("Eyða rými 0009 og lýsingu þess?"));
        QCOMPARE(withoutSwitches(sent(client.srv)).size(), 2);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færslu eytt"));
        QCOMPARE(rymi.MaxRows(), 8);
        QTRY_VERIFY(colourCount(w->grab().toImage(), 6) >= 6);
        saveScreenshot(*client.mat, QStringLiteral("regtable-editor-road.png"));

        // "&Hæðir": floor "03" refused, "04" stored in the open row below the
        // floors and deleted again.
        QTest::mouseClick(w->tabLysing->tabBar(), Qt::LeftButton, {},
                          w->tabLysing->tabBar()->tabRect(1).center());
        grid::SpreadGrid& haedir = *w->sprHaed;
        QCOMPARE(haedir.MaxRows(), 5);
        client.srv.clearReceived();
        QVERIFY(typeInCell(&haedir, 1, 5, QStringLiteral("03")));
        QVERIFY(typeInCell(&haedir, 2, 5, QStringLiteral("Þakhæð"), Qt::Key_Up));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Villa: (-1) skrá færslu"));
        QVERIFY(typeInCell(&haedir, 1, 5, QStringLiteral("04")));
        QVERIFY(typeInCell(&haedir, 3, 5, QStringLiteral("20"), Qt::Key_Up));
        QCOMPARE(withoutSwitches(sent(client.srv)),
                 (QStringList{"613 100350;02;03;Þakhæð;;;312;", "613 100350;02;04;Þakhæð;20,0;;312;"}));
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færsla uppfærð"));
        QVERIFY(haedir.cellLocked(5, 1));
        saveScreenshot(*client.mat, QStringLiteral("regtable-floors-road.png"));
        haedir.SetActiveCell(2, 5);
        client.srv.clearReceived();
        client.answerer.pushClick(QStringLiteral("&Já"));
        press(&haedir, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(withoutSwitches(sent(client.srv)),
                 QStringList{"611 Delete from tmat:haedir Where landnr = 100350 and mhlnr = '02' and haed = '04'"});
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Færslu eytt"));
        QCOMPARE(haedir.MaxRows(), 4);
        w->tabLysing->setCurrentIndex(2);

        // The register copy of the same table.
        client.srv.clearReceived();
        click(w->skraningIRB);
        regtable::frmNyRein2* rb = nullptr;
        QTRY_VERIFY((rb = forms::loadedInstance<regtable::frmNyRein2>()) && rb->isVisible());
        QCOMPARE(sent(client.srv).value(0), QStringLiteral("109 0"));
        QCOMPARE(rb->labLandnr->text(), QStringLiteral("L100350"));
        QCOMPARE(rb->labHeiti->text(), QStringLiteral("Melavegur 5"));
        QCOMPARE(rb->datSkranDags->text(), QStringLiteral("12.05.2020"));

        // Back in the editor, the working database before any page is read.
        QApplication::setActiveWindow(rb);
        QTRY_VERIFY(rb->isActiveWindow());
        QCOMPARE(core::gVirkurGrunnur, 0);
        QApplication::setActiveWindow(&*client.mat);
        QTRY_COMPARE(core::gVirkurGrunnur, 1);
        client.srv.clearReceived();
        w->tabLysing->setCurrentIndex(1);
        QCOMPARE(withoutSwitches(sent(client.srv)), QStringList{"253 100350;02;"});
        QCOMPARE(w->sprHaed->GetText(2, 2), QStringLiteral("Fyrsta hæð"));
        forms::unloadWindow(rb);

        QApplication::setActiveWindow(&*client.mat);
        client.srv.clearReceived();
        click(w->Command2);
        QVERIFY(!forms::loadedInstance<frmNyRein>());
        QVERIFY(sent(client.srv).contains(QStringLiteral("660 1;100350;")));
        QVERIFY(client.allAnswered());
    }
};

QTEST_MAIN(TestFrmNyRein)
#include "tst_frmnyrein.moc"
