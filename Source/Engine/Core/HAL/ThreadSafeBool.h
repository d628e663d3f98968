#pragma once

#include "CoreTypes.h"

#include <atomic>

class FThreadSafeBool
{
public:
	FThreadSafeBool(bool bValue = false) : Value(bValue) {}
	operator bool() const { return Value.load(); }
	FThreadSafeBool& operator=(bool bNewValue) { Value.store(bNewValue); return *this; }
	/** Sets the value and returns the one before. */
	bool AtomicSet(bool bNewValue) { return Value.exchange(bNewValue); }

private:
	std::atomic<bool> Value;
};
