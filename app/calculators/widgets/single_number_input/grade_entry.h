#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyra {

// What the calculators' small number fields keep of an edit and which values they accept: whole grade
// points 5 to 10 (SingleNumberInput) or decimals 5.00 to 10.00 with at most two decimals
// (SingleDecimalNumberInput).
namespace grade_entry {

inline constexpr double lowest = 5;
inline constexpr double highest = 10;

// Digits only, at most two of them.
QString filterWhole(const QString &edited);
// At most five characters; then anything but digits with an optional point and at most two decimals
// becomes empty.
QString filterDecimal(const QString &edited);

// The grade point the text holds, when it is a whole number from 5 to 10.
std::optional<int> readWhole(const QString &text);
// The value the text holds, when it is a decimal from 5.0 to 10.0, both included.
std::optional<double> readDecimal(const QString &text);

} // namespace grade_entry

// The rules for the fields' views.
class GradeEntryRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // False: whole grade points; true: decimals.
    Q_PROPERTY(bool decimal MEMBER m_decimal NOTIFY decimalChanged)

public:
    using QObject::QObject;

    Q_INVOKABLE QString filter(const QString &edited) const;
    // The accepted number, or nothing (undefined) for a text out of range or not a number.
    Q_INVOKABLE QVariant accept(const QString &text) const;

Q_SIGNALS:
    void decimalChanged();

private:
    bool m_decimal = false;
};

} // namespace tallyra
