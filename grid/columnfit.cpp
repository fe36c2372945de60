#include "grid/columnfit.h"

#include "grid/spreadgrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace grid {

namespace {

// The rows looked at: enough to see the widths a list holds, few enough
// that a list of thousands of rows costs nothing more.
constexpr int RowsMeasured = 60;
// No column grows past this many characters for its values.
constexpr double WidestFit = 48;

const char* const FitProperty = "korvaleColumnFit";

bool fits(int kind)
{
    return kind != SpreadGrid::CellTypeButton && kind != SpreadGrid::CellTypePicture &&
           kind != SpreadGrid::CellTypeCheckBox;
}

bool isText(int kind)
{
    return kind == SpreadGrid::CellTypeEdit || kind == SpreadGrid::CellTypeStaticText ||
           kind == SpreadGrid::CellTypePic || kind == SpreadGrid::CellTypeComboBox;
}

// Figures and the marks numbers, dates and codes are written with.
constexpr char16_t Figures[] = u"0123456789,.-/: ";
constexpr int FigureCount = int(std::size(Figures)) - 1;

// A character's place among the figures, or -1.
int figureIndex(char16_t c)
{
    static const std::array<signed char, 128> places = [] {
        std::array<signed char, 128> p{};
        p.fill(-1);
        for (int i = 0; i < FigureCount; ++i)
            p[size_t(Figures[i])] = static_cast<signed char>(i);
        return p;
    }();
    return c < places.size() ? places[c] : -1;
}

// What the fit keeps of a type face for the session: the widths of the
// header lines laid out in it (captions are the program's own few texts, so
// that a window opened again lays out none of them), and whether its
// figures and marks keep their own advance whatever stands beside them.
// Where they do, a number, a date or a code is as wide as its characters'
// advances added up, as its layout would give, and is not laid out at all.
class Face {
public:
    explicit Face(const QFont& font) : m_font(font) {}

    const QFont& font() const { return m_font; }

    // The width of a text of figures and marks only; -1 for any other text,
    // or when the face moves its figures for their neighbours.
    int figuresWidth(QStringView text)
    {
        if (!m_checked)
            checkFigures();
        if (!m_plainFigures)
            return -1;
        qint64 sum = 0;
        for (const QChar c : text) {
            const int i = figureIndex(c.unicode());
            if (i < 0)
                return -1;
            sum += m_advance[size_t(i)];
        }
        return rounded(sum);
    }

    // The width of a header line, laid out once a session.
    int caption(const QString& line)
    {
        const auto found = m_captions.constFind(line);
        if (found != m_captions.cend())
            return *found;
        // Captions a window makes from its data should not pile up.
        if (m_captions.size() >= MostCaptions)
            m_captions.clear();
        const int width = QFontMetrics(m_font).horizontalAdvance(line);
        m_captions.insert(line, width);
        return width;
    }

    // The face kept for a font. A face stays where it is while others are
    // added; call forgetMany() only before any face is looked up.
    static Face& of(const QFont& font)
    {
        for (Face& face : faces())
            if (face.m_font == font)
                return face;
        return faces().emplace_back(font);
    }

    static void forgetMany()
    {
        if (faces().size() > MostFaces)
            faces().clear();
    }

private:
    static constexpr qsizetype MostCaptions = 4096;
    static constexpr size_t MostFaces = 32;

    static std::deque<Face>& faces()
    {
        static std::deque<Face> all;
        // Fonts added or taken away may lay the same texts out otherwise.
        static const QGuiApplication* watched = nullptr;
        if (qGuiApp && qGuiApp != watched) {
            watched = qGuiApp;
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { all.clear(); });
        }
        return all;
    }

    // A width in 64ths of a pixel, rounded as a layout's width is.
    static int rounded(qint64 sum) { return int((sum + 32) >> 6); }

    // Each figure's advance, and a layout of every pair of them side by side
    // (and so of every neighbour each can have) as wide as their advances
    // added up, in fractions and in whole pixels.
    void checkFigures()
    {
        m_checked = true;
        const QFontMetricsF exact(m_font);
        for (int i = 0; i < FigureCount; ++i) {
            const qreal advance = exact.horizontalAdvance(QChar(Figures[i])) * 64;
            m_advance[size_t(i)] = qRound64(advance);
            if (qreal(m_advance[size_t(i)]) != advance)
                return;
        }
        QString pairs;
        pairs.reserve(2 * FigureCount * FigureCount);
        qint64 sum = 0;
        for (int i = 0; i < FigureCount; ++i)
            for (int j = 0; j < FigureCount; ++j) {
                pairs += QChar(Figures[i]);
                pairs += QChar(Figures[j]);
                sum += m_advance[size_t(i)] + m_advance[size_t(j)];
            }
        const qreal laidOut = exact.horizontalAdvance(pairs) * 64;
        m_plainFigures = laidOut == qreal(sum) && QFontMetrics(m_font).horizontalAdvance(pairs) == rounded(sum);
    }

    QFont m_font;
    QHash<QString, int> m_captions;
    std::array<qint64, FigureCount> m_advance{};
    bool m_checked = false;
    bool m_plainFigures = false;
};

// The widths of texts in one font for one measure: figures added up, any
// other text laid out once however often it comes (a list repeats its
// codes and words row after row).
class TextWidths {
public:
    explicit TextWidths(const QFont& font, qsizetype expected = 0) : m_face(Face::of(font)), m_metrics(font)
    {
        m_widths.reserve(expected);
    }

    const QFont& font() const { return m_face.font(); }

    int operator()(const QString& text)
    {
        const int figures = m_face.figuresWidth(text);
        if (figures >= 0)
            return figures;
        const auto known = m_widths.constFind(text);
        if (known != m_widths.cend())
            return *known;
        const int width = m_metrics.horizontalAdvance(text);
        m_widths.insert(text, width);
        return width;
    }

private:
    Face& m_face;
    QFontMetrics m_metrics;
    QHash<QString, int> m_widths;
};

// The header's lines in its plain and bold type.
struct HeaderWidths {
    explicit HeaderWidths(const QHeaderView& header)
        : plain(Face::of(header.font())), bold(Face::of([&] {
              QFont f = header.font();
              f.setBold(true);
              return f;
          }())),
          margins(2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 4),
          highlighted(header.highlightSections())
    {
    }
    Face& plain;
    Face& bold;
    int margins;
    bool highlighted;
};

// The width the header of a column (from 1) needs to show its caption whole
// on its lines: in bold too, as the header shows the current cell's column.
int headerWidth(const SpreadGrid& grid, int col, HeaderWidths& widths)
{
    const QString text = grid.model()->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty())
        return 0;
    int widest = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QString shown = line.toString();
        widest = std::max({widest, widths.plain.caption(shown), widths.highlighted ? widths.bold.caption(shown) : 0});
    }
    return widest + widths.margins;
}

// The cell's margins, and a little for the text's fractional width.
int cellPadding(const SpreadGrid& grid)
{
    return grid.widthInPixels(1) - qRound(grid.charUnitWidth()) + 3;
}

class ColumnFit : public QObject {
public:
    explicit ColumnFit(SpreadGrid* grid) : QObject(grid), m_grid(grid), m_watched(grid)
    {
        grid->setProperty(FitProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        grid->installEventFilter(this);
        grid->horizontalHeader()->viewport()->installEventFilter(this);
        m_headerViewport = grid->horizontalHeader()->viewport();
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ColumnFit::measure);
        QAbstractItemModel* model = grid->model();
        const auto later = [this] { m_timer.start(); };
        connect(model, &QAbstractItemModel::dataChanged, this, later);
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::columnsInserted, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this, later);
        // A width set by the window comes back with the fit; one the user
        // drags is kept as dragged.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
            if (resizing)
                return;
            if (m_headerHeld)
                m_dragged.insert(section + 1);
            else
                m_timer.start();
        });
    }

    bool resizing = false;

    // The pixels a column (from 1) needs for its header and its values, as
    // last measured; a measure still to come is done first. 0 for a column
    // the fit leaves alone.
    int need(int col)
    {
        if (m_timer.isActive()) {
            m_timer.stop();
            measure();
        }
        return col >= 1 && col < int(m_need.size()) ? m_need[size_t(col)] : 0;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only the events of a whole grid: others come while it is taken apart.
        if (e->type() == QEvent::Resize && watched == m_watched)
            spread();
        // A measure still to come is done as the grid shows, so that it
        // never shows a header cut.
        else if (e->type() == QEvent::Show && watched == m_watched) {
            if (m_timer.isActive()) {
                m_timer.stop();
                measure();
            } else {
                spread();
            }
        }
        // The widths were measured in another font or style.
        else if ((e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) &&
                 watched == m_watched && !m_need.empty())
            m_timer.start();
        // A width that changes while the mouse holds the header is the user's.
        else if (e->type() == QEvent::MouseButtonPress && watched == m_headerViewport)
            m_headerHeld = true;
        else if (e->type() == QEvent::MouseButtonRelease && watched == m_headerViewport)
            m_headerHeld = false;
        return false;
    }

private:
    // The widths the columns need, from the header and the first rows.
    void measure()
    {
        if (!m_grid)
            return;
        QAbstractItemModel* model = m_grid->model();
        const int cols = m_grid->MaxCols();
        const int rows = std::min(m_grid->MaxRows(), RowsMeasured);
        // Each distinct text is laid out once in each type it is shown in.
        Face::forgetMany();
        TextWidths plain(m_grid->font(), qsizetype(rows) * cols);
        std::vector<TextWidths> cellFonts;
        const auto widthIn = [&](const QFont& font, const QString& text) {
            for (TextWidths& widths : cellFonts)
                if (widths.font() == font)
                    return widths(text);
            return cellFonts.emplace_back(font)(text);
        };
        HeaderWidths headers(*m_grid->horizontalHeader());
        const int padding = cellPadding(*m_grid);
        const int widest = m_grid->widthInPixels(WidestFit);
        m_need.assign(size_t(cols) + 1, 0);
        m_kind.assign(size_t(cols) + 1, SpreadGrid::CellTypeEdit);
        for (int c = 1; c <= cols; ++c) {
            const int kind = rows >= 1 ? m_grid->cellType(1, c) : SpreadGrid::CellTypeEdit;
            m_kind[size_t(c)] = kind;
            if (!fits(kind) || m_grid->isColumnHidden(c - 1) || m_grid->ColWidth(c) <= 0)
                continue;
            int need = headerWidth(*m_grid, c, headers);
            // Texts that wrap need only the heading's width: their rows grow.
            const bool wraps = rows >= 1 && m_grid->cellWordWrap(1, c);
            // A text as the row above shows it, in the same type, needs no more.
            QString above;
            QVariant aboveFont;
            for (int r = 1; r <= rows && !wraps; ++r) {
                const QModelIndex i = model->index(r - 1, c - 1);
                QString text = model->data(i, Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                QVariant font = model->data(i, Qt::FontRole);
                if (text == above && font == aboveFont)
                    continue;
                const int w = font.isValid() ? widthIn(font.value<QFont>(), text) : plain(text);
                need = std::max(need, w + padding);
                above = std::move(text);
                aboveFont = std::move(font);
            }
            m_need[size_t(c)] = std::min(need, widest);
        }

        spread();
    }

    // Each column at its width or what it needs, the room left to the last
    // text column.
    void spread()
    {
        if (!m_grid)
            return;
        const int cols = std::min(m_grid->MaxCols(), int(m_need.size()) - 1);
        if (cols < 1)
            return;
        std::vector<int> width(size_t(cols) + 1, 0);
        int total = 0, last = 0;
        for (int c = 1; c <= cols; ++c) {
            if (m_grid->isColumnHidden(c - 1))
                continue;
            const int set = m_grid->widthInPixels(m_grid->ColWidth(c));
            width[size_t(c)] = set > 0 && !m_dragged.contains(c) ? std::max(set, m_need[size_t(c)]) : set;
            total += width[size_t(c)];
            if (set > 0 && isText(m_kind[size_t(c)]))
                last = c;
        }
        const int room = m_grid->viewport()->width() - total;
        if (last > 0 && room > 0)
            width[size_t(last)] += room;
        QHeaderView* header = m_grid->horizontalHeader();
        resizing = true;
        for (int c = 1; c <= cols; ++c)
            if (!m_grid->isColumnHidden(c - 1) && header->sectionSize(c - 1) != width[size_t(c)])
                header->resizeSection(c - 1, width[size_t(c)]);
        resizing = false;
    }

    QPointer<SpreadGrid> m_grid;
    const QObject* m_watched;
    const QObject* m_headerViewport = nullptr;
    bool m_headerHeld = false;
    QTimer m_timer;
    std::vector<int> m_need; // by column, pixels
    std::vector<int> m_kind;
    QSet<int> m_dragged; // columns the user gave a width
};

} // namespace

void attachColumnFit(SpreadGrid* grid)
{
    if (grid)
        new ColumnFit(grid);
}

int widthForColumns(const SpreadGrid& grid, int lastCol)
{
    const int cols = lastCol > 0 ? std::min(lastCol, grid.MaxCols()) : grid.MaxCols();
    auto* fit = static_cast<ColumnFit*>(grid.property(FitProperty).value<QObject*>());
    Face::forgetMany();
    TextWidths plain(grid.font());
    HeaderWidths headers(*grid.horizontalHeader());
    const int padding = cellPadding(grid);
    const int widest = grid.widthInPixels(WidestFit);
    int total = 0;
    for (int c = 1; c <= cols; ++c) {
        const int set = grid.widthInPixels(grid.ColWidth(c));
        if (grid.isColumnHidden(c - 1) || set <= 0)
            continue;
        int need = headerWidth(grid, c, headers);
        if (grid.MaxRows() >= 1 && grid.cellType(1, c) == SpreadGrid::CellTypeComboBox)
            for (const QString& item : grid.cellComboItems(1, c))
                need = std::max(need, plain(item) + padding);
        // The values the fit shows whole: as wide as it makes the column.
        if (fit)
            need = std::max(need, fit->need(c));
        total += std::max(set, std::min(need, widest));
    }
    if (!grid.verticalHeader()->isHidden())
        total += grid.verticalHeader()->sizeHint().width();
    return total + 2 * grid.frameWidth() +
           grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
}

// --- TextColumnWidths -------------------------------------------------------

namespace {

// Characters a face gives an advance of their own whatever stands beside
// them but for kerning: the Latin letters, marks and symbols, punctuation,
// currency and the like. Combining marks and the scripts that join their
// letters are not among them.
bool advancesAlone(char16_t c)
{
    return c < 0x300 || (c >= 0x1E00 && c < 0x1F00) || (c >= 0x2000 && c < 0x20D0) ||
           (c >= 0x2100 && c < 0x2C00);
}

} // namespace

qint32 TextColumnWidths::Advances::advance(char16_t c)
{
    if (c < Tabled && m_first[c] != Unlearnt)
        return qint32(m_first[c]);
    if (c >= Tabled)
        if (const auto known = m_other.constFind(c); known != m_other.cend())
            return *known;
    // Rounded up, so that the sum is never short of the characters' widths.
    const auto learnt = qint32(std::ceil(m_exact.horizontalAdvance(QChar(c)) * 64));
    if (c < Tabled)
        m_first[c] = learnt;
    else
        m_other.insert(c, learnt);
    return learnt;
}

qint64 TextColumnWidths::Advances::of(QStringView text)
{
    // A list's texts are mostly of characters already learnt into the
    // table: their advances are added up with no test a character, and a
    // sum below 0 tells that one was not learnt (or is past the table), so
    // that the text is added up again the long way.
    if (text.size() < Quick) {
        qint64 sum = 0;
        for (const QChar ch : text)
            sum += m_first[std::min(ch.unicode(), Tabled)];
        if (sum >= 0)
            return sum;
    }
    return ofAnyCharacters(text);
}

qint64 TextColumnWidths::Advances::ofAnyCharacters(QStringView text)
{
    qint64 sum = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < Tabled || advancesAlone(c))
            sum += advance(c);
        else
            return -1;
    }
    return sum;
}

void TextColumnWidths::reset(const QFont& font, int columns)
{
    m_font = font;
    QFont bold = font;
    bold.setBold(true);
    m_faces.clear();
    m_faces.emplace_back(font);
    m_faces.emplace_back(bold);
    m_columns.assign(size_t(std::max(columns, 0)), Column());
}

void TextColumnWidths::add(int column, const QString& text, bool bold)
{
    if (column < 0 || column >= columns() || text.isEmpty())
        return;
    Advances& face = m_faces[bold ? 1 : 0];
    qint64 advances = face.of(text);
    if (advances < 0)
        advances = qint64(face.laidOut(text)) * 64;
    Column& col = m_columns[size_t(column)];
    // Most texts are narrower than the narrowest kept.
    if (col.count == Kept && advances <= col.widest[Kept - 1].advances)
        return;
    keep(col, advances, text, bold);
}

bool TextColumnWidths::addAll(const TextColumnWidths& other)
{
    if (other.m_font != m_font || other.columns() != columns())
        return false;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column& theirs = other.m_columns[c];
        for (int i = 0; i < theirs.count; ++i) {
            const Noted& n = theirs.widest[size_t(i)];
            keep(m_columns[c], n.advances, n.text, n.bold);
        }
    }
    return true;
}

void TextColumnWidths::keep(Column& col, qint64 advances, const QString& text, bool bold)
{
    // Most texts are narrower than the narrowest kept.
    if (col.count == Kept && advances <= col.widest[Kept - 1].advances)
        return;
    for (int i = 0; i < col.count; ++i)
        if (col.widest[size_t(i)].bold == bold && col.widest[size_t(i)].text == text)
            return;
    int at = std::min(col.count, Kept - 1);
    while (at > 0 && col.widest[size_t(at - 1)].advances < advances) {
        col.widest[size_t(at)] = std::move(col.widest[size_t(at - 1)]);
        --at;
    }
    col.widest[size_t(at)] = {advances, text, bold};
    col.count = std::min(col.count + 1, Kept);
    col.width = -1;
}

int TextColumnWidths::width(int column)
{
    if (column < 0 || column >= columns())
        return 0;
    Column& col = m_columns[size_t(column)];
    if (col.width < 0) {
        col.width = 0;
        for (int i = 0; i < col.count; ++i) {
            const Noted& n = col.widest[size_t(i)];
            col.width =
                std::max({col.width, int((n.advances + 63) / 64), m_faces[n.bold ? 1 : 0].laidOut(n.text)});
        }
    }
    return col.width;
}

bool columnFitResizing(const SpreadGrid* grid)
{
    const auto* fit = static_cast<const ColumnFit*>(grid->property(FitProperty).value<QObject*>());
    return fit && fit->resizing;
}

} // namespace grid
