#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace tallyra {

// The rows of the "User Login Types" table: each feature with the mark (a picture path) shown for
// students and for other users.
class FeaturesTableData : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { FeatureRole = Qt::UserRole + 1, StudentRole, NonStudentRole };

    struct Row {
        QString feature;
        QString student;    // path of the mark for students
        QString nonStudent; // path of the mark for other users
    };

    using QAbstractListModel::QAbstractListModel;

    static const std::array<Row, 5> &rows();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace tallyra
