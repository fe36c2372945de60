#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// A page of a PDF as a reader sees it: the words of its text layer with
// their boxes, checked against the page rendered as a picture, where a word
// that a clip or the page's edge cut shows a blank end, or lies over the
// word beside it.

struct PdfWord {
    QString text;
    QRectF box; // points, from the page's top left corner
};

// The words of page `page` (from 1) as pdftotext lays them out; none when
// it cannot read the file.
QList<PdfWord> pdfWords(const QString& pdf, int page = 1);

// The words of the page whose first or last letter leaves no ink on the
// rendered page, or that lie over another word, each with its place; empty
// when every word shows whole. A rendering that fails gives one entry that
// says so.
QStringList wordsNotShownWhole(const QString& pdf, int page = 1);
