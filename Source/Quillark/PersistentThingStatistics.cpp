#include "PersistentThingStatistics.h"

void FPersistentThingStatistics::AddCount(int32 Count, int32 PlayTime)
{
	Counter += Count;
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
	if (PlayTime - HistoryPointSpan < TimePlayedDataPoints[0])
	{
		CounterDataPoints[0] += Count;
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
	while (Index >= 0 && TimePlayedDataPoints[Index] < PlayTime - HistoryWindow)
	{
		--Index;
	}
	TimePlayedDataPoints.SetNum(Index + 1);
	CounterDataPoints.SetNum(Index + 1);
}
