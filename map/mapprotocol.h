#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

// The map program and the client talk over the map program's standard
// streams, one JSON object per line.
//
// The client sends {"do": VERB, ...}:
//   navigate  "url": opens the address in a fresh page
//   stop      stops loading
//   show      "width", "height", "title", "parent": shows the view, inside
//             the client's native window "parent" when given, else as a
//             window of its own
//   hide      drops the view (the next navigation makes a new one)
//   quit      ends the map program (so does the end of its input)
// The map program answers {"ev": EVENT, ...}:
//   ready     the program is up
//   hidden    the view is gone, out of the client's window
//   started   a page began to load
//   loaded    "ok": a page finished loading, true unless it failed; when
//             it failed, "domain" (dns, connection, certificate, http,
//             status or other), "code" (the web engine's error number, or
//             the HTTP status for "status") and "url"
//   title     "text": the page's title changed
//   key       "key": a key pressed in the view that belongs to the client's
//             window: "Escape", or the letter or digit pressed with Alt
//   failed    "why": the program cannot run and ends; the text says why
namespace mapprotocol {

inline QByteArray line(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// The message of one line, or an empty object when it is not one.
inline QJsonObject parse(const QByteArray& line)
{
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    return doc.isObject() ? doc.object() : QJsonObject();
}

} // namespace mapprotocol
