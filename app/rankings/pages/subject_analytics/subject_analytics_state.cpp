#include "subject_analytics_state.h"

#include "backend/value_conventions.h"
#include "widgets/subject_analytics_table/subject_analytics_table_data.h"

namespace tallyra {

using namespace subject_analytics;

SubjectAnalyticsState::SubjectAnalyticsState(QObject *parent)
    : AnalyticsScreenState(filters::Family::SubjectAnalytics, parent), m_selectorText(new TextEditingController(this)),
      m_subjectStats(new JsonListModel({{"subject_name", "subject_name"},
                                        {"pass_count", "pass_count"},
                                        {"fail_count", "fail_count"},
                                        {"total_appeared", "total_appeared"},
                                        {"pass_percentage", "pass_percentage"},
                                        {"fail_percentage", "fail_percentage"}},
                                       this)),
      m_collegeRanking(new JsonListModel(
          {{"college", "college"}, {"pass_percentage", "pass_percentage"}, {"total_appeared", "total_appeared"}},
          this)),
      m_departmentRanking(new JsonListModel(
          {{"department", "department"}, {"pass_percentage", "pass_percentage"}, {"total_appeared", "total_appeared"}},
          this)),
      m_students(new JsonListModel(SubjectAnalyticsTableData::studentColumns(), this))
{
}

bool SubjectAnalyticsState::hasGradeDistribution() const
{
    return !m_gradePercentages.isEmpty();
}

void SubjectAnalyticsState::setTabIndex(int index)
{
    if (index < 0 || index > 7 || index == m_tabIndex)
        return;
    m_tabIndex = index;
    Q_EMIT tabIndexChanged();
    forgetSubjects(true);
    setScreenKey(filters::semNumKey, gpa_status::semester(index + 1));
}

void SubjectAnalyticsState::applySubjectFilters(const QVariantMap &selection)
{
    forgetSubjects(false);
    applyFilters(selection);
}

void SubjectAnalyticsState::addScreenKeys(QVariantMap &selection) const
{
    selection.insert(filters::semNumKey, gpa_status::semester(m_tabIndex + 1));
}

void SubjectAnalyticsState::forgetSubjects(bool alsoStats)
{
    // The selector lets go of its subject before its entries go.
    m_selectorText->clear();
    if (m_chosenSubjectName) {
        m_chosenSubjectName.reset();
        Q_EMIT chosenSubjectChanged();
    }
    if (alsoStats)
        m_subjectStats->clear();
    m_lists = {};
    Q_EMIT subjectsChanged();
}

void SubjectAnalyticsState::takeAnswer(const JsonValue &answer)
{
    const JsonValue stats = answer.value("stats");
    m_narrowing = Narrowing::of(selection());
    m_lists = deriveLists(stats, m_narrowing);
    m_subjectStats->setRows(stats);
    Q_EMIT subjectsChanged();
}

void SubjectAnalyticsState::pickSubject(const QString &name)
{
    const std::optional<SubjectPick> pick = subject_analytics::pickSubject(m_subjectStats->rows(), name);
    if (!pick)
        return;
    m_chosenSubject = pick->subject;
    // A name no subject carries shows an empty summary and no grade chart.
    m_summary = pick->summary;
    m_gradePercentages = pick->gradePercentages;
    m_gradeTotals = pick->gradeTotals;
    m_section = sectionFor(m_chosenSubject, m_narrowing);
    m_collegeRanking->setRows(m_chosenSubject.value("college_ranking"));
    m_departmentRanking->setRows(m_chosenSubject.value("department_ranking"));
    m_students->setRows(m_chosenSubject.value("students"));
    m_chosenSubjectName = name;
    Q_EMIT chosenSubjectChanged();
}

} // namespace tallyra
