#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tallyra::charts {

// One axis of a bar or line chart, set from QML as a grouped property (`valueAxis { name: "Grades" }`):
// its name in a 16-wide strip at the outer edge, and its labels in a room between the name and the plot.
// A value axis labels every `interval` (whole numbers, or the grade labels); a category axis (interval 0)
// labels each group with its text from `labels`.
class ChartAxis : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QString name MEMBER name NOTIFY changed)
    Q_PROPERTY(QFont nameFont MEMBER nameFont NOTIFY changed)
    Q_PROPERTY(QColor nameColor MEMBER nameColor NOTIFY changed)
    // Space before the name along the axis; the name is centred in what remains.
    Q_PROPERTY(qreal nameIndent MEMBER nameIndent NOTIFY changed)
    Q_PROPERTY(QFont labelFont MEMBER labelFont NOTIFY changed)
    Q_PROPERTY(QColor labelColor MEMBER labelColor NOTIFY changed)
    // Room for the labels across the axis (0: no labels), and their distance from the axis.
    Q_PROPERTY(qreal labelRoom MEMBER labelRoom NOTIFY changed)
    Q_PROPERTY(qreal labelGap MEMBER labelGap NOTIFY changed)
    // Most lines a category label may wrap to; more are clipped.
    Q_PROPERTY(int labelLines MEMBER labelLines NOTIFY changed)
    // Labels of a left axis start at the room's outer edge instead of ending at the axis.
    Q_PROPERTY(bool labelsAlignLeft MEMBER labelsAlignLeft NOTIFY changed)
    Q_PROPERTY(qreal interval MEMBER interval NOTIFY changed)
    // Label the values 5 to 10 as grades ("  5" … "10") instead of whole numbers.
    Q_PROPERTY(bool gradeLabels MEMBER gradeLabels NOTIFY changed)
    Q_PROPERTY(QStringList labels MEMBER labels NOTIFY changed)

public:
    // Room of the axis name across the axis.
    static constexpr qreal nameRoom = 16;

    using QObject::QObject;

    // Room the axis takes across it: the name's strip and the labels' room.
    qreal reserved() const { return (name.isEmpty() ? 0 : nameRoom) + labelRoom; }

    QString name;
    QFont nameFont;
    QColor nameColor;
    qreal nameIndent = 0;
    QFont labelFont;
    QColor labelColor;
    qreal labelRoom = 0;
    qreal labelGap = 0;
    int labelLines = 1;
    bool labelsAlignLeft = false;
    qreal interval = 0;
    bool gradeLabels = false;
    QStringList labels;

Q_SIGNALS:
    void changed();
};

} // namespace tallyra::charts
