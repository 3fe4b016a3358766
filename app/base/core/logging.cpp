#include "logging.h"

namespace tallyra::logging {

Q_LOGGING_CATEGORY(backend, "tallyra.backend")
Q_LOGGING_CATEGORY(startup, "tallyra.startup")
Q_LOGGING_CATEGORY(navigation, "tallyra.navigation")
Q_LOGGING_CATEGORY(screens, "tallyra.screens")
Q_LOGGING_CATEGORY(state, "tallyra.state")

} // namespace tallyra::logging
