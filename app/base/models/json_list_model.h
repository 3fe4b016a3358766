#pragma once

#include "core/json_value.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace tallyra {

// One column of a list model: the role a delegate reads and the member of each row object it shows.
struct JsonColumn {
    QByteArray role;
    std::string key;
};

// A list model over the rows of a decoded reply: each row is one element of a JSON array, each role one
// member of it. The rows stay in the reply's shared document; data() reads the member when a view asks,
// so a list of tens of thousands of rows costs no copy. Scalars reach QML as text, numbers or booleans,
// null (or a missing member) as undefined.
class JsonListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen controller owns its lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The role of the whole row (a JsonValue), beside the column roles.
    static constexpr int RowRole = Qt::UserRole;
    static constexpr int FirstColumnRole = Qt::UserRole + 1;

    explicit JsonListModel(QList<JsonColumn> columns, QObject *parent = nullptr);

    // Shows the elements of `rows`; anything but an array shows no rows.
    void setRows(const JsonValue &rows);
    void clear() { setRows(JsonValue()); }
    const JsonValue &rows() const { return m_rows; }
    JsonValue row(int index) const { return m_rows.at(index); }

    int count() const { return rowCount(); }

    const QList<JsonColumn> &columns() const { return m_columns; }
    // The role of the column called `role`, or -1.
    int roleOf(const QByteArray &role) const;
    // The value of one column of one row, as the reply has it (null when absent).
    JsonValue cell(int row, int role) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<JsonColumn> m_columns;
    JsonValue m_rows;
};

// A JSON scalar as QML reads it: text, a whole number, a decimal or a boolean; null as undefined.
// Arrays and objects stay JsonValues.
QVariant toQmlValue(const JsonValue &value);

} // namespace tallyra
