#include "results_page_state.h"

#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "core/display_text.h"
#include "main/navigator.h"
#include "semester_card.h"

namespace tallyra {

ResultsPageState::ResultsPageState(QObject *parent)
    : ScreenController(parent), m_semesters(new JsonListModel({{"semester", "semester"}}, this))
{
}

void ResultsPageState::setRecord(const QVariant &record)
{
    m_record = record.value<JsonValue>();
    nlohmann::ordered_json details = m_record.isObject() ? m_record.toNlohmann() : nlohmann::ordered_json::object();
    details.erase("semester_data");
    m_details = JsonValue::fromNlohmann(details);
    m_semesters->setRows(m_record.value("semester_data"));
    Q_EMIT recordChanged();
}

LabelledFigure ResultsPageState::sgpaFigure(int row) const
{
    return semester_card::figures(m_semesters->row(row)).sgpa;
}

LabelledFigure ResultsPageState::backlogsFigure(int row) const
{
    return semester_card::figures(m_semesters->row(row)).backlogs;
}

void ResultsPageState::openSemester(int row)
{
    if (row < 0 || row >= m_semesters->count())
        return;
    navigator().push(destination::semesters(m_semesters->row(row), m_details));
}

void ResultsPageState::openComparison()
{
    const QString number = displayText(m_record.value("Htno"));
    const std::optional<User> user = backend().auth().currentUser();
    navigator().push(destination::compareStudents(true, number, user ? user->id : QString(), number));
}

} // namespace tallyra
