/*
 * Lets threads count together without a lock by wrapping a std::atomic integer, in two widths.
 * Each arithmetic or exchange call is one sequentially consistent step, whereas copying loads from
 * one counter and then separately writes the other.
 */
#pragma once

#include "CoreTypes.h"

#include <atomic>

/** An atomic 32-bit counter. Increment/Decrement return the new value; Add/Subtract/Set/Reset the old. */
class FThreadSafeCounter
{
public:
	FThreadSafeCounter() = default;
	FThreadSafeCounter(const FThreadSafeCounter& Other) : Counter(Other.GetValue()) {}
	explicit FThreadSafeCounter(int32 Value) : Counter(Value) {}
	/* A change another thread makes to Other after the load is not carried over. */
	FThreadSafeCounter& operator=(const FThreadSafeCounter& Other) { Set(Other.GetValue()); return *this; }

	int32 Increment() { return ++Counter; }
	/* Callers that wait for zero must test this result; a GetValue afterwards could already see
	   another thread's change. */
	int32 Decrement() { return --Counter; }
	/* With the counter at 5, Add(3) returns 5 and leaves 8. Overflow wraps round, as atomic signed
	   arithmetic defines it. */
	int32 Add(int32 Amount) { return Counter.fetch_add(Amount); }
	int32 Subtract(int32 Amount) { return Counter.fetch_sub(Amount); }
	int32 Set(int32 Value) { return Counter.exchange(Value); }
	int32 Reset() { return Counter.exchange(0); }
	int32 GetValue() const { return Counter.load(); }

private:
	std::atomic<int32> Counter{0};
};

/** The 64-bit counterpart of FThreadSafeCounter. */
class FThreadSafeCounter64
{
public:
	FThreadSafeCounter64() = default;
	FThreadSafeCounter64(const FThreadSafeCounter64& Other) : Counter(Other.GetValue()) {}
	explicit FThreadSafeCounter64(int64 Value) : Counter(Value) {}
	FThreadSafeCounter64& operator=(const FThreadSafeCounter64& Other) { Set(Other.GetValue()); return *this; }

	int64 Increment() { return ++Counter; }
	int64 Decrement() { return --Counter; }
	int64 Add(int64 Amount) { return Counter.fetch_add(Amount); }
	int64 Subtract(int64 Amount) { return Counter.fetch_sub(Amount); }
	int64 Set(int64 Value) { return Counter.exchange(Value); }
	int64 Reset() { return Counter.exchange(0); }
	int64 GetValue() const { return Counter.load(); }

private:
	std::atomic<int64> Counter{0};
};
