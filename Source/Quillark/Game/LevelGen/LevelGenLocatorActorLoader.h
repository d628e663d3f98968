#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/LevelGenMapLocatorInstance.h"
#include "Misc/Guid.h"
#include "TimerManager.h"
#include "LevelGenLocatorActorLoader.generated.h"

class ALevelGenLocatorActorLoader;
struct FStreamableHandle;

// Why a group of locator actors is spawned: the level's start or a room's activation.
UENUM(BlueprintType)
enum class ELocatorSpawnMode : uint8
{
	InitialSpawn = 0,
	RoomActivated = 1,
};

DECLARE_DELEGATE_ThreeParams(FLocatorActorSpawned, FGuid /*GroupID*/, ALevelGenLocatorActorLoader* /*Loader*/, AActor* /*SpawnedActor*/);

/**
 * Loads the actor class chosen for one generated locator asynchronously and spawns the actor at
 * the locator. It reports exactly once, with the actor or with null: a class that does not
 * resolve, a replicated class on a co-op client (the host's actor arrives by replication), or a
 * load that has not reported within LoadTimeoutSeconds.
 */
UCLASS()
class QUILLARK_API ALevelGenLocatorActorLoader : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenLocatorActorLoader();

	// Starts the class load; OnComplete replaces an earlier completion.
	void LoadAndSpawn(FLocatorActorSpawned OnComplete);
	UFUNCTION()
	void OnLocatorClassLoaded();

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	static constexpr float LoadTimeoutSeconds = 10.f;

	UPROPERTY(Transient)
	FLevelGenMapLocatorInstance Locator;

	UPROPERTY(Transient)
	FGuid GroupID;

	UPROPERTY(Transient)
	int32 RoomIndex = -1;

	UPROPERTY(Transient)
	ELocatorSpawnMode SpawnMode = ELocatorSpawnMode::InitialSpawn;

private:
	UFUNCTION()
	void OnLoadTimedOut();
	AActor* SpawnLocatorActor(UClass* Class);
	void Report(AActor* SpawnedActor);

	FLocatorActorSpawned OnSpawned;
	TSharedPtr<FStreamableHandle> LoadHandle;
	FTimerHandle TimeoutHandle;
	bool bReported = false;
};
