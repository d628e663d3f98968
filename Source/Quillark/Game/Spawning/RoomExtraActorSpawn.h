#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "RoomExtraActorSpawn.generated.h"

class AActor;

// Where an extra room actor is spawned.
UENUM(BlueprintType)
enum class EExtraActorSpawnMode : uint8
{
	// Left open: such entries spawn nothing yet, on any machine.
	ServerOnly = 0,
	// On every machine that is no dedicated server, for classes that do not replicate: each
	// machine makes its own copy, so a replicating class would arrive twice on a client.
	LocalOnly = 1,
};

// An actor class the master overseer spawns once for every room that becomes game-ready.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomExtraActorSpawn
{
	GENERATED_BODY()

	FRoomExtraActorSpawn() = default;
	explicit FRoomExtraActorSpawn(TSubclassOf<AActor> InSpawnClass)
		: SpawnClass(InSpawnClass)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (DisableEditOnInstance), Category = "Spawn")
	TSubclassOf<AActor> SpawnClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (DisableEditOnInstance), Category = "Spawn")
	EExtraActorSpawnMode SpawnMode = EExtraActorSpawnMode::LocalOnly;

	// The room's actor goes when the room stops being game-ready, and comes anew when it is ready
	// again; otherwise the first actor is the room's for good.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (DisableEditOnInstance), Category = "Spawn")
	bool bDestroyOnRoomUnload = false;

	// The actor spawned for each room, by room index.
	TMap<int32, TSoftObjectPtr<AActor>> SpawnedActors;

	// Two entries name the same spawn when they spawn the same actor class.
	bool operator==(const FRoomExtraActorSpawn& Other) const { return SpawnClass.Get() == Other.SpawnClass.Get(); }

private:
	friend class UMasterOverseer;
	void Reset() { SpawnedActors.Reset(); }
};
