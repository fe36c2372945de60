// The parts the engine makes new with the XML writer: those a book read
// may lack (its styles, the relationships that name them) and those of a
// new book and of a sheet added to one.
#include "workbook/bookdata.h"

#include <QXmlStreamWriter>

namespace workbook::detail {

// The writer appends straight to `out`, and `body` runs to its end before this returns, so a
// caller's lambda may capture its arguments by reference. Ending the document also closes elements
// the body left open.
QByteArray newPart(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

// The children go out in the order the worksheet schema sets: views, format defaults, then cells.
// Another order makes a part spreadsheets may reject.
QByteArray newWorksheet(bool selected)
{
    return newPart([selected](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("worksheet"));
        w.writeDefaultNamespace(kMainNs);
        w.writeNamespace(kRelNs, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("sheetViews"));
        // An empty element's tag stays open to attributes until the next element is written, so
        // both attributes below land on sheetView, whether or not the first is written.
        w.writeEmptyElement(QStringLiteral("sheetView"));
        if (selected)
            w.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("sheetFormatPr"));
        w.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("15"));
        // Needed even with no cells: SheetParser::finish() refuses a worksheet that does not have
        // exactly one sheetData.
        w.writeEmptyElement(QStringLiteral("sheetData"));
        w.writeEndElement();
    });
}

// The smallest style sheet parseStyles() takes, which needs at least one xf in cellXfs. Each count
// is written by hand and must be changed along with the entries of its list.
QByteArray newStyles()
{
    return newPart([](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("styleSheet"));
        w.writeDefaultNamespace(kMainNs);
        w.writeStartElement(QStringLiteral("fonts"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeStartElement(QStringLiteral("font"));
        w.writeEmptyElement(QStringLiteral("sz"));
        w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
        w.writeEmptyElement(QStringLiteral("name"));
        w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("fills"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        // Spreadsheets keep the first two fills for these patterns whatever the part says, so a
        // fill of one's own must come third or later.
        for (const char* pattern : {"none", "gray125"}) {
            w.writeStartElement(QStringLiteral("fill"));
            w.writeEmptyElement(QStringLiteral("patternFill"));
            w.writeAttribute(QStringLiteral("patternType"), QLatin1String(pattern));
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("borders"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeStartElement(QStringLiteral("border"));
        for (const char* side : {"left", "right", "top", "bottom", "diagonal"})
            w.writeEmptyElement(QLatin1String(side));
        w.writeEndElement();
        w.writeEndElement();
        // The zeros are places in the lists above: the one font, the "none" fill and the one
        // border. Those entries must stay first, or the default format changes.
        for (const char* list : {"cellStyleXfs", "cellXfs"}) {
            w.writeStartElement(QLatin1String(list));
            w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
            w.writeEmptyElement(QStringLiteral("xf"));
            for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"})
                w.writeAttribute(QLatin1String(a), QStringLiteral("0"));
            // Only a cell format names a base, by its place in cellStyleXfs; the entries of
            // cellStyleXfs are the bases themselves.
            if (QLatin1String(list) == QLatin1String("cellXfs"))
                w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            w.writeEndElement();
        }
        w.writeStartElement(QStringLiteral("cellStyles"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("cellStyle"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEndElement();
    });
}

// Targets are written as given, so the caller picks their form. parse() puts "/" before each:
// readRels() would resolve a bare "xl/styles.xml" against the workbook's folder, as
// "xl/xl/styles.xml".
QByteArray relationships(const std::vector<Relationship>& rels)
{
    return newPart([&rels](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("Relationships"));
        w.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        for (const Relationship& r : rels) {
            w.writeEmptyElement(QStringLiteral("Relationship"));
            w.writeAttribute(QStringLiteral("Id"), r.id);
            w.writeAttribute(QStringLiteral("Type"), r.type);
            w.writeAttribute(QStringLiteral("Target"), r.target);
        }
        w.writeEndElement();
    });
}

} // namespace workbook::detail
