#pragma once

#include "core/json_value.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

// Two students' records side by side: the rows of the comparison screen, worked out from the records
// alone. A record that is absent (not loaded, or not found) gives "—" in every row, never a 0.
namespace tallyra::comparison {

inline const QString notApplicable = QStringLiteral("—");

// Which side a row favours; Neither where the two cannot be ranked (a figure missing, equal, or of a kind
// that has no better side, as a status or ranks in different groups).
enum class Better { Neither, First, Second };

struct Row {
    QString label;
    QString first;
    QString second;
    Better better = Better::Neither;

    bool operator==(const Row &) const = default;
    // For the view: label, first, second and better (0 neither, 1 first, 2 second).
    QVariantMap toMap() const;
};

// A student's column head: name, college, the batch line and the hall ticket number; empty texts for an
// absent record.
struct Student {
    QString name;
    bool male = false;
    QString college;
    QString batch;
    QString number;

    QVariantMap toMap() const;
};

Student student(const JsonValue &record);

// "CGPA" (higher is better), "Backlogs" (fewer is better) and "Status".
QList<Row> figureRows(const JsonValue &first, const JsonValue &second);

// The four CGPA ranks, "4 of 96", in the order of the rank cards. Ranks of two students are marked only in
// the whole university of one batch, the one group both can belong to.
QList<Row> rankRows(const JsonValue &first, const JsonValue &second);

// The subjects both took (the same subject code), in the first student's order, the grade against the
// grade with the better one marked. A subject sat twice counts with its last grade.
QList<Row> subjectRows(const JsonValue &first, const JsonValue &second);

// The SGPA line: (semester, SGPA) for every semester whose SGPA reads as a number ("X", "NA" and the
// like are left out), in semester order.
QList<QPointF> sgpaPoints(const JsonValue &record);

// The grade's worth for comparing: S 10 down to E 5, F and Ab 0; -1 for a text that is no grade.
int gradeWorth(const QString &grade);

} // namespace tallyra::comparison
