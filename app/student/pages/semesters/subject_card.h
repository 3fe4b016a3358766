#pragma once

#include "core/json_value.h"
#include "models/labelled_figure.h"

#include <QColor>
#include <QString>

// A subject's card on a semester's page: its grade, coloured by the grade, above its code.
namespace tallyra::subject_card {

// "S" accent green; "A", "B" amber; "C", "D" sky blue; "E" rose pink; anything else (F, Ab, …) alert red.
QColor gradeColor(const QString &grade);
// A three-character code gets a space on each side, so that it lines up under the grade.
QString codeText(const QString &code);
// The code as `label`, the grade as `value`, in the grade's colour.
LabelledFigure figure(const JsonValue &subject);
// Only a subject with statistics opens its page.
bool hasStatistics(const JsonValue &subject);

} // namespace tallyra::subject_card
