#pragma once

#include "widgets/filter_widget/analytics_screen_state.h"

namespace tallyra {

// The gender make-up of a year, a college, a department or both. Until the first answer the figures are
// placeholders (69 % male of 100), so the chart is complete from the first frame (`answered` tells them
// apart).
class StudentBodyState : public tallyra::AnalyticsScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double malePercentage READ malePercentage NOTIFY figuresChanged)
    Q_PROPERTY(int totalStudents READ totalStudents NOTIFY figuresChanged)
    Q_PROPERTY(int maleCount READ maleCount NOTIFY figuresChanged)
    Q_PROPERTY(int femaleCount READ femaleCount NOTIFY figuresChanged)

public:
    explicit StudentBodyState(QObject *parent = nullptr);

    double malePercentage() const { return m_malePercentage; }
    int totalStudents() const { return m_totalStudents; }
    int maleCount() const { return m_maleCount; }
    int femaleCount() const { return m_femaleCount; }

Q_SIGNALS:
    void figuresChanged();

protected:
    void addScreenKeys(QVariantMap &) const override {}
    Shape answerShape() const override { return Shape::Object; }
    // The counts read as whole numbers and the share as a number (a number or a text holding one); an
    // answer lacking one is a failed fetch, so that a placeholder never stands beside real figures.
    bool readable(const JsonValue &answer) const override;
    void takeAnswer(const JsonValue &answer) override;

private:
    double m_malePercentage = 69;
    int m_totalStudents = 100;
    int m_maleCount = 69;
    int m_femaleCount = 31;
};

} // namespace tallyra
