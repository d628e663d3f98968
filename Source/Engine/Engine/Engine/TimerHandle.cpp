/*
 * Numbers timers from one process-wide counter; the first is 1, as 0 means invalid.
 */
#include "Engine/TimerHandle.h"

FString FTimerHandle::ToString() const
{
	return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Handle));
}

FTimerHandle FTimerHandle::MakeNew()
{
	static uint64 LastHandle = 0;
	FTimerHandle Result;
	Result.Handle = ++LastHandle;
	return Result;
}
