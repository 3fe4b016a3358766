#include "search_student_screen_state.h"

#include "config/theme/palette.h"
#include "core/display_text.h"
#include "core/hall_ticket_text.h"
#include "core/run_detached.h"
#include "main/after_first_frame.h"
#include "main/navigator.h"
#include "main/notice_queue.h"
#include "pages/results_page/semester_card.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

constexpr qsizetype numberLength = 12;
constexpr int errorMs = 3000;

// The keys a found record must have; `cgpa` may be null or absent (no CGPA yet) and is not among them.
const char *const recordKeys[] = {
    "Htno",
    "Name",
    "gender",
    "college_name",
    "department_name",
    "active_year",
    "active_sem",
    "performance",
    "total_backlogs",
    "cgparank_ycd",
    "cgparank_yc",
    "cgparank_yd",
    "cgparank_y",
    "total_students_ycd",
    "total_students_yc",
    "total_students_yd",
    "total_students_y",
    "semester_data",
};

QColor color(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

} // namespace

SearchStudentScreenState::SearchStudentScreenState(QObject *parent)
    : ScreenController(parent), m_semesters(new JsonListModel({{"semester", "semester"}}, this))
{
}

bool SearchStudentScreenState::isRecord(const JsonValue &answer)
{
    if (!answer.isObject())
        return false;
    for (const char *key : recordKeys) {
        if (!answer.contains(key))
            return false;
    }
    return true;
}

QVariantMap SearchStudentScreenState::ranksInput(const JsonValue &record)
{
    const auto text = [&record](const char *key) { return displayText(record.value(key)); };
    return {{u"clg"_s, text("cgparank_yc")},           {u"clg_dep"_s, text("cgparank_ycd")},
            {u"dep"_s, text("cgparank_yd")},           {u"year"_s, text("cgparank_y")},
            {u"clg_tot"_s, text("total_students_yc")}, {u"clg_dep_tot"_s, text("total_students_ycd")},
            {u"dep_tot"_s, text("total_students_yd")}, {u"year_tot"_s, text("total_students_y")},
            {u"dep_name"_s, text("department_name")},  {u"clg_name"_s, text("college_name")}};
}

void SearchStudentScreenState::start()
{
    if (QQuickItem *item = view()) {
        runAfterFirstFrame(item, this, [this] {
            notices().showNotice(NoticeQueue::Information, u"Enter"_s, u"A valid 12-digit Hall Ticket Number"_s, 5000);
        });
    }
}

SearchStudentScreenState::View SearchStudentScreenState::currentView() const
{
    if (m_record.isObject())
        return View::Record;
    return m_rejectedInput ? View::Invalid : View::Prompt;
}

QString SearchStudentScreenState::fillerLetters() const
{
    return QString(std::max<qsizetype>(0, numberLength - rejectedInput().size()), u'X');
}

QString SearchStudentScreenState::field(const char *key) const
{
    return displayText(m_record.value(key));
}

QString SearchStudentScreenState::name() const
{
    return field("Name");
}

QColor SearchStudentScreenState::nameColor() const
{
    return color(m_record.value("gender").toString() == u"MALE"_s ? palette::skyBlue : palette::rosePink);
}

QString SearchStudentScreenState::collegeName() const
{
    return field("college_name");
}

QString SearchStudentScreenState::batchLine() const
{
    return tallyra::batchLine(field("department_name"), field("Htno"));
}

QString SearchStudentScreenState::yearLine() const
{
    return yearSemesterLine(m_record.value("active_year"), m_record.value("active_sem"));
}

QString SearchStudentScreenState::recordNumber() const
{
    return field("Htno");
}

QString SearchStudentScreenState::performance() const
{
    return field("performance");
}

bool SearchStudentScreenState::passed() const
{
    return m_record.value("performance").toString() == u"Passed"_s;
}

LabelledFigure SearchStudentScreenState::standing() const
{
    LabelledFigure figure;
    if (passed()) {
        figure.label = u"CGPA"_s;
        // A record may come without a CGPA: the placeholder the profile uses stands in.
        figure.value = u"  "_s + displayText(m_record.value("cgpa"), u"_.__"_s) + u"  "_s;
        figure.color = color(palette::accentGreen);
    } else {
        figure.label = u"Backlogs"_s;
        figure.value = field("total_backlogs");
        figure.color = color(palette::alertRed);
    }
    return figure;
}

bool SearchStudentScreenState::ranksAvailable() const
{
    for (const char *key : {"cgparank_ycd", "cgparank_yc", "cgparank_yd", "cgparank_y"}) {
        if (!m_record.contains(key) || m_record.value(key).isNull())
            return false;
    }
    return m_record.isObject();
}

void SearchStudentScreenState::submit(const QString &text)
{
    if (text.size() == numberLength) {
        runDetached(_fetchStudentData(text));
        return;
    }
    ++m_submission;
    _reject(text);
    notices().showNotice(NoticeQueue::Error, u"Error!"_s, u"Enter a valid 12-digit Hall Ticket Number"_s, errorMs);
}

QCoro::Task<void> SearchStudentScreenState::_fetchStudentData(QString text)
{
    const int submission = ++m_submission;
    std::optional<RpcCall> call;
    try {
        call = rpc::get_student_data(text);
    } catch (const std::exception &) {
        // Twelve characters that are no number: the user's text is at fault.
        _reject(text);
        notices().showNotice(NoticeQueue::Error, u"Error!"_s, u"Invalid Hall Ticket Number "_s + text, errorMs);
        co_return;
    }
    const Fetched answer = co_await fetch(std::move(*call), Shape::Any, u"Error fetching student data: "_s);
    if (answer.isScreenGone() || submission != m_submission)
        co_return;
    if (!answer) {
        // No verdict on the number: what was shown stays, and the field keeps the text to submit again.
        notices().showNotice(NoticeQueue::Error, u"Couldn't search"_s,
                             u"Hall Ticket Number "_s + text
                                 + u" could not be looked up. Check your connection and try again."_s,
                             errorMs);
        co_return;
    }
    if (!isRecord(answer.value())) {
        _reject(text);
        notices().showNotice(NoticeQueue::Error, u"Error!"_s, u"Invalid Hall Ticket Number : "_s + text, errorMs);
        co_return;
    }
    _logFeatureUsage();
    _showRecord(answer.value());
}

void SearchStudentScreenState::_logFeatureUsage()
{
    logFeatureUsage(m_hallTicketNumber, m_uid, m_isStudent, u"search_htno"_s);
}

void SearchStudentScreenState::_showRecord(const JsonValue &record)
{
    m_record = record;
    nlohmann::ordered_json details = record.toNlohmann();
    details.erase("semester_data");
    m_recordWithoutSemesters = JsonValue::fromNlohmann(details);
    m_semesters->setRows(record.value("semester_data"));
    m_rejectedInput.reset();
    Q_EMIT outcomeChanged();
}

void SearchStudentScreenState::_reject(const QString &text)
{
    m_record = JsonValue();
    m_recordWithoutSemesters = JsonValue();
    m_semesters->clear();
    m_rejectedInput = text;
    Q_EMIT outcomeChanged();
}

LabelledFigure SearchStudentScreenState::sgpaFigure(int row) const
{
    return semester_card::figures(m_semesters->row(row)).sgpa;
}

LabelledFigure SearchStudentScreenState::backlogsFigure(int row) const
{
    return semester_card::figures(m_semesters->row(row)).backlogs;
}

void SearchStudentScreenState::openSemester(int row)
{
    if (row < 0 || row >= m_semesters->count())
        return;
    navigator().push(destination::semesters(m_semesters->row(row), m_recordWithoutSemesters));
}

void SearchStudentScreenState::openRanks()
{
    if (ranksAvailable())
        navigator().push(destination::ranks(ranksInput(m_record)));
}

void SearchStudentScreenState::openComparison()
{
    if (!m_record.isObject())
        return;
    navigator().push(destination::compareStudents(m_isStudent, m_hallTicketNumber, m_uid, field("Htno")));
}

} // namespace tallyra
