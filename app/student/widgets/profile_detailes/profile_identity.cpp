#include "profile_identity.h"

#include "config/theme/palette.h"
#include "core/display_text.h"
#include "core/hall_ticket_text.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

ProfileIdentity ProfileIdentity::fromRecord(const JsonValue &record)
{
    ProfileIdentity identity;
    identity.name = displayText(record.value("Name"));
    const bool male = record.value("gender").stringView() == "MALE";
    identity.nameColor = QColor::fromRgba(male ? palette::skyBlue : palette::rosePink);
    identity.yearAndSemester = yearSemesterLine(record.value("active_year"), record.value("active_sem"));
    identity.hallTicketNumber = displayText(record.value("Htno"));
    identity.batch = batchLine(displayText(record.value("department_name")), identity.hallTicketNumber);
    return identity;
}

} // namespace tallyra
