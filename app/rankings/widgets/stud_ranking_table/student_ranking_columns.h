#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// The member of a student row each column of the student table shows.
namespace student_row {
inline const QString htno = QStringLiteral("Htno");
inline const QString name = QStringLiteral("Name");
inline const QString college = QStringLiteral("college_name");
inline const QString department = QStringLiteral("department_name");
inline const QString gpa = QStringLiteral("gpa");
inline const QString backlogs = QStringLiteral("backlogs");
inline const QString status = QStringLiteral("sem_status");
inline const QString gpaRank = QStringLiteral("gparank");
inline const QString backlogsRank = QStringLiteral("backlogsrank");
// Every member a student row is read by, in the order above.
QStringList all();
} // namespace student_row

// What the student table shows for the list it is given: the columns (the narrowing decides the college and
// department columns: a column for what was not narrowed), the columns the search looks in (only shown
// ones), the header, its colour and the table's minimum width.
class StudentRankingColumns : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // True: students who passed (by GPA); false: students who failed (by backlogs).
    Q_PROPERTY(bool isPass READ isPass WRITE setIsPass NOTIFY changed)
    Q_PROPERTY(bool showCollege READ showCollege WRITE setShowCollege NOTIFY changed)
    Q_PROPERTY(bool showDepartment READ showDepartment WRITE setShowDepartment NOTIFY changed)
    // Per column: {role, label, tooltip, color, sortable, wrap}.
    Q_PROPERTY(QVariantList columns READ columns NOTIFY changed)
    Q_PROPERTY(QStringList searchColumns READ searchColumns NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QColor headerColor READ headerColor NOTIFY changed)
    Q_PROPERTY(int minimumWidth READ minimumWidth NOTIFY changed)
    // The only column the rows can be sorted by.
    Q_PROPERTY(QString sortableColumn READ sortableColumn CONSTANT)

public:
    explicit StudentRankingColumns(QObject *parent = nullptr);

    bool isPass() const { return m_isPass; }
    void setIsPass(bool isPass);
    bool showCollege() const { return m_showCollege; }
    void setShowCollege(bool show);
    bool showDepartment() const { return m_showDepartment; }
    void setShowDepartment(bool show);

    QVariantList columns() const;
    QStringList searchColumns() const;
    QString header() const;
    QColor headerColor() const;
    int minimumWidth() const { return m_showCollege && m_showDepartment ? 900 : 700; }
    QString sortableColumn() const { return student_row::htno; }

Q_SIGNALS:
    void changed();

private:
    bool m_isPass = true;
    bool m_showCollege = false;
    bool m_showDepartment = false;
};

} // namespace tallyra
