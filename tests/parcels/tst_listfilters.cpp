/*
 * Runs the parcel list filters against scripted server answers and checks which rows stay visible.
 * surroundings() supplies the answers, handedOverList() opens the list from them, a test then
 * changes boxes in a filter dialog or in the list itself, and shownRows() reads back what is left.
 * Column headers, labels and saved settings are compared as well, since a filter choice shows up
 * in all three. The fixture has to exist before a window opens, and a saved setting has to be
 * written before the window that uses it. notices() works without windows: it fills a grid itself
 * and passes it to SiaTilkynningar().
 */
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "handover/frmSia.h"
#include "handover/frmSiaSvfn.h"
#include "handover/requests.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmVLand.h"
#include "parcels/listfilters.h"
#include "parcels/parcellist.h"
#include "parcels/parcelwindows.h"
#include "parcels/requests.h"
#include "parceltests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using grid::SpreadGrid;
using namespace parcels;

namespace {

// A handed-over row: municipality, usage code, class and status.
QString row(const QString& svfn, int usage, const QString& flokkur, int status, int landnr)
{
    // Each arg() fills the lowest-numbered marker still left, so the calls follow the marker
    // numbers and not their places in the text, where status comes before class and class before
    // usage. %5 stands twice: land number 300001 gives both "300001" and "L300001".
    return QStringLiteral(
               "%1;00;0001;%5;Lóð;L;100,0;m2;01.03.2024;1000;Gata;1;Sveit;%4;%3;0;%2;;0;0;0;L%5;0;")
        .arg(svfn)
        .arg(usage)
        .arg(flokkur)
        .arg(status)
        .arg(landnr);
}

// The five parcels are picked to fall on different sides of the filters: usage 5 and 75 against
// 10, 25 and 65, status 7 against 1 and 2, and municipalities on both ends of the range 1000 to
// 1999. Changing a row changes the expected lists of several tests, and adding a municipality
// moves the combo box indexes used in municipalityRange().
ServerScript surroundings()
{
    return on(core::AthugaRettindiNotanda).status(1) +
           on(core::LesaKodatoflu, QStringLiteral("TIMABIL;"))
               .row(QStringLiteral("7;Vika"))
               .row(QStringLiteral("30;Mánuður"))
               .row(QStringLiteral("90;Ársfjórðungur"))
               .row(QStringLiteral("365;Ár")) +
           on(handover::LesaFlokka)
               .row(QStringLiteral("ESK;Eignaskiptayfirlýsing"))
               .row(QStringLiteral("ANN;Annað"))
               .row(QStringLiteral("SAL;Sameining")) +
           on(core::SaekjaSveitarfelogNotanda)
               .row(QStringLiteral("0000;00;Reykjavík"))
               .row(QStringLiteral("1000;00;Kópavogur"))
               .row(QStringLiteral("1999;00;Hvergi"))
               .row(QStringLiteral("2000;00;Annarstaðar"))
               .row(QStringLiteral("3000;00;Þriðja"))
               .row(QStringLiteral("8999;99;Tilraunasveit")) +
           on(SaekjaAfhentGognTimabil)
               .row(row(QStringLiteral("0000"), 5, QStringLiteral("ESK"), 1, 300001))
               .row(row(QStringLiteral("1000"), 75, QStringLiteral(""), 7, 300002))
               .row(row(QStringLiteral("1999"), 10, QStringLiteral("ANN"), 1, 300003))
               .row(row(QStringLiteral("2000"), 25, QStringLiteral("SAL"), 7, 300004))
               .row(row(QStringLiteral("1000"), 65, QStringLiteral("ESK"), 2, 300005));
}

// The land numbers of the rows not hidden, in order.
QStringList shownRows(SpreadGrid& grid)
{
    // RowHidden() answers for the row chosen with setRow(), so the row has to be set on each pass.
    // Counting starts at 1 because row 0 holds the column headers; a grid without rows gives an
    // empty list.
    QStringList shown;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        grid.setRow(r);
        if (!grid.RowHidden())
            shown << grid.GetText(colLandnr, r);
    }
    return shown;
}

frmVLand& handedOverList()
{
    // The user number goes into the list request, as savedClasses() checks, so it is set before
    // the list is opened. The caller must already hold a WindowFixture.
    core::gNotandanumer = 312;
    opnaAfhentGogn();
    return forms::instance<frmVLand>();
}

// The unfiltered list in the order the server script gives the rows. Tests compare with it before
// a filter is set, or after one is taken back.
const QStringList All = {"300001", "300002", "300003", "300004", "300005"};

} // namespace

class TestListFilters : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each data row, so that no window carries its boxes or hidden rows
    // into the next one.
    void cleanup() { unloadAllWindows(); }

    // The parcel-kind dialog: its label, header mark and saved value.
    void parcelKinds_data()
    {
        QTest::addColumn<QString>("saved");
        // The digits follow the order of the boxes list in parcelKinds(), which is not the order
        // of the saved value. That one runs Íbúðar, Atvinnu, Sumarhúsa, Jarðir, so ticks "0010"
        // are stored as "0|0|0|1".
        QTest::addColumn<QString>("ticks"); // Íbúðar, Sumarhúsa, Jarðir, Atvinnu as the dialog is left
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("stored");

        QTest::newRow("all ticked") << ""
                                    << "1111"
                                    << "Notkun"
                                    << "Valdar landeignir : Allar"
                                    << "1|1|1|1";
        QTest::newRow("only Jarðir") << ""
                                     << "0010"
                                     << "Notkun*"
                                     << "Valdar landeignir : Jarðir"
                                     << "0|0|0|1";
        QTest::newRow("Íbúðarlóðir and Jarðir") << ""
                                                << "1010"
                                                << "Notkun*"
                                                << "Valdar landeignir : Íbúðarlóðir, Jarðir"
                                                << "1|0|0|1";
        // No box ticked reads the same as all ticked, with a plain header and the label "Allar",
        // yet the zeros are stored as they are.
        QTest::newRow("none") << ""
                              << "0000"
                              << "Notkun"
                              << "Valdar landeignir : Allar"
                              << "0|0|0|0";
        // Two saved parts: the first two boxes, the other two ticked.
        QTest::newRow("saved 1|0") << "1|0"
                                   << ""
                                   << "Notkun*"
                                   << "Valdar landeignir : Íbúðarlóðir, Sumarhúsalóðir, Jarðir"
                                   << "1|0|1|1";
    }

    void parcelKinds()
    {
        QFETCH(QString, saved);
        QFETCH(QString, ticks);
        QFETCH(QString, header);
        QFETCH(QString, label);
        QFETCH(QString, stored);

        WindowFixture fx(surroundings());
        if (!saved.isEmpty())
            core::setUserSetting(SiurSection, QStringLiteral("Lóðir"), saved);
        frmSiaLod& d = forms::instance<frmSiaLod>();
        const QList<QCheckBox*> boxes = {d.ChkIbudir, d.chksumar, d.chkjardir, d.ChkIdnadur};
        // The loop runs over the digits given, so a data row without digits leaves the boxes as
        // the dialog set them from the saved value. With "1|0" saved, the 0 belongs to Atvinnu and
        // the two missing parts count as ticked, which gives "1|0|1|1".
        for (int i = 0; i < ticks.size(); ++i)
            boxes[i]->setChecked(ticks[i] == QLatin1Char('1'));
        click(d.cmdAfram);

        // This test does not open the list through handedOverList(), so it looks at the header,
        // the label and the setting and leaves the rows to farmsCleared().
        frmVLand& w = forms::instance<frmVLand>();
        QCOMPARE(w.sprLand->GetText(colNotkun, 0), header);
        QCOMPARE(w.lblLodir->text(), label);
        QCOMPARE(core::userSetting(SiurSection, QStringLiteral("Lóðir")), stored);
    }

    // Only "Jarðir" cleared hides the usage codes below 10 and above 69.
    void farmsCleared()
    {
        WindowFixture fx(surroundings());
        frmVLand& w = handedOverList();
        QCOMPARE(shownRows(*w.sprLand), All);
        frmSiaLod& d = forms::instance<frmSiaLod>();
        // Of the five usage codes, 5 and 75 go and 10, 25 and 65 stay. Code 10 sits on the lower
        // edge and must be kept.
        d.chkjardir->setChecked(false);
        click(d.cmdAfram);
        QCOMPARE(shownRows(*w.sprLand), (QStringList{"300003", "300004", "300005"}));
    }

    // "ANN" cleared hides the rows without a class and those of class ANN.
    void classOtherCleared()
    {
        WindowFixture fx(surroundings());
        frmVLand& w = handedOverList();
        handover::frmSia& d = forms::instance<handover::frmSia>();
        // Three classes give four boxes. The classes start at index 1 in the order the server sent
        // them, so ANN, the second, is box 2.
        QCOMPARE(d.ChkFlokkur.size(), 4);
        QCOMPARE(d.tagOf(2), QStringLiteral("ANN"));
        QCOMPARE(d.ChkFlokkur.at(2)->text(), QStringLiteral("ANN: Annað"));
        d.ChkFlokkur.at(2)->setChecked(false);
        click(d.cmdAfram);
        QCOMPARE(shownRows(*w.sprLand), (QStringList{"300001", "300004", "300005"}));
        QCOMPARE(w.sprLand->GetText(colFlokkur, 0), QStringLiteral("Fl*"));
        QCOMPARE(w.lblFlokkar->text(), QStringLiteral("Valdir flokkar : ESK, SAL"));
        // The saved value has one part for each box, split by bars. The part for box 0 is empty,
        // hence the leading bar, and the 0 in the third part is box 2, ANN.
        QCOMPARE(core::userSetting(SiurSection, QStringLiteral("Síur")), QStringLiteral("|1|0|1"));
    }

    // The saved class choice is sent with the list and ticks the boxes.
    void savedClasses()
    {
        WindowFixture fx(surroundings());
        // Written before the list opens, because the opening request already carries the value.
        // Its parts are empty, 0 and 1, so box 1 (ESK) is cleared, box 2 is ticked and box 3 has
        // no part.
        core::setUserSetting(SiurSection, QStringLiteral("Síur"), QStringLiteral("|0|1"));
        frmVLand& w = handedOverList();
        QVERIFY(fx.server.requestLines().contains(QStringLiteral("273 0;312;0000-00;8999-99;|0|1;365;")));
        handover::frmSia& d = forms::instance<handover::frmSia>();
        QVERIFY(!d.ChkFlokkur.at(1)->isChecked());
        QVERIFY(d.ChkFlokkur.at(2)->isChecked());
        QVERIFY(d.ChkFlokkur.at(3)->isChecked()); // beyond the saved value
        // Parcels 300001 and 300005 are the two of class ESK. They are hidden as soon as the list
        // is open, without a click on cmdAfram.
        QCOMPARE(shownRows(*w.sprLand), (QStringList{"300002", "300003", "300004"}));
        QCOMPARE(w.sprLand->GetText(colFlokkur, 0), QStringLiteral("Fl*"));
    }

    // A range of municipalities 1000 to 1999 keeps those two only.
    void municipalityRange()
    {
        WindowFixture fx(surroundings());
        frmVLand& w = handedOverList();
        handover::frmSiaSvfn& d = forms::instance<handover::frmSiaSvfn>();
        // "8999-99: Tilraunasveit" saved: the third item from the end.
        QCOMPARE(d.cmbFsvfn->currentText(), QStringLiteral("0000-00: Reykjavík"));
        // Six municipalities are listed, so the third from the end is index 3, 2000-00.
        QCOMPARE(d.cmbTsvfn->currentText(), QStringLiteral("2000-00: Annarstaðar"));
        // Indexes 1 and 2 are 1000-00 and 1999-00. Both ends belong to the range: 300002 and
        // 300005 lie on the lower one and 300003 on the upper.
        d.cmbFsvfn->setCurrentIndex(1);
        d.cmbTsvfn->setCurrentIndex(2);
        click(d.cmdAfram);
        QCOMPARE(shownRows(*w.sprLand), (QStringList{"300002", "300003", "300005"}));
        QCOMPARE(w.sprLand->GetText(colSveitarfelag, 0), QStringLiteral("Sveitarfélag*"));
        QCOMPARE(w.labSvfn->text(), QStringLiteral("1000-00: Kópavogur til og með 1999-00: Hvergi"));
        QCOMPARE(core::userSetting(SiurSection, QStringLiteral("Til svfn")),
                 QStringLiteral("1999-00: Hvergi"));

        // First to last item is the full range, so the star leaves the header and the hidden rows
        // return. The same dialog object is used again, so it has to outlive the first click.
        d.cmbFsvfn->setCurrentIndex(0);
        d.cmbTsvfn->setCurrentIndex(d.cmbTsvfn->count() - 1);
        click(d.cmdAfram);
        QCOMPARE(w.sprLand->GetText(colSveitarfelag, 0), QStringLiteral("Sveitarfélag"));
        QCOMPARE(shownRows(*w.sprLand), All);
    }

    // The municipality list could not be read: the range hides nothing.
    void municipalitiesUnreadable()
    {
        // The script now has two entries for the same request, and the test relies on the added
        // one with status 5 winning. The count of 0 below confirms that it did.
        WindowFixture fx(surroundings() + on(core::SaekjaSveitarfelogNotanda).status(5));
        frmVLand& w = handedOverList();
        handover::frmSiaSvfn& d = forms::instance<handover::frmSiaSvfn>();
        QCOMPARE(d.cmbFsvfn->count(), 0);
        click(d.cmdAfram);
        QCOMPARE(shownRows(*w.sprLand), All);
    }

    // "Geymsla" cleared hides the rows in storage (colour 7); set again, they come back.
    void storageBox()
    {
        WindowFixture fx(surroundings());
        frmVLand& w = handedOverList();
        // The boxes count from 0 and the statuses from 1, so index 6 is status 7, held by 300002
        // and 300004.
        click(w.chkstodur[6]);
        QCOMPARE(shownRows(*w.sprLand), (QStringList{"300001", "300003", "300005"}));
        click(w.chkstodur[6]);
        QCOMPARE(shownRows(*w.sprLand), All);
    }

    // The notice filter over a notification grid.
    void notices_data()
    {
        // The categories string has one digit for each entry of NoticeFilter::categories. The
        // shown string lists the visible row numbers as if the municipality range were open;
        // notices() takes out row 7 where the range applies.
        QTest::addColumn<bool>("officers");
        QTest::addColumn<QString>("categories");
        QTest::addColumn<bool>("ibudir");
        QTest::addColumn<bool>("idnadur");
        QTest::addColumn<QString>("offices"); // from|to, empty: no list
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("anyHidden");

        QTest::newRow("nothing filtered") << false << "11111" << true << true << "411: A|449: B"
                                          << "1234567" << false;
        // The second digit covers SAL and EYL, notices 2 and 3. SAF, notice 6, has to stay.
        QTest::newRow("deletions cleared, SAF kept") << false << "10111" << true << true << "411: A|449: B"
                                                     << "1456" << true;
        // Usage 5, 25 and 30 are hidden, 11 and 65 stay, and so does notice 3, which has no code.
        QTest::newRow("Atvinnulóðir cleared") << false << "11111" << true << false << "411: A|449: B"
                                              << "134" << true;
        // Officers see ESK alone, whatever the other settings say: notices 1 and 5 stay although
        // their offices 420 and 425 lie outside 411 to 412, and notice 5 has usage 5 with
        // Atvinnulóðir cleared.
        QTest::newRow("officers: only ESK") << true << "11111" << true << false << "411: A|412: A"
                                            << "15" << true;
        // Notice 3 with office 411 falls below the range, while notices 1 and 6 sit on its lower
        // end, 420, and are kept.
        QTest::newRow("office range") << false << "11111" << true << true << "420: A|449: B"
                                      << "12456" << true;
        QTest::newRow("empty office lists") << false << "11111" << true << true << ""
                                            << "1234567" << false;
    }

    void notices()
    {
        QFETCH(bool, officers);
        QFETCH(QString, categories);
        QFETCH(bool, ibudir);
        QFETCH(bool, idnadur);
        QFETCH(QString, offices);
        QFETCH(QString, shown);
        QFETCH(bool, anyHidden);

        core::gbByggingarfulltruar = officers;
        SpreadGrid grid;
        grid.setMaxCols(11);
        grid.setMaxRows(7);
        // svfn, office, category, usage; notice 3 has no usage code, which
        // must not stop the pass before the notices after it.
        const QStringList notices[] = {
            {"0000-00", "420", "ESK", "11"}, {"1000-00", "430", "SAL", "25"}, {"1000-00", "411", "EYL", ""},
            {"0000-00", "440", "MAT", "65"}, {"0000-00", "425", "ESK", "5"},  {"0000-00", "420", "SAF", "30"},
            {"2000-00", "449", "BSL", "12"},
        };
        for (int r = 0; r < 7; ++r) {
            grid.SetText(noticeSvfn, r + 1, notices[r][0]);
            grid.SetText(noticeEmnr, r + 1, notices[r][1]);
            grid.SetText(noticeTeg, r + 1, notices[r][2]);
            grid.SetText(noticeNotkun, r + 1, notices[r][3]);
        }
        NoticeFilter f;
        for (int i = 0; i < 5; ++i)
            f.categories[size_t(i)] = categories[i] == QLatin1Char('1');
        f.ibudir = ibudir;
        f.idnadur = idnadur;
        // The range ends are whole combo box texts, code and name, while the grid holds the bare
        // code such as "1000-00". The filter has to cope with both forms.
        f.fraSvfn = QStringLiteral("0000-00: Reykjavík");
        f.tilSvfn = QStringLiteral("1999-00: Hvergi");
        if (!offices.isEmpty()) {
            f.fraEmbaetti = offices.section(QLatin1Char('|'), 0, 0);
            f.tilEmbaetti = offices.section(QLatin1Char('|'), 1, 1);
        }
        // The municipality range leaves out notice 7 (2000) unless officers.
        QCOMPARE(SiaTilkynningar(grid, f), anyHidden || !officers);
        QString got;
        for (int r = 1; r <= 7; ++r) {
            grid.setRow(r);
            if (!grid.RowHidden())
                got += QString::number(r);
        }
        if (!officers)
            shown.remove(QLatin1Char('7'));
        QCOMPARE(got, shown);
        // The filter is changed by the call: for officers all five categories went in as true, and
        // only the first is left so.
        if (officers)
            QCOMPARE(f.categories, (std::array<bool, 5>{true, false, false, false, false}));
    }
};

QTEST_MAIN(TestListFilters)
#include "tst_listfilters.moc"
