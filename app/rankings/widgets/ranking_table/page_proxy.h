#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// One page of a table's rows, for the paged tables: rows pageSize × page up to the next page, of any list
// model (a JsonListModel, or a JsonTableProxy over one for search and sort). Back to the first page
// whenever the rows change.
class PageProxy : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ sourceModel WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageChanged)
    // Rows of all pages.
    Q_PROPERTY(int total READ total NOTIFY pageChanged)
    // First and last row of the page shown, counted from 1 (0 and 0 when there are none).
    Q_PROPERTY(int firstRow READ firstRow NOTIFY pageChanged)
    Q_PROPERTY(int lastRow READ lastRow NOTIFY pageChanged)

public:
    explicit PageProxy(QObject *parent = nullptr);

    void setSource(QAbstractItemModel *source);
    int pageSize() const { return m_pageSize; }
    void setPageSize(int size);
    int page() const { return m_page; }
    void setPage(int page);
    int pageCount() const;
    int total() const;
    int firstRow() const;
    int lastRow() const;

    // The text a cell shows: the value of the row's column as the reply sent it, without formatting.
    Q_INVOKABLE QString text(int row, const QString &column) const;

Q_SIGNALS:
    void sourceChanged();
    void pageChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void restart();

    int m_pageSize = 10;
    int m_page = 0;
};

} // namespace tallyra
