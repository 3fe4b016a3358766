/*
 * Turns read, write and delete requests into asynchronous jobs on the credential store. The
 * handler picks and starts a job and returns at once; the reply is sent later from the job's
 * finished signal, in one place for the three kinds.
 */
#include "secure_storage_plugin.h"

#include "core/channels.h"

#include <qt6keychain/keychain.h>

namespace tallyra::host {

QString SecureStoragePlugin::serviceName()
{
    // Entries are found by this name together with the key, so changing it would leave secrets
    // already stored out of reach.
    return QStringLiteral("Tallyra");
}

void SecureStoragePlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(
        channels::secureStorage, [](const QString &method, const QVariantMap &args, ReplyCallback reply) {
            const QString key = args.value(QStringLiteral("key")).toString();
            QKeychain::Job *job = nullptr;
            if (method == QLatin1String("read")) {
                auto *read = new QKeychain::ReadPasswordJob(serviceName());
                read->setKey(key);
                job = read;
            } else if (method == QLatin1String("write")) {
                auto *write = new QKeychain::WritePasswordJob(serviceName());
                write->setKey(key);
                write->setTextData(args.value(QStringLiteral("value")).toString());
                job = write;
            } else if (method == QLatin1String("delete")) {
                auto *remove = new QKeychain::DeletePasswordJob(serviceName());
                remove->setKey(key);
                job = remove;
            } else {
                reply(ChannelReply::failure(QStringLiteral("Unknown secure storage method %1").arg(method)));
                return;
            }
            // The job has no parent, so it has to delete itself once it has finished.
            job->setAutoDelete(true);
            // Connected before start() so that the result cannot be missed; the reply is copied
            // because the handler has returned by then.
            QObject::connect(job, &QKeychain::Job::finished, [reply](QKeychain::Job *finished) {
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished)) {
                    if (read->error() == QKeychain::EntryNotFound) {
                        // A missing entry is a normal answer: a null value, distinct from a stored
                        // empty text.
                        reply(ChannelReply::success(QVariant()));
                        return;
                    }
                    if (read->error() == QKeychain::NoError) {
                        reply(ChannelReply::success(read->textData()));
                        return;
                    }
                } else if (finished->error() == QKeychain::NoError
                           || (qobject_cast<QKeychain::DeletePasswordJob *>(finished)
                               && finished->error() == QKeychain::EntryNotFound)) {
                    // Deleting an entry that is not there also counts as success, so a delete can
                    // be repeated.
                    reply(ChannelReply::success(true));
                    return;
                }
                reply(ChannelReply::failure(finished->errorString()));
            });
            job->start();
        });
}

} // namespace tallyra::host
