#include "cgpa_calculator_state.h"

#include "core/decimal_text.h"
#include "core/display_text.h"
#include "main/notice_queue.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QCoro::Task<void> CgpaCalculatorState::_fetchSemesterCredits()
{
    const int completed = chosen().toInt();
    if (completed < 1)
        co_return;
    const Fetched credits = co_await fetch(rpc::fetch_sem_credits(branchCode(), completed), Shape::Object);
    // A failure leaves the list empty: only the dropdown card shows.
    if (!credits || chosen().toInt() != completed)
        co_return;
    setRows(gpa::lateralEntryCredits(credits.value().toNlohmann(), hallTicketNumber(), completed));
}

double CgpaCalculatorState::calculateCGPA() const
{
    if (!hasCredits())
        return 0;
    const std::vector<gpa::Row> rows = gpaRows([](const QString &, const nlohmann::ordered_json &credits) {
        return readDecimal(JsonValue::fromNlohmann(credits)).value_or(0);
    });
    return gpa::weightedMean(rows).value_or(0);
}

void CgpaCalculatorState::calculate()
{
    const double cgpa = calculateCGPA();
    if (cgpa == 0) {
        showUnfilledRows();
        notices().showNotice(NoticeQueue::Warning, u"Warning!"_s, u"Provide valid SGPAs"_s, 2000);
        return;
    }
    m_chartEntries.clear();
    for (const auto &[semester, sgpa] : entries())
        m_chartEntries.insert(semester, shortestDecimalText(sgpa));
    // The chart follows the entries even when the figure came out the same.
    if (cgpa == result())
        Q_EMIT resultChanged();
    else
        setResult(cgpa);
    notices().showNotice(NoticeQueue::Success, u"Success!"_s, u"CGPA Computed successfully"_s, 1000);
}

QString CgpaCalculatorState::choiceLabel(int n) const
{
    return QString::number(n) + u" done"_s;
}

void CgpaCalculatorState::showOpeningNotice()
{
    notices().showNotice(NoticeQueue::Information, u"Select!"_s, u"How many semesters completed?"_s, 3000);
}

void CgpaCalculatorState::showRemovedNotice(const QString &row)
{
    notices().showNotice(NoticeQueue::Success, u"Success"_s, u"Semester "_s + row + u" removed"_s, 2000);
}

} // namespace tallyra
