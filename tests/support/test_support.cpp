#include "test_support.h"

#include <QFile>

namespace tallyra::test {

void await(QCoro::Task<void> task, std::chrono::milliseconds timeout)
{
    std::exception_ptr failure;
    bool done = false;
    [](QCoro::Task<void> task, std::exception_ptr &failure, bool &done) -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    }(std::move(task), failure, done);
    if (!waitFor([&] { return done; }, timeout)) {
        ADD_FAILURE() << "the task did not finish in time";
        throw std::runtime_error("timeout");
    }
    if (failure)
        std::rethrow_exception(failure);
}

bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QMap<QString, QString> stackEnvironment()
{
    QMap<QString, QString> values;
    QFile file(qEnvironmentVariable("TALLYRA_STACK_DIR") + QStringLiteral("/stack.env"));
    if (!file.open(QIODevice::ReadOnly))
        return values;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

} // namespace tallyra::test
