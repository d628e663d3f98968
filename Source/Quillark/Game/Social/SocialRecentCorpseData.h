#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCorpse.h"
#include "SocialRecentCorpseData.generated.h"

// The corpses of one player in one room.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialCorpseData
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FSocialCorpse> Corpses;
};

// One player's corpses by room id.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialPlayerCorpseData
{
	GENERATED_BODY()

	UPROPERTY()
	TMap<int64, FSocialCorpseData> RoomCorpseData;
};

// The service's recent corpses by account id, as its snapshot document lists them (debugging).
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialRecentCorpseData
{
	GENERATED_BODY()

	UPROPERTY()
	TMap<FString, FSocialPlayerCorpseData> PlayerData;
};
