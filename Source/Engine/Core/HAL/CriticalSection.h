#pragma once

#include "CoreTypes.h"

#include <mutex>
#include <shared_mutex>

/**
 * A recursive mutex: the owning thread may lock it again. With a spin count, Lock first tries
 * that many times before it blocks, for locks held only briefly.
 */
class FCriticalSection
{
public:
	FCriticalSection() = default;
	explicit FCriticalSection(uint32 InSpinCount)
		: SpinCount(InSpinCount)
	{
	}
	FCriticalSection(const FCriticalSection&) = delete;
	FCriticalSection& operator=(const FCriticalSection&) = delete;

	void Lock()
	{
		for (uint32 Spin = 0; Spin < SpinCount; ++Spin)
		{
			if (Mutex.try_lock())
			{
				return;
			}
		}
		Mutex.lock();
	}
	uint32 GetSpinCount() const { return SpinCount; }
	bool TryLock() { return Mutex.try_lock(); }
	void Unlock() { Mutex.unlock(); }

private:
	std::recursive_mutex Mutex;
	uint32 SpinCount = 0;
};

/** A reader/writer lock (not recursive). */
class FRWLock
{
public:
	FRWLock() = default;
	FRWLock(const FRWLock&) = delete;
	FRWLock& operator=(const FRWLock&) = delete;

	void ReadLock() { Mutex.lock_shared(); }
	void ReadUnlock() { Mutex.unlock_shared(); }
	void WriteLock() { Mutex.lock(); }
	void WriteUnlock() { Mutex.unlock(); }

private:
	std::shared_mutex Mutex;
};
