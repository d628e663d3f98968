#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Misc/Guid.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptInterface.h"
#include "Teleport.generated.h"

class ACorvainCharacter;
class AController;
class ACorvainPlayerController;
class ALevelGenBaseActor;
class APawn;
class APlayerCharacter;
class APlayerState;
class IDespawnableActorSerializer;
class UAkAudioEvent;
class UBoxComponent;
class UDespawnableActorComponent;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class UMinimapObject;
class UNotificationWidget;
class UPrimitiveComponent;
class URadudRoomActivationComponent;
class URoomTrackerComponent;
class USceneComponent;
class USpatialGridObject;
class UTeleporterHandler;
class UTeleportMenu;
enum class EDownedState : uint8;
enum class ERoomActivationEventType : uint8;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnJointTeleportSelected, APlayerCharacter*, JointTeleportUser);

/*
 * A teleport pad in a room. It starts disabled, shown on the map as an unknown point of interest,
 * and is enabled (discovered) when a character comes near it or by a call; an enabled pad that
 * shows on the map is listed with the progress manager and offered by the teleport menu.
 *
 * Using an enabled pad sends the player to the pad's fixed destination or opens the teleport
 * menu; in co-op both players join a joint teleport (the first to use the pad is its owner and
 * chooses), and the secondary use sends a player to the partner. The character's own teleport
 * starts through the pad's handler (TeleportUse.cpp holds the use).
 *
 * Enabling changes state the players share, so it happens on the host: a client's own player
 * asks through the server relay, which takes it only for a pad within the caller's reach; a
 * client that sees the partner walk onto a pad enables only its own copy.
 */
UCLASS(Blueprintable)
class QUILLARK_API ATeleport : public AActor
{
	GENERATED_BODY()

public:
	ATeleport();

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// ---- Enabling (Teleport.cpp)

	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void EnableTeleport();
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void DisableTeleport();
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void SetFixedDestination(ATeleport* Destination);
	// The handler's location and arrival spots follow the pad's teleport location again.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void UpdateTeleportLocation();
	UFUNCTION(BlueprintPure, Category = "Teleport")
	UTeleporterHandler* GetTeleporterHandler() const { return TeleporterHandler; }
	// TeleportPosition's world location, else the root's, else the zero vector.
	UFUNCTION(BlueprintPure, Category = "Teleport")
	FVector GetTeleportLocation() const;
	UFUNCTION(BlueprintNativeEvent, Category = "Teleport")
	bool CanEnableTeleport(AActor* Actor);
	virtual bool CanEnableTeleport_Implementation(AActor* Actor) { return true; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Teleport")
	void ReceiveEnableTeleport();
	UFUNCTION(BlueprintImplementableEvent, Category = "Teleport")
	void ReceiveDisableTeleport();

	// How far from the pad's triggers a client's player may be when it enables, disables or
	// leaves from the pad: the triggers plus the way a running player covers in a round trip.
	float GetClientReach() const;
	// Why the host refuses a client's enable or disable of this pad from Caller; null to accept.
	const TCHAR* FindClientSwitchRefusal(const APawn* Caller) const;
	// Why the host refuses a client's teleport of Caller that leaves from this pad; null to accept.
	const TCHAR* FindClientDepartureRefusal(const APawn* Caller) const;

	UFUNCTION()
	void HandleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	UFUNCTION()
	void HandleRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void HandleRoomDeactivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	// ---- Use and joint teleport (TeleportUse.cpp)

	// From the teleport menu: in co-op the host registers the joint destination; alone the
	// player leaves for TargetTeleporter at once.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void TeleportPlayer(ATeleport* TargetTeleporter, APlayerCharacter* Player);
	// The menu closed without a choice: the player leaves the pad.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void CancelTeleportPlayer(APlayerCharacter* Player);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastInteract(APawn* InteractingPawn, FVector DestinationOverride, bool JointTeleportOwner, bool IsJointTeleport);
	void MulticastInteract_Implementation(APawn* InteractingPawn, FVector DestinationOverride, bool JointTeleportOwner, bool IsJointTeleport);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastTeleportTo(ATeleport* TargetTeleporter);
	void MulticastTeleportTo_Implementation(ATeleport* TargetTeleporter);

	// Host: the server relay's calls.
	void RemoveInteractingPlayer(APlayerCharacter* Player);
	void RegisterJointDestination(ATeleport* Destination);
	// The companion teleport is possible now (co-op, no fixed destination, nobody on the pad or
	// teleporting, the players in different rooms of a generated map).
	bool IsCompanionTeleportPossible() const;

	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);
	UFUNCTION()
	void HandleInteract(AController* InteractingController);
	UFUNCTION()
	void HandleSecondaryInteract(AController* InteractingController);
	UFUNCTION()
	void HandleWantsFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void HandleGainFocus(ACorvainPlayerController* InteractingController) {}
	UFUNCTION()
	void HandleLoseFocus(ACorvainPlayerController* InteractingController) {}
	UFUNCTION()
	void HandleEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	UFUNCTION()
	void OnDownedStateChanged(EDownedState NewDownedState);
	UFUNCTION()
	void OnRep_InteractingPlayers();

	// ---- Settings and state

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	TSubclassOf<UNotificationWidget> JointTeleportWaitingNotification;
	// Players who used the pad and wait for the teleport; the first owns a joint teleport.
	UPROPERTY(ReplicatedUsing = OnRep_InteractingPlayers, BlueprintReadOnly, Category = "Teleport")
	TArray<APlayerCharacter*> InteractingPlayers;
	UPROPERTY(BlueprintReadOnly, Category = "Teleport")
	ATeleport* JointTeleportTargetTeleporter = nullptr;
	UPROPERTY(BlueprintAssignable, Category = "Teleport")
	FOnJointTeleportSelected OnJointTeleportSelected;
	UPROPERTY(BlueprintReadOnly, Category = "Teleport")
	FGuid JointTeleportPingId;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Teleport")
	float EnableTimeStamp = 0.f;
	// Only a teleport that is both enabled and shown on the map is offered to the players.
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bIsEnabled = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bOnlyPlayerCanEnable = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bEnableByProximity = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bShowsOnMap = true;
	// Arrived at only: no use, no label.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bDestinationOnly = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Text")
	FText TextPromptActivate;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Text")
	FText TextPromptNeedMore;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Text")
	FText TextPromptTeleportInProgress;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Text")
	FText TextPromptActivateJointTeleport;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Text")
	FText TextPromptWaitingForJointTeleport;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Text")
	FText TextPromptTeleportToCompanion;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UBoxComponent* Trigger = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UBoxComponent* InteractTrigger = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UHUDLabel* HUDLabel = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UHUDDetailsComponent* HUDDetails = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UTeleporterHandler* TeleporterHandler = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	USceneComponent* TeleportLocation = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	URadudRoomActivationComponent* RoomActivationComp = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	UDespawnableActorComponent* DespawnComp = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Teleport")
	URoomTrackerComponent* RoomTrackerComp = nullptr;

	// Content's own; the pad's code uses none of them.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	UObject* EnabledIcon = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	UObject* DisabledIcon = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Sound")
	UAkAudioEvent* DestinationSelectionSound = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Sound")
	UAkAudioEvent* PowerupSound = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Sound")
	UAkAudioEvent* PowerdownSound = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport|Sound")
	UAkAudioEvent* ActivationSound = nullptr;
	// The handler of the pad this one always sends to.
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	UTeleporterHandler* FixedDestination = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	TSubclassOf<UTeleportMenu> TeleportMenuClass;
	UPROPERTY(Transient)
	ALevelGenBaseActor* ThisLevelGen = nullptr;
	UPROPERTY(Transient)
	USpatialGridObject* RegisteredGridObject = nullptr;

private:
	// The handler of the pad a fixed destination names, when it is live.
	bool HasFixedDestination() const;
	// Proximity enabling for a character at the pad (Teleport.cpp).
	void TryEnableByProximity(ACorvainCharacter* Character);
	void RevealOnMap();
	void EnableLocally();
	void RegisterStreamingFocus();
	void DeregisterStreamingFocus();
	void SendAnalytics(const TCHAR* Event, int32 RoomIndex, const ACorvainCharacter* Character) const;
	// The number of enabled pads the progress manager lists (0 without one).
	int32 CountEnabledTeleports() const;
	// The use's steps for the locally controlled player (TeleportUse.cpp).
	void UseLocally(APlayerCharacter* Player, const FVector& DestinationOverride, bool JointTeleportOwner);
	void OpenTeleportMenu(APlayerCharacter* Player);
	FVector FindCompanionDestination(APlayerCharacter* Player) const;
	UTeleporterHandler* FindSpecialDestination(APlayerCharacter* Player) const;
	void RemoveThroughRelay(APlayerCharacter* Player);

	bool bPlayerRoomChangeBound = false;
};
