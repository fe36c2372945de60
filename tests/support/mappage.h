#pragma once
// A map page of our own for the tests of the map view and its openers.

#include <QFile>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

// Writes the page to path, unless it is there already. While it loads its
// title is loadingTitle. A while after it has loaded it publishes the pick
// given in its address (`velja`) as its title, as the map viewer does when
// the user picks a point, and then publishes it again every so often, turn
// about with a ";" after it, which the view reads as the same point. The
// view ignores titles until it has seen the page in, and on a busy machine
// the first pick can reach it in the same moment as the end of the load; the
// page then picks again, as the user would.
inline void writeMapPage(const QString& path, const QByteArray& loadingTitle)
{
    QFile page(path);
    if (page.exists() || !page.open(QIODevice::WriteOnly))
        return;
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + loadingTitle +
               "</title>"
               "<script>window.addEventListener('load', function () {"
               "  var t = new URLSearchParams(location.search).get('velja');"
               "  if (t === null) return;"
               "  var n = 0;"
               "  var pick = function () { document.title = n++ % 2 ? t + ';' : t; };"
               "  setTimeout(function () { pick(); setInterval(pick, 400); }, 400);"
               "});</script></head><body><p>Kort</p></body></html>");
}

// The page's address with the pick it is to publish; none when pick is null.
inline QUrl mapPageAddress(const QString& path, const QString& pick)
{
    QUrl url = QUrl::fromLocalFile(path);
    if (!pick.isNull()) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("velja"), QString::fromLatin1(QUrl::toPercentEncoding(pick)));
        url.setQuery(q);
    }
    return url;
}
