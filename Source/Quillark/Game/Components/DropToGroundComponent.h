#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "UObject/ScriptInterface.h"
#include "ZRNPooledActorComponent.h"
#include "DropToGroundComponent.generated.h"

class APlayerState;
class ARoomOverseer;
class IDespawnableActorSerializer;
class UActorComponent;

/*
 * Puts an actor placed or spawned in the air onto the ground of its room: once the room is
 * ready, it traces down from the actor's centre and, while upright, four points of its
 * footprint, and moves it to the most common ground height (the mean when no two agree). It
 * tries ten times a second until it succeeds or the time-out ends, and again when the actor
 * is respawned from a room snapshot or activated with reset.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDropToGroundComponent : public UZRNPooledActorComponent
{
	GENERATED_BODY()

public:
	UDropToGroundComponent();

	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Deactivate() override;
	// A pooled owner handed out again drops like a new one; one taken back stops dropping.
	virtual void PoolBeginPlay() override;
	virtual void PoolEndPlay() override;

	// False only while "Corvain.DropToGround.Method" chooses the content's own drop.
	UFUNCTION(BlueprintPure, Category = "DropToGround")
	bool UseNewDropToGround() const;
	UFUNCTION()
	void DropTimer();
	UFUNCTION()
	void OnActivation(UActorComponent* Component, bool bReset);
	UFUNCTION()
	void OnActorRoomReady(ARoomOverseer* Overseer, int32 InRoomIndex);
	UFUNCTION()
	void OnRoomChanged(int32 PreviousRoomIndex, int32 CurrentRoomIndex);
	// A player entering the owner's room.
	UFUNCTION()
	void HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void HandleSerialize(TScriptInterface<IDespawnableActorSerializer> Serializer);

	void TryStartDrop(bool bReset);
	void SetupDropBindings();
	// One attempt; true when ground was found and the owner moved onto it.
	bool DropToGroundNow();
	void CollectDropIgnoreActors(TArray<AActor*>& OutActors) const;

	bool IsDropDone() const { return bDropDone; }
	bool IsWaitingForRoomReady() const { return bWaitingForRoomReady; }
	int32 GetDropTicksLeft() const { return DropTicksLeft; }
	int32 GetRoomIndex() const { return RoomIndex; }

	// The ground height of the probes' hits, in probe order: the first of the heights most
	// others lie within 5 units of, or the mean when none has company.
	static float ClusterGroundHeight(TConstArrayView<float> Heights);

private:
	// Whether the owner's room is known and not yet ready (looked up when not cached).
	bool IsOwnersRoomUnready();
	bool IsMapReady() const;
	void ClearDropTimer();
	void BindAndStartDrop();
	void StopDropAndUnbind();

	bool bDropDone = false;
	bool bWaitingForRoomReady = false;
	int32 RoomIndex = -1;
	FTimerHandle DropTimerHandle;
	int32 DropTicksLeft = 0;
};
