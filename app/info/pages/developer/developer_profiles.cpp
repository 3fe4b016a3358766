#include "developer_profiles.h"

#include "build_settings.h"
#include "core/json_value.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

const char *const fields[] = {"pic", "name", "github", "linkedin"};

} // namespace

QVariantList developerProfiles(const JsonValue &developers)
{
    static const JsonValue fallbacks = JsonValue::parse(std::string_view(settings::developerFallbacks));
    QVariantList profiles;
    for (const QString &key : QString::fromUtf8(settings::developerKeys).split(u';', Qt::SkipEmptyParts)) {
        const JsonValue fetched = developers.isObject() ? developers.value(key) : JsonValue();
        const JsonValue fallback = fallbacks.value(key);
        QVariantMap profile{{u"key"_s, key}};
        for (const char *field : fields) {
            const JsonValue value = fetched.isObject() ? fetched.value(field) : JsonValue();
            profile.insert(QString::fromLatin1(field),
                           value.isString() ? value.toString() : fallback.value(field).toString());
        }
        profiles.append(profile);
    }
    return profiles;
}

} // namespace tallyra
