#pragma once

#include "widgets/filter_widget/analytics_screen_state.h"

namespace tallyra {

// The gender make-up of a year, a college, a department or both. Until the first answer the figures are
// placeholders (69 % male of 100), so the chart is complete from the first frame.
class StudentBodyState : public tallyra::AnalyticsScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double malePercentage READ malePercentage NOTIFY figuresChanged)
    Q_PROPERTY(int totalStudents READ totalStudents NOTIFY figuresChanged)
    Q_PROPERTY(int maleCount READ maleCount NOTIFY figuresChanged)
    Q_PROPERTY(int femaleCount READ femaleCount NOTIFY figuresChanged)
    // False while the placeholders are shown.
    Q_PROPERTY(bool answered READ answered NOTIFY figuresChanged)

public:
    explicit StudentBodyState(QObject *parent = nullptr);

    double malePercentage() const { return m_malePercentage; }
    int totalStudents() const { return m_totalStudents; }
    int maleCount() const { return m_maleCount; }
    int femaleCount() const { return m_femaleCount; }
    bool answered() const { return m_answered; }

Q_SIGNALS:
    void figuresChanged();

protected:
    void addScreenKeys(QVariantMap &) const override {}
    Shape answerShape() const override { return Shape::Object; }
    void takeAnswer(const JsonValue &answer) override;

private:
    double m_malePercentage = 69;
    int m_totalStudents = 100;
    int m_maleCount = 69;
    int m_femaleCount = 31;
    bool m_answered = false;
};

} // namespace tallyra
