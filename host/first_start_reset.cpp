#include "first_start_reset.h"

#include "plugins/preferences_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "state/preference_keys.h"

#include <QEventLoop>
#include <QFile>

#include <qt6keychain/keychain.h>

bool resetToFirstStart(QString *error)
{
    using tallyra::host::PreferencesPlugin;
    using tallyra::host::SecureStoragePlugin;
    const QString preferences = PreferencesPlugin::storagePath();
    if (QFile::exists(preferences) && !QFile::remove(preferences)) {
        *error = QStringLiteral("cannot delete %1").arg(preferences);
        return false;
    }
    QKeychain::DeletePasswordJob job(SecureStoragePlugin::serviceName());
    job.setAutoDelete(false);
    job.setKey(tallyra::prefs::loginPassword);
    // The job may finish inside start() when no credential store is reachable.
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    if (!finished)
        loop.exec();
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
        *error = QStringLiteral("the saved login password stays in the credential store: %1").arg(job.errorString());
        return false;
    }
    return true;
}
