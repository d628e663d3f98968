/*
 * Lets a line through or counts it, handing over and clearing the count on each pass.
 */
#include "Logging/LogRateLimiter.h"

bool FLogRateLimiter::ShouldLog(double Now, int32& OutHeldBack)
{
	// The first call passes whatever Now is, and so does a clock that went backwards.
	if (bLogged && Now >= LastLogged && Now - LastLogged < IntervalSeconds)
	{
		++HeldBack;
		return false;
	}
	OutHeldBack = HeldBack;
	HeldBack = 0;
	LastLogged = Now;
	bLogged = true;
	return true;
}
