#include "subject_analytics_table_data.h"

namespace tallyra {

SubjectAnalyticsTableData::SubjectAnalyticsTableData(QObject *parent) : JsonTableProxy(parent)
{
    setSearchColumns({QStringLiteral("Htno"), QStringLiteral("Name")});
}

QList<JsonColumn> SubjectAnalyticsTableData::studentColumns()
{
    return {{"Htno", "Htno"}, {"Name", "Name"}, {"grade", "grade"}, {"total_backlogs", "total_backlogs"}};
}

} // namespace tallyra
