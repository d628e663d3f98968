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

	bool operator==(const FSocialCorpseDataCache& Other) const = default;
};
