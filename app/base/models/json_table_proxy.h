#pragma once

#include <QAbstractProxyModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <string_view>
#include <vector>

namespace tallyra {

class JsonListModel;

// Search and sort over a JsonListModel, for the ranking and analytics tables: a row matches the search
// when the shown text of any searched column contains it, regardless of case; the sort orders by one
// column (numbers by value, texts by text, empty cells last) and keeps the reply's order among equals, and
// it stays applied while the search changes; reset returns to every row in the reply's order.
//
// Built for replies of tens of thousands of rows: the rows shown are a list of row numbers into the reply
// (no cell is copied), each change is one model reset, the sorted order is worked out once per sort and
// reused by every search, and the search looks in lower-cased texts of the searched columns made once per
// reply (when the event loop is next idle, or by the first search), so a keystroke is one pass over them.
class JsonTableProxy : public QAbstractProxyModel {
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
    void setSourceModel(QAbstractItemModel *source) override;
    QStringList searchColumns() const { return m_searchColumns; }
    void setSearchColumns(const QStringList &columns);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }
    int count() const { return int(m_shown.size()); }

    // Sorts by a column, or reverses the order when it is sorted by that column already.
    Q_INVOKABLE void sortBy(const QString &column, bool ascending = true);
    Q_INVOKABLE void toggleSort(const QString &column);
    // Every row, in the reply's order, with no search.
    Q_INVOKABLE void reset();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

Q_SIGNALS:
    void sourceChanged();
    void searchChanged();
    void sortChanged();
    void countChanged();

private:
    JsonListModel *list() const;
    int sourceRows() const;
    // The reply changed: its order and search texts are worked out again, search and sort kept.
    void sourceReset();
    void resolveSearchRoles();
    // The rows in the sort's order (all of them), then the shown ones.
    void reorder();
    void refilter();
    void buildSearchTexts() const;
    void prepareSearch();
    bool matches(int sourceRow, std::string_view needle) const;

    QStringList m_searchColumns;
    QList<int> m_searchRoles;
    QString m_searchText;
    QString m_sortColumn;
    int m_sortRole = -1;
    bool m_ascending = true;

    // Every source row, in the order shown when nothing is searched.
    std::vector<int> m_order;
    // The rows shown, as source rows.
    std::vector<int> m_shown;
    // Source row → shown position (-1: hidden), made when asked for.
    mutable std::vector<int> m_positions;
    // Per source row, the lower-cased texts of the searched columns, each followed by a NUL; made on the
    // first search after the reply or the searched columns changed.
    mutable std::string m_searchTexts;
    mutable std::vector<quint32> m_searchOffsets;
    mutable bool m_searchTextsValid = false;
    bool m_searchPrepared = false;
};

} // namespace tallyra
