#pragma once

#include <QString>

// Forgets what this user's Tallyra has kept: the preferences (with the session) and the saved login
// password, so the next start shows the first screen. Returns false with the reason when something stays.
bool resetToFirstStart(QString *error);
