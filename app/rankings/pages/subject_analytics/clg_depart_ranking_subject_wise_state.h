#pragma once

#include "models/json_list_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// The comparison card of a subject: how the colleges and the departments did in it, one chart at a time
// (colleges first). The names, pass percentages and appeared counts of both lists are drawn again whenever
// a list changes.
class ClgDepartRankingSubjectWiseState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The subject's "college_ranking" and "department_ranking" rows (missing lists are empty).
    Q_PROPERTY(tallyra::JsonListModel *collegeRanking READ collegeRanking WRITE setCollegeRanking NOTIFY listsChanged)
    Q_PROPERTY(
        tallyra::JsonListModel *departmentRanking READ departmentRanking WRITE setDepartmentRanking NOTIFY listsChanged)
    // True: the colleges' chart; false: the departments'.
    Q_PROPERTY(bool collegeMode READ collegeMode WRITE setCollegeMode NOTIFY collegeModeChanged)
    Q_PROPERTY(QStringList collegeNames READ collegeNames NOTIFY listsChanged)
    Q_PROPERTY(QVariantList collegePassPercentages READ collegePassPercentages NOTIFY listsChanged)
    Q_PROPERTY(QVariantList collegeAppeared READ collegeAppeared NOTIFY listsChanged)
    Q_PROPERTY(QStringList departmentNames READ departmentNames NOTIFY listsChanged)
    Q_PROPERTY(QVariantList departmentPassPercentages READ departmentPassPercentages NOTIFY listsChanged)
    Q_PROPERTY(QVariantList departmentAppeared READ departmentAppeared NOTIFY listsChanged)

public:
    using QObject::QObject;

    // The card's height for a window width: 580 above 400, 510 between 350 and 400, 480 otherwise.
    Q_INVOKABLE static int cardHeightFor(qreal windowWidth);

    JsonListModel *collegeRanking() const { return m_collegeRanking; }
    void setCollegeRanking(JsonListModel *rows);
    JsonListModel *departmentRanking() const { return m_departmentRanking; }
    void setDepartmentRanking(JsonListModel *rows);
    bool collegeMode() const { return m_collegeMode; }
    void setCollegeMode(bool collegeMode);
    // Switches between the colleges and the departments.
    Q_INVOKABLE void toggle() { setCollegeMode(!m_collegeMode); }

    QStringList collegeNames() const { return m_colleges.names; }
    QVariantList collegePassPercentages() const { return m_colleges.percentages; }
    QVariantList collegeAppeared() const { return m_colleges.appeared; }
    QStringList departmentNames() const { return m_departments.names; }
    QVariantList departmentPassPercentages() const { return m_departments.percentages; }
    QVariantList departmentAppeared() const { return m_departments.appeared; }

Q_SIGNALS:
    void listsChanged();
    void collegeModeChanged();

private:
    struct Lists {
        QStringList names;
        QVariantList percentages;
        QVariantList appeared;
    };
    static Lists listsOf(const JsonListModel *rows, const char *nameKey);
    void follow(JsonListModel *rows);
    void rebuild();

    QPointer<JsonListModel> m_collegeRanking;
    QPointer<JsonListModel> m_departmentRanking;
    bool m_collegeMode = true;
    Lists m_colleges;
    Lists m_departments;
};

} // namespace tallyra
