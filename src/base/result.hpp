// Outcomes of actions a user can make fail: either a value or the message the status line shows.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace turvane::base {

// The status-line text of a refused action.
struct Failure {
    std::u32string message;
};

// Never dropped unread: a refusal ignored is a failure reported as success.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::u32string& message() const { return std::get<1>(state_).message; }

  private:
    std::variant<T, Failure> state_;
};

// An action that yields nothing but may be refused.
struct Done {};
using Outcome = Result<Done>;

inline Outcome success() {
    return Outcome(Done{});
}

}  // namespace turvane::base
