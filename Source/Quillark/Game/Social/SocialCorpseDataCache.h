#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCorpse.h"
#include "SocialCorpseDataCache.generated.h"

// The corpses downloaded for one room.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialRoomCorpseData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	int64 RoomId = 0;

	UPROPERTY(SaveGame)
	TArray<FSocialCorpse> Corpses;

	bool operator==(const FSocialRoomCorpseData& Other) const = default;
};

// Other players' corpses by room id.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialCorpseDataCache
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	TMap<int64, FSocialRoomCorpseData> Rooms;

	// Drops every corpse retrieved at or before Cutoff (none when Cutoff < 0), then the corpses
	// with replay bytes retrieved longest ago while more than MaxCount of them remain. Corpses
	// without bytes are not counted; emptied rooms stay.
	void CullCorpses(double Cutoff, int32 MaxCount);
	// Refreshes a listed corpse of the same id (any case) or appends a new one after trimming the
	// room below MaxPerRoom - 1; both stamped with Time.
	void AddCorpses(int64 RoomId, const TArray<FSocialCorpse>& Corpses, double Time, int32 MaxPerRoom);
	// While the room holds Limit corpses or more, drops the one without bytes retrieved longest
	// ago (the last corpse takes its place); corpses with bytes are never dropped.
	void TrimRoom(int64 RoomId, int32 Limit);
	// After a failed data request: every corpse neither retrieved nor ever shown goes.
	void PurgeUnretrievedCorpses();
	// The room holds a corpse that may still be shown (its list is made when missing).
	bool HasUnshownGhostInRoom(int64 RoomId);
	// The room's corpse list, made when missing.
	FSocialRoomCorpseData& FindOrAddRoomCorpses(int64 RoomId);
	// Corpses of all rooms.
	int32 GetCorpseCount() const;
	// Bytes the cache holds, roughly: 128 a corpse, two a character of its ids, its replay's bytes.
	int64 GetApproximateSize() const;
	// A corpse that may be shown: available, never shown, its replay not refused.
	static bool IsUnshown(const FSocialCorpse& Corpse);

	bool operator==(const FSocialCorpseDataCache& Other) const = default;
};
