#include "core/rowrequest.h"

#include "core/check.h"
#include "core/user.h"

namespace core {

QString recordText(std::initializer_list<ArgField> before, const QString& record,
                   std::initializer_list<ArgField> after)
{
    // A record is checked as a joined field is: its own ";" are its fields,
    // a line break would end the request. A refused part leaves its mark in
    // the whole text, which the request sender then refuses.
    const QString checked = argText({ArgField::joined(record)});
    return argText(before) + (isRefusedRequestText(checked) ? checked : record) + argText(after);
}

QString keyRowUserText(std::initializer_list<ArgField> key, const QString& record,
                       std::initializer_list<ArgField> fields, std::initializer_list<ArgField> after)
{
    return recordText(key, record, fields) + argText({gNotandanumer}) + argText(after);
}

QString unendedText(std::initializer_list<ArgField> fields)
{
    const QString text = argText(fields);
    // Only the ";" argText puts after the last field goes.
    return text.isEmpty() || isRefusedRequestText(text) ? text : text.chopped(1);
}

QString TaflaILinu(QString& texti, int fjoldi)
{
    if (const qsizetype nul = texti.indexOf(QChar(0)); nul >= 0)
        texti[nul] = u' ';
    // A ";" inside a cell (a name from the server) would be read as one
    // more field: it goes as a blank.
    texti.replace(u';', u' ');
    const qsizetype cr = texti.indexOf(u'\r');
    // The row's own fields are those before the cut, whatever follows it.
    const qsizetype dalkaskil = QStringView(texti).left(cr >= 0 ? cr : texti.size()).count(u'\t');
    texti.replace(u'\t', u';');
    QString lina = texti;
    if (cr >= 0) {
        texti[cr] = u';';
        lina = texti.left(cr + 1);
    }
    lina.replace(u'\n', u' ');
    for (qsizetype i = dalkaskil; i < fjoldi - 1; ++i)
        lina += QStringLiteral(" ;");
    return lina;
}

} // namespace core
