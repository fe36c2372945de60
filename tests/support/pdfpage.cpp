/*
 * Checks that the words of a PDF page show whole, with the tools pdftotext and pdftoppm. The first
 * gives each word and its box in points, the second a grey picture of the same page, and the boxes
 * are scaled to its pixels to look for ink at both ends of each word. Both tools run through one
 * helper that treats a failed start, a timeout and an error code alike.
 */
#include "support/pdfpage.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

constexpr int Dpi = 120;
constexpr double PointsPerInch = 72.0;
// Darker than this is ink (0 black, 255 white).
constexpr int Ink = 150;
// How much of a letter's share of the word's box is looked at for its ink.
constexpr double LetterPart = 0.7;
// Boxes of neighbouring words may touch by this much (points).
constexpr double Overlap = 0.5;

// True only when the program ended normally with code 0 within 60 seconds; otherwise `out` is left
// as it was.
bool run(const QString& program, const QStringList& arguments, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

// Whether the picture holds ink in the box (pixels).
bool inkIn(const QImage& page, const QRectF& box)
{
    // Rounded outwards and then cut to the picture, since pixel() needs a valid position. A box
    // wholly outside leaves an empty rectangle and so no ink.
    const QRect r = box.toAlignedRect().intersected(page.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(page.pixel(x, y)) < Ink)
                return true;
    return false;
}

} // namespace

QList<PdfWord> pdfWords(const QString& pdf, int page)
{
    QByteArray html;
    const QString p = QString::number(page);
    if (!run(QStringLiteral("pdftotext"),
             {QStringLiteral("-bbox"), QStringLiteral("-f"), p, QStringLiteral("-l"), p, pdf,
              QStringLiteral("-")},
             &html))
        return {};
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromUtf8(html))) {
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // The captured text still holds HTML entities; "&amp;" becomes "&" here, which also makes
        // the letter count right.
        words.append(
            {QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), QRectF(topLeft, bottomRight)});
    }
    return words;
}

QStringList wordsNotShownWhole(const QString& pdf, int page)
{
    QTemporaryDir dir;
    // pdftoppm adds ".png" itself, and with -singlefile no page number, so the file is page.png.
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString p = QString::number(page);
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(Dpi),
              QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-singlefile"), pdf, stem}))
        return {QStringLiteral("pdftoppm could not render ") + pdf};
    const QImage picture(stem + QStringLiteral(".png"));
    if (picture.isNull())
        return {QStringLiteral("no picture of ") + pdf};
    // 120 / 72: a word 72 points from the edge starts at pixel 120.
    const double scale = Dpi / PointsPerInch;
    QStringList cut;
    const QList<PdfWord> words = pdfWords(pdf, page);
    // Two words over each other: what a clip left of one is hidden in the other.
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j)
            if (words[i].box.adjusted(Overlap, Overlap, -Overlap, -Overlap).intersects(words[j].box))
                cut << words[i].text + QStringLiteral(" over ") + words[j].text;
    for (const PdfWord& w : words) {
        // Blank words leave no ink, and an empty one would divide by zero below.
        if (w.text.trimmed().isEmpty())
            continue;
        const QRectF box(w.box.topLeft() * scale, w.box.bottomRight() * scale);
        // A word of 5 letters that is 50 pixels wide gives 50 / 5 * 0.7 = 7 pixels to look at on
        // each end; a very narrow word still gets one.
        const double letter = box.width() / double(w.text.size()) * LetterPart;
        const QRectF first(box.left(), box.top(), std::max(1.0, letter), box.height());
        const QRectF last(box.right() - std::max(1.0, letter), box.top(), std::max(1.0, letter),
                          box.height());
        // A box that leaves the picture counts as cut even when its ends show ink. The place
        // reported is in points.
        if (!picture.rect().contains(box.toAlignedRect()) || !inkIn(picture, first) || !inkIn(picture, last))
            cut << QStringLiteral("%1 at %2,%3").arg(w.text).arg(w.box.left()).arg(w.box.top());
    }
    return cut;
}
