#pragma once

// The grid's tests: a row's texts and the row store's check of its rules.
// Each test program is one file, so the helpers keep file-local names.

#include "core/mainlink.h"
#include "core/reply.h"
#include "grid/columnfit.h"
#include "grid/gridroutines.h"
#include "grid/rowsearch.h"
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"
#include "support/dialoganswerer.h"
#include "support/gridhelpers.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <numeric>
#include <vector>

using grid::SpreadGrid;

namespace {

inline QStringList rowOf(const SpreadGrid& g, int row)
{
    QStringList cells;
    for (int c = 1; c <= g.MaxCols(); ++c)
        cells << g.GetText(c, row);
    return cells;
}

// The grid's row store keeps its rules.
inline bool rulesHold(const SpreadGrid& g)
{
    return static_cast<const grid::SpreadModel*>(g.model())->checkRules();
}

} // namespace
