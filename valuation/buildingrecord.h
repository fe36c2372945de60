#pragma once

#include <QDate>
#include <QString>

// The save record of a building valuation part, built from the shared
// record variables, and the date reading its checks share.
namespace valuation {

// The text of request 422: the 57 positions of the save record, each
// followed by ";", from records::gMatshlutafaersla; the signed-in user's
// number stands for the inspector and the valuer.
QString SetjaSamanMatshlutafaerslu();

// The date of a date field's text: day in characters 1-2, month in 4-5,
// year in the last four; an invalid date when the text holds none.
QDate dagsetningSvids(const QString& texti);

} // namespace valuation
