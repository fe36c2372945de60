#include "grid/listview.h"
#include "forms/twips.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using grid::ListItem;
using grid::ListView;

namespace {

// The twips a width comes back as once it has been laid out in pixels.
int roundTrip(int twips, const QWidget* w)
{
    return int(std::lround(forms::pixelsToTwipsX(forms::twipsToPixelsX(twips, w), w)));
}

// The texts of the list that need more than contentWidths() gives their
// column, as the list's own cells lay them out; empty when none does.
QString cutLines(const ListView& v)
{
    const std::vector<int> widths = v.contentWidths();
    QStringList cut;
    for (int i = 0; i < v.Count(); ++i)
        for (int c = 0; c < v.columnCount(); ++c)
            if (v.sizeHintForIndex(v.model()->index(i, c)).width() > widths[size_t(c)])
                cut << v.topLevelItem(i)->text(c);
    return cut.join(QStringLiteral(", "));
}

// `n` lines of `usual` and then one of `last`.
QStringList linesEndingIn(int n, const QString& usual, const QString& last)
{
    QStringList lines(n, usual);
    lines << last;
    return lines;
}

// What happens to the list once it was measured.
enum class Then { Nothing, ChangeFirst, AddLine, BoldFirst };

} // namespace

class TestListView : public QObject {
    Q_OBJECT
private slots:
    // A line is found by its key until it is gone; a repeated key stays with
    // the first line, and the second is still listed.
    void keys()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        ListItem* first = v.Add(QStringLiteral("K1"), QStringLiteral("einn"));
        ListItem* again = v.Add(QStringLiteral("K1"), QStringLiteral("aftur"));
        ListItem* plain = v.Add(QString(), QStringLiteral("án lykils"));

        QCOMPARE(v.Count(), 3);
        QCOMPARE(v.Item(QStringLiteral("K1")), first);
        QCOMPARE(again->Key(), QString());
        QCOMPARE(again->Index(), 2);
        QCOMPARE(v.Item(3), plain);
        QVERIFY(!v.Item(0));
        QVERIFY(!v.Item(4));
        QVERIFY(!v.Item(QStringLiteral("K2")));

        // A line taken out through the tree's own calls is not found either.
        delete v.takeTopLevelItem(0);
        QVERIFY(!v.Item(QStringLiteral("K1")));
        QCOMPARE(v.Add(QStringLiteral("K1"), QStringLiteral("nýr"))->Key(), QStringLiteral("K1"));

        // Nor one deleted, nor any after the tree's own clearing.
        delete v.Item(QStringLiteral("K1"));
        QVERIFY(!v.Item(QStringLiteral("K1")));
        QCOMPARE(v.Count(), 2);
        v.Add(QStringLiteral("K2"), QStringLiteral("tveir"));
        v.clear();
        QVERIFY(!v.Item(QStringLiteral("K2")));

        v.Add(QStringLiteral("K1"), QStringLiteral("einn"));
        v.Clear();
        QCOMPARE(v.Count(), 0);
        QVERIFY(!v.Item(QStringLiteral("K1")));
        QVERIFY(!v.SelectedItem());
    }

    // Lines added in one go keep their keys as lines added one by one: a key
    // already held, by an earlier line or one of the same batch, stays with
    // the first.
    void keysOfLinesAddedTogether()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        ListItem* held = v.Add(QStringLiteral("K0"), QStringLiteral("fyrir"));
        QList<ListItem*> lines{ListView::MakeItem(QStringLiteral("K0"), QStringLiteral("sami")),
                               ListView::MakeItem(QStringLiteral("K1"), QStringLiteral("einn")),
                               ListView::MakeItem(QStringLiteral("K1"), QStringLiteral("aftur")),
                               ListView::MakeItem(QString(), QStringLiteral("án lykils"))};
        v.AddItems(lines);
        QCOMPARE(v.Count(), 5);
        QCOMPARE(v.Item(QStringLiteral("K0")), held);
        QCOMPARE(lines.at(0)->Key(), QString());
        QCOMPARE(v.Item(QStringLiteral("K1")), lines.at(1));
        QCOMPARE(lines.at(2)->Key(), QString());
        QCOMPARE(v.Item(4)->Text(), QStringLiteral("aftur"));
        // Sorting moves the lines, and their keys with them.
        lines.at(1)->SetSubItem(1, QStringLiteral("a"));
        held->SetSubItem(1, QStringLiteral("b"));
        v.AddColumnHeader(QStringLiteral("B"), 1000);
        v.SortByColumn(2, Qt::DescendingOrder);
        QCOMPARE(v.Item(1), held);
        QCOMPARE(v.Item(2), lines.at(1));
        QCOMPARE(v.Item(QStringLiteral("K1"))->Index(), 2);
        QCOMPARE(v.Item(QStringLiteral("K0"))->Index(), 1);
        v.Remove(2);
        QVERIFY(!v.Item(QStringLiteral("K1")));
        QCOMPARE(v.Item(QStringLiteral("K0")), held);
    }

    // A line keyed by a letter and a number holds its key as a line keyed
    // by the same text: before it is in a list, against keys already held
    // and in its own batch, and when it leaves.
    void numberedKeysAmongTextKeys()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        ListItem* held = v.Add(QStringLiteral("K0"), QStringLiteral("fyrir"));
        QList<ListItem*> lines{ListView::MakeItem('K', 0, QStringLiteral("sami")),
                               ListView::MakeItem('K', 1, QStringLiteral("einn")),
                               ListView::MakeItem(QStringLiteral("K1"), QStringLiteral("aftur")),
                               ListView::MakeItem('K', 2, QStringLiteral("tveir"))};
        QCOMPARE(lines.at(0)->Key(), QStringLiteral("K0"));
        v.AddItems(lines);
        QCOMPARE(v.Item(QStringLiteral("K0")), held);
        QCOMPARE(lines.at(0)->Key(), QString());
        QCOMPARE(v.Item(QStringLiteral("K1")), lines.at(1));
        QCOMPARE(lines.at(2)->Key(), QString());
        QCOMPARE(lines.at(3)->Key(), QStringLiteral("K2"));
        QCOMPARE(v.Add(QStringLiteral("K2"), QStringLiteral("seinna"))->Key(), QString());
        v.Remove(lines.at(1)->Index());
        QVERIFY(!v.Item(QStringLiteral("K1")));
        QCOMPARE(v.Item(QStringLiteral("K2")), lines.at(3));
    }

    // A numbered key reads as the letter and the number written out, from
    // the first line to numbers past any list's length.
    void numberedKeys_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<qsizetype>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("first") << 'K' << qsizetype(0) << QStringLiteral("K0");
        QTest::newRow("two digits") << 'K' << qsizetype(12) << QStringLiteral("K12");
        QTest::newRow("ten thousand") << 'K' << qsizetype(10000) << QStringLiteral("K10000");
        QTest::newRow("widest") << 'L' << std::numeric_limits<qsizetype>::max()
                                << QStringLiteral("L9223372036854775807");
    }

    void numberedKeys()
    {
        QFETCH(char, letter);
        QFETCH(qsizetype, number);
        QFETCH(QString, key);
        QCOMPARE(ListView::NumberedKey(letter, number), key);
        // The key finds its line as a key given as text does.
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        ListItem* line = ListView::MakeItem(ListView::NumberedKey(letter, number), QStringLiteral("lína"));
        v.AddItems({line});
        QCOMPARE(v.Item(key), line);
        // So does a line keyed by the letter and the number themselves.
        ListView w;
        w.AddColumnHeader(QStringLiteral("A"), 1000);
        ListItem* numbered = ListView::MakeItem(letter, number, QStringLiteral("lína"));
        QCOMPARE(numbered->Key(), key);
        w.AddItems({numbered});
        QCOMPARE(w.Item(key), numbered);
        QCOMPARE(numbered->Key(), key);
    }

    // A sub-item's own colour and Tag outlive the line's colour; a column's
    // Tag and alignment go with the column when the headers are replaced.
    void subItemAndColumnMarks()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        v.AddColumnHeader(QStringLiteral("B"), 1000);
        ListItem* line = v.Add(QStringLiteral("K0"), QStringLiteral("x"));
        line->SetSubItem(1, QStringLiteral("12"));
        line->SetSubItemForeColor(1, QColor(0, 255, 0));
        line->SetSubItemTag(1, QStringLiteral("Þ"));
        line->SetForeColor(Qt::red);
        QCOMPARE(line->data(1, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 255, 0));
        QCOMPARE(line->data(0, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(line->SubItemTag(1), QStringLiteral("Þ"));
        QCOMPARE(line->Tag(), QString());

        v.SetColumnHeaderTag(2, QStringLiteral("INT"));
        v.SetColumnHeaderAlignment(2, Qt::AlignRight);
        QCOMPARE(v.ColumnHeaderTag(2), QStringLiteral("INT"));
        QCOMPARE(v.ColumnHeaderAlignment(2), Qt::AlignRight);
        QCOMPARE(v.ColumnHeaderAlignment(1), Qt::AlignLeft);
        QCOMPARE(v.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        v.ClearColumnHeaders();
        QCOMPARE(v.ColumnHeaderCount(), 0);
        v.AddColumnHeader(QStringLiteral("C"), 1000);
        v.AddColumnHeader(QStringLiteral("D"), 1000);
        QCOMPARE(v.ColumnHeaderTag(2), QString());
        QCOMPARE(v.ColumnHeaderAlignment(2), Qt::AlignLeft);
    }

    // Colour, weight and dimming go on every column of the line, sub-items
    // set afterwards included, and dimming gives the line its colour back.
    void look()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        v.AddColumnHeader(QStringLiteral("B"), 1000);
        v.AddColumnHeader(QStringLiteral("C"), 1000);
        ListItem* item = v.Add(QStringLiteral("K1"), QStringLiteral("texti"));
        item->SetForeColor(QColor(0, 255, 0));
        item->SetBold(true);
        item->SetSubItem(2, QStringLiteral("síðast"));
        item->SetTag(QStringLiteral("merki"));

        for (int c = 0; c < 3; ++c) {
            QCOMPARE(item->foreground(c).color(), QColor(0, 255, 0));
            QVERIFY(item->font(c).bold());
        }
        QCOMPARE(item->SubItem(2), QStringLiteral("síðast"));
        QCOMPARE(item->Tag(), QStringLiteral("merki"));

        const QColor dimmed = v.palette().color(QPalette::Disabled, QPalette::Text);
        item->SetGhosted(true);
        QVERIFY(item->Ghosted());
        QCOMPARE(item->ForeColor(), QColor(0, 255, 0));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(item->foreground(c).color(), dimmed);
        item->SetGhosted(false);
        QCOMPARE(item->foreground(1).color(), QColor(0, 255, 0));

        item->SetBold(false);
        QVERIFY(!item->font(2).bold());
    }

    // What printing reads of the headers: widths and left edges in twips,
    // index in design order and display position after a move.
    void columnHeaders()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("Fyrst"), 1500);
        v.AddColumnHeader(QStringLiteral("Annar"), 900);
        v.AddColumnHeader(QStringLiteral("Þriðji"), 1200);
        QCOMPARE(v.ColumnHeaderCount(), 3);

        grid::ColumnHeader second = v.ColumnHeaderAt(2);
        QCOMPARE(second.Text, QStringLiteral("Annar"));
        QCOMPARE(second.Index, 2);
        QCOMPARE(second.Position, 2);
        QCOMPARE(second.Width, roundTrip(900, &v));
        QVERIFY(std::abs(second.Left - 1500) <= 15);

        // The third column moved to the front.
        v.header()->moveSection(2, 0);
        const grid::ColumnHeader third = v.ColumnHeaderAt(3);
        QCOMPARE(third.Index, 3);
        QCOMPARE(third.Position, 1);
        QCOMPARE(third.Left, 0);
        second = v.ColumnHeaderAt(2);
        QCOMPARE(second.Position, 3);
        QVERIFY(std::abs(second.Left - 2700) <= 15);

        QCOMPARE(v.ColumnHeaderAt(4).Index, 0);
        QCOMPARE(v.ColumnHeaderAt(0).Text, QString());
    }

    // On the screen a column is as wide as its texts where the list has
    // room, the widest giving way first where it has not, never below its
    // set width; printing still reads the widths set, and a column the user
    // dragged is printed and kept as the user left it.
    void fittedToContents()
    {
        ListView v;
        v.resize(600, 200);
        v.AddColumnHeader(QStringLiteral("Heiti"), 1000);
        v.AddColumnHeader(QStringLiteral("Nr"), 1000);
        v.AddColumnHeader(QStringLiteral("Falinn"), 0);
        ListItem* item = v.Add(QStringLiteral("K1"), QStringLiteral("Melavegur 3, íbúð 0101, Reykjavík"));
        item->SetSubItem(1, QStringLiteral("1"));
        v.show();
        v.FitColumnsToContents();
        const int set = forms::twipsToPixelsX(1000, &v);
        QVERIFY(v.header()->sectionSize(0) >= v.fontMetrics().horizontalAdvance(item->Text()));
        QCOMPARE(v.header()->sectionSize(1), set);
        QCOMPARE(v.header()->sectionSize(2), 0);
        QCOMPARE(v.ColumnHeaderAt(1).Width, 1000);
        QCOMPARE(v.ColumnHeaderAt(2).Left, 1000);

        v.resize(150, 200);
        v.FitColumnsToContents();
        QVERIFY(v.header()->sectionSize(0) + v.header()->sectionSize(1) <= v.viewport()->width());
        QVERIFY(v.header()->sectionSize(0) >= set);
        QCOMPARE(v.header()->sectionSize(1), set);

        v.header()->resizeSection(1, 30);
        QCOMPARE(v.ColumnHeaderAt(2).Width, int(std::lround(forms::pixelsToTwipsX(30, &v))));
        v.resize(600, 200);
        v.FitColumnsToContents();
        QCOMPARE(v.header()->sectionSize(1), 30);
    }

    // Every line's text fits the width measured for its column, wherever
    // the widest line stands and whatever came after the measuring: a text
    // changed, a line added, a line made bold; whether the list read the
    // texts back from its lines or the filler noted them as it made them.
    // A list cleared needs nothing.
    void contentWidthsHoldEveryLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("then");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("noted");
        const auto row = [](const char* name, const QStringList& lines, Then then, const QString& after) {
            QTest::newRow(name) << lines << int(then) << after << false;
            QTest::addRow("%s, noted as made", name) << lines << int(then) << after << true;
        };
        const QString usual = QStringLiteral("Melavegur 3");
        row("the widest the last of many",
            linesEndingIn(1500, usual, QStringLiteral("Hafnarfjarðarvegur 1234, íbúð 0101")), Then::Nothing,
            QString());
        row("wide letters fewer than narrow ones", linesEndingIn(300, QString(30, u'i'), QString(12, u'W')),
            Then::Nothing, QString());
        row("figures", linesEndingIn(300, QStringLiteral("1.111,11"), QStringLiteral("98.000,00")),
            Then::Nothing, QString());
        row("signs past the first characters", linesEndingIn(300, usual, QStringLiteral("№ 12 → 14 ‰ Ωμέγα")),
            Then::Nothing, QString());
        row("a text of thousands of characters", linesEndingIn(20, usual, QString(5000, u'W')), Then::Nothing,
            QString());
        row("a text changed after measuring", linesEndingIn(20, usual, usual), Then::ChangeFirst,
            QStringLiteral("Melavegur 3, 2. hæð til vinstri"));
        row("a line added after measuring", linesEndingIn(20, usual, usual), Then::AddLine,
            QStringLiteral("Melavegur 3, 2. hæð til vinstri"));
        row("a line made bold after measuring", linesEndingIn(20, usual, usual), Then::BoldFirst, QString());
    }
    void contentWidthsHoldEveryLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, then);
        QFETCH(QString, after);
        QFETCH(bool, noted);
        ListView v;
        v.AddColumnHeader(QStringLiteral("Heiti"), 500);
        v.AddColumnHeader(QStringLiteral("Annað"), 500);
        grid::TextColumnWidths texts = v.NewLineTexts();
        QList<ListItem*> items;
        for (const QString& text : std::as_const(lines)) {
            items << ListView::MakeItem(QString(), text);
            items.last()->SetSubItem(1, text);
            texts.add(0, text);
            texts.add(1, text);
        }
        if (noted)
            v.AddItems(items, texts);
        else
            v.AddItems(items);
        QCOMPARE(cutLines(v), QString());
        switch (Then(then)) {
        case Then::Nothing:
            break;
        case Then::ChangeFirst:
            v.Item(1)->SetSubItem(1, after);
            v.Item(1)->SetText(after);
            break;
        case Then::AddLine:
            v.Add(QString(), after)->SetSubItem(1, after);
            break;
        case Then::BoldFirst:
            v.Item(1)->SetBold(true);
            break;
        }
        QCOMPARE(cutLines(v), QString());

        v.Clear();
        QCOMPARE(v.contentWidths(), (std::vector<int>{0, 0}));
    }

    // A mouse click on a heading reaches the window as ColumnClick, counted
    // from 1: windows sort on it.
    void headingClick()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("Fyrst"), 1500);
        v.AddColumnHeader(QStringLiteral("Annar"), 1500);
        v.resize(600, 200);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QSignalSpy clicks(&v, &ListView::ColumnClick);
        QHeaderView* h = v.header();
        const QPoint second(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
    }

    void selectedItem()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        v.Add(QStringLiteral("K1"), QStringLiteral("einn"));
        ListItem* second = v.Add(QStringLiteral("K2"), QStringLiteral("tveir"));
        QVERIFY(!v.SelectedItem());
        v.SetSelectedItem(second);
        QCOMPARE(v.SelectedItem(), second);
        QCOMPARE(v.selectedItems().size(), 1);
        v.SetSelectedItem(nullptr);
        QVERIFY(!v.SelectedItem());
    }

    // A line chosen while the list is hidden, shown or not: it is the one
    // selected and the current one, and once the list shows it is in view
    // with the whole row marked.
    void selectedItemInView_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("hidden list") << false;
        QTest::newRow("shown list") << true;
    }
    void selectedItemInView()
    {
        QFETCH(bool, shownFirst);
        ListView v;
        v.resize(300, 150);
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        v.AddColumnHeader(QStringLiteral("B"), 1000);
        QList<ListItem*> lines;
        for (int i = 0; i < 400; ++i) {
            ListItem* line = ListView::MakeItem(QStringLiteral("K%1").arg(i), QStringLiteral("lína %1").arg(i));
            line->SetSubItem(1, QString::number(i));
            lines << line;
        }
        v.AddItems(lines);
        if (shownFirst) {
            v.show();
            QVERIFY(QTest::qWaitForWindowExposed(&v));
        }
        ListItem* chosen = v.Item(350);
        v.SetSelectedItem(chosen);
        v.scrollToItem(chosen);
        QCOMPARE(v.SelectedItem(), chosen);
        QCOMPARE(v.currentItem(), chosen);
        QCOMPARE(v.selectedItems().size(), 1);
        QVERIFY(v.allColumnsShowFocus());
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTRY_VERIFY(v.viewport()->rect().contains(v.visualItemRect(chosen)));
        QVERIFY(!v.viewport()->rect().intersects(v.visualItemRect(v.Item(1))));
        QCOMPARE(v.visualItemRect(chosen).left(), 0);
    }

    // Check boxes: every line gets one, off; the user's tick raises
    // ItemCheck once per change, the program's own setting and other
    // changes of the line none.
    void checkBoxes()
    {
        ListView v;
        v.AddColumnHeader(QStringLiteral("A"), 1000);
        ListItem* before = v.Add(QStringLiteral("K1"), QStringLiteral("einn"));
        v.SetCheckboxes(true);
        ListItem* after = v.Add(QStringLiteral("K2"), QStringLiteral("tveir"));
        QList<ListItem*> ticked;
        connect(&v, &ListView::ItemCheck, this, [&](ListItem* item) { ticked << item; });
        QVERIFY(before->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(!before->Checked() && !after->Checked());

        after->setCheckState(0, Qt::Checked);
        after->setText(0, QStringLiteral("annar"));
        before->SetChecked(true);
        after->setCheckState(0, Qt::Unchecked);
        QCOMPARE(ticked, (QList<ListItem*>{after, after}));
        QVERIFY(before->Checked());
        QVERIFY(!after->Checked());
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
