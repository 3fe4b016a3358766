#include "student_ranking_state.h"

#include "backend/value_conventions.h"
#include "core/run_detached.h"
#include "widgets/filter_widget/figure_reading.h"
#include "widgets/stud_ranking_table/student_ranking_columns.h"

#include <QHash>
#include <QPointer>

namespace tallyra {

namespace {

QList<JsonColumn> studentColumns()
{
    QList<JsonColumn> columns;
    for (const QString &member : student_row::all())
        columns.append({member.toUtf8(), member.toStdString()});
    return columns;
}

// A head count as the answer gives it: a whole number, or undefined.
QVariant headCount(const JsonValue &value)
{
    if (value.isInteger() || (value.isDouble() && value.toDouble() == double(value.toInteger())))
        return QVariant(value.toInteger());
    return {};
}

// "362 listed: 345 Failed, 17 Malpractice": the list's statuses with their counts, in the order they first
// appear; empty when the list holds one status only.
QString makeupOf(const JsonValue &students)
{
    QStringList statuses;
    QHash<QString, int> counts;
    for (const JsonValue &student : students) {
        const QString status = student.value("sem_status").toString();
        if (!counts.contains(status))
            statuses << status;
        ++counts[status];
    }
    if (statuses.size() < 2)
        return {};
    QStringList parts;
    for (const QString &status : statuses)
        parts << QStringLiteral("%1 %2").arg(counts.value(status)).arg(status.isEmpty() ? QStringLiteral("?") : status);
    return QStringLiteral("%1 listed: %2").arg(students.size()).arg(parts.join(QStringLiteral(", ")));
}

} // namespace

StudentRankingState::StudentRankingState(QObject *parent)
    : AnalyticsScreenState(filters::Family::StudentRanking, parent),
      m_students(new JsonListModel(studentColumns(), this))
{
    // A fetch of the whole answer takes over from a list fetch still running: its answer holds the list.
    connect(this, &ScreenController::loadingChanged, this, [this] {
        if (!loading())
            return;
        ++m_listRequest;
        setListLoading(false);
    });
}

void StudentRankingState::setTabIndex(int index)
{
    if (index < 0 || index > 8 || index == m_tabIndex)
        return;
    m_tabIndex = index;
    Q_EMIT tabIndexChanged();
    setScreenKey(filters::gpaStatusKey, filters::gpaStatusForTab(index));
}

void StudentRankingState::addScreenKeys(QVariantMap &selection) const
{
    // A new filter starts again from the students who passed.
    selection.insert(filters::performanceStatusKey, performance_status::pass);
    selection.insert(filters::gpaStatusKey, filters::gpaStatusForTab(m_tabIndex));
}

bool StudentRankingState::selectionWantsFail() const
{
    return selection().value(filters::performanceStatusKey).toString() == performance_status::fail;
}

bool StudentRankingState::failMode() const
{
    return m_listLoading ? selectionWantsFail() : m_shownFail;
}

void StudentRankingState::setListLoading(bool loading)
{
    if (loading == m_listLoading)
        return;
    m_listLoading = loading;
    Q_EMIT listChanged();
}

void StudentRankingState::setStudents(const JsonValue &students)
{
    m_students->setRows(students);
    m_listMakeup = makeupOf(students);
}

void StudentRankingState::takeAnswer(const JsonValue &answer)
{
    setStudents(answer.value("students"));
    m_shownFail = selectionWantsFail();
    m_showCollege = college() == filters::wholeUniversity;
    m_showDepartment = department() == filters::allDepartments;
    // The figures kept are copied out of the reply, so that a list fetched later does not keep this whole
    // reply alive.
    const JsonValue stats = answer.value("stats");
    m_stats = stats.isObject() ? JsonValue::parse(stats.toJson()) : JsonValue();
    m_showsPie = stats.contains("pass_percentage") && figures::number(stats.value("pass_percentage")) != 0;
    // Each answer brings its own distributions: one it lacks is not another group's left over. Without a
    // backlog distribution the card goes altogether.
    const JsonValue backlogs = answer.value("backlogs_distribution");
    const JsonValue gpa = answer.value("gpa_distribution");
    m_backlogDistribution = backlogs.isObject() ? JsonValue::parse(backlogs.toJson()) : JsonValue();
    m_gpaDistribution = gpa.isObject() && backlogs.isObject() ? JsonValue::parse(gpa.toJson()) : JsonValue();
    m_passCount = headCount(stats.value("pass_count"));
    m_failCount = headCount(stats.value("fail_count"));
    Q_EMIT answerChanged();
    Q_EMIT listChanged();
}

void StudentRankingState::togglePerformance()
{
    // The toggle lives on the pages, which give way to the animation while the whole answer is fetched.
    if (loading())
        return;
    setSelectionKey(filters::performanceStatusKey, failMode() ? performance_status::pass : performance_status::fail);
    runDetached(_fetchStudents());
}

QCoro::Task<void> StudentRankingState::_fetchStudents()
{
    const quint64 request = ++m_listRequest;
    QPointer<StudentRankingState> self(this);
    setListLoading(true);
    Q_EMIT listChanged();
    QVariantMap wanted = selection();
    const Fetched answer = co_await fetchSelection(std::move(wanted));
    if (!self || answer.isScreenGone() || request != m_listRequest)
        co_return;
    if (answer) {
        // Only the list: the pie and the distributions stay those of the last whole answer.
        setStudents(answer.value().value("students"));
        m_shownFail = selectionWantsFail();
    } else {
        // The list shown stays, and so does its status: the toggle goes back to it.
        setSelectionKey(filters::performanceStatusKey,
                        m_shownFail ? performance_status::fail : performance_status::pass);
    }
    setListLoading(false);
    Q_EMIT listChanged();
    if (!answer)
        reportFetchFailure();
}

} // namespace tallyra
