#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRNActorComponent.h"
#include "RoomTrackerComponent.generated.h"

class ACorvainGameState;
class ULevelGenMap;
class UMasterOverseer;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnRoomChangedSignature, int32, PreviousRoomIndex, int32, CurrentRoomIndex);

/**
 * Puts its owner on the room lists of the master overseer, which moves it between rooms as it
 * walks and counts it when it is an encounter enemy. It registers when its owner begins play (at
 * once, when the master overseer is ready, or once the biome runs) and leaves every room when it
 * ends play. An owner that carries one never falls back to the room it came from when it stands
 * outside every room; the room the level generator spawned it in (FallbackRoomIndex) takes that
 * place. Leaving every room alive starts an out-of-room countdown, entering one stops it.
 *
 * While the overseer tracks it, a periodic step (every 0.5 s) moves the owner to the room it
 * stands in and, with bSelfDestructOutsideRoom, removes an owner found outside every room once
 * the tracker has run SelfDestructTimer seconds. With bCalculateEnterExitDistances the tick
 * follows the owner through its room's doors (the room behind a crossed door wins over a
 * position query that still answers the old room) and measures the nearest exit and entry door.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomTrackerComponent : public UZRNActorComponent, public ILevelGenLocatorSpawnInfoInterface
{
	GENERATED_BODY()

public:
	URoomTrackerComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The level generator spawned the owner at a locator of RoomIndex.
	virtual void SetRadudSpawnInfo(int32 RoomIndex, int32 ReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator) override;

	UFUNCTION(BlueprintPure, Category = "Rooms")
	int32 GetCurrentRoomIndex() const { return CurrentRoomIndex; }
	// The room whose list the master overseer keeps the owner in; -1 for none.
	int32 GetTrackedRoomIndex() const { return TrackedRoomIndex; }
	UFUNCTION(BlueprintPure, Category = "Rooms")
	int32 GetNextRoomIndex() const { return NextRoomIndex; }
	UFUNCTION(BlueprintPure, Category = "Rooms")
	int32 GetPreviousRoomIndex() const { return PrevRoomIndex; }
	UFUNCTION(BlueprintPure, Category = "Rooms")
	float GetEnterDistance() const { return EnterDistance; }
	UFUNCTION(BlueprintPure, Category = "Rooms")
	float GetExitDistance() const { return ExitDistance; }

	UFUNCTION()
	void HandleRoomChanged(int32 InPreviousRoomIndex, int32 InCurrentRoomIndex);
	UFUNCTION()
	void LatentRegisterTracker(EBiome Biome, EBiomeState NewBiomeState);

	// The periodic step: the owner's room to the overseer's lists, and the self-destruct test.
	UFUNCTION()
	void StandaloneMode_Tick(float DeltaTime);
	// The overseer marks the tracker as tracked (the periodic step runs) and unmarks it.
	bool BeginOverseerTracking();
	void EndOverseerTracking();
	bool IsOverseerTracking() const { return bOverseerTracking; }
	// The owner leaves every room's list now, while it still exists (a dying enemy stops counting
	// towards its room at its death, not when its body goes).
	void UnregisterTracker();

	// The out-of-room countdown: Start returns whether it started (it was not running); Stop
	// also refreshes the owner's room.
	bool StartOutOfRoomCountdown();
	void StopOutOfRoomCountdown();
	bool IsOutOfRoomCountdownRunning() const { return bOutOfRoomCountdownRunning; }
	float GetOutOfRoomCountdown() const { return OutOfRoomCountdown; }

	UPROPERTY(EditDefaultsOnly, Category = "Rooms")
	bool bSelfDestructOutsideRoom = false;
	UPROPERTY(EditDefaultsOnly, Category = "Rooms")
	float SelfDestructTimer = 5.0f;
	UPROPERTY(BlueprintAssignable, Category = "Rooms")
	FOnRoomChangedSignature OnRoomChanged;
	UPROPERTY(EditDefaultsOnly, Category = "Rooms")
	bool bCalculateEnterExitDistances = false;
	UPROPERTY(Transient)
	ACorvainGameState* CachedGameState = nullptr;
	UPROPERTY(Transient)
	int32 CurrentRoomIndex = -1;
	UPROPERTY(Transient)
	int32 NextRoomIndex = -1;
	UPROPERTY(Transient)
	int32 PrevRoomIndex = -1;
	// The current room's exit doors and the doors to the previous room, raised 300 units, with
	// their indices in the map's used doors.
	UPROPERTY(Transient)
	TArray<FTransform> CurrentDoorTransforms;
	UPROPERTY(Transient)
	TArray<FTransform> PrevDoorTransforms;
	UPROPERTY(Transient)
	TArray<int32> CurrentDoorIndices;
	UPROPERTY(Transient)
	TArray<int32> PrevDoorIndices;
	UPROPERTY(Transient)
	float EnterDistance = -1.0f;
	UPROPERTY(Transient)
	float ExitDistance = -1.0f;

	// The room the level generator spawned the owner in; -1 for none.
	int32 FallbackRoomIndex = -1;

private:
	UFUNCTION()
	void OnOwnerDestroyed(AActor* DestroyedActor);

	void RegisterTracker();
	UMasterOverseer* GetMasterOverseer();
	// The door-crossing tracker (RoomTrackerComponentDoors.cpp).
	void UpdateRoomByDoors();
	int32 FindCrossedRoom(const FVector& Location) const;
	void ClassifyDoors(const ULevelGenMap& Map);
	void UpdateDoorDistances(const FVector& Location, const ULevelGenMap& Map);

	TWeakObjectPtr<UMasterOverseer> MasterOverseer;
	int32 StartRoomIndex = -1;
	int32 TrackedRoomIndex = -1;
	float OutOfRoomCountdownStart = 0.5f;
	float OutOfRoomCountdown = 0.0f;
	// The second timer the countdown's stop clears with it.
	float OutOfRoomTimer = 0.0f;
	bool bOutOfRoomCountdownRunning = false;
	float StepInterval = 0.5f;
	float StepCountdown = 0.0f;
	// Seconds the tracker has been tracked, for the self-destruct.
	float TrackedTime = 0.0f;
	bool bOverseerTracking = false;
};
