#pragma once

#include "models/json_list_model.h"
#include "subject_analytics_rules.h"
#include "widgets/custom_dropdown_button/text_editing_controller.h"
#include "widgets/filter_widget/analytics_screen_state.h"

#include <QVariantList>

namespace tallyra {

// How the students of a year and semester did subject by subject, for the whole university or the chosen
// college and/or department: the subjects that fail most and, for a picked subject, its pass/fail split,
// its grades and either how colleges and departments compare in it or (one college, one department) its
// students. One semester per tab; every tab change and every filter forgets the picked subject.
class SubjectAnalyticsState : public tallyra::AnalyticsScreenState {
    Q_OBJECT
    QML_ELEMENT
    // 0 to 7: "Sem 1" to "Sem 8" (semNum "Sem1" … "Sem8").
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QString semNum READ semNum NOTIFY selectionChanged)
    // The subject selector's text.
    Q_PROPERTY(tallyra::TextEditingController *selectorText READ selectorText CONSTANT)
    // The subjects of the last answer.
    Q_PROPERTY(tallyra::JsonListModel *subjectStats READ subjectStats CONSTANT)
    // Per subject, in order: its name; with one department chosen also its fail percentage and appeared count.
    Q_PROPERTY(QStringList subjectNames READ subjectNames NOTIFY subjectsChanged)
    Q_PROPERTY(QVariantList failPercentages READ failPercentages NOTIFY subjectsChanged)
    Q_PROPERTY(QVariantList appearedCounts READ appearedCounts NOTIFY subjectsChanged)
    // The narrowing of the last answer (college "KU"; department "All").
    Q_PROPERTY(bool wholeUniversity READ wholeUniversity NOTIFY subjectsChanged)
    Q_PROPERTY(bool allDepartments READ allDepartments NOTIFY subjectsChanged)
    // The picked subject: its name, the pie's figures, its grade distribution (labels S … unk), and its
    // comparison lists and students.
    Q_PROPERTY(bool subjectChosen READ subjectChosen NOTIFY chosenSubjectChanged)
    Q_PROPERTY(QString chosenSubjectName READ chosenSubjectName NOTIFY chosenSubjectChanged)
    // The summary is a JsonValue object, so the pie reads each figure with its JSON type.
    Q_PROPERTY(QVariant summary READ summary NOTIFY chosenSubjectChanged)
    Q_PROPERTY(bool hasGradeDistribution READ hasGradeDistribution NOTIFY chosenSubjectChanged)
    Q_PROPERTY(QStringList gradeLabels READ gradeLabels CONSTANT)
    Q_PROPERTY(QVariantList gradePercentages READ gradePercentages NOTIFY chosenSubjectChanged)
    Q_PROPERTY(QVariantList gradeTotals READ gradeTotals NOTIFY chosenSubjectChanged)
    Q_PROPERTY(tallyra::JsonListModel *collegeRanking READ collegeRanking CONSTANT)
    Q_PROPERTY(tallyra::JsonListModel *departmentRanking READ departmentRanking CONSTANT)
    Q_PROPERTY(tallyra::JsonListModel *students READ students CONSTANT)
    // What follows the picked subject's charts: the comparison card or the students table (or neither).
    Q_PROPERTY(bool showsComparison READ showsComparison NOTIFY chosenSubjectChanged)
    Q_PROPERTY(bool showsStudents READ showsStudents NOTIFY chosenSubjectChanged)

public:
    explicit SubjectAnalyticsState(QObject *parent = nullptr);

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    QString semNum() const { return selection().value(filters::semNumKey).toString(); }
    TextEditingController *selectorText() const { return m_selectorText; }
    JsonListModel *subjectStats() const { return m_subjectStats; }
    QStringList subjectNames() const { return m_lists.names; }
    QVariantList failPercentages() const { return m_lists.failPercentages; }
    QVariantList appearedCounts() const { return m_lists.appearedCounts; }
    bool wholeUniversity() const { return m_narrowing.wholeUniversity; }
    bool allDepartments() const { return m_narrowing.allDepartments; }
    bool subjectChosen() const { return m_chosenSubjectName.has_value(); }
    QString chosenSubjectName() const { return m_chosenSubjectName.value_or(QString()); }
    QVariant summary() const { return QVariant::fromValue(m_summary); }
    bool hasGradeDistribution() const;
    QStringList gradeLabels() const { return subject_analytics::gradeLabels(); }
    QVariantList gradePercentages() const { return m_gradePercentages; }
    QVariantList gradeTotals() const { return m_gradeTotals; }
    JsonListModel *collegeRanking() const { return m_collegeRanking; }
    JsonListModel *departmentRanking() const { return m_departmentRanking; }
    JsonListModel *students() const { return m_students; }
    bool showsComparison() const { return m_section == subject_analytics::SubjectSection::Comparison; }
    bool showsStudents() const { return m_section == subject_analytics::SubjectSection::Students; }

    // The selector's callback: the first subject with the name becomes the picked one. A subject whose
    // figures cannot be read changes nothing.
    Q_INVOKABLE void pickSubject(const QString &name);
    // The filter button's callback: the picked subject and the subjects' lists are forgotten, then the
    // new selection is fetched for the current tab.
    Q_INVOKABLE void applySubjectFilters(const QVariantMap &selection);

Q_SIGNALS:
    void tabIndexChanged();
    void subjectsChanged();
    void chosenSubjectChanged();

protected:
    void addScreenKeys(QVariantMap &selection) const override;
    Shape answerShape() const override { return Shape::Object; }
    QString errorPrefix() const override { return QStringLiteral("Error executing Subject Analytics RPC: "); }
    bool readable(const JsonValue &answer) const override { return subject_analytics::readable(answer); }
    void takeAnswer(const JsonValue &answer) override;

private:
    // Forgets the picked subject and empties the selector and the derived lists (and the subjects too).
    void forgetSubjects(bool alsoStats);

    TextEditingController *m_selectorText;
    JsonListModel *m_subjectStats;
    JsonListModel *m_collegeRanking;
    JsonListModel *m_departmentRanking;
    JsonListModel *m_students;
    int m_tabIndex = 0;
    subject_analytics::SubjectLists m_lists;
    subject_analytics::Narrowing m_narrowing;
    std::optional<QString> m_chosenSubjectName;
    JsonValue m_chosenSubject;
    JsonValue m_summary;
    QVariantList m_gradePercentages;
    QVariantList m_gradeTotals;
    subject_analytics::SubjectSection m_section = subject_analytics::SubjectSection::None;
};

} // namespace tallyra
