#include "core/mainlink.h"
#include "core/request.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/openerkeys.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "querywindow.h"
#include "reports/frmFyrirspurnir.h"
#include "shell/Mat.h"
#include "support/misbehavingserver.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using reports::clsTeljari;
using reports::frmFyrirspurnir;

namespace {

const QString Ja = QStringLiteral("&Já");
const QString Nei = QStringLiteral("&Nei");

// The form of six definitions that most cases use.
ServerScript sixParameters()
{
    return on(449, "12;")
               .row("Svæði;CHAR;SVEIT1;Veldu svæði")
               .row("Dags;TEXT;DATE;")
               .row("Ár;INT;AR;")
               .row("X;DATE;Z;")
               .row("Hverfi;CHAR;HVERFI;")
               .row("Notandi;INT;USERID;") +
           on(686, "312;KORVALE;").row("0000;00;Reykjavíkurborg") + on(315, "HVERFI;");
}

// The last request 447 the server received; empty when none came.
QString runText(const WindowFixture& fx)
{
    QString text;
    for (const QString& line : fx.server.requestLines())
        if (line.startsWith(QLatin1String("447 ")))
            text = line.mid(4);
    return text;
}

QStringList headings(const grid::ListView& list)
{
    QStringList texts;
    for (int c = 1; c <= list.ColumnHeaderCount(); ++c)
        texts << list.ColumnHeaderAt(c).Text;
    return texts;
}

// The columns of the result whose heading or a text their width cuts, as
// the list's own header and cells lay them out, by heading, and whether the
// columns run past the list's edge; empty when every one shows whole.
QString cutColumns(const grid::ListView& list)
{
    QStringList cut;
    int total = 0;
    for (int c = 0; c < list.columnCount(); ++c) {
        const int shown = list.header()->sectionSize(c);
        total += shown;
        bool whole = list.header()->sectionSizeHint(c) <= shown;
        for (int i = 0; i < list.topLevelItemCount() && whole; ++i)
            whole = list.sizeHintForIndex(list.model()->index(i, c)).width() <= shown;
        if (!whole)
            cut << list.headerItem()->text(c);
    }
    if (total > list.viewport()->width())
        cut << QStringLiteral("past the edge");
    return cut.join(QStringLiteral(", "));
}

} // namespace

class TestFrmFyrirspurnir : public QObject {
    Q_OBJECT
private slots:
    // The definitions become labels in one row and controls under them,
    // filled from the server's lists in the order the controls were made.
    void formFromDefinitions()
    {
        WindowFixture fx(sixParameters());
        auto w = openQuery();
        QVERIFY(fx.expectSent({{449, "12;"}, {686, "312;KORVALE;"}, {315, "HVERFI;"}}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Eignir"));
        QCOMPARE(w->heiti(), QStringLiteral("Eignir"));
        QCOMPARE(w->lblysing->text(), QStringLiteral("Eignir eftir svæði"));
        QCOMPARE(w->fyrirspurnNr, 12);

        auto* svaedi = gildi<QComboBox>(*w, 1);
        QVERIFY(svaedi && svaedi->isEditable());
        QCOMPARE(svaedi->itemText(0), QStringLiteral("1:Höfuðborgarsvæðið"));
        QCOMPARE(svaedi->itemText(7), QStringLiteral("8:Suðurland"));
        QCOMPARE(svaedi->itemText(8), QStringLiteral("0000: Reykjavíkurborg"));
        QCOMPARE(svaedi->currentIndex(), 0);
        // A chosen item longer than its field shows from its first letter.
        QCOMPARE(svaedi->lineEdit()->cursorPosition(), 0);
        QCOMPARE(svaedi->property("Tag").toString(), QStringLiteral("SVEIT1"));
        QCOMPARE(svaedi->toolTip(), QStringLiteral("Veldu svæði"));

        auto* dags = gildi<forms::DateField>(*w, 2);
        QVERIFY(dags);
        QCOMPARE(dags->property("Tag").toString(), QString());
        QCOMPARE(dags->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCalendarWidget* dagatal = dags->calendarWidget();
        dagatal->setSelectedDate(QDate(2026, 1, 15));
        QCOMPARE(forms::shownMonth(*dagatal), QStringLiteral("Janúar"));
        QCOMPARE(forms::shownDayHeading(*dagatal, 0), QStringLiteral("Sun"));
        QCOMPARE(forms::shownDayHeading(*dagatal, 1), QStringLiteral("Mán"));

        auto* ar = gildi<QSpinBox>(*w, 3);
        QVERIFY(ar);
        QCOMPARE(ar->value(), QDate::currentDate().year());
        QCOMPARE(ar->maximum(), QDate::currentDate().year());
        QCOMPARE(ar->minimum(), 1000);

        // A definition whose type is not a data type has its caption only.
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("Gildi4")));
        QCOMPARE(w->lblfyrirsogn.size(), 7);
        QCOMPARE(w->lblfyrirsogn.at(4)->text(), QStringLiteral("X"));
        QVERIFY(w->lblfyrirsogn.at(4)->isVisible());
        QVERIFY(!w->lblfyrirsogn.at(0)->isVisible());

        auto* notandi = gildi<QLineEdit>(*w, 6);
        QVERIFY(notandi);
        QVERIFY(!notandi->isEnabled());
        QCOMPARE(notandi->text(), QStringLiteral("312"));

        // One row of captions, 100 twips apart; each control 100 twips under
        // its caption and as wide as it.
        const int gap = forms::twipsToPixelsX(100, w.get());
        const int below = forms::twipsToPixelsY(100, w.get());
        for (int i = 1; i <= 6; ++i) {
            const QLabel* label = w->lblfyrirsogn.at(i);
            QCOMPARE(label->y(), w->lblfyrirsogn.at(0)->y());
            if (i > 1) {
                const QLabel* before = w->lblfyrirsogn.at(i - 1);
                QVERIFY(qAbs(label->x() - (before->x() + before->width() + gap)) <= 1);
            }
            if (const QWidget* control = gildi<QWidget>(*w, i)) {
                QVERIFY(qAbs(control->y() - (label->y() + label->height() + below)) <= 1);
                QCOMPARE(control->x(), label->x());
                QCOMPARE(control->width(), label->width());
            }
        }
        QCOMPARE(w->lblfyrirsogn.at(1)->x(), forms::twipsToPixelsX(330, w.get()));
        QCOMPARE(fx.answerer.shown().size(), 0);
    }

    // Each kind's value as "Sækja gögn" sends it, set through the controls.
    void valuesSent_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("choice"); // an item to choose, or text to type
        QTest::addColumn<QString>("answer"); // to the empty-value question
        QTest::addColumn<QString>("sent");

        QTest::newRow("region") << "Svæði;CHAR;SVEIT1;" << QString() << QString() << "12;1*;";
        QTest::newRow("municipality") << "Svæði;CHAR;SVEIT1;"
                                      << "0000: Reykjavíkurborg" << QString() << "12;0000;";
        QTest::newRow("settlement") << "Byggð;CHAR;SVEITBYG;"
                                    << "1000-01: Kópavogur" << QString() << "12;100001;";
        QTest::newRow("usage") << "Notkun;CHAR;NOTKUN;"
                               << "012 Íbúð" << QString() << "12;012;";
        QTest::newRow("code table") << "Hverfi;CHAR;HVERFI;"
                                    << "107: Vesturbær" << QString() << "12;107;";
        QTest::newRow("building use") << "Húsnæði;CHAR;GERDHUS;" << QString() << QString() << "12;1;";
        QTest::newRow("district") << "Umdæmi;CHAR;UMDÆMI;" << QString() << QString() << "12;1. Vestfirðir;";
        QTest::newRow("every district") << "Umdæmi;CHAR;UMDÆMI;" << "10. Öll" << QString() << "12;10. Öll umdæmi;";
        QTest::newRow("box ticked") << "Óstaðfest;INT;CHECKBOX;"
                                    << "tick" << QString() << "12;1;";
        QTest::newRow("box clear") << "Óstaðfest;INT;CHECKBOX;" << QString() << QString() << "12;0;";
        QTest::newRow("typed separator") << "Heiti;TEXT;;"
                                         << "a;b" << QString() << "12;a b;";
        QTest::newRow("typed kept whole") << "Heiti;TEXT;;"
                                          << " Mel " << QString() << "12; Mel ;";
        QTest::newRow("combo typed separator") << "Hverfi;CHAR;MHVERFI;"
                                               << "x;y" << QString() << "12;x y;";
        QTest::newRow("empty, yes") << "Hverfi;CHAR;HVERFI;" << QString() << Ja << "12; ;";
        QTest::newRow("empty, no") << "Hverfi;CHAR;HVERFI;" << QString() << Nei << QString();
    }
    void valuesSent()
    {
        QFETCH(QString, definition);
        QFETCH(QString, choice);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        WindowFixture fx(on(449, "12;").row(definition) +
                         on(686, "312;KORVALE;").row("0000;00;Reykjavíkurborg").row("1000;01;Kópavogur") +
                         on(170).row("012Íbúð                  ").row("021Bílskúr               ") +
                         on(315, "HVERFI;").row("101;Miðborg").row("107;Vesturbær") + on(315, "MHVERFI;") +
                         on(447).row("D;1;A;").row("x;1;"));
        auto w = openQuery();
        QWidget* control = gildi<QWidget>(*w, 1);
        QVERIFY(control);
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && !choice.isEmpty()) {
            const int at = combo->findText(choice, Qt::MatchStartsWith);
            if (at >= 0)
                combo->setCurrentIndex(at);
            else
                type(combo->lineEdit(), choice);
        } else if (auto* box = qobject_cast<QCheckBox*>(control); box && !choice.isEmpty()) {
            press(box, Qt::Key_Space);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control); edit && !choice.isEmpty()) {
            type(edit, choice);
        }
        if (!answer.isEmpty())
            fx.answerer.pushClick(answer);
        click(w->cmdSaekja);
        QCOMPARE(runText(fx), sent);
        if (!answer.isEmpty())
            QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Ekki hefur verið valið fyrir ") +
                                                         definition.section(u';', 0, 0) +
                                                         QStringLiteral(". Á sviðið að vera tómt?"));
        QCOMPARE(w->lstvutlistun->Count(), sent.isEmpty() ? 0 : 1);
    }

    // A result whose reply breaks off (the connection dropped after three
    // of its rows) is said once, with the connector's text; the rows read
    // are not shown as the query's result, nor is "Ekkert fannst" said.
    void brokenOffResult()
    {
        HostileWindowFixture fx(on(449, "12;"));
        fx.hostile.cutOffAfter(447, {"D;1;A;", "x;1;", "y;2;"});
        auto w = openQuery();
        fx.answerer.push([](QDialog& d) { d.accept(); });
        click(w->cmdSaekja);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QVERIFY(!fx.answerer.shown().at(0).text.isEmpty());
        QCOMPARE(fx.answerer.shown().at(0).text, core::bodText());
        QCOMPARE(w->lstvutlistun->Count(), 0);
        QVERIFY(core::mainWindowLink().statusText() != QStringLiteral("Ekkert fannst"));
    }

    // "No" to the question leaves the focus on the empty control; a query
    // without parameters sends its number alone.
    void emptyRefusedAndNoParameters()
    {
        {
            WindowFixture fx(sixParameters() + on(447).row("D;1;A;"));
            auto w = openQuery();
            QApplication::setActiveWindow(w.get());
            fx.answerer.pushClick(Nei);
            click(w->cmdSaekja);
            QCOMPARE(runText(fx), QString());
            QCOMPARE(w->focusWidget(), gildi<QWidget>(*w, 5));
        }
        {
            WindowFixture fx(on(449, "12;") + on(447).row("D;1;A;"));
            auto w = openQuery();
            QCOMPARE(w->lblfyrirsogn.size(), 1);
            click(w->cmdSaekja);
            QCOMPARE(runText(fx), QStringLiteral("12;"));
            QCOMPARE(fx.server.received().last().batch, 0);
            QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Ekkert fannst"));
        }
    }

    // Definitions refused: the server's error is reported, and the window
    // has its caption alone.
    void definitionsRefused()
    {
        WindowFixture fx(on(449, "12;").error(239));
        fx.answerer.pushClick(Ok);
        auto w = openQuery();
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Eignir"));
        QCOMPARE(w->lblysing->text(), QString());
        QCOMPARE(w->lblfyrirsogn.size(), 1);
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("Gildi1")));
        QCOMPARE(core::mainWindowLink().statusText(), QString());
    }

    // The reply: headings from the header row, every data row loaded (an
    // error row shown first), keys by position.
    void replyLoaded()
    {
        WindowFixture fx(on(449, "12;") +
                         on(447).row("D;3;A;B;C;").row("x;1;2;3;").row("-Villa í gögnum;").row("y;4;5;6;"));
        auto w = openQuery();
        fx.answerer.pushClick(Ok);
        click(w->cmdSaekja);
        grid::ListView& list = *w->lstvutlistun;
        QCOMPARE(headings(list), (QStringList{"A", "B", "C"}));
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.Item(1)->Text(), QStringLiteral("1"));
        QCOMPARE(list.Item(1)->SubItem(2), QStringLiteral("3"));
        QCOMPARE(list.Item(QStringLiteral("K2"))->Text(), QStringLiteral("4"));
        QCOMPARE(list.Item(QStringLiteral("K2"))->SubItem(1), QStringLiteral("5"));
        QCOMPARE(list.Item(2)->Key(), QStringLiteral("K1"));
        QCOMPARE(list.Item(2)->Text(), QString());
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).title, QStringLiteral("Villa sækja lista"));
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("-Villa í gögnum;"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 3);
        QCOMPARE(fx.server.received().last().batch, 0);

        // The list follows the window's size, 1000 twips in from its edges.
        w->resize(900, 700);
        QTRY_COMPARE(list.width(), 900 - forms::twipsToPixelsX(1000, w.get()));
        QCOMPARE(list.height(), 700 - list.y() - forms::twipsToPixelsY(1000, w.get()));
    }

    // However many rows come, where the list has room each column shows its
    // widest text whole, the last row's too, whether that text is the
    // longest or only the widest.
    void widestTextInTheLastRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("usual");
        QTest::addColumn<QString>("widest");
        QTest::newRow("first column")
            << 1 << QStringLiteral("F2012345") << QStringLiteral("F2012345, Digranesvegur 12, íbúð 0301");
        QTest::newRow("middle column")
            << 2 << QStringLiteral("Íbúð") << QStringLiteral("Íbúð í kjallara með geymslu");
        QTest::newRow("wide letters fewer than narrow ones") << 3 << QString(30, u'i') << QString(12, u'W');
    }
    void widestTextInTheLastRow()
    {
        QFETCH(int, column);
        QFETCH(QString, usual);
        QFETCH(QString, widest);
        constexpr int Rows = 1200;
        ServerScript result = on(447).row("D;3;Fastanúmer;Notkun;Staða;");
        for (int r = 1; r <= Rows; ++r) {
            QStringList fields{QStringLiteral("x"), QStringLiteral("F2012345"), QStringLiteral("Íbúð"),
                               QStringLiteral("Í lagi")};
            fields[column] = r < Rows ? usual : widest;
            result.row(fields.join(u';') + u';');
        }
        WindowFixture fx(on(449, "12;") + result);
        auto w = openQuery();
        click(w->cmdSaekja);
        const grid::ListView& list = *w->lstvutlistun;
        QCOMPARE(list.Count(), Rows);
        QCOMPARE(list.Item(Rows)->SubItem(column - 1), widest);
        QTRY_COMPARE(cutColumns(list), QString());
    }

    // A failed run says why and keeps the earlier result; a reply without
    // rows empties the list and says so.
    void failedAndEmptyRuns()
    {
        WindowFixture fx(on(449, "12;") +
                         on(447).row("D;2;A;B;").row("x;1;2;").then().error(674).then().status(0));
        auto w = openQuery();
        click(w->cmdSaekja);
        QCOMPARE(w->lstvutlistun->Count(), 1);

        fx.answerer.pushClick(Ok); // the sender's own report of the error
        fx.answerer.pushClick(Ok);
        click(w->cmdSaekja);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(1).text,
                 QStringLiteral("Villa 674      (Fann ekki stefju), gat ekki framkvæmt fyrirspurn "));
        QCOMPARE(w->lstvutlistun->Count(), 1);
        QCOMPARE(headings(*w->lstvutlistun), (QStringList{"A", "B"}));

        click(w->cmdSaekja);
        QCOMPARE(w->lstvutlistun->Count(), 0);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Ekkert fannst"));
    }

    // A heading click makes a column numeric and back; the first column
    // never. The right button offers "Snið" on a number only.
    void headingsAndRightButton()
    {
        WindowFixture fx(on(449, "12;") + on(447).row("D;3;A;B;C;").row("x;Jón;12,5;abc;"));
        WithMat main;
        auto w = openQuery();
        click(w->cmdSaekja);
        grid::ListView& list = *w->lstvutlistun;
        QHeaderView* header = list.header();
        const auto clickHeading = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column - 1) + 5, header->height() / 2));
        };
        clickHeading(2);
        QCOMPARE(w->gDalkur, 2);
        QCOMPARE(list.ColumnHeaderTag(2), QStringLiteral("INT"));
        QVERIFY(list.ColumnHeaderAlignment(2) & Qt::AlignRight);
        clickHeading(1);
        QCOMPARE(w->gDalkur, 1);
        QCOMPARE(list.ColumnHeaderTag(1), QString());
        QVERIFY(list.ColumnHeaderAlignment(1) & Qt::AlignLeft);

        QMenu* snid = main.mat.findChild<QMenu*>(QStringLiteral("mnusnið"));
        QVERIFY(snid);
        const QPoint cell = list.visualItemRect(list.Item(1)).center();
        // The first column has no cell to format.
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell);
        QCOMPARE(reports::gFyrirspurnGluggi.data(), w.get());
        QVERIFY(!snid->isVisible());
        clickHeading(3);
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell);
        QVERIFY(!snid->isVisible());
        // A numeric column's heading again: a text column, still offered.
        clickHeading(2);
        QCOMPARE(w->gDalkur, 2);
        QCOMPARE(list.ColumnHeaderTag(2), QString());
        QVERIFY(list.ColumnHeaderAlignment(2) & Qt::AlignLeft);
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell);
        QTRY_VERIFY(snid->isVisible());
        snid->hide();
    }

    // Tallies under keys that differ only in case add up; a value that is
    // not a number changes nothing.
    void tallies()
    {
        WindowFixture fx(on(449, "12;"));
        auto w = openQuery();
        const auto entry = [](const QString& gildi, const QString& key) {
            auto t = std::make_unique<clsTeljari>();
            t->notandi = QStringLiteral("prufa");
            t->Gildi = gildi;
            t->key = key;
            t->SubKey = QStringLiteral(" 01 ");
            return t;
        };
        QVERIFY(w->Samtolur(entry(QStringLiteral("12,5"), QStringLiteral("Reykjavík"))));
        QVERIFY(w->Samtolur(entry(QStringLiteral("3,5"), QStringLiteral("REYKJAVÍK"))));
        QVERIFY(w->Samtolur(entry(QString(), QStringLiteral("Kópavogur"))));
        QCOMPARE(w->coSundurlidun.count(), 1);
        QCOMPARE(w->coSundurlidun.Item(1)->Gildi, QStringLiteral("16"));
        QVERIFY(w->Samtolur(entry(QStringLiteral("1.000,25"), QStringLiteral("reykjavík"))));
        QCOMPARE(w->coSundurlidun.Item(1)->Gildi, QStringLiteral("1016,25"));
        QVERIFY(!w->Samtolur(entry(QStringLiteral("x"), QStringLiteral("Reykjavík"))));
        QCOMPARE(w->coSundurlidun.Item(1)->Gildi, QStringLiteral("1016,25"));
    }

    // "Setja í Excel" and "Prenta" refuse an empty list, and hand a result
    // to their routine; Alt+F runs the query.
    void handOverAndKeys()
    {
        WindowFixture fx(on(449, "12;") + on(447).row("D;1;A;").row("x;1;"));
        QList<frmFyrirspurnir*> excel;
        QList<frmFyrirspurnir*> prentad;
        forms::setOpener(forms::keys::KeyraExcel, [&](frmFyrirspurnir* w) { excel << w; });
        forms::setOpener(forms::keys::PrentaSkyrslu, [&](frmFyrirspurnir* w) { prentad << w; });
        auto w = openQuery();
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        click(w->Cmdexcel);
        click(w->cmdPrenta);
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Ekkert til að prenta"));
        QVERIFY(excel.isEmpty() && prentad.isEmpty());
        press(w.get(), Qt::Key_F, Qt::AltModifier);
        QCOMPARE(w->lstvutlistun->Count(), 1);
        press(w->lstvutlistun, Qt::Key_E, Qt::AltModifier);
        press(w.get(), Qt::Key_P, Qt::AltModifier);
        QCOMPARE(excel, (QList<frmFyrirspurnir*>{w.get()}));
        QCOMPARE(prentad, (QList<frmFyrirspurnir*>{w.get()}));
        forms::setOpener(forms::keys::KeyraExcel, nullptr);
        forms::setOpener(forms::keys::PrentaSkyrslu, nullptr);
    }

    // The road through the real menus: "Eignir í sveitarfélagi" twice opens
    // two child windows, each with its frame and its line under "Gluggar";
    // "Sækja gögn" shows the sample's 40 properties; Alt+Esc keeps a
    // window, Esc closes it, also from a field of the form.
    void reportMenuRoad()
    {
        SampleClient client;
        QVERIFY(client.start());
        QMenu* skrar = client.mat->findChild<QMenu*>(QStringLiteral("mnugs"));
        QAction* eignir = queryMenuItem(*client.mat);
        QVERIFY(skrar && eignir && eignir->isVisible() && eignir->isEnabled());

        const auto queryWindows = [] {
            QList<frmFyrirspurnir*> found;
            for (QWidget* w : forms::loadedWindows())
                if (auto* q = qobject_cast<frmFyrirspurnir*>(w))
                    found << q;
            return found;
        };
        // Through the menu bar, as the user goes; the second time by the item alone.
        QVERIFY(chooseMenuItem(*client.mat, skrar, eignir));
        QTRY_COMPARE(queryWindows().size(), 1);
        eignir->trigger();
        const QList<frmFyrirspurnir*> windows = queryWindows();
        QCOMPARE(windows.size(), 2);
        QVERIFY(windows.at(0) != windows.at(1));
        frmFyrirspurnir* w = windows.at(1);
        QVERIFY(w->isVisible());
        QMdiSubWindow* frame = forms::subWindowOf(w);
        QVERIFY(frame && frame->mdiArea() == client.mat->mdiArea);
        // The frame holds the form at its design's size, within the room there is.
        const QSize hannad(forms::twipsToPixelsX(10080, w), forms::twipsToPixelsY(10425, w));
        const QSize rand = frame->size() - frame->contentsRect().size();
        QCOMPARE(frame->size(), (hannad + rand).boundedTo(client.mat->mdiArea->viewport()->size()));
        QMenu* gluggar = client.mat->findChild<QMenu*>(QStringLiteral("mnuGluggar"));
        QVERIFY(gluggar);
        emit gluggar->aboutToShow();
        QStringList listed;
        for (const QAction* a : gluggar->actions())
            listed << a->text();
        QCOMPARE(listed.filter(QStringLiteral("Eignir í sveitarfélagi")).size(), 2);
        // Its line brings the window forward: the first one from behind the
        // second, and the second back again.
        const auto chooseUnderGluggar = [&](frmFyrirspurnir* q) {
            emit gluggar->aboutToShow();
            const QList<QMdiSubWindow*> opin = client.mat->mdiArea->subWindowList();
            const int n = int(opin.indexOf(forms::subWindowOf(q)));
            QVERIFY(n >= 0);
            QAction* lina = nullptr;
            for (QAction* a : gluggar->actions())
                if (a->text() == QStringLiteral("&%1 Eignir í sveitarfélagi").arg(n + 1))
                    lina = a;
            QVERIFY(lina);
            lina->trigger();
            QTRY_COMPARE(client.mat->mdiArea->activeSubWindow(), forms::subWindowOf(q));
        };
        chooseUnderGluggar(windows.at(0));
        chooseUnderGluggar(w);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w->windowTitle(), QStringLiteral("Eignir í sveitarfélagi"));
        QCOMPARE(w->lblysing->text(), QStringLiteral("Listi yfir fasteignir eftir sveitarfélagi"));
        // The usage codes' paging came to an end.
        auto* notkun = gildi<QComboBox>(*w, 2);
        QVERIFY(notkun && notkun->count() > 0);
        QCOMPARE(notkun->itemText(0).left(8), QStringLiteral("012 Íbúð"));

        fetchReykjavik(*w);
        QCOMPARE(w->lstvutlistun->Count(), 40);
        QCOMPARE(headings(*w->lstvutlistun),
                 (QStringList{"Fastanúmer", "Heiti", "Sveitarfélag", "Notkun", "Stærð", "Fasteignamat"}));
        QCOMPARE(w->lstvutlistun->Item(1)->Text(), QStringLiteral("F2012345"));
        // At its opening size the window has room for every heading and for
        // all but the widest column's texts, "Heiti", which alone gives way;
        // the list takes the window's room beside it. Wider, the window
        // shows every text whole.
        QTRY_VERIFY2(QStringList({QString(), QStringLiteral("Heiti")}).contains(cutColumns(*w->lstvutlistun)),
                     qPrintable(cutColumns(*w->lstvutlistun)));
        QVERIFY(w->lstvutlistun->width() > w->width() - forms::twipsToPixelsX(1000, w));
        QVERIFY(w->lstvutlistun->geometry().right() < w->width() - w->lstvutlistun->x() + 1);
        QImage shot = w->grab().toImage();
        QVERIFY(colourCount(shot, 8) >= 8);
        saveScreenshot(*w, QStringLiteral("query-result.png"));
        w->resize(w->width() + 150, w->height());
        QTRY_COMPARE(cutColumns(*w->lstvutlistun), QString());
        QVERIFY(client.answerer.checkNoUnexpected());
        QVERIFY(client.allAnswered());

        press(w->lstvutlistun, Qt::Key_Escape, Qt::AltModifier);
        QCOMPARE(queryWindows().size(), 2);
        press(w->lstvutlistun, Qt::Key_Escape);
        QTRY_COMPARE(queryWindows().size(), 1);
        // The other one closes from its first field, made after the window.
        frmFyrirspurnir* fyrri = queryWindows().constFirst();
        QWidget* svid = gildi<QComboBox>(*fyrri, 1);
        QVERIFY(svid);
        press(svid, Qt::Key_Escape);
        QTRY_COMPARE(queryWindows().size(), 0);

        // The other query: its lists from the code tables, the box ticked.
        QAction* stig = nullptr;
        for (QAction* a : skrar->actions())
            if (a->text() == u"Byggingarstig í vinnslu")
                stig = a;
        QVERIFY(stig && stig->isEnabled());
        stig->trigger();
        frmFyrirspurnir* b = queryWindows().last();
        QCOMPARE(b->windowTitle(), QStringLiteral("Byggingarstig í vinnslu"));
        auto* bstig = gildi<QComboBox>(*b, 1);
        QVERIFY(bstig);
        QCOMPARE(bstig->itemText(3), QStringLiteral("4: Fokheld bygging"));
        bstig->setCurrentIndex(3);
        gildi<QComboBox>(*b, 2)->setCurrentIndex(2);
        QCOMPARE(gildi<QListWidget>(*b, 3)->currentItem()->text(), QStringLiteral("1. Íbúðarhúsnæði"));
        press(gildi<QCheckBox>(*b, 4), Qt::Key_Space);
        click(b->cmdSaekja);
        QCOMPARE(b->lstvutlistun->Count(), 4);
        QCOMPARE(client.srv.requestLines().last(), QStringLiteral("447 102;4;107;1;1;"));
        QCOMPARE(b->lstvutlistun->Item(4)->SubItem(2), QStringLiteral("Geymsla"));
    }
};

QTEST_MAIN(TestFrmFyrirspurnir)
#include "tst_frmfyrirspurnir.moc"
