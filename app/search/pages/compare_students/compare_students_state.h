#pragma once

#include "main/screen_controller.h"

#include <QVariantList>
#include <QVariantMap>

namespace tallyra {

// Two students side by side. The screen opens with the first student's number (the record found in search,
// or the student's own) and asks for the second, checked as search checks it. Both records are fetched at
// once; one that fails is said in its own notice and leaves its column at "—" while the other stays. The
// comparison counts as "compare_students" each time a new pair is shown in full.
class CompareStudentsState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // Who compares: only for the usage counter.
    Q_PROPERTY(bool isStudent MEMBER m_isStudent NOTIFY inputsChanged)
    Q_PROPERTY(QString hallTicketNumber MEMBER m_hallTicketNumber NOTIFY inputsChanged)
    Q_PROPERTY(QString uid MEMBER m_uid NOTIFY inputsChanged)
    // The two students' numbers; the second is empty until one is entered.
    Q_PROPERTY(QString firstNumber READ firstNumber WRITE setFirstNumber NOTIFY inputsChanged)
    Q_PROPERTY(QString secondNumber READ secondNumber NOTIFY comparisonChanged)

    // Each column's head (name, male, college, batch, number); empty texts while it has no record.
    Q_PROPERTY(QVariantMap first READ first NOTIFY comparisonChanged)
    Q_PROPERTY(QVariantMap second READ second NOTIFY comparisonChanged)
    Q_PROPERTY(bool hasFirst READ hasFirst NOTIFY comparisonChanged)
    Q_PROPERTY(bool hasSecond READ hasSecond NOTIFY comparisonChanged)
    // Rows of label, first, second and better (0 neither, 1 first, 2 second).
    Q_PROPERTY(QVariantList figures READ figures NOTIFY comparisonChanged)
    Q_PROPERTY(QVariantList ranks READ ranks NOTIFY comparisonChanged)
    Q_PROPERTY(QVariantList subjects READ subjects NOTIFY comparisonChanged)
    // The SGPA lines (points of semester and SGPA) and the last semester either has.
    Q_PROPERTY(QVariantList firstLine READ firstLine NOTIFY comparisonChanged)
    Q_PROPERTY(QVariantList secondLine READ secondLine NOTIFY comparisonChanged)
    Q_PROPERTY(int lastSemester READ lastSemester NOTIFY comparisonChanged)

public:
    explicit CompareStudentsState(QObject *parent = nullptr);

    QString firstNumber() const { return m_first.number; }
    void setFirstNumber(const QString &number);
    QString secondNumber() const { return m_second.number; }
    QVariantMap first() const;
    QVariantMap second() const;
    bool hasFirst() const { return m_first.record.isObject(); }
    bool hasSecond() const { return m_second.record.isObject(); }
    QVariantList figures() const;
    QVariantList ranks() const;
    QVariantList subjects() const;
    QVariantList firstLine() const;
    QVariantList secondLine() const;
    int lastSemester() const;

    // The user submitted the second student's number.
    Q_INVOKABLE void submitSecond(const QString &text);

Q_SIGNALS:
    void inputsChanged();
    void comparisonChanged();

protected:
    void start() override;

private:
    struct Side {
        QString number;
        JsonValue record;
        // Only the answer to the latest request of a side is taken.
        int request = 0;
    };

    QCoro::Task<void> _fetch(Side *side);
    void _countWhenComplete();

    bool m_isStudent = false;
    QString m_hallTicketNumber;
    QString m_uid;
    Side m_first;
    Side m_second;
    // The pair last counted, so that showing it again does not count twice.
    QString m_countedPair;
};

} // namespace tallyra
