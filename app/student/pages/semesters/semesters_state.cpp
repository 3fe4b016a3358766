#include "semesters_state.h"

#include "core/display_text.h"
#include "main/navigator.h"
#include "subject_card.h"
#include "widgets/rank_scopes/scope_rank.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

SemestersState::SemestersState(QObject *parent)
    : ScreenController(parent), m_subjects(new JsonListModel({{"name", "name"}}, this))
{
}

void SemestersState::setSemester(const QVariant &semester)
{
    m_semester = semester.value<JsonValue>();
    m_subjects->setRows(m_semester.value("subjects"));
    Q_EMIT inputsChanged();
}

void SemestersState::setRecord(const QVariant &record)
{
    m_record = record.value<JsonValue>();
    Q_EMIT inputsChanged();
}

QString SemestersState::title() const
{
    return u"Semester "_s + displayText(m_semester.value("semester"));
}

bool SemestersState::hasRanks() const
{
    return !m_semester.value("sgparank_y").isNull();
}

QVariantList SemestersState::ranks() const
{
    return scope_ranks::toVariantList(scope_ranks::sgpaRanks(m_semester, m_record));
}

QString SemestersState::subjectName(int row) const
{
    return displayText(m_subjects->row(row).value("name"));
}

LabelledFigure SemestersState::gradeFigure(int row) const
{
    return subject_card::figure(m_subjects->row(row));
}

bool SemestersState::opensSubject(int row) const
{
    return subject_card::hasStatistics(m_subjects->row(row));
}

void SemestersState::openSubject(int row)
{
    if (row < 0 || row >= m_subjects->count() || !opensSubject(row))
        return;
    const JsonValue subject = m_subjects->row(row);
    navigator().push(destination::subjects(subject.value("stats"), displayText(subject.value("name")),
                                           displayText(subject.value("subcode")),
                                           displayText(subject.value("credits"))));
}

} // namespace tallyra
