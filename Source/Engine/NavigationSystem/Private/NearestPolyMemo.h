#pragma once

#include "CoreMinimal.h"

#include <DetourNavMesh.h>
#include <DetourStatus.h>

class dtNavMeshQuery;
class dtQueryFilter;

/**
 * Detour's nearest-polygon answers over one mesh, kept until the mesh changes: most questions of
 * a frame repeat, to the bit, one asked before (a standing agent's start, a goal that several
 * agents test their paths to, the same place projected for each of them), and finding the
 * polygon walks the tiles' trees. The answer depends only on the box, the filter's polygon flags
 * and the mesh, so the owner clears the memo whenever a tile or the mesh is replaced.
 * Game thread only, like the query object it stands before.
 */
class FNearestPolyMemo
{
public:
	// Query.findNearestPoly(Center, HalfExtents, &Filter, OutRef, OutNearest), or its answer to the
	// same box and flags since the last Reset. OutNearest is left as it was when no polygon is found.
	dtStatus Find(const dtNavMeshQuery& Query, const float* Center, const float* HalfExtents, const dtQueryFilter& Filter, dtPolyRef* OutRef,
		float* OutNearest);
	void Reset();
	int32 Num() const { return Answers.Num(); }

	// Past this many answers the memo starts again, so agents on the move cannot grow it.
	static constexpr int32 MaxAnswers = 1024;

private:
	struct FKey
	{
		// The box's six floats by their bits, then the include and exclude flags.
		uint32 Words[7] = {};

		bool operator==(const FKey& Other) const;
		friend uint32 GetTypeHash(const FKey& Key)
		{
			uint32 Hash = 0;
			for (const uint32 Word : Key.Words)
			{
				Hash = HashCombine(Hash, Word);
			}
			return Hash;
		}
	};
	struct FAnswer
	{
		dtStatus Status = 0;
		dtPolyRef Ref = 0;
		float Nearest[3] = {};
	};

	static FKey MakeKey(const float* Center, const float* HalfExtents, const dtQueryFilter& Filter);

	TMap<FKey, FAnswer> Answers;
};
