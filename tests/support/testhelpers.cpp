#include "support/testhelpers.h"

#include "core/request.h"

#include <QDir>
#include <QFile>
#include <QHash>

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

int drawnPixels(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    int drawn = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (std::abs(qGray(it.key()) - qGray(background)) > 60)
            drawn += it.value();
    return drawn;
}

void saveScreenshot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("KORVALE_BUILD_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    image.save(folder + u'/' + name);
}
