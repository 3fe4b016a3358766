#include "student_ranking_columns.h"

#include "config/theme/palette.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace student_row {
QStringList all()
{
    return {htno, name, college, department, gpa, backlogs, status, gpaRank, backlogsRank};
}
} // namespace student_row

namespace {

QVariantMap column(const QString &role, const QString &label, const QString &tooltip, QRgb colour,
                   bool sortable = false, bool wrap = true)
{
    return {{u"role"_s, role},         {u"label"_s, label},
            {u"tooltip"_s, tooltip},   {u"color"_s, QColor::fromRgba(colour)},
            {u"sortable"_s, sortable}, {u"wrap"_s, wrap}};
}

} // namespace

StudentRankingColumns::StudentRankingColumns(QObject *parent) : QObject(parent) {}

void StudentRankingColumns::setIsPass(bool isPass)
{
    if (isPass == m_isPass)
        return;
    m_isPass = isPass;
    Q_EMIT changed();
}

void StudentRankingColumns::setShowCollege(bool show)
{
    if (show == m_showCollege)
        return;
    m_showCollege = show;
    Q_EMIT changed();
}

void StudentRankingColumns::setShowDepartment(bool show)
{
    if (show == m_showDepartment)
        return;
    m_showDepartment = show;
    Q_EMIT changed();
}

QVariantList StudentRankingColumns::columns() const
{
    QVariantList columns{
        column(student_row::htno, u"H.T.No."_s, u"Hall Ticket Number"_s, palette::textWhite, true),
        column(student_row::name, u"Name"_s, u"Student Name"_s, palette::textWhite),
    };
    if (m_showCollege)
        columns << column(student_row::college, u"College"_s, u"Engineering College"_s, palette::textWhite);
    if (m_showDepartment)
        columns << column(student_row::department, u"Department"_s, u"Engineering Department"_s, palette::textWhite,
                          false, false);
    if (m_isPass) {
        columns << column(student_row::gpa, u"GPA"_s, u"CGPA"_s, palette::accentGreen)
                << column(student_row::gpaRank, u"Rank"_s, u"Student Rank"_s, palette::skyBlue);
    } else {
        columns << column(student_row::backlogs, u"Backlogs"_s, u"Backlogs"_s, palette::alertRed)
                << column(student_row::status, u"Status"_s, u"Student Rank"_s, palette::rosePink)
                << column(student_row::backlogsRank, u"Rank"_s, u"Student Rank"_s, palette::amber);
    }
    return columns;
}

QStringList StudentRankingColumns::searchColumns() const
{
    QStringList columns{student_row::htno, student_row::name};
    if (m_showCollege)
        columns << student_row::college;
    if (m_showDepartment)
        columns << student_row::department;
    return columns;
}

QString StudentRankingColumns::header() const
{
    return m_isPass ? u"Passed Student Ranking"_s : u"Failed Student Ranking"_s;
}

QColor StudentRankingColumns::headerColor() const
{
    return QColor::fromRgba(m_isPass ? palette::accentGreen : palette::alertRed);
}

} // namespace tallyra
