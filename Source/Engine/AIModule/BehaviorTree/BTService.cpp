/*
 * Turns ticking on for services and draws a new random wait per call, never negative.
 */
#include "BehaviorTree/BTService.h"

UBTService::UBTService()
{
	bNotifyTick = true;
}

float UBTService::GetNextTickInterval() const
{
	const float Deviation = RandomDeviation > 0.f ? FMath::FRandRange(-RandomDeviation, RandomDeviation) : 0.f;
	return FMath::Max(0.f, Interval + Deviation);
}
