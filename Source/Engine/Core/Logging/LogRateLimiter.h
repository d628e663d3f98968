#pragma once

#include "CoreTypes.h"

/*
 * One kind of warning logged at most once a second, with the count of those held back in
 * between: a peer that floods refused calls gets one line a second of each kind, not one a
 * packet, and the log still says how many there were.
 *
 * Keep one per kind of warning, where its state lives (a component, a connection's entry):
 *
 *   int32 HeldBack = 0;
 *   if (RefusedHealWarning.ShouldLog(World->GetRealTimeSeconds(), HeldBack))
 *   {
 *       UE_LOG(LogTemp, Warning, TEXT("... (%d more held back since the last warning)"), HeldBack);
 *   }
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
