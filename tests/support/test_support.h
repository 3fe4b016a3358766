#pragma once

#include <QMap>
#include <QString>
#include <chrono>
#include <functional>
#include <ostream>

#include <qcoro/qcorotask.h>

namespace tallyra::test {

// Runs the event loop until the task finishes and returns its result (fails the test after the timeout).
template <typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30));
void await(QCoro::Task<void> task, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Runs the event loop until the condition holds; false when the timeout passes first.
bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The KEY=VALUE lines of $TALLYRA_STACK_DIR/stack.env; empty when no stack runs.
QMap<QString, QString> stackEnvironment();

} // namespace tallyra::test

// Failed expectations show texts as texts rather than as their UTF-16 code units.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tallyra::test {

template <typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds timeout)
{
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    [](QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &failure, bool &done) -> QCoro::Task<void> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    }(std::move(task), result, failure, done);
    if (!waitFor([&] { return done; }, timeout)) {
        ADD_FAILURE() << "the task did not finish in time";
        throw std::runtime_error("timeout");
    }
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

} // namespace tallyra::test
