#pragma once

#include <QLoggingCategory>

// The program's logging categories: every line it logs carries one, so that a run can be narrowed to a
// part (QT_LOGGING_RULES="tallyra.*=false;tallyra.backend=true").
namespace tallyra::logging {

Q_DECLARE_LOGGING_CATEGORY(backend)    // the backend client: session, links, calls
Q_DECLARE_LOGGING_CATEGORY(startup)    // the entry point: backend start, analytics
Q_DECLARE_LOGGING_CATEGORY(navigation) // screens and routes opened
Q_DECLARE_LOGGING_CATEGORY(screens)    // what a screen could not do: failed calls, unexpected answers
Q_DECLARE_LOGGING_CATEGORY(state)      // what outlives a screen: links opened, usage counters

} // namespace tallyra::logging
