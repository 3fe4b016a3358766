#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// One figure of a dashboard card: what it is, its text as shown, and the colour its meaning gives it.
struct LabelledFigure {
    Q_GADGET
    QML_VALUE_TYPE(labelledFigure)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QColor color MEMBER color)

public:
    QString label;
    QString value;
    QColor color;

    bool operator==(const LabelledFigure &) const = default;
};

} // namespace tallyra
