#pragma once

// Waiting for requests that are in flight together.

#include <qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

namespace tournel::planning_detail {

/// Waits for every task (all already started, so their requests are in flight together), then
/// rethrows the first failure: nothing of the batch is still running when the caller goes on or
/// reports the failure.
inline QCoro::Task<> awaitAll(std::vector<QCoro::Task<>> tasks) {
    std::exception_ptr first;
    for (QCoro::Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

/// The value of a started task, or nothing when it failed; the first failure is kept in `failure`.
template <class T>
QCoro::Task<std::optional<T>> awaitSettled(QCoro::Task<T> task, std::exception_ptr& failure) {
    try {
        co_return co_await task;
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    co_return std::nullopt;
}

} // namespace tournel::planning_detail
