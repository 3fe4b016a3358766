#include "clg_depart_ranking_subject_wise_state.h"

#include "widgets/filter_widget/figure_reading.h"

namespace tallyra {

int ClgDepartRankingSubjectWiseState::cardHeightFor(qreal windowWidth)
{
    if (windowWidth > 400)
        return 580;
    if (windowWidth > 350 && windowWidth < 400)
        return 510;
    return 480;
}

void ClgDepartRankingSubjectWiseState::setCollegeRanking(JsonListModel *rows)
{
    if (rows == m_collegeRanking)
        return;
    if (m_collegeRanking)
        disconnect(m_collegeRanking, nullptr, this, nullptr);
    m_collegeRanking = rows;
    follow(rows);
    rebuild();
}

void ClgDepartRankingSubjectWiseState::setDepartmentRanking(JsonListModel *rows)
{
    if (rows == m_departmentRanking)
        return;
    if (m_departmentRanking)
        disconnect(m_departmentRanking, nullptr, this, nullptr);
    m_departmentRanking = rows;
    follow(rows);
    rebuild();
}

void ClgDepartRankingSubjectWiseState::setCollegeMode(bool collegeMode)
{
    if (collegeMode == m_collegeMode)
        return;
    m_collegeMode = collegeMode;
    Q_EMIT collegeModeChanged();
}

void ClgDepartRankingSubjectWiseState::follow(JsonListModel *rows)
{
    // A list given new rows (another subject picked) is drawn again.
    if (rows)
        connect(rows, &QAbstractItemModel::modelReset, this, &ClgDepartRankingSubjectWiseState::rebuild);
}

ClgDepartRankingSubjectWiseState::Lists ClgDepartRankingSubjectWiseState::listsOf(const JsonListModel *rows,
                                                                                  const char *nameKey)
{
    Lists lists;
    if (!rows)
        return lists;
    for (const JsonValue &row : rows->rows()) {
        lists.names << row.value(nameKey).toString();
        lists.percentages << figures::number(row.value("pass_percentage"));
        lists.appeared << row.value("total_appeared").toInteger();
    }
    return lists;
}

void ClgDepartRankingSubjectWiseState::rebuild()
{
    m_colleges = listsOf(m_collegeRanking, "college");
    m_departments = listsOf(m_departmentRanking, "department");
    Q_EMIT listsChanged();
}

} // namespace tallyra
