/*
 * Hands one result from a producing thread to the threads that wait for it. A promise creates a
 * shared state and gives out futures that point to the same state. Setting the value fills the
 * optional under the mutex and then wakes the waiters, which test that optional and not a separate
 * flag.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/Timespan.h"
#include "Templates/SharedPointer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <type_traits>

namespace FutureInternal
{
	template <typename T>
	struct TState
	{
		std::mutex Mutex;
		std::condition_variable Ready;
		/* Empty until the result is set. A void result is stored as a bool, so has_value() means
		   completion for every T. */
		std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> Value;

		bool IsComplete()
		{
			std::lock_guard<std::mutex> Guard(Mutex);
			return Value.has_value();
		}

		void Wait()
		{
			std::unique_lock<std::mutex> Guard(Mutex);
			Ready.wait(Guard, [this] { return Value.has_value(); });
		}

		bool WaitFor(double Seconds)
		{
			std::unique_lock<std::mutex> Guard(Mutex);
			return Ready.wait_for(Guard, std::chrono::duration<double>(Seconds), [this] { return Value.has_value(); });
		}

		template <typename... ArgTypes>
		void Set(ArgTypes&&... Args)
		{
			{
				std::lock_guard<std::mutex> Guard(Mutex);
				Value.emplace(Forward<ArgTypes>(Args)...);
			}
			Ready.notify_all();
		}
	};
}

/** The result of a task, available once the task completes. */
template <typename T>
class TFuture
{
public:
	TFuture() = default;
	explicit TFuture(TSharedPtr<FutureInternal::TState<T>, ESPMode::ThreadSafe> InState) : State(MoveTemp(InState)) {}

	bool IsValid() const { return State.IsValid(); }
	bool IsReady() const { return State.IsValid() && State->IsComplete(); }
	void Wait() const { if (State.IsValid()) { State->Wait(); } }
	bool WaitFor(const FTimespan& Duration) const { return State.IsValid() && State->WaitFor(Duration.GetTotalSeconds()); }
	/** Waits for the result. */
	decltype(auto) Get() const
	{
		/* Needs a valid future, which Wait does not. The reference returned below points into the
		   shared state and is read without the mutex, so it lasts only while some future or
		   promise holds the state, and the value must not be set again meanwhile. */
		State->Wait();
		if constexpr (!std::is_void_v<T>)
		{
			return (const T&)*State->Value;
		}
	}

private:
	TSharedPtr<FutureInternal::TState<T>, ESPMode::ThreadSafe> State;
};

/** The producing side of a TFuture. */
template <typename T>
class TPromise
{
public:
	TPromise() : State(MakeShared<FutureInternal::TState<T>, ESPMode::ThreadSafe>()) {}

	TFuture<T> GetFuture() { return TFuture<T>(State); }

	template <typename U = T>
		requires(!std::is_void_v<U>)
	void SetValue(U&& Result) { State->Set(Forward<U>(Result)); }

	template <typename U = T>
		requires(std::is_void_v<U>)
	void SetValue() { State->Set(true); }

private:
	TSharedPtr<FutureInternal::TState<T>, ESPMode::ThreadSafe> State;
};
