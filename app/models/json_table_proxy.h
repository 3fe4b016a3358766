#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

class JsonListModel;

// Search and sort over a JsonListModel, for the ranking and analytics tables: a row matches the search
// when the shown text of any searched column contains it, regardless of case; the sort orders by one
// column (numbers by value, texts by text, empty cells last) and keeps the reply's order among equals;
// reset returns to every row in the reply's order.
class JsonTableProxy : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    // The list to show (a JsonListModel).
    Q_PROPERTY(QAbstractItemModel *source READ sourceModel WRITE setSource NOTIFY sourceChanged)
    // The roles whose shown text the search looks in.
    Q_PROPERTY(QStringList searchColumns READ searchColumns WRITE setSearchColumns NOTIFY searchChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    // The role the rows are sorted by; empty for the reply's order.
    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit JsonTableProxy(QObject *parent = nullptr);

    void setSource(QAbstractItemModel *source);
    QStringList searchColumns() const { return m_searchColumns; }
    void setSearchColumns(const QStringList &columns);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return sortOrder() == Qt::AscendingOrder; }
    int count() const { return rowCount(); }

    // Sorts by a column, or reverses the order when it is sorted by that column already.
    Q_INVOKABLE void sortBy(const QString &column, bool ascending = true);
    Q_INVOKABLE void toggleSort(const QString &column);
    // Every row, in the reply's order, with no search.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void sourceChanged();
    void searchChanged();
    void sortChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    JsonListModel *list() const;
    void refilter();

    QStringList m_searchColumns;
    QList<int> m_searchRoles;
    QString m_searchText;
    QString m_sortColumn;
};

} // namespace tallyra
