/*
 * Measures a scope from constructor to destructor and logs the milliseconds; a null Name marks a
 * timer that is off.
 */
#include "ProfilingDebugging/ScopedTimers.h"

#include "HAL/PlatformTime.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogScopedTimers, Warning, All);

FConditionalScopeLogTime::FConditionalScopeLogTime(bool bCondition, const TCHAR* InName)
	: Name(bCondition ? InName : nullptr)
	, StartTime(bCondition ? FPlatformTime::Seconds() : 0.0)
{
}

FConditionalScopeLogTime::~FConditionalScopeLogTime()
{
	if (Name)
	{
		UE_LOG(LogScopedTimers, Log, TEXT("%s took %.3f ms"), Name, (FPlatformTime::Seconds() - StartTime) * 1000.0);
	}
}
