/*
 * Keeps one table for the whole process, keyed by weak actor pointers so that an entry does not
 * keep its actor alive; the recency test subtracts the stored time from the world's clock.
 */
#include "Engine/ActorRenderTime.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
	constexpr double NeverRendered = -1.0e9;

	TMap<TWeakObjectPtr<const AActor>, double>& RenderTimes()
	{
		static TMap<TWeakObjectPtr<const AActor>, double> Times;
		return Times;
	}
}

void ActorRenderTime::SetLastRenderTime(const AActor* Actor, double Seconds)
{
	if (Actor == nullptr)
	{
		return;
	}
	TMap<TWeakObjectPtr<const AActor>, double>& Times = RenderTimes();
	// Stale entries go whenever the table has grown past a round size.
	if (Times.Num() >= 1024 && (Times.Num() & 1023) == 0)
	{
		// Runs when the table holds exactly 1024, 2048 and so on; at 1500 nothing is swept.
		for (auto It = Times.CreateIterator(); It; ++It)
		{
			if (!It.Key().IsValid())
			{
				It.RemoveCurrent();
			}
		}
	}
	Times.Add(Actor, Seconds);
}

double ActorRenderTime::GetLastRenderTime(const AActor* Actor)
{
	const double* Found = Actor != nullptr ? RenderTimes().Find(Actor) : nullptr;
	return Found != nullptr ? *Found : NeverRendered;
}

bool ActorRenderTime::WasRecentlyRendered(const AActor* Actor, float Tolerance)
{
	const UWorld* World = Actor != nullptr ? Actor->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	// An actor never set yields a difference of about 1.0e9 seconds, beyond any ordinary
	// tolerance.
	return World->GetTimeSeconds() - GetLastRenderTime(Actor) <= Tolerance;
}
