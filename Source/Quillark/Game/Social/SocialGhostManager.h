#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Game/Social/SocialGhostManagerData.h"
#include "SocialGhostManager.generated.h"

class UCorvainSocialManager;

// The run's record of ghosts: the rooms visited, the rooms whose ghosts were spawned and where.
// Held by the social manager, which initialises it and ticks it while the level is ready; a
// suspended run keeps and restores it whole.
UCLASS(Blueprintable)
class QUILLARK_API USocialGhostManager : public UObject
{
	GENERATED_BODY()

public:
	// The social manager's ghost manager, or null.
	static USocialGhostManager* Get(const UObject* WorldContextObject);

	virtual void Initialize(UCorvainSocialManager* InSocialManager) { SocialManager = InSocialManager; }
	virtual void Tick(float DeltaTime) {}
	virtual void InitializePostGameState() {}
	virtual void DoImgui() {}

	void SaveGhostData(FSocialGhostManagerData& OutData) const;
	void LoadGhostData(const FSocialGhostManagerData& Data);

	UPROPERTY()
	TArray<int32> VisitedRoomIndices;

	UPROPERTY()
	TArray<int32> SpawnedGhostRoomIndices;

	UPROPERTY()
	TArray<FVector> GhostSpawnLocations;

protected:
	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;
};
