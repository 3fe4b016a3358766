/*
 * Filters and orders the rows of a JsonListModel without changing it. Column names are translated
 * into the list's role numbers, which the search and the comparison then use to read cells
 * directly. A change of source, columns or text ends in a refilter, which also announces the row
 * count. With a source of another type list() is null: each row passes the filter and sortBy does
 * nothing.
 */
#include "json_table_proxy.h"

#include "core/display_text.h"
#include "json_list_model.h"

namespace tallyra {

JsonTableProxy::JsonTableProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    // The base class has no count signal, so the signals that can change the row count are passed
    // on for the count property.
    connect(this, &QAbstractItemModel::rowsInserted, this, &JsonTableProxy::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &JsonTableProxy::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &JsonTableProxy::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &JsonTableProxy::countChanged);
}

JsonListModel *JsonTableProxy::list() const
{
    return qobject_cast<JsonListModel *>(sourceModel());
}

void JsonTableProxy::setSource(QAbstractItemModel *source)
{
    if (source == sourceModel())
        return;
    setSourceModel(source);
    setSearchColumns(m_searchColumns); // the roles are the new list's
    Q_EMIT sourceChanged();
    Q_EMIT countChanged();
}

void JsonTableProxy::setSearchColumns(const QStringList &columns)
{
    m_searchColumns = columns;
    // Names are kept even without a list, so setSource can look them up later; a column the list
    // lacks is skipped.
    m_searchRoles.clear();
    if (const JsonListModel *rows = list()) {
        for (const QString &column : columns) {
            const int role = rows->roleOf(column.toUtf8());
            if (role >= 0)
                m_searchRoles.append(role);
        }
    }
    refilter();
    Q_EMIT searchChanged();
}

void JsonTableProxy::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    refilter();
    Q_EMIT searchChanged();
}

void JsonTableProxy::sortBy(const QString &column, bool ascending)
{
    const JsonListModel *rows = list();
    const int role = rows ? rows->roleOf(column.toUtf8()) : -1;
    if (role < 0)
        return;
    m_sortColumn = column;
    setSortRole(role);
    // The role picks the field, so the sort runs on model column 0 whichever field is chosen.
    sort(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    Q_EMIT sortChanged();
}

void JsonTableProxy::toggleSort(const QString &column)
{
    // Repeated on one column this goes ascending, descending, ascending; another column starts
    // ascending.
    sortBy(column, column == m_sortColumn ? !sortAscending() : true);
}

void JsonTableProxy::reset()
{
    m_sortColumn.clear();
    sort(-1, Qt::AscendingOrder);
    m_searchText.clear();
    refilter();
    Q_EMIT sortChanged();
    Q_EMIT searchChanged();
}

void JsonTableProxy::refilter()
{
    invalidateFilter();
    Q_EMIT countChanged();
}

bool JsonTableProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_searchText.isEmpty())
        return true;
    const JsonListModel *rows = list();
    if (!rows)
        return true;
    for (const int role : m_searchRoles) {
        if (displayText(rows->cell(sourceRow, role)).contains(m_searchText, Qt::CaseInsensitive))
            return true;
    }
    // Also reached when none of the search columns was found in the list: then a non-empty search
    // hides each row.
    return false;
}

bool JsonTableProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const JsonListModel *rows = list();
    if (!rows)
        return false;
    const JsonValue a = rows->cell(left.row(), sortRole());
    const JsonValue b = rows->cell(right.row(), sortRole());
    // Empty cells go after every value.
    if (a.isNull() || b.isNull())
        return !a.isNull() && b.isNull();
    // By value 9 comes before 10; as text "10" would come before "9".
    if (a.isNumber() && b.isNumber())
        return a.toDouble() < b.toDouble();
    // Texts compare in the reply's own bytes: a sort of tens of thousands of rows makes no copies.
    if (a.isString() && b.isString())
        return a.stringView() < b.stringView();
    // Mixed kinds, such as a number against a text, compare as they are shown.
    return displayText(a).compare(displayText(b)) < 0;
}

} // namespace tallyra
