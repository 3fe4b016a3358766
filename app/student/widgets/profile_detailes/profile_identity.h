#pragma once

#include "core/json_value.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// Who a record belongs to, as the profile details block shows it: the name in sky blue for a man and rose
// pink otherwise, "3rd Year/ 5th Semester", "CSE : 2020 - 2024" and the hall ticket number.
struct ProfileIdentity {
    Q_GADGET
    QML_VALUE_TYPE(profileIdentity)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor nameColor MEMBER nameColor)
    Q_PROPERTY(QString yearAndSemester MEMBER yearAndSemester)
    Q_PROPERTY(QString batch MEMBER batch)
    Q_PROPERTY(QString hallTicketNumber MEMBER hallTicketNumber)

public:
    QString name;
    QColor nameColor;
    QString yearAndSemester;
    QString batch;
    QString hallTicketNumber;

    static ProfileIdentity fromRecord(const JsonValue &record);

    bool operator==(const ProfileIdentity &) const = default;
};

} // namespace tallyra
