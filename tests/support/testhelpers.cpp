#include "support/testhelpers.h"

#include "core/request.h"

#include <QFile>
#include <QImage>
#include <QSet>

QString answerTo(int request, const QString& answer)
{
    return QStringLiteral("request %1 any\n").arg(request) + answer + QLatin1Char('\n');
}

QString traceText()
{
    QFile f(core::traceFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList traceLines()
{
    QStringList lines = traceText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

QStringList itemTexts(core::ListControl list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

QList<int> itemNumbers(core::ListControl list)
{
    QList<int> numbers;
    for (int i = 0; i < list.count(); ++i)
        numbers << list.itemData(i).toInt();
    return numbers;
}
