#pragma once

#include "Components/BoxComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameMode.h"
#include "UObject/Object.h"
#include "RoomSideTestTypes.generated.h"

class UDamageType;

// The rooms' game state with the game's player state, so players' rooms reach the progress manager.
UCLASS()
class ARoomSideTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ARoomSideTestGameMode();
};

// The room-side mode with the game's own player controller, for checks that need its class.
UCLASS()
class ARoomSideTestCorvainGameMode : public ARoomSideTestGameMode
{
	GENERATED_BODY()

public:
	ARoomSideTestCorvainGameMode();
};

// A box that blocks everything: floors, walls and platforms of the room-side tests.
UCLASS()
class ARoomSideTestBlock : public AActor
{
	GENERATED_BODY()

public:
	ARoomSideTestBlock()
	{
		Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
		Box->SetCollisionProfileName(TEXT("BlockAll"), false);
		RootComponent = Box;
	}

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// Counts a player's falls out of the world.
UCLASS()
class URoomSideFallRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnFell(const UDamageType* DamageType) { ++Falls; }

	int32 Falls = 0;
};

class URoomLockdownControlComponent;

// Counts a lockdown component's lock and unlock broadcasts.
UCLASS()
class URoomSideLockRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnLock(URoomLockdownControlComponent* Component) { ++Locks; }
	UFUNCTION()
	void OnUnlock(URoomLockdownControlComponent* Component) { ++Unlocks; }
	// The progress manager's word of a room's lockdown changing, as each peer hears it.
	UFUNCTION()
	void OnRoomLockdown(int32 RoomIndex, bool bLocked, UObject* Source) { RoomChanges.Add(bLocked ? RoomIndex : -1 - RoomIndex); }

	int32 Locks = 0;
	int32 Unlocks = 0;
	// A locked room's index, -1 - index for an unlocked one.
	TArray<int32> RoomChanges;
};

class UActorPlacementAdjuster;
class UDespawnableActorComponent;
class UPreventFallingOffWorld;

// A physics crate put into a room: a box root 50 high (half height 25) that simulates physics,
// with a placement adjuster, the fall prevention it replaces and a despawnable component.
UCLASS()
class ARoomSideTestCrate : public AActor
{
	GENERATED_BODY()

public:
	ARoomSideTestCrate();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
	UPROPERTY()
	UActorPlacementAdjuster* Adjuster = nullptr;
	UPROPERTY()
	UPreventFallingOffWorld* FallPrevention = nullptr;
	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;
};

// Records a placement adjuster's broadcasts.
UCLASS()
class URoomSideAdjustRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnAdjusted(const FVector& OriginalLocation, const FVector& AdjustedLocation) { Moves.Add(TPair<FVector, FVector>(OriginalLocation, AdjustedLocation)); }

	TArray<TPair<FVector, FVector>> Moves;
};

class UGenericReplicateObjectsComponent;

// A replicated object with one replicated value.
UCLASS()
class URoomSideNetTestObject : public UObject
{
	GENERATED_BODY()

public:
	virtual bool IsSupportedForNetworking() const override { return true; }
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(Replicated)
	int32 Value = 0;
};

// A replicated actor that carries a generic object replication component.
UCLASS()
class ARoomSideNetTestActor : public AActor
{
	GENERATED_BODY()

public:
	ARoomSideNetTestActor();

	UPROPERTY()
	UGenericReplicateObjectsComponent* Objects = nullptr;
};
