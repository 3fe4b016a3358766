#pragma once

#include <QString>

#include <memory>

namespace tallyra {

class AppBackend;
class PluginRegistry;

// Feature use is counted twice: by the backend's usage counters and by usage-analytics events. Neither
// ever interrupts the user.
namespace usage {

// Feature names of the backend counters.
namespace feature {
inline const QString appLaunch = QStringLiteral("app_launch");
inline const QString login = QStringLiteral("login");
inline const QString macos = QStringLiteral("macos");
inline const QString genderRatio = QStringLiteral("gender_ratio");
inline const QString subjectAnalytics = QStringLiteral("subject_analytics");
inline const QString semesterAnalytics = QStringLiteral("semester_analytics");
inline const QString studentRanking = QStringLiteral("student_ranking");
inline const QString departmentRanking = QStringLiteral("department_ranking");
inline const QString collegeRanking = QStringLiteral("college_ranking");
inline const QString searchResults = QStringLiteral("search_results");
inline const QString cgpaCalculator = QStringLiteral("cgpa_calculator");
inline const QString sgpaCalculator = QStringLiteral("sgpa_calculator");
inline const QString about = QStringLiteral("about");
inline const QString developers = QStringLiteral("developers");
inline const QString share = QStringLiteral("share");
inline const QString logout = QStringLiteral("logout");
inline const QString searchHtno = QStringLiteral("search_htno");
inline const QString compareStudents = QStringLiteral("compare_students");
} // namespace feature

// Analytics event names and their one parameter.
namespace event {
inline const QString advFeatures = QStringLiteral("adv_features");
inline const QString qaFeatures = QStringLiteral("qa_features");
inline const QString menuButtons = QStringLiteral("menu_buttons");
inline const QString screenTapped = QStringLiteral("screen_tapped");
inline const QString featureParameter = QStringLiteral("feature");
inline const QString screenNameParameter = QStringLiteral("screen_name");
} // namespace event

// One count for `feature`, started and left running: nobody waits for it, and a failure only reaches the
// debug log.
void logFeatureUsage(std::shared_ptr<AppBackend> backend, QString htno, QString uid, bool isStudent, QString feature);

// An analytics event with its one parameter, sent without waiting and without error handling.
void logAnalyticsEvent(PluginRegistry &plugins, const QString &name, const QString &parameter, const QString &value);

} // namespace usage
} // namespace tallyra
