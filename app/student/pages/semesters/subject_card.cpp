#include "subject_card.h"

#include "config/theme/palette.h"
#include "core/display_text.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra::subject_card {

QColor gradeColor(const QString &grade)
{
    QRgb rgb = palette::alertRed;
    if (grade == u"S"_s)
        rgb = palette::accentGreen;
    else if (grade == u"A"_s || grade == u"B"_s)
        rgb = palette::amber;
    else if (grade == u"C"_s || grade == u"D"_s)
        rgb = palette::skyBlue;
    else if (grade == u"E"_s)
        rgb = palette::rosePink;
    return QColor::fromRgba(rgb);
}

QString codeText(const QString &code)
{
    return code.size() == 3 ? u" "_s + code + u" "_s : code;
}

LabelledFigure figure(const JsonValue &subject)
{
    const QString grade = displayText(subject.value("grade"));
    return {codeText(displayText(subject.value("subcode"))), grade, gradeColor(grade)};
}

bool hasStatistics(const JsonValue &subject)
{
    const JsonValue stats = subject.value("stats");
    return stats.isObject() && !stats.isEmpty();
}

} // namespace tallyra::subject_card
