#pragma once

#include "CoreMinimal.h"
#include "SocialGhostManagerData.generated.h"

// The ghost manager's per-run state, kept by a suspended run.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialGhostManagerData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Ghosts")
	TArray<int32> VisitedRoomIndices;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Ghosts")
	TArray<int32> SpawnedGhostRoomIndices;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Ghosts")
	TArray<FVector> GhostSpawnLocations;
};
