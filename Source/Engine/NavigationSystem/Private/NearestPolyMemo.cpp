/*
 * Answers nearest-polygon questions from a table keyed by the exact bits of the box and the
 * filter's flags, and runs the Detour query only on a miss. Successful answers are kept, including
 * those that found no polygon.
 */
#include "Private/NearestPolyMemo.h"

#include <DetourNavMeshQuery.h>

#include <cstring>

bool FNearestPolyMemo::FKey::operator==(const FKey& Other) const
{
	// Compared as bits, so 0.0 and -0.0 are different keys; that costs a second query, not a wrong
	// answer.
	return std::memcmp(Words, Other.Words, sizeof(Words)) == 0;
}

FNearestPolyMemo::FKey FNearestPolyMemo::MakeKey(const float* Center, const float* HalfExtents, const dtQueryFilter& Filter)
{
	FKey Key;
	std::memcpy(&Key.Words[0], Center, 3 * sizeof(float));
	std::memcpy(&Key.Words[3], HalfExtents, 3 * sizeof(float));
	// Both flag sets are 16 bits wide and share the word: include 0xffff with exclude 0x0001 gives
	// 0x0001ffff.
	Key.Words[6] = uint32(Filter.getIncludeFlags()) | (uint32(Filter.getExcludeFlags()) << 16);
	return Key;
}

dtStatus FNearestPolyMemo::Find(const dtNavMeshQuery& Query, const float* Center, const float* HalfExtents, const dtQueryFilter& Filter, dtPolyRef* OutRef,
	float* OutNearest)
{
	const FKey Key = MakeKey(Center, HalfExtents, Filter);
	if (const FAnswer* Known = Answers.Find(Key))
	{
		*OutRef = Known->Ref;
		if (Known->Ref != 0)
		{
			std::memcpy(OutNearest, Known->Nearest, sizeof(Known->Nearest));
		}
		return Known->Status;
	}
	const dtStatus Status = Query.findNearestPoly(Center, HalfExtents, &Filter, OutRef, OutNearest);
	// A refused question (bad input) is not kept: it is asked again as it comes.
	if (dtStatusFailed(Status))
	{
		return Status;
	}
	if (Answers.Num() >= MaxAnswers)
	{
		Answers.Reset();
	}
	FAnswer& Fresh = Answers.Add(Key, FAnswer{Status, *OutRef, {}});
	if (Fresh.Ref != 0)
	{
		std::memcpy(Fresh.Nearest, OutNearest, sizeof(Fresh.Nearest));
	}
	return Status;
}

void FNearestPolyMemo::Reset()
{
	Answers.Reset();
}
