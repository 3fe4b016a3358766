#include "compare_students_state.h"

#include "core/run_detached.h"
#include "main/notice_queue.h"
#include "pages/search_students_result/search_student_screen_state.h"
#include "state/usage_logging.h"
#include "student_comparison.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

constexpr qsizetype numberLength = 12;
constexpr int errorMs = 3000;

QVariantList mapped(const QList<comparison::Row> &rows)
{
    QVariantList list;
    for (const comparison::Row &row : rows)
        list.append(row.toMap());
    return list;
}

QVariantList line(const JsonValue &record)
{
    QVariantList points;
    for (const QPointF &point : comparison::sgpaPoints(record))
        points.append(point);
    return points;
}

} // namespace

CompareStudentsState::CompareStudentsState(QObject *parent) : ScreenController(parent) {}

void CompareStudentsState::setFirstNumber(const QString &number)
{
    if (number == m_first.number)
        return;
    m_first.number = number;
    Q_EMIT inputsChanged();
}

QVariantMap CompareStudentsState::first() const
{
    return comparison::student(m_first.record).toMap();
}

QVariantMap CompareStudentsState::second() const
{
    return comparison::student(m_second.record).toMap();
}

QVariantList CompareStudentsState::figures() const
{
    return mapped(comparison::figureRows(m_first.record, m_second.record));
}

QVariantList CompareStudentsState::ranks() const
{
    return mapped(comparison::rankRows(m_first.record, m_second.record));
}

QVariantList CompareStudentsState::subjects() const
{
    return mapped(comparison::subjectRows(m_first.record, m_second.record));
}

QVariantList CompareStudentsState::firstLine() const
{
    return line(m_first.record);
}

QVariantList CompareStudentsState::secondLine() const
{
    return line(m_second.record);
}

int CompareStudentsState::lastSemester() const
{
    int last = 1;
    for (const JsonValue *record : {&m_first.record, &m_second.record}) {
        const QList<QPointF> points = comparison::sgpaPoints(*record);
        if (!points.isEmpty())
            last = std::max(last, int(points.last().x()));
    }
    return last;
}

void CompareStudentsState::start()
{
    runDetached(_fetch(&m_first));
}

void CompareStudentsState::submitSecond(const QString &text)
{
    if (text.size() != numberLength) {
        notices().showNotice(NoticeQueue::Error, u"Error!"_s, u"Enter a valid 12-digit Hall Ticket Number"_s, errorMs);
        return;
    }
    m_second.number = text;
    m_second.record = JsonValue();
    Q_EMIT comparisonChanged();
    runDetached(_fetch(&m_second));
    // The first student's record is asked for again only if it never came.
    if (!hasFirst())
        runDetached(_fetch(&m_first));
}

QCoro::Task<void> CompareStudentsState::_fetch(Side *side)
{
    const int request = ++side->request;
    const QString number = side->number;
    std::optional<RpcCall> call;
    try {
        call = rpc::get_student_data(number);
    } catch (const std::exception &) {
        // Not a number: no student has it.
    }
    Fetched answer = Fetched::failed();
    if (call)
        answer = co_await fetch(std::move(*call), Shape::Any, u"Error fetching student data: "_s);
    if (answer.isScreenGone() || request != side->request)
        co_return;
    if (call && !answer) {
        notices().showNotice(NoticeQueue::Error, u"Couldn't load "_s + number,
                             u"Check your connection and try again."_s, errorMs);
        co_return;
    }
    if (!answer || !SearchStudentScreenState::isRecord(answer.value())) {
        notices().showNotice(NoticeQueue::Error, u"Error!"_s, u"Invalid Hall Ticket Number : "_s + number, errorMs);
        co_return;
    }
    side->record = answer.value();
    Q_EMIT comparisonChanged();
    _countWhenComplete();
}

void CompareStudentsState::_countWhenComplete()
{
    if (!hasFirst() || !hasSecond())
        return;
    const QString pair = m_first.number + u'/' + m_second.number;
    if (pair == m_countedPair)
        return;
    m_countedPair = pair;
    logFeatureUsage(m_hallTicketNumber, m_uid, m_isStudent, usage::feature::compareStudents);
}

} // namespace tallyra
