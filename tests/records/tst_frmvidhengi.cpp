/*
 * Drives the attachment window through its buttons and checks what it sends out and what it shows
 * afterwards. For cmdSkjal the tests put a shell script and a settings file into the fixture's
 * environment, click, then read the message box and the arguments the script noted down. For the
 * two pick buttons the server's replies are scripted, a queued action reads and answers the
 * picker, and the sent request and the filled fields are compared. Settings, globals and dialog
 * answers are put in place before the click, because the dialogs come up and are answered while it
 * runs.
 */
#include "core/mainlink.h"
#include "forms/modal.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "records/frmVelja.h"
#include "records/frmVidhengi.h"
#include "records/pick.h"
#include "records/requests.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using records::frmVidhengi;
using records::SaekjaEignarhlutaMhl;
using records::SaekjaMatseiningarSkrar;
using records::SaekjaMatshlutalista;

namespace {

// A stand-in for the attachment program: writes its arguments, one a line,
// next to itself and ends with the exit code the test put there.
QString writeAttachProgram(const TestEnvironment& env, int exitCode)
{
    const QString path = env.path(QStringLiteral("vidhengi.sh"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    // The argument file is emptied first, so a run without arguments leaves an empty file and not
    // the last run's list. The quoted "$@" keeps an argument with blanks whole, which
    // fieldWithBlankIsOneArgument depends on.
    script.write("#!/bin/sh\n"
                 "dir=$(dirname \"$0\")\n"
                 ": > \"$dir/args.txt\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$dir/args.txt\"; done\n"
                 "exit \"$(cat \"$dir/exitcode\")\"\n");
    script.close();
    // Without the execute bit the script could not be started as a program, and the exit code
    // cases would fail before reaching their codes.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The script reads this file when it runs, so the same script text serves for each exit code.
    // Both files lie in the environment's directory, where $0 leads the script.
    QFile code(env.path(QStringLiteral("exitcode")));
    if (code.open(QIODevice::WriteOnly))
        code.write(QByteArray::number(exitCode));
    return path;
}

// Opening for writing empties the file, so the settings then hold this one key and nothing else. A
// failed QVERIFY here returns from the helper only; the calling test runs on with the failure
// recorded.
void setAttachProgram(const TestEnvironment& env, const QString& path)
{
    QFile ini(env.path(QStringLiteral("matari.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Almennt]\r\nVidhengisforrit=" + path.toUtf8() + "\r\n");
}

// Gives an empty list when the file is missing, so a program that never ran fails the comparison
// with the expected arguments.
QStringList receivedArguments(const TestEnvironment& env)
{
    QFile f(env.path(QStringLiteral("args.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Each argument ends with a newline, so "100345\n0\n" splits into "100345", "0" and an empty
    // string. Just that last piece is dropped; an argument that was itself empty stays in the list
    // as an empty line.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The window as the menu command opens it for the parcel 100345.
frmVidhengi& opened()
{
    // The other key fields are left as the window starts with them; attach relies on this when it
    // expects "0" for each of the three.
    frmVidhengi& w = forms::instance<frmVidhengi>();
    w.txtLandnr->setText(QStringLiteral("100345"));
    w.lbleign->setText(QStringLiteral("Melavegur 3"));
    w.show();
    return w;
}

// What the picker showed, copied out as plain text so that the test can compare it after the
// dialog has been answered.
struct PickerList {
    QString title;
    QStringList headers;
    QList<QStringList> rows;
};

// Records the picker's list and picks the item at `row` (none when -1).
DialogAnswerer::Action pickRow(PickerList& seen, int row)
{
    // `seen` is held by reference and filled when the picker comes up, so the caller's PickerList
    // must outlive the click. Texts are appended, so one PickerList serves for one picker.
    return [&seen, row](QDialog& d) {
        // The cast is unchecked: this action may only be queued where the dialog it answers is a
        // frmVelja.
        auto& velja = static_cast<records::frmVelja&>(d);
        seen.title = velja.windowTitle();
        QTreeWidgetItem* header = velja.lstListi->headerItem();
        for (int c = 0; c < velja.lstListi->columnCount(); ++c)
            seen.headers << header->text(c);
        // The whole list is copied before a button is clicked, so the record does not depend on
        // what the click does to the dialog.
        for (int i = 0; i < velja.lstListi->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < velja.lstListi->columnCount(); ++c)
                cells << velja.lstListi->topLevelItem(i)->text(c);
            seen.rows << cells;
        }
        if (row < 0) {
            click(velja.cmdHaetta);
            return;
        }
        // `row` counts from 0, so 2 picks the third item. The item has to be selected before
        // cmdVelja confirms the choice.
        click(velja.lstListi, row);
        click(velja.cmdVelja);
    };
}

} // namespace

class TestFrmVidhengi : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one.
    // Unloading the window keeps typed keys from reaching the next opened(). The test's own
    // fixture is a local variable and is already gone by then.
    void cleanup()
    {
        if (frmVidhengi* w = forms::loadedInstance<frmVidhengi>())
            forms::unloadWindow(w);
    }

    // The real program is run and waited for; its exit code decides the message.
    void attach_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("error");

        QTest::newRow("0 attached") << 0 << QStringLiteral("Skjali bætti við") << false;
        QTest::newRow("1 cancelled") << 1 << QStringLiteral("Hætt við") << false;
        // A code other than 0 and 1 is put into the message in parentheses, here 5, and the box
        // carries the error icon.
        QTest::newRow("5 failed") << 5 << QStringLiteral("Villa við að tengja skjal (5)") << true;
    }

    void attach()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, error);

        // The fixture comes first because its environment supplies the directory for the script
        // and the settings.
        WindowFixture fx;
        setAttachProgram(fx.env, writeAttachProgram(fx.env, exitCode));
        core::gNotandanumer = 321;
        fx.answerer.pushClick(Ok);

        frmVidhengi& w = opened();
        click(w.cmdSkjal);

        // The count is checked before at(0) is used: a failed QCOMPARE leaves the test, while at()
        // on an empty list would stop the whole run.
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, message);
        QCOMPARE(fx.answerer.shown().at(0).icon == 1, error);
        // Only the land number was filled: the other keys go as "0" and show so.
        QCOMPARE(receivedArguments(fx.env),
                 (QStringList{QStringLiteral("100345"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("321")}));
        QCOMPARE(w.txtfnum->text(), QStringLiteral("0"));
        QCOMPARE(w.txtmhlnr->text(), QStringLiteral("0"));
        QCOMPARE(w.txteining->text(), QStringLiteral("0"));
        // The window stays open and usable after the box, whether the program succeeded, was
        // cancelled or failed.
        QVERIFY(w.isVisible());
        QVERIFY(w.isEnabled());
    }

    // Each field is one argument: a blank inside one cannot shift the others.
    void fieldWithBlankIsOneArgument()
    {
        WindowFixture fx;
        setAttachProgram(fx.env, writeAttachProgram(fx.env, 0));
        core::gNotandanumer = 105;
        fx.answerer.pushClick(Ok);

        frmVidhengi& w = opened();
        // The fields are typed in another order than they are sent: txtmhlnr comes first here but
        // is the third argument, after txtfnum, so a swap of the two would show.
        type(w.txtmhlnr, QStringLiteral("01"));
        type(w.txtfnum, QStringLiteral("2012345"));
        type(w.txteining, QStringLiteral("01 01"));
        click(w.cmdSkjal);

        // Five arguments are expected. Had the line been split at blanks, "01 01" would have
        // become two and the user number 105 the sixth.
        QCOMPARE(receivedArguments(fx.env),
                 (QStringList{QStringLiteral("100345"), QStringLiteral("2012345"), QStringLiteral("01"),
                              QStringLiteral("01 01"), QStringLiteral("105")}));
    }

    void programMissing_data()
    {
        QTest::addColumn<QString>("setting");
        // An empty value means that the test writes no settings file at all, which differs from a
        // file naming a program that does not exist.
        QTest::newRow("no setting") << QString();
        QTest::newRow("no such file") << QStringLiteral("/nonexistent/vidhengi");
    }

    void programMissing()
    {
        QFETCH(QString, setting);

        WindowFixture fx;
        if (!setting.isEmpty())
            setAttachProgram(fx.env, setting);
        fx.answerer.pushClick(Ok);

        click(opened().cmdSkjal);
        QCOMPARE(fx.answerer.shown().size(), 1);
        // A program that could not be started has no exit code; -1 takes its place in the same
        // message as for other failures.
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa við að tengja skjal (-1)"));
        QCOMPARE(fx.answerer.shown().at(0).icon, 1);
    }

    // The valuation parts come from request 660 in the current database; the
    // picked number lands in txtmhlnr.
    void pickValuationPart_data()
    {
        QTest::addColumn<int>("database");
        QTest::newRow("register copy") << 0;
        QTest::newRow("working database") << 1;
    }

    void pickValuationPart()
    {
        QFETCH(int, database);

        // The first two rows show their fifth field, trimmed, as the name. The third has a street
        // and a house number in its ninth and tenth fields, and these, trimmed and joined by a
        // blank, are shown in place of "Bílskúr".
        WindowFixture fx(
            on(SaekjaMatshlutalista)
                .row("00;2;0;L;Lóð;01.03.2019;4011234;4011234;;;0;0;100;0;;100345")
                .row("01;1;1;M; Einbýlishús ;12.05.2020;4011234;4011234;;;612,5;1;68,5;0;;100345")
                .row("02;1;1;M;Bílskúr;12.05.2020;4011240;4011234; Melavegur ; 3a ;98,0;1;31,5;0;;100345"));
        // The database number is also the first field of the request, so the rows send "0;100345;"
        // and "1;100345;".
        core::gVirkurGrunnur = database;
        PickerList seen;
        fx.answerer.push(pickRow(seen, 2));

        frmVidhengi& w = opened();
        click(w.cmdFinnaMhl);

        fx.expectSent({{SaekjaMatshlutalista, QStringLiteral("%1;100345;").arg(database)}});
        QCOMPARE(seen.title, QStringLiteral("Veldu mhl"));
        QCOMPARE(seen.headers, (QStringList{QStringLiteral("Mhlnr"), QStringLiteral("Notkun/heiti")}));
        QCOMPARE(seen.rows, (QList<QStringList>{{QStringLiteral("00"), QStringLiteral("Lóð")},
                                                {QStringLiteral("01"), QStringLiteral("Einbýlishús")},
                                                {QStringLiteral("02"), QStringLiteral("Melavegur 3a")}}));
        QCOMPARE(w.txtmhlnr->text(), QStringLiteral("02"));
        QVERIFY(!records::gValStyring);
    }

    // The working database lists the units of the chosen part (request 249,
    // TAB fields); the register copy lists the parcel's (request 328).
    void pickValuationUnit_data()
    {
        QTest::addColumn<int>("database");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QList<QStringList>>("rows");
        // The picked row's third column, which must end up in txteining. It comes from the ninth
        // field in the working database and from the second in the register copy.
        QTest::addColumn<QString>("eining");

        // The script is turned into text here because the replies differ in layout as well as in
        // number, and a data column can hold a string. The use is the seventh field in this layout
        // and the fifth in the other.
        QTest::newRow("working database")
            << 1
            << on(SaekjaEignarhlutaMhl)
                   .row("2012345\t01\t0101\t4011234\tMelavegur 3\t1100\tÍbúð\t010101\t201234")
                   .row("2012346\t01\t0102\t4011234\tMelavegur 3\t1100\tGeymsla\t010102\t201235")
                   .text()
            << SaekjaEignarhlutaMhl << QStringLiteral("100345;01;")
            << QList<QStringList>{{QStringLiteral("2012345"), QStringLiteral("Íbúð"),
                                   QStringLiteral("201234")},
                                  {QStringLiteral("2012346"), QStringLiteral("Geymsla"),
                                   QStringLiteral("201235")}}
            << QStringLiteral("201235");
        QTest::newRow("register copy")
            << 0
            << on(SaekjaMatseiningarSkrar)
                   .row("2012345;010101;01;4011234;Íbúð")
                   .row("2012346;010102;01;4011234;Geymsla")
                   .text()
            << SaekjaMatseiningarSkrar << QStringLiteral("100345;")
            << QList<QStringList>{{QStringLiteral("2012345"), QStringLiteral("Íbúð"),
                                   QStringLiteral("010101")},
                                  {QStringLiteral("2012346"), QStringLiteral("Geymsla"),
                                   QStringLiteral("010102")}}
            << QStringLiteral("010102");
    }

    void pickValuationUnit()
    {
        QFETCH(int, database);
        QFETCH(QString, scenario);
        QFETCH(int, request);
        QFETCH(QString, sent);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, eining);

        WindowFixture fx(scenario);
        core::gVirkurGrunnur = database;
        PickerList seen;
        fx.answerer.push(pickRow(seen, 1));

        frmVidhengi& w = opened();
        // Filled for both databases, so the register copy row also proves that the part is left
        // out of its request.
        type(w.txtmhlnr, QStringLiteral("01"));
        click(w.cmdFinnaMatsein);

        fx.expectSent({{request, sent}});
        QCOMPARE(seen.title, QStringLiteral("Veldu matseiningu"));
        QCOMPARE(seen.headers, (QStringList{QStringLiteral("Matseining"), QStringLiteral("Notkun/Texti"),
                                            QStringLiteral("Eining")}));
        QCOMPARE(seen.rows, rows);
        // Index 1 is the second unit, 2012346; its first column goes to txtfnum.
        QCOMPARE(w.txtfnum->text(), QStringLiteral("2012346"));
        QCOMPARE(w.txteining->text(), eining);
        QVERIFY(!records::gValStyring);
    }

    void unitNeedsValuationPart_data()
    {
        QTest::addColumn<QString>("mhlnr");
        QTest::newRow("empty") << QString();
        // "0" counts as no part chosen, just like an empty field, because attaching a document
        // writes "0" into an empty txtmhlnr.
        QTest::newRow("0") << QStringLiteral("0");
    }

    void unitNeedsValuationPart()
    {
        QFETCH(QString, mhlnr);

        WindowFixture fx;
        fx.answerer.pushClick(Ok);

        frmVidhengi& w = opened();
        type(w.txtmhlnr, mhlnr);
        click(w.cmdFinnaMatsein);
        QCOMPARE(fx.answerer.shown().size(), 1);
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Veldu fyrst mhl"));
        // The check comes before the request: nothing may have been sent.
        fx.expectSent({});
    }

    // A failed list request reports the error with a beep and shows no picker.
    void listRequestFails()
    {
        // No dialog answer is queued, since neither a picker nor a message box is expected; the
        // error text goes to the main window's status line.
        WindowFixture fx(on(SaekjaMatshlutalista).error(100));

        click(opened().cmdFinnaMhl);
        QCOMPARE(fx.answerer.shown().size(), 0);
        QCOMPARE(core::mainWindowLink().statusText(), QStringLiteral("Fann ekki færslu"));
        QVERIFY(core::beepCount() > 0);
        QVERIFY(!records::gValStyring);
    }
};

QTEST_MAIN(TestFrmVidhengi)
#include "tst_frmvidhengi.moc"
