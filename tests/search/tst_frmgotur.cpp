#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/requests.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "search/frmGotur.h"
#include "search/requests.h"
#include "support/gridhelpers.h"
#include "support/recordinglink.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using search::frmGotur;

namespace {

constexpr int Lista = core::LesaStadvisa;
constexpr int Skra = search::SkraStadvisi;
constexpr int Eyda = search::EydaStadvisi;
constexpr int Skyring = search::SaekjaSkyringuStadvisis;
constexpr int SkraSkyringu = search::SkraSkyringuStadvisis;
constexpr int Langur = core::SkrifaLangtTexta;

// Kjalarnes (0000-03) as request 852 lists it:
// district;identifier;type;name;Roman;suffix;addresses;accusative;dative;genitive;short name
const QString Hof = QStringLiteral("162;30010;2;Hof;;;1;Hof;Hofi;Hofs;Hof");
const QString EsjubergI = QStringLiteral("162;30020;2;Esjuberg;I;;1;Esjuberg;Esjubergi;Esjubergs;Esjuberg");
const QString EsjubergII = QStringLiteral("162;30021;2;Esjuberg;II;;0;Esjuberg;Esjubergi;Esjubergs;Esjuberg");
const QString Grundarhverfi =
    QStringLiteral("162;30030;3;Grundarhverfi;;;5;Grundarhverfi;Grundarhverfi;Grundarhverfis;Grundarhv.");
const QString Saurbaer = QStringLiteral("162;30050;0;Saurbær;;;0;Saurbæ;Saurbæ;Saurbæjar;Saurbær");
const QStringList Allir = {Hof, EsjubergI, EsjubergII, Grundarhverfi, Saurbaer};

const QString ListText = QStringLiteral("0000;03;0;");

QString single(const QString& id)
{
    return QStringLiteral("0000;03;1;") + id + u';';
}

QString idOf(const QString& row)
{
    return row.section(u';', 1, 1);
}

// The list, each designator on its own as the list has it, and no
// explanations.
ServerScript kjalarnes(const QStringList& rows = Allir)
{
    ServerScript s = on(Lista, ListText);
    for (const QString& r : rows)
        s.row(r);
    s.row(QStringLiteral("&&&"));
    for (const QString& r : rows)
        s += on(Lista, single(idOf(r))).row(r).row(QStringLiteral("&&&"));
    return s + on(Skyring).error(100);
}

// What opening the window on a designator sends.
QList<Sent> openedOn(const QString& id)
{
    return {{Lista, ListText}, {Lista, single(id)}, {Skyring, id + u';'}};
}

// The window as the parcel editor opens it for Kjalarnes, with its chosen
// designator and district box; `actions` act on it while it is shown.
int open(DialogAnswerer& answerer, const std::function<void(frmGotur&)>& actions,
         const QString& gata = QStringLiteral("30010"), const QString& hverfi = QStringLiteral("0"))
{
    core::gNotandanumer = 312;
    frmGotur& w = forms::instance<frmGotur>();
    w.KalladFra = QStringLiteral("frmStofn2");
    w.sveit = QStringLiteral("0000");
    w.Byggd = QStringLiteral("03");
    w.Gata = gata;
    w.txtSveitarfelag->setText(QStringLiteral("0000-03"));
    w.txtHverfi->setText(hverfi);
    answerer.push([&w, actions](QDialog&) { actions(w); });
    return forms::execModal(w);
}

// The requests of opening on `gata`, then `more`, and nothing else.
void expectSentAfterOpening(const WindowFixture& fx, const QString& gata, const QList<Sent>& more,
                            std::source_location where = std::source_location::current())
{
    QStringList lines;
    for (const Sent& s : openedOn(gata) + more)
        lines << QString::number(s.request) + u' ' + s.text;
    QTest::qCompare(fx.server.requestLines(), lines, "requests sent", "requests expected", where.file_name(),
                    int(where.line()));
}

// A new farm Hólmur in the fields, as the user types it.
void typeHolmur(frmGotur& w)
{
    click(w.cmdnygata);
    w.cboTegund->setCurrentIndex(2);
    type(w.txtHeitinf, QStringLiteral("Hólmur"));
    type(w.txtheititf, QStringLiteral("Hólm"));
    type(w.txtheitigf, QStringLiteral("Hólmi"));
    type(w.txtheitief, QStringLiteral("Hólms"));
}

} // namespace

class TestFrmGotur : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland)); }
    void cleanup()
    {
        if (frmGotur* w = forms::loadedInstance<frmGotur>())
            forms::unloadWindow(w);
    }

    // The caller's designator is found in the list and loaded with its
    // count and its explanation, joined from pieces up to "&&&&".
    void opensOnTheCallersDesignator()
    {
        WindowFixture fx(kjalarnes() + on(Skyring, QStringLiteral("30020;"))
                                           .row(QStringLiteral("Jörð undir Esju, getið í máld"))
                                           .row(QStringLiteral("&&&"))
                                           .row(QStringLiteral("ögum."))
                                           .row(QStringLiteral("&&&&"))
                                           .row(QStringLiteral("ekki meira")));
        QStringList fields;
        int rows = 0, active = 0;
        bool romanOn = false, deleteOn = true;
        QString title;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                title = w.windowTitle();
                rows = w.sprgotur->MaxRows();
                active = w.sprgotur->ActiveRow();
                fields = {w.txtgotunumer->text(),  w.txtHeitinf->text(),       w.txtromvnr->text(),
                          w.txtheititf->text(),    w.txtheitigf->text(),       w.txtheitief->text(),
                          w.txtStyttheiti->text(), w.cboTegund->currentText(), w.txtFjoldistadfanga->text(),
                          w.txtHverfi->text(),     w.fplysing->toPlainText()};
                romanOn = w.txtromvnr->isEnabled();
                deleteOn = w.cmdEyda->isEnabled();
            },
            QStringLiteral("30020"));
        QCOMPARE(title, QStringLiteral("Skráning staðvísis"));
        QCOMPARE(rows, 5);
        QCOMPARE(active, 2);
        QCOMPARE(fields,
                 (QStringList{"30020", "Esjuberg", "I", "Esjuberg", "Esjubergi", "Esjubergs", "Esjuberg",
                              "2: Bæjarheiti", "1", "162", "Jörð undir Esju, getið í máldögum."}));
        QVERIFY(romanOn);
        QVERIFY(!deleteOn);
        fx.expectSent({{Lista, "0000;03;0;"}, {Lista, "0000;03;1;30020;"}, {Skyring, "30020;"}});
    }

    // The grid's columns, from the fields of a list row.
    void gridColumns()
    {
        WindowFixture fx(kjalarnes());
        QStringList headers, row4;
        open(fx.answerer, [&](frmGotur& w) {
            for (int c = 1; c <= w.sprgotur->MaxCols(); ++c) {
                headers << w.sprgotur->cellText(0, c);
                row4 << w.sprgotur->GetText(c, 4);
            }
        });
        QCOMPARE(headers, (QStringList{"Auðkenni", "Heiti", "rómv", "viðskeyti", "Stf", "Þolfall", "Þágufall",
                                       "Eignafall", "Tegund", "Styttheiti"}));
        QCOMPARE(row4, (QStringList{"30030", "Grundarhverfi", "", "", "5", "Grundarhverfi", "Grundarhverfi",
                                    "Grundarhverfis", "3", "Grundarhv."}));
    }

    // "Eyða" goes by the count the server gives now, not the list's.
    void deleteFollowsTheCount_data()
    {
        QTest::addColumn<QString>("listCount");
        QTest::addColumn<QString>("singleAnswer"); // the count, or "100" for no answer
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("now unused") << "1"
                                    << "0"
                                    << "0" << true;
        QTest::newRow("now used") << "0"
                                  << "3"
                                  << "3" << false;
        QTest::newRow("no count: the list's stays") << "0"
                                                    << "100"
                                                    << "0" << true;
        QTest::newRow("no count, used") << "2"
                                        << "100"
                                        << "2" << false;
    }

    void deleteFollowsTheCount()
    {
        QFETCH(QString, listCount);
        QFETCH(QString, singleAnswer);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);

        const QString listed =
            QStringLiteral("162;30020;2;Esjuberg;I;;%1;Esjuberg;Esjubergi;Esjubergs;Esjuberg");
        ServerScript s = kjalarnes({Hof, listed.arg(listCount)});
        if (singleAnswer == u"100")
            s += on(Lista, single("30020")).error(100);
        else
            s += on(Lista, single("30020")).row(listed.arg(singleAnswer)).row("&&&");
        WindowFixture fx(s);
        QString count;
        bool enabledNow = !enabled;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                count = w.txtFjoldistadfanga->text();
                enabledNow = w.cmdEyda->isEnabled();
            },
            QStringLiteral("30020"));
        QCOMPARE(count, shown);
        QCOMPARE(enabledNow, enabled);
        QCOMPARE(core::mainWindowLink().statusText(), QString());
    }

    // Failures of the row load are told in the status panel; the fields
    // keep the list's values.
    void rowLoadFailures_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("status");

        QTest::newRow("count refused")
            << on(Lista, single("30010")).status(7).text() << QStringLiteral("Villa 7, sækja staðvísir");
        QTest::newRow("explanation refused") << on(Skyring, QStringLiteral("30010;")).status(9).text()
                                             << QStringLiteral("Villa 9, sækja skýringu fyrir staðvísir");
    }

    void rowLoadFailures()
    {
        QFETCH(QString, script);
        QFETCH(QString, status);
        WindowFixture fx(kjalarnes().text() + script);
        RecordingLink link;
        core::setMainWindowLink(&link);
        QString id, explanation = QStringLiteral("x");
        open(fx.answerer, [&](frmGotur& w) {
            id = w.txtgotunumer->text();
            explanation = w.fplysing->toPlainText();
        });
        core::setMainWindowLink(nullptr);
        QCOMPARE(id, QStringLiteral("30010"));
        QCOMPARE(explanation, QString());
        QVERIFY2(link.events.contains(QStringLiteral("panel:") + status), qPrintable(link.events.join(u'|')));
    }

    // A designator the list does not hold: row 1 is loaded.
    void callersDesignatorNotListed()
    {
        WindowFixture fx(kjalarnes());
        QString id;
        open(
            fx.answerer, [&](frmGotur& w) { id = w.txtgotunumer->text(); }, QStringLiteral("99999"));
        QCOMPARE(id, QStringLiteral("30010"));
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // An empty settlement: nothing loaded, the caller's district stays.
    void emptyList()
    {
        WindowFixture fx(on(Lista, ListText).row(QStringLiteral("&&&")));
        int rows = -1;
        QString id, district;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                rows = w.sprgotur->MaxRows();
                id = w.txtgotunumer->text();
                district = w.txtHverfi->text();
            },
            QStringLiteral("30010"), QStringLiteral("170"));
        QCOMPARE(rows, 0);
        QCOMPARE(id, QStringLiteral("0"));
        QCOMPARE(district, QStringLiteral("170"));
        fx.expectSent({{Lista, ListText}});
    }

    // A refused list: the connector's message, and nothing loaded.
    void listRefused()
    {
        WindowFixture fx(on(Lista, ListText).status(1).message(QStringLiteral("Byggð fannst ekki")));
        int rows = -1;
        // The box comes while the window loads, before it is shown.
        fx.answerer.pushClick(Ok);
        open(fx.answerer, [&](frmGotur& w) { rows = w.sprgotur->MaxRows(); });
        QCOMPARE(fx.answerer.shown().size(), 2);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Byggð fannst ekki"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 4);
        QCOMPARE(rows, 0);
        fx.expectSent({{Lista, ListText}});
    }

    // One designator: the fields stay empty until the user double-clicks it.
    void singleRow()
    {
        WindowFixture fx(kjalarnes({Hof}));
        QString before, after, district;
        open(fx.answerer, [&](frmGotur& w) {
            before = w.txtgotunumer->text() + u'|' + w.txtHeitinf->text();
            district = w.txtHverfi->text();
            QCOMPARE(fx.server.requestLines().size(), 1);
            doubleClick(w.sprgotur, 0);
            after = w.txtgotunumer->text() + u'|' + w.txtHeitinf->text();
        });
        QCOMPARE(before, QStringLiteral("0|"));
        QCOMPARE(district, QStringLiteral("162"));
        QCOMPARE(after, QStringLiteral("30010|Hof"));
        fx.expectSent({{Lista, ListText}, {Lista, single("30010")}, {Skyring, "30010;"}});
    }

    // Moving to another row with the mouse loads it.
    void clickLoadsAnotherRow()
    {
        WindowFixture fx(kjalarnes());
        QString id;
        open(fx.answerer, [&](frmGotur& w) {
            click(w.sprgotur, 3);
            id = w.txtgotunumer->text();
        });
        QCOMPARE(id, QStringLiteral("30030"));
        expectSentAfterOpening(fx, QStringLiteral("30010"), openedOn(QStringLiteral("30030")).mid(1));
    }

    // The search finds the first name that begins with the text as typed.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("row");

        QTest::newRow("Esj finds") << "Esj"
                                   << "30020" << 2;
        QTest::newRow("esj does not") << "esj"
                                      << "30010" << 1;
        QTest::newRow("Grundarhv") << "Grundarhv"
                                   << "30030" << 4;
        QTest::newRow("nothing begins so") << "Xyz"
                                           << "30010" << 1;
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, id);
        QFETCH(int, row);
        WindowFixture fx(kjalarnes());
        QString loaded;
        int active = 0;
        open(fx.answerer, [&](frmGotur& w) {
            type(w.Text1, text);
            loaded = w.txtgotunumer->text();
            active = w.sprgotur->ActiveRow();
        });
        QCOMPARE(loaded, id);
        QCOMPARE(active, row);
        const QStringList sent = fx.server.requestLines();
        QCOMPARE(sent.last(), QString::number(Skyring) + u' ' + id + u';');
    }

    // --- Editing ---------------------------------------------------------------------

    void shortName_data()
    {
        QTest::addColumn<QString>("roman");
        QTest::addColumn<QString>("nominative");
        QTest::addColumn<QString>("shortName");

        QTest::newRow("21 characters") << ""
                                       << "Hólmavíkurbæjarhverfi"
                                       << "";
        QTest::newRow("21 characters with II") << "II"
                                               << "Hólmavíkurbæjarhverfi"
                                               << "";
        QTest::newRow("12 characters with II") << "II"
                                               << "Hvammshólmur"
                                               << "Hvammshólmur II";
        QTest::newRow("20 characters: no room for II") << "II"
                                                       << "Hólmavíkurbæjarhverf"
                                                       << "Hólmavíkurbæjarhverf";
        QTest::newRow("no numeral") << ""
                                    << "Hvammshólmur"
                                    << "Hvammshólmur";
    }

    void shortName()
    {
        QFETCH(QString, roman);
        QFETCH(QString, nominative);
        QFETCH(QString, shortName);
        WindowFixture fx(kjalarnes());
        QString result;
        open(fx.answerer, [&](frmGotur& w) {
            click(w.cmdnygata);
            w.txtromvnr->setText(roman);
            type(w.txtHeitinf, nominative);
            result = w.txtStyttheiti->text();
        });
        QCOMPARE(result, shortName);
    }

    // Keys typed into the Roman numeral box: digits of the main keyboard,
    // blanks and letters that are no numeral are taken out again.
    void romanNumeral_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("roman");

        QTest::newRow("i i 4") << "ii4"
                               << "II";
        QTest::newRow("x i v") << "xiv"
                               << "XIV";
        QTest::newRow("blank and b") << "i b"
                                     << "I";
        QTest::newRow("m c d l") << "mcdl"
                                 << "MCDL";
        QTest::newRow("digits only") << "12"
                                     << "";
    }

    void romanNumeral()
    {
        QFETCH(QString, keys);
        QFETCH(QString, roman);
        WindowFixture fx(kjalarnes());
        QString typed, shortName;
        open(fx.answerer, [&](frmGotur& w) {
            QTest::keyClicks(w.txtromvnr, keys);
            typed = w.txtromvnr->text();
            shortName = w.txtStyttheiti->text();
        });
        QCOMPARE(typed, roman);
        QCOMPARE(shortName, roman.isEmpty() ? QStringLiteral("Hof") : QStringLiteral("Hof ") + roman);
    }

    // The numeric pad's digits are other keys: they stay; the caret stays
    // where the user typed.
    void romanNumeralPadAndCaret()
    {
        WindowFixture fx(kjalarnes());
        QString padded, middle;
        int caret = -1;
        open(fx.answerer, [&](frmGotur& w) {
            QTest::keyClicks(w.txtromvnr, QStringLiteral("v"));
            QTest::keyClick(w.txtromvnr, Qt::Key_4, Qt::KeypadModifier);
            padded = w.txtromvnr->text();
            w.txtromvnr->setText(QStringLiteral("XV"));
            w.txtromvnr->setCursorPosition(1);
            QTest::keyClicks(w.txtromvnr, QStringLiteral("7"));
            middle = w.txtromvnr->text();
            caret = w.txtromvnr->cursorPosition();
        });
        QCOMPARE(padded, QStringLiteral("V4"));
        QCOMPARE(middle, QStringLiteral("XV"));
        QCOMPARE(caret, 1);
    }

    // Streets and places have no Roman numeral.
    void typeSetsTheRomanBox_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("0 undefined") << 0 << true;
        QTest::newRow("1 street") << 1 << false;
        QTest::newRow("2 farm") << 2 << true;
        QTest::newRow("3 place") << 3 << false;
    }

    void typeSetsTheRomanBox()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        WindowFixture fx(kjalarnes());
        bool box = !enabled, label = !enabled, loaded = false;
        open(fx.answerer, [&](frmGotur& w) {
            w.cboTegund->setCurrentIndex(type);
            box = w.txtromvnr->isEnabled();
            label = w.Label10->isEnabled();
            // Loading a place name sets its type, and the box with it.
            w.hladaLinu(4);
            loaded = w.txtromvnr->isEnabled();
        });
        QCOMPARE(box, enabled);
        QCOMPARE(label, enabled);
        QVERIFY(!loaded);
    }

    // "Skrá nýjan" empties the fields and keeps the type.
    void newClearsTheFields()
    {
        WindowFixture fx(kjalarnes() + on(Skyring, QStringLiteral("30010;")).row("Gamalt býli").row("&&&&"));
        QStringList fields;
        bool deleteOn = true;
        open(fx.answerer, [&](frmGotur& w) {
            type(w.txtVidskeyti, QStringLiteral("eystra"));
            w.txtromvnr->setText(QStringLiteral("II"));
            click(w.cmdnygata);
            fields = {w.txtgotunumer->text(),       w.txtHeitinf->text(),      w.txtheititf->text(),
                      w.txtheitigf->text(),         w.txtheitief->text(),      w.txtStyttheiti->text(),
                      w.txtVidskeyti->text(),       w.txtromvnr->text(),       w.fplysing->toPlainText(),
                      w.txtFjoldistadfanga->text(), w.cboTegund->currentText()};
            deleteOn = w.cmdEyda->isEnabled();
        });
        QCOMPARE(fields, (QStringList{"0", "", "", "", "", "", "", "", "", "0", "2: Bæjarheiti"}));
        QVERIFY(!deleteOn);
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // The three refusals of "Staðfesta": nothing is sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");

        QTest::newRow("empty short name")
            << "short"
            << "Fyllið út í stytt heiti" << forms::applicationTitle() << "txtStyttheiti";
        QTest::newRow("new of undefined type") << "new"
                                               << "Ekki leyfilegt að stofna staðvísir sem óskilgreindann"
                                               << forms::applicationTitle() << "cboTegund";
        QTest::newRow("existing of undefined type") << "existing"
                                                    << "Vinsamlegast tilgreinið tegund staðvísis."
                                                    << "Tegund óskilgreind"
                                                    << "cboTegund";
    }

    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        WindowFixture fx(kjalarnes());
        QString focused;
        open(fx.answerer, [&](frmGotur& w) {
            showActive(w);
            if (what == u"short") {
                type(w.txtStyttheiti, QStringLiteral("  "));
            } else {
                if (what == u"new") {
                    typeHolmur(w);
                }
                w.cboTegund->setCurrentIndex(0);
            }
            fx.answerer.pushClick(Ok);
            click(w.cmdStadfesta);
            focused = w.focusWidget() ? w.focusWidget()->objectName() : QString();
        });
        QCOMPARE(fx.answerer.shown().size(), 2);
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, title);
        QCOMPARE(box.icon, 3);
        QCOMPARE(focused, focus);
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // Renaming a designator that addresses use asks first.
    void renameAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("idAfter");
        QTest::addColumn<QString>("nameAfter");

        QTest::newRow("Já saves") << "&Já" << true << "30030"
                                  << "Grundarhverfið";
        QTest::newRow("Nei, skrá nýjan clears") << "Nei, skrá nýjan" << false << "0"
                                                << "";
        QTest::newRow("Hætta við stops") << "Hætta við" << false << "30030"
                                         << "Grundarhverfið";
    }

    void renameAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, sent);
        QFETCH(QString, idAfter);
        QFETCH(QString, nameAfter);
        WindowFixture fx(kjalarnes() + on(Skra).row(QStringLiteral("30030")));
        QString id, name;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                type(w.txtHeitinf, QStringLiteral("Grundarhverfið"));
                type(w.txtStyttheiti, QStringLiteral("Grundarhv."));
                fx.answerer.pushClick(answer);
                click(w.cmdStadfesta);
                id = w.txtgotunumer->text();
                name = w.txtHeitinf->text();
            },
            QStringLiteral("30030"));
        QCOMPARE(fx.answerer.shown().size(), 2);
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
        QVERIFY2(
            box.text.startsWith(QStringLiteral("5 heinum tengd viðkomandi staðvísi munu breyta um heiti, "
                                               "Lögheimili þeirra einstaklinga sem þar eru skráðir")),
            qPrintable(box.text));
        QCOMPARE(box.title, QStringLiteral("Athugið"));
        QCOMPARE(box.buttons, (QStringList{"&Já", "Nei, skrá nýjan", "Hætta við"}));
        QCOMPARE(box.defaultButton, QStringLiteral("Hætta við"));
        QCOMPARE(id, idAfter);
        QCOMPARE(name, nameAfter);
        if (sent)
            expectSentAfterOpening(fx, QStringLiteral("30030"),
                                   {{Skra, "30030;Grundarhverfið;Grundarhverfi;Grundarhverfi;Grundarhverfis;"
                                           "Grundarhv.;;;3;162;0000;;"},
                                    {Lista, ListText}});
        else
            expectSentAfterOpening(fx, QStringLiteral("30030"), {});
    }

    // The same name, or a designator no address uses: no question.
    void saveWithoutQuestion_data()
    {
        QTest::addColumn<QString>("gata");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");

        QTest::newRow("used, name kept") << "30030"
                                         << "Grundarhverfi"
                                         << "30030;Grundarhverfi;Grundarhverfi;Grundarhverfi;Grundarhverfis;"
                                            "Grundarhv.;;;3;162;0000;;";
        QTest::newRow("unused, renamed")
            << "30021"
            << "Esjubergskot"
            << "30021;Esjubergskot;Esjuberg;Esjubergi;Esjubergs;Esjuberg;;II;2;162;"
               "0000;;";
    }

    void saveWithoutQuestion()
    {
        QFETCH(QString, gata);
        QFETCH(QString, name);
        QFETCH(QString, sent);
        WindowFixture fx(kjalarnes() + on(Skra).row(gata));
        open(
            fx.answerer,
            [&](frmGotur& w) {
                const QString shortName = w.txtStyttheiti->text();
                type(w.txtHeitinf, name);
                type(w.txtStyttheiti, shortName);
                click(w.cmdStadfesta);
            },
            gata);
        expectSentAfterOpening(fx, gata, {{Skra, sent}, {Lista, ListText}});
    }

    // Saving: the designator, then its explanation, then the list again.
    void save_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QStringList>("sent"); // after opening on Hof
        QTest::addColumn<QString>("message");  // text|title of the box shown, if any
        QTest::addColumn<QString>("id");       // the identifier box and Gata afterwards

        const QString holmur = QStringLiteral("833 0;Hólmur;Hólm;Hólmi;Hólms;Hólmur;;;2;162;0000;;");
        const QString reload = QStringLiteral("852 0000;03;0;");
        const ServerScript accepted =
            on(Skra).row(QStringLiteral("30040")) + on(Langur).status(0) + on(SkraSkyringu).status(0);

        QTest::newRow("new, with explanation")
            << accepted.text() << "Skipt úr landi Hofs"
            << QStringList{holmur, "787 1;19;Skipt úr landi Hofs;", "900 30040;312;", reload} << QString()
            << "30040";
        QTest::newRow("new, without explanation")
            << accepted.text() << "" << QStringList{holmur, reload} << QString() << "30040";
        // Two pieces of 250 characters and the rest.
        QTest::newRow("long explanation") << accepted.text() << QString(520, u'a')
                                          << QStringList{holmur,
                                                         "787 1;250;" + QString(250, u'a'),
                                                         "787 0;250;" + QString(250, u'a'),
                                                         "787 0;20;" + QString(20, u'a'),
                                                         "900 30040;312;",
                                                         reload}
                                          << QString() << "30040";
        // The designator would get a partial text, or an earlier one.
        QTest::newRow("refused upload: no 900")
            << (on(Skra).row(QStringLiteral("30040")) + on(Langur).error(5)).text() << "Skipt úr landi Hofs"
            << QStringList{holmur, "787 1;19;Skipt úr landi Hofs;", reload} << " villa 5       |Villuskilaboð"
            << "30040";
        QTest::newRow("explanation not attached")
            << (on(Skra).row(QStringLiteral("30040")) + on(Langur).status(0) + on(SkraSkyringu).status(3))
                   .text()
            << "Skipt úr landi Hofs"
            << QStringList{holmur, "787 1;19;Skipt úr landi Hofs;", "900 30040;312;", reload}
            << "Ekki tókst að skrá skýringu með staðvísi|" + forms::applicationTitle() << "30040";
        QTest::newRow("not created") << on(Skra).status(7).text() << "Skipt úr landi Hofs"
                                     << QStringList{holmur, reload}
                                     << "Villa: 7stofna staðvísir|" + forms::applicationTitle() << "0";
        QTest::newRow("268: the name exists")
            << on(Skra).error(268).text() << "Skipt úr landi Hofs" << QStringList{holmur}
            << "Villa staðvísir þegar til í byggð 0000-03, ekki er leyfilegt að tvískrá sama staðvísir innan "
               "byggðar.|Villa"
            << "0";
    }

    void save()
    {
        QFETCH(QString, script);
        QFETCH(QString, explanation);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        QFETCH(QString, id);
        WindowFixture fx(kjalarnes().text() + script);
        QString shownId, gata, shortName;
        open(fx.answerer, [&](frmGotur& w) {
            typeHolmur(w);
            w.fplysing->setPlainText(explanation);
            if (!message.isEmpty())
                fx.answerer.pushClick(Ok);
            click(w.cmdStadfesta);
            shownId = w.txtgotunumer->text();
            gata = w.Gata;
            shortName = w.txtStyttheiti->text();
        });
        QCOMPARE(fx.server.requestLines().mid(3), sent);
        QCOMPARE(shownId, id);
        QCOMPARE(gata, id == u"0" ? QStringLiteral("30010") : id);
        QCOMPARE(shortName, QStringLiteral("Hólmur"));
        if (message.isEmpty()) {
            QCOMPARE(fx.answerer.shown().size(), 1);
        } else {
            QCOMPARE(fx.answerer.shown().size(), 2);
            const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
            QCOMPARE(box.text + u'|' + box.title, message);
        }
    }

    // A ";" typed into any field stays inside it; the boxes show what was sent.
    void semicolonsStayInTheirFields()
    {
        WindowFixture fx(kjalarnes() + on(Skra).row(QStringLiteral("30040")) + on(Langur).status(0) +
                         on(SkraSkyringu).status(0));
        QString nominative, explanation;
        open(fx.answerer, [&](frmGotur& w) {
            click(w.cmdnygata);
            w.cboTegund->setCurrentIndex(2);
            type(w.txtHeitinf, QStringLiteral("Hól;mur"));
            type(w.txtheititf, QStringLiteral("a;b;c"));
            type(w.txtVidskeyti, QStringLiteral("ytra;"));
            w.txtromvnr->setText(QStringLiteral("I;I"));
            type(w.txtStyttheiti, QStringLiteral("Hól;m"));
            w.fplysing->setPlainText(QStringLiteral("x;y;z"));
            click(w.cmdStadfesta);
            nominative = w.txtHeitinf->text();
            explanation = w.fplysing->toPlainText();
        });
        expectSentAfterOpening(fx, QStringLiteral("30010"),
                               {{Skra, "0;Hól mur;a b,c;;;Hól m;ytra ;I I;2;162;0000;;"},
                                {Langur, "1;5;x y,z;"},
                                {SkraSkyringu, "30040;312;"},
                                {Lista, ListText}});
        QCOMPARE(nominative, QStringLiteral("Hól mur"));
        QCOMPARE(explanation, QStringLiteral("x y,z"));
    }

    // After a save the saved designator's row is active; the fields keep
    // what they hold, and the new designator can be deleted.
    void savedRowActive()
    {
        WindowFixture fx(kjalarnes() + on(Skra).row(QStringLiteral("30021")));
        int active = 0;
        QString name;
        bool deleteOn = false;
        open(fx.answerer, [&](frmGotur& w) {
            w.hladaLinu(3);
            type(w.txtheititf, QStringLiteral("Esjubergskot"));
            click(w.cmdStadfesta);
            active = w.sprgotur->ActiveRow();
            name = w.txtheititf->text();
            deleteOn = w.cmdEyda->isEnabled();
        });
        QCOMPARE(active, 3);
        QCOMPARE(name, QStringLiteral("Esjubergskot"));
        QVERIFY(deleteOn);
    }

    // --- Deleting --------------------------------------------------------------------

    // The designator below takes the deleted one's place in the fields.
    void deleteRow3Of5()
    {
        WindowFixture fx(kjalarnes() + on(Eyda).status(0));
        int rows = 0;
        QString id, name;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                QVERIFY(w.cmdEyda->isEnabled());
                fx.answerer.pushClick(QStringLiteral("&Já"));
                click(w.cmdEyda);
                rows = w.sprgotur->MaxRows();
                id = w.txtgotunumer->text();
                name = w.txtHeitinf->text();
            },
            QStringLiteral("30021"));
        const DialogAnswerer::Shown& box = fx.answerer.shown().at(1);
        QCOMPARE(box.text, QStringLiteral("Ertu viss um að þú viljir eyða Esjuberg"));
        QCOMPARE(box.title, QStringLiteral("Eyða götu"));
        QCOMPARE(box.defaultButton, QStringLiteral("&Nei"));
        QCOMPARE(rows, 4);
        QCOMPARE(id, QStringLiteral("30030"));
        QCOMPARE(name, QStringLiteral("Grundarhverfi"));
        expectSentAfterOpening(fx, QStringLiteral("30021"),
                               {{Eyda, "30021;"}, {Lista, single("30030")}, {Skyring, "30030;"}});
    }

    // Deleting the last row leaves the fields for a new designator.
    void deleteLastRow()
    {
        WindowFixture fx(kjalarnes() + on(Eyda).status(0));
        QString id;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                fx.answerer.pushClick(QStringLiteral("&Já"));
                click(w.cmdEyda);
                id = w.txtgotunumer->text();
            },
            QStringLiteral("30050"));
        QCOMPARE(id, QStringLiteral("0"));
        expectSentAfterOpening(fx, QStringLiteral("30050"), {{Eyda, "30050;"}});
    }

    void deleteRefused_data()
    {
        QTest::addColumn<QString>("gata");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sent");

        QTest::newRow("answered Nei") << "30021"
                                      << "&Nei" << QString() << false;
        // Pressed while disabled (by code): the count refuses it.
        QTest::newRow("used by addresses")
            << "30030"
            << "&Já"
            << "Ekki hægt að eyða.  Þessi staðvísir er notaður af 5 staðföngum" << false;
        QTest::newRow("server refuses") << "30021"
                                        << "&Já"
                                        << "Villa: 7 eyða götu" << true;
    }

    void deleteRefused()
    {
        QFETCH(QString, gata);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(bool, sent);
        WindowFixture fx(kjalarnes() + on(Eyda).status(7));
        int rows = 0;
        QString id;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                fx.answerer.pushClick(answer);
                if (!message.isEmpty())
                    fx.answerer.pushClick(Ok);
                w.cmdEydaClick();
                rows = w.sprgotur->MaxRows();
                id = w.txtgotunumer->text();
            },
            gata);
        QCOMPARE(rows, 5);
        QCOMPARE(id, gata);
        if (!message.isEmpty())
            QCOMPARE(fx.answerer.shown().at(2).text, message);
        expectSentAfterOpening(fx, gata, sent ? QList<Sent>{{Eyda, gata + u';'}} : QList<Sent>{});
    }

    // A designator not yet saved has nothing to delete: nothing is asked or sent.
    void deleteNewDesignator()
    {
        WindowFixture fx(kjalarnes({Hof, EsjubergII}));
        bool deleteOn = true;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                click(w.cmdnygata);
                deleteOn = w.cmdEyda->isEnabled();
                w.cmdEydaClick();
            },
            QStringLiteral("30021"));
        QVERIFY(!deleteOn);
        QCOMPARE(fx.answerer.shown().size(), 1);
        expectSentAfterOpening(fx, QStringLiteral("30021"), {});
    }

    // A row without a designator, or of a type the list does not know,
    // loads as "Skrá nýjan" leaves the fields.
    void rowWithoutDesignator_data()
    {
        QTest::addColumn<QString>("row");

        QTest::newRow("type 7") << "162;30060;7;Skrýtið;;;0;;;;Skrýtið";
        QTest::newRow("empty type") << "162;30060;;Skrýtið;;;0;;;;Skrýtið";
        QTest::newRow("no identifier") << "162;;2;Skrýtið;;;0;;;;Skrýtið";
    }

    void rowWithoutDesignator()
    {
        QFETCH(QString, row);
        WindowFixture fx(kjalarnes({Hof, row}));
        QString id, name;
        open(fx.answerer, [&](frmGotur& w) {
            w.hladaLinu(2);
            id = w.txtgotunumer->text();
            name = w.txtHeitinf->text();
        });
        QCOMPARE(id, QStringLiteral("0"));
        QCOMPARE(name, QString());
        expectSentAfterOpening(fx, QStringLiteral("30010"), {});
    }

    // --- Closing and size ------------------------------------------------------------

    void backAndEscapeClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Til baka") << false;
        QTest::newRow("Esc") << true;
    }

    void backAndEscapeClose()
    {
        QFETCH(bool, escape);
        WindowFixture fx(kjalarnes());
        const int result = open(fx.answerer, [&](frmGotur& w) {
            if (escape)
                press(w.Text1, Qt::Key_Escape);
            else
                click(w.Command1);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(fx.answerer.shown().at(0).form, QStringLiteral("frmGotur"));
        QCOMPARE(fx.answerer.shown().size(), 1);
        QApplication::processEvents();
        QVERIFY(!forms::loadedInstance<frmGotur>());
    }

    // A larger window gives the grid and the explanation the room;
    // "Til baka" stays in the bottom right corner.
    void resizing()
    {
        WindowFixture fx(kjalarnes());
        QSize least;
        int gridBefore = 0, gridAfter = 0, boxBefore = 0, boxAfter = 0;
        QRect back;
        QSize size;
        open(fx.answerer, [&](frmGotur& w) {
            least = w.minimumSize();
            gridBefore = w.sprgotur->height();
            boxBefore = w.fplysing->height();
            w.resize(least + QSize(300, 200));
            QApplication::processEvents();
            gridAfter = w.sprgotur->height();
            boxAfter = w.fplysing->height();
            back = w.Command1->geometry();
            size = w.size();
        });
        QVERIFY(least.width() > 700 && least.height() > 500);
        QVERIFY(gridAfter >= gridBefore + 150);
        QVERIFY(boxAfter >= boxBefore + 150);
        QVERIFY(size.width() - back.right() < 30);
        QVERIFY(size.height() - back.bottom() < 30);
    }

    // --- The sample world ------------------------------------------------------------

    // The window over the sample designators of Kjalarnes, as a picture.
    void screenshot()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) +
                         sampleScenario(QStringLiteral("designators.txt")));
        int rows = 0, colours = 0, gridColours = 0;
        QString count, explanation;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                QApplication::processEvents();
                rows = w.sprgotur->MaxRows();
                count = w.txtFjoldistadfanga->text();
                explanation = w.fplysing->toPlainText();
                saveScreenshot(w, QStringLiteral("frmGotur.png"));
                colours = colourCount(w.grab().toImage(), 40);
                gridColours = colourCount(w.sprgotur->viewport()->grab().toImage(), 12);
            },
            QStringLiteral("30020"));
        QCOMPARE(rows, 4);
        QCOMPARE(count, QStringLiteral("1"));
        QVERIFY(explanation.startsWith(QStringLiteral("Jörð undir Esju.")));
        QVERIFY(
            explanation.endsWith(QStringLiteral("fyrstu á landinu. Esjuberg II var skipt út úr jörðinni.")));
        // Texts drawn, in the grid and around it: more than a background and frames.
        QVERIFY2(colours >= 40, qPrintable(QString::number(colours)));
        QVERIFY2(gridColours >= 12, qPrintable(QString::number(gridColours)));
    }

    // The sample world's save, refusal and deletion of a designator.
    void sampleWorldSaveAndDelete()
    {
        WindowFixture fx(sampleScenario(QStringLiteral("codes.txt")) +
                         sampleScenario(QStringLiteral("designators.txt")));
        QString saved;
        open(
            fx.answerer,
            [&](frmGotur& w) {
                typeHolmur(w);
                w.fplysing->setPlainText(QStringLiteral("Nýbýli"));
                click(w.cmdStadfesta);
                saved = w.txtgotunumer->text();
                fx.answerer.pushClick(QStringLiteral("&Já"));
                click(w.cmdEyda);
                click(w.cmdnygata);
                w.cboTegund->setCurrentIndex(2);
                type(w.txtHeitinf, QStringLiteral("Hof"));
                fx.answerer.pushClick(Ok);
                click(w.cmdStadfesta);
            },
            QStringLiteral("30010"));
        QCOMPARE(saved, QStringLiteral("30040"));
        QCOMPARE(fx.answerer.shown().size(), 3);
        QVERIFY(fx.answerer.shown().at(2).text.startsWith(QStringLiteral("Villa staðvísir þegar til")));
        const QStringList sent = fx.server.requestLines();
        QVERIFY(sent.contains(QStringLiteral("838 30040;")));
        QCOMPARE(sent.last(), QStringLiteral("833 0;Hof;;;;Hof;;;2;162;0000;;"));
    }
};

QTEST_MAIN(TestFrmGotur)
#include "tst_frmgotur.moc"
