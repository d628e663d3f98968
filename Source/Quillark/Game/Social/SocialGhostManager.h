#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Game/Social/SocialGhostManagerData.h"
#include "SocialGhostManager.generated.h"

// The run's record of ghosts: the rooms visited, the rooms whose ghosts were spawned and where.
// Held by the social manager; a suspended run keeps and restores it whole.
UCLASS()
class QUILLARK_API USocialGhostManager : public UObject
{
	GENERATED_BODY()

public:
	// The social manager's ghost manager, or null.
	static USocialGhostManager* Get(const UObject* WorldContextObject);

	void SaveGhostData(FSocialGhostManagerData& OutData) const;
	void LoadGhostData(const FSocialGhostManagerData& Data);

	UPROPERTY()
	TArray<int32> VisitedRoomIndices;

	UPROPERTY()
	TArray<int32> SpawnedGhostRoomIndices;

	UPROPERTY()
	TArray<FVector> GhostSpawnLocations;
};
