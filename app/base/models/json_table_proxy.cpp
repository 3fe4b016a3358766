#include "json_table_proxy.h"

#include "core/display_text.h"
#include "json_list_model.h"

#include <QTimer>

#include <algorithm>
#include <numeric>

namespace tallyra {

namespace {

// The reply's order between two cells of the sorted column: empty cells after every value, numbers by
// value, texts by their bytes (no copies), anything else by its shown text.
bool cellLess(const JsonValue &a, const JsonValue &b)
{
    if (a.isNull() || b.isNull())
        return !a.isNull() && b.isNull();
    if (a.isNumber() && b.isNumber())
        return a.toDouble() < b.toDouble();
    if (a.isString() && b.isString())
        return a.stringView() < b.stringView();
    return displayText(a).compare(displayText(b)) < 0;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The lower-cased text a cell is searched by, as UTF-8.
void appendLowered(std::string &out, const JsonValue &cell)
{
    if (cell.isString()) {
        const std::string_view text = cell.stringView();
        if (isAscii(text)) {
            for (const char c : text)
                out.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
            return;
        }
        out += QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString();
        return;
    }
    if (!cell.isNull())
        out += displayText(cell).toLower().toStdString();
}

} // namespace

JsonTableProxy::JsonTableProxy(QObject *parent) : QAbstractProxyModel(parent) {}

JsonListModel *JsonTableProxy::list() const
{
    return qobject_cast<JsonListModel *>(sourceModel());
}

int JsonTableProxy::sourceRows() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

void JsonTableProxy::setSource(QAbstractItemModel *source)
{
    if (source == sourceModel())
        return;
    setSourceModel(source);
}

void JsonTableProxy::setSourceModel(QAbstractItemModel *source)
{
    if (source == sourceModel())
        return;
    beginResetModel();
    if (QAbstractItemModel *old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // The lists are replaced whole; any other change is taken as a new reply too.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            sourceReset();
            endResetModel();
            Q_EMIT countChanged();
        });
        const auto changed = [this] {
            beginResetModel();
            sourceReset();
            endResetModel();
            Q_EMIT countChanged();
        };
        connect(source, &QAbstractItemModel::rowsInserted, this, changed);
        connect(source, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(source, &QAbstractItemModel::rowsMoved, this, changed);
        connect(source, &QAbstractItemModel::layoutChanged, this, changed);
        connect(source, &QAbstractItemModel::dataChanged, this, changed);
        connect(source, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_order.clear();
            m_shown.clear();
            m_positions.clear();
            m_searchTextsValid = false;
            endResetModel();
            Q_EMIT countChanged();
        });
    }
    resolveSearchRoles();
    // A sort by a role the new list lacks is dropped.
    if (!m_sortColumn.isEmpty()) {
        const JsonListModel *rows = list();
        m_sortRole = rows ? rows->roleOf(m_sortColumn.toUtf8()) : -1;
        if (m_sortRole < 0)
            m_sortColumn.clear();
    }
    sourceReset();
    endResetModel();
    Q_EMIT sourceChanged();
    Q_EMIT countChanged();
    Q_EMIT sortChanged();
}

void JsonTableProxy::resolveSearchRoles()
{
    m_searchRoles.clear();
    if (const JsonListModel *rows = list()) {
        for (const QString &column : std::as_const(m_searchColumns)) {
            const int role = rows->roleOf(column.toUtf8());
            if (role >= 0)
                m_searchRoles.append(role);
        }
    }
    m_searchTextsValid = false;
    prepareSearch();
}

void JsonTableProxy::sourceReset()
{
    m_searchTextsValid = false;
    m_searchTexts.clear();
    m_searchTexts.shrink_to_fit();
    m_searchOffsets.clear();
    m_searchOffsets.shrink_to_fit();
    reorder();
    refilter();
    prepareSearch();
}

void JsonTableProxy::prepareSearch()
{
    // The search texts are made once the table is shown, so that even the first keystroke finds them made.
    if (m_searchPrepared || m_searchTextsValid || m_searchRoles.isEmpty() || sourceRows() == 0)
        return;
    m_searchPrepared = true;
    QTimer::singleShot(0, this, [this] {
        m_searchPrepared = false;
        buildSearchTexts();
    });
}

void JsonTableProxy::setSearchColumns(const QStringList &columns)
{
    if (columns == m_searchColumns)
        return;
    beginResetModel();
    m_searchColumns = columns;
    resolveSearchRoles();
    refilter();
    endResetModel();
    Q_EMIT searchChanged();
    Q_EMIT countChanged();
}

void JsonTableProxy::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    beginResetModel();
    m_searchText = text;
    refilter();
    endResetModel();
    Q_EMIT searchChanged();
    Q_EMIT countChanged();
}

void JsonTableProxy::sortBy(const QString &column, bool ascending)
{
    const JsonListModel *rows = list();
    const int role = rows ? rows->roleOf(column.toUtf8()) : -1;
    if (role < 0)
        return;
    beginResetModel();
    m_sortColumn = column;
    m_sortRole = role;
    m_ascending = ascending;
    reorder();
    refilter();
    endResetModel();
    Q_EMIT sortChanged();
    Q_EMIT countChanged();
}

void JsonTableProxy::toggleSort(const QString &column)
{
    sortBy(column, column == m_sortColumn ? !m_ascending : true);
}

void JsonTableProxy::reset()
{
    beginResetModel();
    m_sortColumn.clear();
    m_sortRole = -1;
    m_ascending = true;
    m_searchText.clear();
    reorder();
    refilter();
    endResetModel();
    Q_EMIT sortChanged();
    Q_EMIT searchChanged();
    Q_EMIT countChanged();
}

void JsonTableProxy::reorder()
{
    m_order.resize(size_t(sourceRows()));
    std::iota(m_order.begin(), m_order.end(), 0);
    const JsonListModel *rows = list();
    if (m_sortColumn.isEmpty() || !rows)
        return;
    // Each cell is looked up once, not once per comparison; numbers and texts compare without touching the
    // reply again.
    struct Key {
        enum Kind : quint8 { Number, Text, Other, Empty } kind;
        double number = 0;
        std::string_view text;
    };
    std::vector<JsonValue> cells;
    std::vector<Key> keys;
    cells.reserve(m_order.size());
    keys.reserve(m_order.size());
    for (const int row : m_order) {
        cells.push_back(rows->cell(row, m_sortRole));
        const JsonValue &cell = cells.back();
        if (cell.isNull())
            keys.push_back({Key::Empty, 0, {}});
        else if (cell.isNumber())
            keys.push_back({Key::Number, cell.toDouble(), {}});
        else if (cell.isString())
            keys.push_back({Key::Text, 0, cell.stringView()});
        else
            keys.push_back({Key::Other, 0, {}});
    }
    const auto less = [&](int a, int b) {
        const Key &x = keys[size_t(a)];
        const Key &y = keys[size_t(b)];
        if (x.kind == Key::Number && y.kind == Key::Number)
            return x.number < y.number;
        if (x.kind == Key::Text && y.kind == Key::Text)
            return x.text < y.text;
        return cellLess(cells[size_t(a)], cells[size_t(b)]);
    };
    if (m_ascending)
        std::stable_sort(m_order.begin(), m_order.end(), less);
    else
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return less(b, a); });
}

void JsonTableProxy::refilter()
{
    m_positions.clear();
    if (m_searchText.isEmpty() || !list()) {
        m_shown = m_order;
        return;
    }
    buildSearchTexts();
    const std::string needle = m_searchText.toLower().toStdString();
    // The texts are read in the reply's order (one pass through memory), then the hits taken in the sort's.
    const int count = sourceRows();
    std::vector<bool> hits(static_cast<size_t>(count), false);
    for (int row = 0; row < count; ++row)
        hits[size_t(row)] = matches(row, needle);
    m_shown.clear();
    for (const int row : m_order) {
        if (hits[size_t(row)])
            m_shown.push_back(row);
    }
}

void JsonTableProxy::buildSearchTexts() const
{
    if (m_searchTextsValid)
        return;
    m_searchTextsValid = true;
    m_searchTexts.clear();
    m_searchOffsets.clear();
    const JsonListModel *rows = list();
    const int count = sourceRows();
    if (!rows || m_searchRoles.isEmpty())
        return;
    m_searchOffsets.reserve(size_t(count) + 1);
    m_searchTexts.reserve(size_t(count) * size_t(m_searchRoles.size()) * 16);
    for (int row = 0; row < count; ++row) {
        m_searchOffsets.push_back(quint32(m_searchTexts.size()));
        for (const int role : m_searchRoles) {
            appendLowered(m_searchTexts, rows->cell(row, role));
            // A column ends with NUL, which no typed search holds: a match never runs across two columns.
            m_searchTexts.push_back('\0');
        }
    }
    m_searchOffsets.push_back(quint32(m_searchTexts.size()));
}

bool JsonTableProxy::matches(int sourceRow, std::string_view needle) const
{
    if (m_searchOffsets.empty())
        return false;
    const quint32 begin = m_searchOffsets[size_t(sourceRow)];
    const quint32 end = m_searchOffsets[size_t(sourceRow) + 1];
    return std::string_view(m_searchTexts.data() + begin, end - begin).find(needle) != std::string_view::npos;
}

QModelIndex JsonTableProxy::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= count() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex JsonTableProxy::parent(const QModelIndex &) const
{
    return {};
}

int JsonTableProxy::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

bool JsonTableProxy::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && count() > 0;
}

int JsonTableProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex JsonTableProxy::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.row() >= count())
        return {};
    return sourceModel()->index(m_shown[size_t(proxyIndex.row())], proxyIndex.column());
}

QModelIndex JsonTableProxy::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel())
        return {};
    if (m_positions.size() != size_t(sourceRows())) {
        m_positions.assign(size_t(sourceRows()), -1);
        for (size_t position = 0; position < m_shown.size(); ++position)
            m_positions[size_t(m_shown[position])] = int(position);
    }
    const int row = sourceIndex.row();
    if (row < 0 || size_t(row) >= m_positions.size() || m_positions[size_t(row)] < 0)
        return {};
    return createIndex(m_positions[size_t(row)], sourceIndex.column());
}

} // namespace tallyra
