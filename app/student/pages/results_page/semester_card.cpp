#include "semester_card.h"

#include "config/theme/palette.h"
#include "core/decimal_text.h"
#include "core/display_text.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra::semester_card {

namespace {

QColor color(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

} // namespace

Figures figures(const JsonValue &semester)
{
    const QString sgpa = displayText(semester.value("sgpa"));
    const JsonValue backlogsValue = semester.value("backlogs");
    const std::optional<double> backlogs = readDecimal(backlogsValue);
    const bool sgpaIsNumber = readDecimal(semester.value("sgpa")).has_value();
    const bool withheld = sgpa == u"X"_s;
    const bool flagged = (backlogs && *backlogs != 0) || withheld;

    Figures out;
    out.sgpa.label = u"SGPA"_s;
    if (!flagged) {
        out.sgpa.value = u" "_s + sgpa + u" / 10"_s;
        out.sgpa.color = color(palette::accentGreen);
    } else {
        out.sgpa.value = sgpa;
        out.sgpa.color = color(sgpaIsNumber || withheld ? palette::amber : palette::alertRed);
    }

    out.backlogs.label = u"Backlogs"_s;
    if (!backlogs) {
        out.backlogs.value = u"--"_s;
        out.backlogs.color = color(palette::textGrey);
    } else {
        out.backlogs.value = displayText(backlogsValue);
        out.backlogs.color = color(*backlogs == 0 ? palette::accentGreen
                                   : sgpaIsNumber ? palette::amber
                                                  : palette::alertRed);
    }
    return out;
}

} // namespace tallyra::semester_card
