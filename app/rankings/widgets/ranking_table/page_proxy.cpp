#include "page_proxy.h"

#include "core/display_text.h"
#include "models/json_list_model.h"

#include <QAbstractProxyModel>

#include <algorithm>

namespace tallyra {

PageProxy::PageProxy(QObject *parent) : QSortFilterProxyModel(parent) {}

void PageProxy::setSource(QAbstractItemModel *source)
{
    if (source == sourceModel())
        return;
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    setSourceModel(source);
    if (source) {
        connect(source, &QAbstractItemModel::modelReset, this, &PageProxy::restart);
        connect(source, &QAbstractItemModel::layoutChanged, this, &PageProxy::restart);
        connect(source, &QAbstractItemModel::rowsInserted, this, &PageProxy::restart);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &PageProxy::restart);
    }
    Q_EMIT sourceChanged();
    restart();
}

void PageProxy::setPageSize(int size)
{
    if (size < 1 || size == m_pageSize)
        return;
    m_pageSize = size;
    restart();
}

void PageProxy::setPage(int page)
{
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_page)
        return;
    m_page = page;
    invalidateFilter();
    Q_EMIT pageChanged();
}

int PageProxy::total() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

int PageProxy::pageCount() const
{
    return std::max(1, (total() + m_pageSize - 1) / m_pageSize);
}

int PageProxy::firstRow() const
{
    return total() == 0 ? 0 : m_page * m_pageSize + 1;
}

int PageProxy::lastRow() const
{
    return std::min(total(), (m_page + 1) * m_pageSize);
}

QString PageProxy::text(int row, const QString &column) const
{
    QModelIndex index = mapToSource(this->index(row, 0));
    // Down the chain of proxies to the rows as received.
    const QAbstractItemModel *model = sourceModel();
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model)) {
        index = proxy->mapToSource(index);
        model = proxy->sourceModel();
    }
    const auto *rows = qobject_cast<const JsonListModel *>(model);
    if (!rows || !index.isValid())
        return {};
    const int role = rows->roleOf(column.toUtf8());
    return role < 0 ? QString() : displayText(rows->cell(index.row(), role));
}

bool PageProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return sourceRow >= m_page * m_pageSize && sourceRow < (m_page + 1) * m_pageSize;
}

void PageProxy::restart()
{
    m_page = 0;
    invalidateFilter();
    Q_EMIT pageChanged();
}

} // namespace tallyra
