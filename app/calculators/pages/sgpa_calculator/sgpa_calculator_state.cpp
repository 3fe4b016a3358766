#include "sgpa_calculator_state.h"

#include "core/decimal_text.h"
#include "core/display_text.h"
#include "main/notice_queue.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QCoro::Task<void> SgpaCalculatorState::_fetchSemesterSubjects()
{
    const int semester = chosen().toInt();
    const Fetched subjects = co_await fetch(rpc::get_subjects_by_semester(semester, branchCode()), Shape::Object);
    // A failure leaves the list empty; an answer for an earlier choice is dropped.
    if (!subjects || chosen().toInt() != semester)
        co_return;
    setRows(subjects.value().toNlohmann());
}

double SgpaCalculatorState::calculateSGPA() const
{
    if (!hasCredits())
        return 0;
    const std::vector<gpa::Row> rows = gpaRows([](const QString &course, const nlohmann::ordered_json &credits) {
        if (credits.is_null())
            return 0.0;
        const std::optional<double> number = readDecimal(JsonValue::fromNlohmann(credits));
        if (!number)
            throw std::runtime_error(
                ("The credits of " + course.toStdString() + " are not a number: " + credits.dump()));
        return *number;
    });
    return gpa::weightedMean(rows).value_or(0);
}

void SgpaCalculatorState::calculate()
{
    try {
        const double sgpa = calculateSGPA();
        setResult(sgpa);
        if (sgpa != 0) {
            notices().showNotice(NoticeQueue::Success, u"Success!"_s, u"SGPA Computed successfully"_s, 1000);
        } else {
            showUnfilledRows();
            notices().showNotice(NoticeQueue::Warning, u"Warning!"_s, u"Provide valid grades for each subject."_s,
                                 2000);
        }
    } catch (const std::exception &failure) {
        notices().showNotice(NoticeQueue::Error, u"Error!"_s, QString::fromUtf8(failure.what()), 3000);
    }
}

QString SgpaCalculatorState::choiceLabel(int n) const
{
    return u"Semester "_s + QString::number(n);
}

void SgpaCalculatorState::showOpeningNotice()
{
    notices().showNotice(NoticeQueue::Information, u"Select!"_s, u"Semester to compute SGPA"_s, 3000);
}

void SgpaCalculatorState::showRemovedNotice(const QString &row)
{
    notices().showNotice(NoticeQueue::Success, u"Success"_s, u"Removed : "_s + row, 2000);
}

} // namespace tallyra
