#pragma once

#include "core/json_value.h"
#include "models/labelled_figure.h"

// The two figures of a semester's card (the results list and the search screen): its SGPA and its
// backlogs, coloured by how the semester went.
namespace tallyra::semester_card {

struct Figures {
    LabelledFigure sgpa;
    LabelledFigure backlogs;
};

// A semester is flagged when it has backlogs or its SGPA is withheld ("X"). Unflagged: " 8.25 / 10" in
// accent green. Flagged: the SGPA as it is, amber when it is a number or "X", alert red for other text.
// Backlogs: accent green at zero, else amber beside a numeric SGPA and alert red beside any other. A
// backlogs value that is not a number shows "--" in text grey and flags nothing.
Figures figures(const JsonValue &semester);

} // namespace tallyra::semester_card
