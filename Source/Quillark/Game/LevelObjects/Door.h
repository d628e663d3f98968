#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Components/InteractionArgs.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptInterface.h"
#include "Door.generated.h"

class AController;
class ACorvainPlayerController;
class ADoor;
class AEffectContainer;
class ALevelGenRoomStreamingActor;
class IDespawnableActorSerializer;
class UAkComponent;
class UBoxComponent;
class UInteractableComponent;
class ULevelGenMapIngame;
class UMinimapObject;
class UPOIProximityInvokerComponent;
class UPrimitiveComponent;
class URadudLocatorSpawnInfoComponent;
class UStaticMinimapIconSettings;
enum class EBiome : uint8;
enum class EBiomeState : uint8;
enum class ERoomActivationEventType : uint8;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDoorChangedSignature, ADoor*, Door);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FConnectingRoomsLoaded, ADoor*, Door);

/*
 * A door between two generated rooms (its spawn info names them). It stays shut while something
 * blocks it: the rooms behind it still stream in, a lockdown, no player at it, the two-person
 * rule in co-op, or a condition component on the door; with nothing blocking it opens by
 * itself (it ticks at 1/30 s while a player is at it or one of its rooms is active) or on
 * TryOpenDoor. Opening activates the rooms on both sides; closing lets the activation manager
 * deactivate them again. Every machine opens and closes its own copy; the lockdown, the logic
 * lock and the two-person rule come from the host.
 */
UCLASS(Blueprintable)
class QUILLARK_API ADoor : public AActor
{
	GENERATED_BODY()

public:
	ADoor();

	virtual void PostInitializeComponents() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// ---- Opening (Door.cpp)

	// Opens when nothing blocks: with bOverlapRequired the characters in the trigger decide,
	// else the door's own reasons without the player test and its conditions; false if open or blocked.
	UFUNCTION(BlueprintCallable, Category = "Door")
	bool TryOpenDoor(bool bOverlapRequired);
	// Opens at once, activating both rooms with bActivateRooms.
	UFUNCTION(BlueprintCallable, Category = "Door")
	void OpenDoor(bool bActivateRooms);
	// Closes when open, nobody is in the trigger and it does not stay open (a lockdown ends that).
	UFUNCTION(BlueprintCallable, Category = "Door")
	void TryCloseDoor();

	// ---- Locks (DoorLocks.cpp)

	UFUNCTION(BlueprintCallable, Category = "Door")
	void SetLockdown(bool bEnabled);
	// Lockdown requests of the door's rooms, counted (authority, doors that can lock only).
	UFUNCTION(BlueprintCallable, Category = "Door")
	void SetLockdownCounted(bool bEnabled);
	UFUNCTION(BlueprintCallable, Category = "Door")
	void SetLogicLocked(bool bLocked);
	// Kept as content relies on it: true when nothing of the door's own blocks it (the name says
	// the opposite), stored in bLogicLocked.
	UFUNCTION(BlueprintCallable, Category = "Door")
	bool IsLogicLocked();
	UFUNCTION(BlueprintCallable, Category = "Door")
	void Set2PersonDoor(bool bAllPeopleRequired);
	UFUNCTION(BlueprintCallable, Category = "Door")
	void SetForceLoadingMessage(bool bEnabled) { bForceLoadingMessage = bEnabled; }
	UFUNCTION(BlueprintCallable, Category = "Door")
	void SetTraversed();
	UFUNCTION(BlueprintCallable, Category = "Door")
	void HackRoomInfo(ADoor* OtherDoor);

	UFUNCTION(BlueprintPure, Category = "Door")
	bool IsDoorOpen() const { return bIsOpen; }
	UFUNCTION(BlueprintPure, Category = "Door")
	bool IsTraversed() const { return bTraversed; }
	UFUNCTION(BlueprintPure, Category = "Door")
	bool IsDoorFirstOpen() const { return bFirstOpen; }
	UFUNCTION(BlueprintPure, Category = "Door")
	bool Is2PersonDoor() const { return b2PersonDoor; }
	UFUNCTION(BlueprintPure, Category = "Door")
	bool IsLockdown() const { return bLockdown || LockdownCounter > 0; }
	UFUNCTION(BlueprintPure, Category = "Door")
	bool IsLoadingLocked() const;
	UFUNCTION(BlueprintPure, Category = "Door")
	bool IsDoorOpenable();
	UFUNCTION(BlueprintPure, Category = "Door")
	bool IsAnyCharacterTouchingDoorTrigger() const { return !OverlappedActors.IsEmpty(); }
	UFUNCTION(BlueprintPure, Category = "Door")
	float GetDoorOpenPlayRate() const { return bFirstOpen ? FirstOpenPlayRate : NormalOpenPlayRate; }

	// The spawn info joins the two rooms, in either order.
	bool ConnectsRooms(int32 RoomA, int32 RoomB) const;
	bool IsConnectedToRoom(int32 RoomIndex) const;
	// False only while open with a character in the trigger.
	bool CanLockDown() const { return !(bIsOpen && !OverlappedActors.IsEmpty()); }
	int32 GetLockdownCounter() const { return LockdownCounter; }
	// The first opening's animation has played (the door animation's notify).
	void ClearFirstOpen() { bFirstOpen = false; }

	// ---- The decision (DoorDecision.cpp)

	// The door's own reasons to stay shut; with bCheckPlayers also that no player is at it.
	void GatherBlockedArgs(FInteractionArgs& Out, bool bCheckPlayers) const;
	// The door's condition components' answers for Controller, merged into Out.
	void GatherConditionArgs(FInteractionArgs& Out, const AController* Controller) const;
	// The decision for the characters in the trigger: None opens by itself, Action wants a
	// player's interaction, Blocked stays shut.
	void GetOverlapInteractArgs(FInteractionArgs& Out) const;
	void UpdateMinimapIcon();

	UFUNCTION(BlueprintImplementableEvent, Category = "Door")
	void OnDoorOpenStateChanged();
	UFUNCTION(BlueprintNativeEvent, Category = "Door")
	void HandleRespawned();
	virtual void HandleRespawned_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Door")
	void OnMapReady(ULevelGenMapIngame* Map);
	virtual void OnMapReady_Implementation(ULevelGenMapIngame* Map);

	// ---- Handlers (DoorEvents.cpp)

	UFUNCTION()
	void OnWantsFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);
	UFUNCTION()
	void InteractFailure(AController* InteractingController);
	UFUNCTION()
	void OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	UFUNCTION()
	void OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	UFUNCTION()
	void OnOverlappedActorDestroyed(AActor* DestroyedActor);
	UFUNCTION()
	void BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void OnRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void OnRoomDeactivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void OnRoomLoaded(ALevelGenRoomStreamingActor* StreamingRoom);
	UFUNCTION()
	void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);
	UFUNCTION()
	void OnRep_LogicLocked();
	UFUNCTION()
	void OnRep_2PersonDoor();
	UFUNCTION()
	void OnRep_Lockdown();
	UFUNCTION()
	void OnRep_LockdownCounter() {}

	UPROPERTY(BlueprintAssignable, Category = "Door")
	FDoorChangedSignature OnDoorOpenChanged;
	UPROPERTY(BlueprintAssignable, Category = "Door")
	FDoorChangedSignature OnDoorLockdownChanged;
	UPROPERTY(BlueprintAssignable, Category = "Door")
	FDoorChangedSignature OnDoorLogicChanged;
	UPROPERTY(BlueprintAssignable, Category = "Door")
	FConnectingRoomsLoaded OnConnectingRoomsLoaded;

	// Not replicated: every machine opens and closes its own copy.
	UPROPERTY(BlueprintReadWrite, Category = "Door")
	bool bIsOpen = false;
	// Opens without interaction as soon as the connecting rooms are ready; never separates rooms.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bAlwaysOpen = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bStaysOpen = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	float FirstOpenPlayRate = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	float NormalOpenPlayRate = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bOnlyPlayersCanOpen = true;
	UPROPERTY(BlueprintReadWrite, Category = "Door")
	bool bHasBeenOpened = false;
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	bool bTraversed = false;
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	bool bFirstOpen = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bDoorCanLock = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bForceLoadingMessage = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Text")
	FText TextLockdown;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Text")
	FText Text2PersonDoor;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Text")
	FText TextRoomLoading;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	UBoxComponent* Trigger = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	UBoxComponent* Blocker = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	URadudLocatorSpawnInfoComponent* RadudSpawnInfo = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	UAkComponent* Sounds = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	UPOIProximityInvokerComponent* ProximityInvoker = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Minimap")
	UStaticMinimapIconSettings* LockedIconSettings = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Minimap")
	UStaticMinimapIconSettings* ClosedIconSettings = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Minimap")
	UStaticMinimapIconSettings* ClosedNeverOpenedIconSettings = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Minimap")
	UStaticMinimapIconSettings* OpenIconSettings = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Minimap")
	UStaticMinimapIconSettings* OpenTraversedIconSettings = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Effects")
	TSubclassOf<AEffectContainer> OpenEffect;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Effects")
	TSubclassOf<AEffectContainer> CloseEffect;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Effects")
	TSubclassOf<AEffectContainer> CannotUnlockEffect;
	// Content's own.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door|Effects")
	TSubclassOf<AEffectContainer> UnlockEffect;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	TSubclassOf<AActor> TraversalMechanism2Person;
	// The live two-person mechanism (the name is spelled as content knows it).
	UPROPERTY(Replicated, BlueprintReadWrite, Category = "Door")
	AActor* TraversalMechanism2PersonIntance = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Door")
	AActor* TraversalMechanism2PersonInstance = nullptr;
	// The characters whose root is inside the trigger.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Door")
	TArray<AActor*> OverlappedActors;

protected:
	UPROPERTY(ReplicatedUsing = OnRep_LogicLocked, BlueprintReadOnly, Category = "Door")
	bool bLogicLocked = false;
	UPROPERTY(ReplicatedUsing = OnRep_2PersonDoor, BlueprintReadOnly, Category = "Door")
	bool b2PersonDoor = false;
	UPROPERTY(ReplicatedUsing = OnRep_Lockdown, BlueprintReadOnly, Category = "Door")
	bool bLockdown = false;
	UPROPERTY(ReplicatedUsing = OnRep_LockdownCounter, BlueprintReadOnly, Category = "Door")
	int32 LockdownCounter = 0;

private:
	// Ticking on or off, the audio manager told (DoorEvents.cpp).
	void SetDoorTicking(bool bTicking);
	void UpdateTickFromRooms();
	void CheckConnectingRooms();
	void ApplyLockdownChange();
	void RemoveOverlappedActor(AActor* Actor);
	AEffectContainer* SpawnEffect(UClass* EffectClass, bool bLaunchLater);
	void BroadcastLogicChange();

	bool bSocialBound = false;
	bool bBiomeBound = false;
};
