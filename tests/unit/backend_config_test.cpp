#include "backend/backend_client.h"
#include "build_settings.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tallyra;
using namespace Qt::Literals::StringLiterals;

namespace {

// Sets or clears one environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const std::optional<QByteArray> &value)
        : m_name(name), m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedEnvironment() { set(m_old); }

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    const char *m_name;
    std::optional<QByteArray> m_old;
};

} // namespace

// The backend address and anonymous key come from the environment when set there, else from the build.
TEST(BackendConfig, EnvironmentOverridesTheBuildSettings)
{
    struct Case {
        const char *what;
        std::optional<QByteArray> url, key;
        QString expectedUrl, expectedKey;
    };
    const QString builtUrl = QString::fromUtf8(settings::backendUrl);
    const QString builtKey = QString::fromUtf8(settings::anonKey);
    const Case cases[] = {
        {"unset", std::nullopt, std::nullopt, builtUrl, builtKey},
        {"both set", "http://127.0.0.1:40001", "key.from.env", u"http://127.0.0.1:40001"_s, u"key.from.env"_s},
        {"only the key", std::nullopt, "key.from.env", builtUrl, u"key.from.env"_s},
        {"empty counts as unset", "", "", builtUrl, builtKey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnvironment url("TALLYRA_BACKEND_URL", c.url);
        const ScopedEnvironment key("TALLYRA_ANON_KEY", c.key);
        const BackendConfig config = BackendConfig::fromBuildSettings();
        EXPECT_EQ(config.url, c.expectedUrl);
        EXPECT_EQ(config.anonKey, c.expectedKey);
    }
}
