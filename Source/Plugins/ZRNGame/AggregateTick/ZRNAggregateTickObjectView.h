#pragma once

#include "CoreMinimal.h"

// The objects of one aggregate pass of a handler, with the time each one's tick covers (a
// ticking interval's accumulated delta). The objects are alive for the pass: nothing collects
// garbage while the world ticks.
template <class T>
class TZRNAggregateTickObjectView
{
public:
	TZRNAggregateTickObjectView(UObject* const* InObjects, const float* InDeltaTimes, int32 InNum)
		: Objects(InObjects)
		, DeltaTimes(InDeltaTimes)
		, Count(InNum)
	{
	}

	int32 Num() const { return Count; }
	T* operator[](int32 Index) const { return static_cast<T*>(Objects[Index]); }
	float GetDeltaTime(int32 Index) const { return DeltaTimes[Index]; }

	// The same objects seen as a class they are all of (the class their handler was registered
	// with).
	template <class U>
	TZRNAggregateTickObjectView<U> As() const
	{
		return TZRNAggregateTickObjectView<U>(Objects, DeltaTimes, Count);
	}

	// The objects from First on, at most MaxNum of them.
	TZRNAggregateTickObjectView Slice(int32 First, int32 MaxNum) const
	{
		return TZRNAggregateTickObjectView(Objects + First, DeltaTimes + First, FMath::Min(MaxNum, Count - First));
	}

private:
	UObject* const* Objects;
	const float* DeltaTimes;
	int32 Count;
};
