#include "support/windowfixture.h"

#include "grid/roweditor.h"

#include <QTest>

WindowFixture::WindowFixture(const QString& scenario) : ServerFixture(scenario) {}

WindowFixture::~WindowFixture()
{
    // What a test left changed is not stored when its windows close later.
    grid::RowEditor::forgetAll();
    for (const DialogAnswerer::Shown& shown : answerer.shown()) {
        if (shown.unexpected) {
            const QString what = QStringLiteral("Unexpected dialog %1 \"%2\"").arg(shown.form, shown.text);
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        }
    }
    if (answerer.pending() > 0) {
        const QString what = QStringLiteral("%1 expected dialog(s) never shown").arg(answerer.pending());
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    }
}

bool WindowFixture::expectSent(std::initializer_list<Sent> expected, std::source_location where) const
{
    QStringList lines;
    for (const Sent& s : expected)
        lines << QString::number(s.request) + QLatin1Char(' ') + s.text;
    return QTest::qCompare(server.requestLines(), lines, "requests sent", "requests expected",
                           where.file_name(), int(where.line()));
}
