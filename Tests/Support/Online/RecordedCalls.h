#pragma once

#include "CoreMinimal.h"

/*
 * The last MaxRecords calls a test double received, oldest first; older ones are dropped and
 * counted, so a long test cannot grow the record without bound.
 */
template <typename RecordType, int32 MaxRecords = 256>
class TRecordedCalls
{
public:
	static_assert(MaxRecords > 0, "keep at least one record");

	void Add(const RecordType& Record)
	{
		if (Records.Num() == MaxRecords)
		{
			Records.RemoveAt(0);
			++Dropped;
		}
		Records.Add(Record);
	}
	void Reset()
	{
		Records.Reset();
		Dropped = 0;
	}
	int32 Num() const { return Records.Num(); }
	const RecordType& operator[](int32 Index) const { return Records[Index]; }
	const RecordType& Last() const { return Records.Last(); }
	const TArray<RecordType>& GetRecords() const { return Records; }
	// Calls dropped to keep the bound.
	int32 GetDropped() const { return Dropped; }
	template <typename PredicateType>
	int32 CountIf(PredicateType Predicate) const
	{
		int32 Count = 0;
		for (const RecordType& Record : Records)
		{
			Count += Predicate(Record) ? 1 : 0;
		}
		return Count;
	}

private:
	TArray<RecordType> Records;
	int32 Dropped = 0;
};
