#include "core/channels.h"
#include "core/plugin_registry.h"
#include "first_start_reset.h"
#include "plugins/preferences_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "state/secure_store.h"
#include "state/sign_out_clearing.h"
#include "test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::await;

namespace {

// A credential store held in memory, so the clearing rules can be checked without a keyring.
struct FakeCredentialStore {
    QVariantMap secrets;
    void install(PluginRegistry &plugins)
    {
        plugins.setMethodHandler(
            channels::secureStorage, [this](const QString &method, const QVariantMap &args, ReplyCallback reply) {
                const QString key = args.value(QStringLiteral("key")).toString();
                if (method == QLatin1String("write"))
                    secrets.insert(key, args.value(QStringLiteral("value")));
                reply(ChannelReply::success(method == QLatin1String("read") ? secrets.value(key) : QVariant(true)));
            });
    }
};

class Preferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(host::PreferencesPlugin::storagePath());
        host::PreferencesPlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("PreferencesPlugin")));
        credentials.install(plugins);
    }
    PluginRegistry plugins;
    FakeCredentialStore credentials;
};

} // namespace

TEST_F(Preferences, ValuesKeepTheirTypeAcrossOpenings)
{
    PreferencesStore store = await(PreferencesStore::open(plugins));
    EXPECT_TRUE(await(store.setString(prefs::hallTicketNumber, QStringLiteral("236110733001"))));
    EXPECT_TRUE(await(store.setString(prefs::name, QString())));
    EXPECT_TRUE(await(store.setBool(prefs::isStudent, false)));
    EXPECT_TRUE(await(store.setString(QStringLiteral("textThatLooksBoolean"), QStringLiteral("true"))));

    const PreferencesStore reopened = await(PreferencesStore::open(plugins));
    EXPECT_EQ(reopened.getString(prefs::hallTicketNumber), QStringLiteral("236110733001"));
    // The empty name is a present value, not an absent one.
    ASSERT_TRUE(reopened.getString(prefs::name).has_value());
    EXPECT_TRUE(reopened.getString(prefs::name)->isEmpty());
    EXPECT_EQ(reopened.getBool(prefs::isStudent), false);
    EXPECT_EQ(reopened.getBool(QStringLiteral("textThatLooksBoolean")), std::nullopt);
    EXPECT_EQ(reopened.getString(prefs::uid), std::nullopt);
}

TEST_F(Preferences, SignOutKeepsOnlyTheSavedLoginEmail)
{
    PreferencesStore store = await(PreferencesStore::open(plugins));
    for (const QString &key :
         {prefs::hallTicketNumber, prefs::name, prefs::uid, prefs::year, prefs::college, prefs::department,
          prefs::codeVerifier, prefs::sessionKey(QStringLiteral("http://127.0.0.1:54321"))})
        await(store.setString(key, QStringLiteral("value")));
    await(store.setBool(prefs::isStudent, true));
    await(store.setString(prefs::loginEmail, QStringLiteral("asha@example.com")));
    EXPECT_TRUE(await(secure_store::savePassword(plugins, QStringLiteral("secret1"))));

    await(clearPreferencesOnSignOut(plugins));

    const PreferencesStore after = await(PreferencesStore::open(plugins));
    EXPECT_EQ(after.getString(prefs::loginEmail), QStringLiteral("asha@example.com"));
    EXPECT_FALSE(after.contains(prefs::hallTicketNumber));
    EXPECT_FALSE(after.contains(prefs::isStudent));
    EXPECT_FALSE(after.contains(prefs::codeVerifier));
    EXPECT_EQ(await(secure_store::readPassword(plugins)), QStringLiteral("secret1"));
}

TEST_F(Preferences, SignOutKeepsTheLoginEmailWithoutASavedPassword)
{
    // After a restart the credential store may hold no password (a locked or private keyring): the form is
    // still pre-filled with the address.
    PreferencesStore store = await(PreferencesStore::open(plugins));
    await(store.setString(prefs::hallTicketNumber, QStringLiteral("236110733001")));
    await(store.setString(prefs::loginEmail, QStringLiteral("asha@example.com")));
    ASSERT_EQ(await(secure_store::readPassword(plugins)), std::nullopt);

    await(clearPreferencesOnSignOut(plugins));

    const PreferencesStore after = await(PreferencesStore::open(plugins));
    EXPECT_EQ(after.getString(prefs::loginEmail), QStringLiteral("asha@example.com"));
    EXPECT_FALSE(after.contains(prefs::hallTicketNumber));
}

TEST_F(Preferences, SignOutWithoutASavedLoginLeavesTheStoreEmpty)
{
    PreferencesStore store = await(PreferencesStore::open(plugins));
    await(store.setString(prefs::hallTicketNumber, QStringLiteral("236110733001")));

    await(clearPreferencesOnSignOut(plugins));

    const PreferencesStore after = await(PreferencesStore::open(plugins));
    EXPECT_FALSE(after.contains(prefs::loginEmail));
    EXPECT_FALSE(after.contains(prefs::hallTicketNumber));
}

TEST(SessionKey, UsesTheFirstLabelOfTheBackendHost)
{
    EXPECT_EQ(prefs::sessionKey(QStringLiteral("https://abcdefghijklmnopqrst.supabase.co")),
              QStringLiteral("sb-abcdefghijklmnopqrst-auth-token"));
    EXPECT_EQ(prefs::sessionKey(QStringLiteral("http://127.0.0.1:54321")), QStringLiteral("sb-127-auth-token"));
}

// Runs against the real credential store (the test command provides an unlocked keyring); where none is
// reachable, saving fails and nothing is kept anywhere else.
TEST(SecureStore, PasswordRoundTripsThroughTheCredentialStore)
{
    PluginRegistry plugins;
    host::SecureStoragePlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("SecureStoragePlugin")));
    const bool saved = await(secure_store::savePassword(
        plugins, QStringLiteral("pw-") + QString::number(QCoreApplication::applicationPid())));
    if (!saved) {
        // The test command always provides a keyring; only a bare run of this binary may lack one.
        ASSERT_TRUE(qEnvironmentVariableIsEmpty("TALLYRA_REQUIRE_KEYRING"))
            << "the credential store refused the password";
        EXPECT_EQ(await(secure_store::readPassword(plugins)), std::nullopt);
        GTEST_SKIP() << "no credential store reachable";
    }
    EXPECT_EQ(await(secure_store::readPassword(plugins)),
              QStringLiteral("pw-") + QString::number(QCoreApplication::applicationPid()));
}

// Starting again from the first screen (tallyra --reset) leaves neither the preferences nor the saved
// password behind; it runs against the real credential store, like the test above.
TEST(SecureStore, ResetToFirstStartForgetsPreferencesAndThePassword)
{
    PluginRegistry plugins;
    host::PreferencesPlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("PreferencesPlugin")));
    host::SecureStoragePlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("SecureStoragePlugin")));
    PreferencesStore store = await(PreferencesStore::open(plugins));
    ASSERT_TRUE(await(store.setString(prefs::loginEmail, QStringLiteral("ada@example.org"))));
    if (!await(secure_store::savePassword(plugins, QStringLiteral("pw-reset")))) {
        ASSERT_TRUE(qEnvironmentVariableIsEmpty("TALLYRA_REQUIRE_KEYRING"))
            << "the credential store refused the password";
        GTEST_SKIP() << "no credential store reachable";
    }

    QString error;
    EXPECT_TRUE(resetToFirstStart(&error)) << qPrintable(error);
    EXPECT_FALSE(QFile::exists(host::PreferencesPlugin::storagePath()));
    EXPECT_EQ(await(PreferencesStore::open(plugins)).getString(prefs::loginEmail), std::nullopt);
    EXPECT_EQ(await(secure_store::readPassword(plugins)), std::nullopt);
    // Nothing left to forget is no failure.
    EXPECT_TRUE(resetToFirstStart(&error)) << qPrintable(error);
}
