#pragma once

#include "models/json_list_model.h"
#include "widgets/filter_widget/analytics_screen_state.h"

#include <QVariant>
#include <QVariantMap>

namespace tallyra {

// The students of a year, optionally of one college and/or department, ranked among those who passed (by
// GPA) or those who failed (by backlogs), overall or for one semester (one tab each); with the group's
// pass/fail split and its GPA and backlog distributions. The Pass/Fail toggle fetches the student list
// alone; every other change fetches the whole answer.
class StudentRankingState : public tallyra::AnalyticsScreenState {
    Q_OBJECT
    QML_ELEMENT
    // 0: "Overall" (gpa status "CGPA"); 1 to 8: the semesters ("Sem1" …).
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QString gpaStatus READ gpaStatus NOTIFY selectionChanged)
    // The students of the latest answer, in the backend's ranking order.
    Q_PROPERTY(tallyra::JsonListModel *students READ students CONSTANT)
    // The columns the list's narrowing calls for: what was not narrowed gets its column.
    Q_PROPERTY(bool showCollege READ showCollege NOTIFY answerChanged)
    Q_PROPERTY(bool showDepartment READ showDepartment NOTIFY answerChanged)
    // The group's figures ("stats": a JsonValue object, so the pie reads each figure with its JSON type);
    // the pie is shown only with a pass percentage other than 0.
    Q_PROPERTY(QVariant stats READ stats NOTIFY answerChanged)
    Q_PROPERTY(bool showsPie READ showsPie NOTIFY answerChanged)
    // The distributions (JsonValue objects, empty when none) and the head counts that scale them
    // (undefined when the answer lacks them).
    Q_PROPERTY(QVariant gpaDistribution READ gpaDistribution NOTIFY answerChanged)
    Q_PROPERTY(QVariant backlogDistribution READ backlogDistribution NOTIFY answerChanged)
    Q_PROPERTY(bool hasDistribution READ hasDistribution NOTIFY answerChanged)
    Q_PROPERTY(QVariant passCount READ passCount NOTIFY answerChanged)
    Q_PROPERTY(QVariant failCount READ failCount NOTIFY answerChanged)
    // The Pass/Fail toggle: the status of the list shown, or of the list being fetched.
    Q_PROPERTY(bool failMode READ failMode NOTIFY listChanged)
    // What the list holds when it mixes statuses ("362 listed: 345 Failed, 17 Malpractice"), so that its
    // length can be read against the pie's counts; empty for a list of one status.
    Q_PROPERTY(QString listMakeup READ listMakeup NOTIFY listChanged)
    // The student list alone is being fetched again (after the toggle).
    Q_PROPERTY(bool listLoading READ listLoading NOTIFY listChanged)

public:
    explicit StudentRankingState(QObject *parent = nullptr);

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    QString gpaStatus() const { return selection().value(filters::gpaStatusKey).toString(); }
    JsonListModel *students() const { return m_students; }
    bool showCollege() const { return m_showCollege; }
    bool showDepartment() const { return m_showDepartment; }
    QVariant stats() const { return QVariant::fromValue(m_stats); }
    bool showsPie() const { return m_showsPie; }
    QVariant gpaDistribution() const { return QVariant::fromValue(m_gpaDistribution); }
    QVariant backlogDistribution() const { return QVariant::fromValue(m_backlogDistribution); }
    bool hasDistribution() const { return !m_gpaDistribution.isEmpty() || !m_backlogDistribution.isEmpty(); }
    QVariant passCount() const { return m_passCount; }
    QVariant failCount() const { return m_failCount; }
    bool failMode() const;
    bool listLoading() const { return m_listLoading; }
    QString listMakeup() const { return m_listMakeup; }

    // The Pass/Fail toggle: the other status's students, fetched for the shown selection. The status stays
    // in the selection, so later tabs fetch it too.
    Q_INVOKABLE void togglePerformance();

Q_SIGNALS:
    void tabIndexChanged();
    void answerChanged();
    void listChanged();

protected:
    void addScreenKeys(QVariantMap &selection) const override;
    Shape answerShape() const override { return Shape::Object; }
    QString errorPrefix() const override { return QStringLiteral("Error executing Student Results RPC: "); }
    void takeAnswer(const JsonValue &answer) override;

private:
    QCoro::Task<void> _fetchStudents();
    void setListLoading(bool loading);
    void setStudents(const JsonValue &students);
    bool selectionWantsFail() const;

    JsonListModel *m_students;
    int m_tabIndex = 0;
    bool m_showCollege = false;
    bool m_showDepartment = false;
    JsonValue m_stats;
    bool m_showsPie = false;
    JsonValue m_gpaDistribution;
    JsonValue m_backlogDistribution;
    QVariant m_passCount;
    QVariant m_failCount;
    // The status of the students in the list.
    bool m_shownFail = false;
    bool m_listLoading = false;
    QString m_listMakeup;
    quint64 m_listRequest = 0;
};

} // namespace tallyra
