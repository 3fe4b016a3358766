#pragma once

#include <QString>

// Every key the app keeps in the preferences store.
namespace tallyra::prefs {

inline const QString hallTicketNumber = QStringLiteral("hall_ticket_number");
inline const QString name = QStringLiteral("name");
inline const QString isStudent = QStringLiteral("isStudent");
inline const QString uid = QStringLiteral("uid");
inline const QString year = QStringLiteral("year");
inline const QString college = QStringLiteral("college");
inline const QString department = QStringLiteral("department");
inline const QString loginEmail = QStringLiteral("loginEmail");
// Kept in the secure credential store, never in the preferences store.
inline const QString loginPassword = QStringLiteral("loginPswd");
inline const QString codeVerifier = QStringLiteral("supabase.auth.token-code-verifier");

// "sb-" + first DNS label of the backend host + "-auth-token".
QString sessionKey(const QString &backendUrl);

} // namespace tallyra::prefs
