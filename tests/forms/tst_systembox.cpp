/*
 * Checks the Icelandic button captions and the texts of boxes opened through forms::execModal,
 * core::BirtaVillu and forms::systemMsgBox. Each test queues its clicks in the fixture's answerer
 * before it opens a box, and afterwards compares what the answerer recorded: text, title, form
 * name and buttons.
 */
#include "core/errortexts.h"
#include "forms/modal.h"
#include "forms/systembox.h"
#include "support/dialoganswerer.h"
#include "support/windowfixture.h"

#include <QMessageBox>
#include <QTest>

#include <algorithm>

// The boxes that are not the program's own message box speak Icelandic too.
class TestSystemBox : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsAreIcelandic_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("OK") << int(QMessageBox::Ok) << QStringList{QStringLiteral("Í &lagi")};
        QTest::newRow("OK, cancel") << int(QMessageBox::Ok | QMessageBox::Cancel)
                                    << QStringList{QStringLiteral("Í &lagi"), QStringLiteral("Hætta við")};
        QTest::newRow("yes, no") << int(QMessageBox::Yes | QMessageBox::No)
                                 << QStringList{QStringLiteral("&Já"), QStringLiteral("&Nei")};
    }

    void standardButtonsAreIcelandic()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        WindowFixture fx;
        // Taken before the sort below changes the order, so the click goes to the first caption of
        // the row, "&Já" in the row "yes, no".
        fx.answerer.pushClick(captions.first());
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvale"), QStringLiteral("Texti"),
                        QMessageBox::StandardButtons(buttons));
        forms::execModal(box);
        QStringList shown = fx.answerer.shown().at(0).buttons;
        // Both lists are sorted because QMessageBox orders its buttons by the platform's layout;
        // only the set of captions counts.
        std::sort(shown.begin(), shown.end());
        std::sort(captions.begin(), captions.end());
        QCOMPARE(shown, captions);
    }

    // The error box and the system box of the start-up and the login dialog.
    void errorAndSystemBoxes()
    {
        WindowFixture fx;
        // One click for each box, used in order: the first answers BirtaVillu, the second
        // systemMsgBox.
        fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        fx.answerer.pushClick(QStringLiteral("Í &lagi"));
        core::BirtaVillu(91, QStringLiteral("Object variable not set"));
        forms::systemMsgBox(QStringLiteral("Tengingu hafnað "), QStringLiteral("tengingHafnad"));
        QCOMPARE(fx.answerer.shown().size(), 2);
        // The number and the description are joined behind "Villa: " into one line.
        QCOMPARE(fx.answerer.shown().at(0).text, QStringLiteral("Villa: 91 Object variable not set"));
        QCOMPARE(fx.answerer.shown().at(1).form, QStringLiteral("tengingHafnad"));
        QCOMPARE(fx.answerer.shown().at(1).title, QStringLiteral("Korvale"));
        for (const DialogAnswerer::Shown& s : fx.answerer.shown())
            QCOMPARE(s.buttons, QStringList{QStringLiteral("Í &lagi")});
    }
};

QTEST_MAIN(TestSystemBox)
#include "tst_systembox.moc"
