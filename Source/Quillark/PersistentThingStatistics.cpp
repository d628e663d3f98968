#include "PersistentThingStatistics.h"

namespace
{
// A saved statistic can already sit at the end of its range (an old record, an edited save):
// counts saturate there instead of wrapping round to a negative figure.
int32 SaturatingAdd(int32 A, int32 B)
{
	const int64 Sum = static_cast<int64>(A) + static_cast<int64>(B);
	return static_cast<int32>(FMath::Clamp<int64>(Sum, MIN_int32, MAX_int32));
}
}

void FPersistentThingStatistics::AddCount(int32 Count, int32 PlayTime)
{
	Counter = SaturatingAdd(Counter, Count);
	TimeStamp = FDateTime::UtcNow();
	if (Count <= 0)
	{
		return;
	}
	if (TimePlayedDataPoints.IsEmpty() || CounterDataPoints.IsEmpty())
	{
		TimePlayedDataPoints.Reset();
		CounterDataPoints.Reset();
		TimePlayedDataPoints.Add(PlayTime);
		CounterDataPoints.Add(Count);
		return;
	}
	if (SaturatingAdd(PlayTime, -HistoryPointSpan) < TimePlayedDataPoints[0])
	{
		CounterDataPoints[0] = SaturatingAdd(CounterDataPoints[0], Count);
		return;
	}
	PruneDataPoints(PlayTime);
	TimePlayedDataPoints.Insert(PlayTime, 0);
	CounterDataPoints.Insert(Count, 0);
}

void FPersistentThingStatistics::PruneDataPoints(int32 PlayTime)
{
	// The two histories are parallel; a loaded record whose lengths differ keeps the common part.
	const int32 Length = FMath::Min(TimePlayedDataPoints.Num(), CounterDataPoints.Num());
	if (Length == 0)
	{
		TimePlayedDataPoints.Reset();
		CounterDataPoints.Reset();
		return;
	}
	int32 Index = FMath::Min(Length - 1, MaxHistoryPoints - 1);
	while (Index >= 0 && TimePlayedDataPoints[Index] < SaturatingAdd(PlayTime, -HistoryWindow))
	{
		--Index;
	}
	TimePlayedDataPoints.SetNum(Index + 1);
	CounterDataPoints.SetNum(Index + 1);
}

void FPersistentThingStatistics::AddStatCount(FName StatName, int32 Count)
{
	FPersistentThingStatCounter* Stat = StatCounters.FindByPredicate([StatName](const FPersistentThingStatCounter& Entry) { return Entry.StatName == StatName; });
	if (Stat == nullptr)
	{
		Stat = &StatCounters.AddDefaulted_GetRef();
		Stat->StatName = StatName;
	}
	Stat->Counter = SaturatingAdd(Stat->Counter, Count);
	TimeStamp = FDateTime::UtcNow();
}

int32 FPersistentThingStatistics::GetStatCount(FName StatName) const
{
	const FPersistentThingStatCounter* Stat = StatCounters.FindByPredicate([StatName](const FPersistentThingStatCounter& Entry) { return Entry.StatName == StatName; });
	return Stat != nullptr ? Stat->Counter : -1;
}
