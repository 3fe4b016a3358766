#include "scope_rank.h"

#include "config/theme/palette.h"
#include "core/display_text.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace tallyra::scope_ranks {

namespace {

const QString missing = u"--"_s;

// The scopes' colours, in the boxes' order.
const std::array<QRgb, 4> scopeColors{palette::amber, palette::skyBlue, palette::rosePink, palette::accentGreen};

QList<ScopeRank> boxes(const std::array<QString, 4> &titles, const std::array<QString, 4> &ranks,
                       const std::array<QString, 4> &totals)
{
    QList<ScopeRank> list;
    for (size_t i = 0; i < scopeColors.size(); ++i)
        list.append({titles[i], ranks[i], totals[i], QColor::fromRgba(scopeColors[i])});
    return list;
}

std::array<QString, 4> totals(const JsonValue &record)
{
    return {displayText(record.value("total_students_ycd"), missing),
            displayText(record.value("total_students_yc"), missing),
            displayText(record.value("total_students_yd"), missing),
            displayText(record.value("total_students_y"), missing)};
}

} // namespace

QList<ScopeRank> cgpaRanks(const JsonValue &record)
{
    const JsonValue department = record.value("department_name");
    return boxes({displayText(department), displayText(record.value("college_name"), missing),
                  displayText(department, missing), u"KU"_s},
                 {displayText(record.value("cgparank_ycd"), missing), displayText(record.value("cgparank_yc"), missing),
                  displayText(record.value("cgparank_yd"), missing), displayText(record.value("cgparank_y"), missing)},
                 totals(record));
}

QList<ScopeRank> sgpaRanks(const JsonValue &semester, const JsonValue &record)
{
    const QString department = displayText(record.value("department_name"), missing);
    return boxes(
        {department, displayText(record.value("college_name"), missing), department, u"KU"_s},
        {displayText(semester.value("sgparank_ycd"), missing), displayText(semester.value("sgparank_yc"), missing),
         displayText(semester.value("sgparank_yd"), missing), displayText(semester.value("sgparank_y"), missing)},
        totals(record));
}

QList<ScopeRank> fromRanksInput(const QVariantMap &ranks)
{
    const auto text = [&ranks](const char *key) { return ranks.value(QLatin1String(key)).toString(); };
    return boxes({text("dep_name"), text("clg_name"), text("dep_name"), u"KU"_s},
                 {text("clg_dep"), text("clg"), text("dep"), text("year")},
                 {text("clg_dep_tot"), text("clg_tot"), text("dep_tot"), text("year_tot")});
}

QVariantList toVariantList(const QList<ScopeRank> &ranks)
{
    QVariantList list;
    for (const ScopeRank &rank : ranks)
        list.append(QVariant::fromValue(rank));
    return list;
}

} // namespace tallyra::scope_ranks
