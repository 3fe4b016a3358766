#pragma once

#include "models/json_list_model.h"
#include "models/json_table_proxy.h"

namespace tallyra {

// The rows the students table shows (filteredData): the students whose hall ticket number or name
// contains the search text, regardless of case; every student for an empty text. Rows keep the order
// received.
class SubjectAnalyticsTableData : public tallyra::JsonTableProxy {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SubjectAnalyticsTableData(QObject *parent = nullptr);

    // The columns of a subject's "students" rows: "Htno", "Name", "grade", "total_backlogs".
    static QList<JsonColumn> studentColumns();
};

} // namespace tallyra
