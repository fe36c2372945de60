// The units-of-use window's load against a plain fill that composes and sums
// the same, side by side in one process:
//
// BM_UnitsOfUseFirstLoad  the window's first load (request 342, 2,000
//                         spaces of 45 fields, the floors summed, the window
//                         shown) against fillGrid of the same reply into a
//                         fresh grid of the window's columns, the space key
//                         composed from its two fields, the floors summed
//                         from the rows into a fresh floors grid, both shown
// BM_UnitsOfUseReload     the open window loaded again (as after a
//                         renumber) against the same fill into kept grids,
//                         shown as the window is
//
// Each plain grid is emptied and filled inside a Fill, as the window's are.
//
// Both sides read the scripted server's answer from a server that replays
// its bytes; what a side makes before its clock starts is not timed.
#include "bench/benchsupport.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "grid/gridcolumns.h"
#include "grid/spreadgrid.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmBRein.h"
#include "valuation/usagegrid.h"

#include <QApplication>
#include <QHBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

constexpr int Spaces = 2000;
constexpr int Repetitions = 5;
const QString Land = QStringLiteral("100345");
const QString Part = QStringLiteral("01");
// The reply fields the floors are keyed and summed by.
constexpr int FloorField = 3;
constexpr int OrderField = 4;
constexpr int AreaField = 18;
constexpr int VolumeField = 21;
constexpr int WallField = 20;

// A space of the part: 20 floors of 100 spaces, 45 fields as the server
// sends them.
QString spaceRow(int r)
{
    const QString floor = QStringLiteral("%1").arg(r / 100 + 1, 2, 10, QLatin1Char('0'));
    const QString order = QStringLiteral("%1").arg(r % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1;%2;%3;%4;%2%3%4;1;;0101;012;Íbúð;1;;;1;10.09.1998;B4;1;%5.6;8.5;%6.5;%7.4;2.6;"
                          "1.00;1.00;1.0000;%5.6;;0;1;3;3;1;1;1;0;0;03.04.2019;2;;1.0000;105;98;1998;"
                          "15.05.2020;7")
        .arg(Land, Part, floor, order)
        .arg(40 + r % 90)
        .arg(60 + r % 70)
        .arg(100 + r % 300);
}

QString scenario()
{
    QString text = QStringLiteral("request %1 \"%2%3\"\n").arg(valuation::SaekjaNotaeiningar).arg(Land, Part);
    text.reserve(Spaces * 200);
    for (int r = 0; r < Spaces; ++r)
        text += QStringLiteral("  row ") + spaceRow(r) + QLatin1Char('\n');
    return text;
}

const bench::Figure g_firstLoad{"BM_UnitsOfUseFirstLoad", "units of use 342 first load, 2,000 spaces",
                                "the same composed and summed, shown", 1.4};
const bench::Figure g_reload{"BM_UnitsOfUseReload", "units of use 342 reload, 2,000 spaces",
                             "the same into kept grids, shown", 1.3};

// The window's columns, the space key put together from its two fields.
grid::GridColumns plainColumns()
{
    static const std::vector<grid::GridColumn> columns = [] {
        std::vector<grid::GridColumn> all(valuation::notkunarDalkar().begin(),
                                          valuation::notkunarDalkar().end());
        all[valuation::nRymi - 1].field = 0;
        all[valuation::nRymi - 1].compose = [](const core::ReplyRow& row, grid::RowTexts& out,
                                               core::ReplyRowErrors&) {
            out << row.field(FloorField) << row.field(OrderField);
        };
        return all;
    }();
    return columns;
}

// A field's number, 0 when it holds none.
double number(QAnyStringView field)
{
    char text[32];
    const qsizetype n = std::min(field.size(), qsizetype(sizeof text));
    field.visit([&](auto v) {
        if constexpr (std::is_same_v<decltype(v), QStringView>)
            std::copy_n(v.utf16(), n, text);
        else
            std::copy_n(reinterpret_cast<const char*>(v.data()), n, text);
    });
    double value = 0;
    std::from_chars(text, text + n, value);
    return value;
}

// One floor: its code and its sums.
struct Floor {
    QString code;
    double area = 0, volume = 0, wall = 0;
};

// The units grid and the floors grid of the plain fill, side by side.
struct PlainGrids {
    PlainGrids()
        : units(new grid::SpreadGrid(0, valuation::FjoldiNotDalka)), floors(new grid::SpreadGrid(0, 4))
    {
        auto* row = new QHBoxLayout(&frame);
        row->addWidget(units);
        row->addWidget(floors);
        grid::setUpGrid(*units, plainColumns());
    }

    // The reply filled in, the floors summed from its rows as they come
    // and written, a total row after them; the spaces filled.
    int load()
    {
        std::vector<Floor> sums;
        bool counting = true;
        core::Reply reply(valuation::SaekjaNotaeiningar, Land + Part, core::gRadafjoldi, 200);
        if (!reply.ok())
            return -1;
        int rows = 0;
        {
            // Emptied inside the fill, as the window empties its own: emptied
            // with its redraw on, the grid would tell its view of every row gone.
            const grid::SpreadGrid::Fill unitsFill(*units);
            units->setMaxRows(0);
            rows = grid::fillGrid(*units, plainColumns(), reply,
                                  {.compose = [&](const core::ReplyRow& row, grid::RowTexts&) {
                                      const QAnyStringView floor = row.field(FloorField);
                                      // A row without a key ends the floors.
                                      counting = counting && !floor.isEmpty();
                                      if (!counting)
                                          return;
                                      if (sums.empty() || sums.back().code != floor)
                                          sums.push_back({floor.toString()});
                                      Floor& f = sums.back();
                                      f.area += number(row.field(AreaField));
                                      f.volume += number(row.field(VolumeField));
                                      f.wall += number(row.field(WallField));
                                  }});
        }
        const grid::SpreadGrid::Fill fill(*floors);
        floors->setMaxRows(0);
        floors->setMaxRows(int(sums.size()) + 1);
        Floor total{QStringLiteral(" =")};
        const auto write = [this](int k, const Floor& f) {
            floors->SetText(1, k, f.code);
            floors->SetText(2, k, QString::number(f.area, 'f', 4));
            floors->SetText(3, k, QString::number(f.volume, 'f', 4));
            floors->SetText(4, k, QString::number(f.wall, 'f', 4));
        };
        for (size_t k = 0; k < sums.size(); ++k) {
            write(int(k) + 1, sums[k]);
            total.area += sums[k].area;
            total.volume += sums[k].volume;
            total.wall += sums[k].wall;
        }
        write(int(sums.size()) + 1, total);
        return rows;
    }

    QWidget frame;
    grid::SpreadGrid* units;
    grid::SpreadGrid* floors;
};

// The window as a user who may change the register opens it; false when
// the reply could not be recorded.
bool setUp(benchmark::State& state)
{
    if (!bench::haveWidgets(state))
        return false;
    if (bench::SharedSource<scenario>::replay(
            {{valuation::SaekjaNotaeiningar, Land + Part, core::gRadafjoldi}}) <= 0) {
        state.SkipWithError("the reply was not recorded");
        return false;
    }
    core::gBreytingarheimild = 1;
    core::gVirkurGrunnur = 1;
    return true;
}

// The window's load: every space in and the empty row for a new one below
// them, the window shown.
bool loaded(valuation::frmBRein& w)
{
    return w.sprVNot->MaxRows() - 1 == Spaces && w.isVisible();
}

void BM_UnitsOfUseFirstLoad(benchmark::State& state)
{
    if (!setUp(state))
        return;
    const auto times = bench::sideBySide(
        state,
        [] {
            auto w = std::make_unique<valuation::frmBRein>();
            return bench::timed([&] {
                w->SaekjaHaedir(Land, Part);
                return loaded(*w);
            });
        },
        [] {
            auto plain = std::make_unique<PlainGrids>();
            return bench::timed([&] {
                const int rows = plain->load();
                plain->frame.show();
                return rows == Spaces;
            });
        },
        "a load did not load every row");
    if (times)
        bench::showSides(state, *times, "window_ms", "plain_ms", &g_firstLoad);
}

void BM_UnitsOfUseReload(benchmark::State& state)
{
    if (!setUp(state))
        return;
    // Made and loaded once, the window shown, before any clock starts.
    auto w = std::make_unique<valuation::frmBRein>();
    w->SaekjaHaedir(Land, Part);
    auto plain = std::make_unique<PlainGrids>();
    plain->load();
    // Shown as the window is: a shown grid's fill lays out what a hidden one's does not.
    plain->frame.show();
    const auto times = bench::sideBySide(
        state,
        [&] {
            return bench::timed([&] {
                w->SaekjaHaedir(Land, Part);
                return loaded(*w);
            });
        },
        [&] { return bench::timed([&] { return plain->load() == Spaces; }); },
        "a load did not load every row");
    if (times)
        bench::showSides(state, *times, "window_ms", "plain_ms", &g_reload);
}

void repeated(benchmark::internal::Benchmark* b)
{
    bench::repeatedRuns(b, Repetitions);
}

BENCHMARK(BM_UnitsOfUseFirstLoad)->Apply(repeated)->Iterations(3);
BENCHMARK(BM_UnitsOfUseReload)->Apply(repeated)->Iterations(3);

} // namespace
