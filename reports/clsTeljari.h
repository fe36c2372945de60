#pragma once

#include <QString>

namespace reports {

// A tally entry of a query result's totals: who, a name, a value (a running
// total once kept), and the two parts of its key.
class clsTeljari {
public:
    QString notandi;
    QString Nafn;
    QString Gildi;
    QString key;
    QString SubKey;
};

} // namespace reports
