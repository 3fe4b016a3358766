#pragma once

#include <qcoro/qcorotask.h>

namespace tallyra {

// Lets a started coroutine run to its end with nobody waiting for it. A QCoro task starts when it is
// called and keeps its frame alive until it finishes even when its Task is dropped; this names that at
// the call, so "nobody waits for this" is never an accident. The coroutine must catch its own errors and
// must not touch an object that may be gone by then.
inline void runDetached(QCoro::Task<void> &&task)
{
    [[maybe_unused]] QCoro::Task<void> started = std::move(task);
}

} // namespace tallyra
