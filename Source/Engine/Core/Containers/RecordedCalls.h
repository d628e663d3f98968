#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"

// The script of calls a stand-in of an outside system was asked, oldest first, bounded: past
// MaxNum entries the oldest drop out (counted), so a recorder fed every frame keeps flat memory.
// Adding reuses the storage of dropped entries; nothing is allocated once the log is full. A
// recorder made by the dozen a frame (an effect's) can keep its usual first entries inside itself
// through the allocator.
template <typename CallType, typename AllocatorType = FDefaultAllocator>
class TRecordedCalls
{
public:
	explicit TRecordedCalls(int32 InMaxNum = 4096) : MaxNum(InMaxNum > 0 ? InMaxNum : 1) {}

	// The slot of a new entry, for the caller to fill in.
	CallType& Add_GetRef()
	{
		if (Ring.Num() < MaxNum)
		{
			return Ring.AddDefaulted_GetRef();
		}
		CallType& Oldest = Ring.GetData()[Start];
		// Recorders are fed per object per frame: a compare, not a division.
		Start = Start + 1 < MaxNum ? Start + 1 : 0;
		++NumDropped;
		return Oldest;
	}
	void Add(const CallType& Call) { Add_GetRef() = Call; }

	int32 Num() const { return Ring.Num(); }
	bool IsEmpty() const { return Ring.Num() == 0; }
	// Entry Index counted from the oldest kept one.
	const CallType& operator[](int32 Index) const { return Ring[(Start + Index) % MaxNum]; }
	const CallType& Last() const { return (*this)[Num() - 1]; }
	int64 GetNumDropped() const { return NumDropped; }
	int32 GetMaxNum() const { return MaxNum; }

	TArray<CallType> ToArray() const
	{
		TArray<CallType> Result;
		Result.Reserve(Num());
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			Result.Add((*this)[Index]);
		}
		return Result;
	}

	void Empty()
	{
		Ring.Empty();
		Start = 0;
		NumDropped = 0;
	}

private:
	TArray<CallType, AllocatorType> Ring;
	int32 MaxNum;
	int32 Start = 0;
	int64 NumDropped = 0;
};
