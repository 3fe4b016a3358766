#include "json_list_model.h"

namespace tallyra {

QVariant toQmlValue(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return {};
    case JsonValue::Type::Bool:
        return value.toBool();
    case JsonValue::Type::Integer:
        return value.toInteger();
    case JsonValue::Type::Double:
        return value.toDouble();
    case JsonValue::Type::String:
        return value.toString();
    case JsonValue::Type::Array:
    case JsonValue::Type::Object:
        return QVariant::fromValue(value);
    }
    return {};
}

JsonListModel::JsonListModel(QList<JsonColumn> columns, QObject *parent)
    : QAbstractListModel(parent), m_columns(std::move(columns))
{
}

void JsonListModel::setRows(const JsonValue &rows)
{
    const int before = rowCount();
    beginResetModel();
    m_rows = rows.isArray() ? rows : JsonValue();
    endResetModel();
    if (rowCount() != before)
        Q_EMIT countChanged();
}

int JsonListModel::roleOf(const QByteArray &role) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].role == role)
            return FirstColumnRole + i;
    }
    return -1;
}

JsonValue JsonListModel::cell(int row, int role) const
{
    const int column = role - FirstColumnRole;
    if (column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).value(m_columns[column].key);
}

int JsonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant JsonListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == RowRole)
        return QVariant::fromValue(row(index.row()));
    if (role == Qt::DisplayRole)
        role = FirstColumnRole;
    return toQmlValue(cell(index.row(), role));
}

QHash<int, QByteArray> JsonListModel::roleNames() const
{
    QHash<int, QByteArray> names{{RowRole, QByteArrayLiteral("row")}};
    for (int i = 0; i < m_columns.size(); ++i)
        names.insert(FirstColumnRole + i, m_columns[i].role);
    return names;
}

} // namespace tallyra
