#pragma once

#include "CoreTypes.h"
#include "Logging/LogMacros.h"

/*
 * One kind of warning logged at most once a second, with the count of those held back in
 * between: a peer that floods refused calls gets one line a second of each kind, not one a
 * packet, and the log still says how many there were.
 *
 * Keep one per kind of warning, where its state lives (a component, a connection's entry), and
 * write its line with UE_LOG_RATE_LIMITED below:
 *
 *   UE_LOG_RATE_LIMITED(RefusedHealWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp,
 *       TEXT("%s: refused a heal of %f"), *GetNameSafe(GetOwner()), Amount);
 *
 * Now is any clock in seconds that only moves forward while the limiter is in use; a clock that
 * went back (a new world's) counts as the second having passed.
 */
class CORE_API FLogRateLimiter
{
public:
	static constexpr double IntervalSeconds = 1.0;

	// True for the first warning, then again once a second passed since the last true; when
	// true, OutHeldBack is how many were answered false since the last true (left alone otherwise).
	bool ShouldLog(double Now, int32& OutHeldBack);

private:
	double LastLogged = 0.0;
	int32 HeldBack = 0;
	bool bLogged = false;
};

/*
 * Logs a warning through Limiter: Now is its clock (the world's real time for a world's object),
 * Format and its arguments as UE_LOG takes them. The line gets
 * " (N more held back since the last warning)" appended, so every rate-limited line reads alike
 * and no caller counts by hand.
 */
#define UE_LOG_RATE_LIMITED(Limiter, Now, CategoryName, Format, ...) \
	do \
	{ \
		int32 UE_LogRateLimitedHeldBack = 0; \
		if ((Limiter).ShouldLog((Now), UE_LogRateLimitedHeldBack)) \
		{ \
			UE_LOG(CategoryName, Warning, Format TEXT(" (%d more held back since the last warning)") __VA_OPT__(, ) __VA_ARGS__, \
				UE_LogRateLimitedHeldBack); \
		} \
	} while (0)
