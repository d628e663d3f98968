#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Logging/LogRateLimiter.h"
#include "PlayerTetheringComponent.generated.h"

class ACorvainPlayerController;
class APlayerCharacter;
class UPlayerTetheringSettingsDataAsset;
struct FPlayerTetheringSettings;

UENUM(BlueprintType)
enum class EPlayerTetheringState : uint8
{
	Normal = 0,
	Warning = 1,
	TryingToTeleport = 2,
	TeleportTriggered = 3,
	TeleportArrived = 4,
	Disabled = 5,
};

// Why a co-op player is brought to the partner; values are bits so reasons can be masked.
UENUM(BlueprintType)
enum class EPlayerTetheringReason : uint8
{
	Unknown = 0,
	TooFar = 1,
	TooFarDowned = 2,
	RoomLockdown = 4,
	FromTeleportPad = 8,
	RabbitHole = 16,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerTetheringStatus
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Tethering")
	EPlayerTetheringState TetheringState = EPlayerTetheringState::Normal;
	UPROPERTY(BlueprintReadOnly, Category = "Tethering")
	EPlayerTetheringReason TetheringReason = EPlayerTetheringReason::Unknown;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTetherStateChangedSignature, EPlayerTetheringState, NewState, EPlayerTetheringReason, Reason);

/*
 * The co-op tether of one player controller, on the host: when the client strays too far from
 * the host, when a lockdown shuts a player out of its partner's room, or when content asks, the
 * player is brought to its partner's safe location by a staged teleport (waiting until nothing
 * blocks it, glitching out with the camera fading, arriving protected). The host decides
 * everything; only the owning client receives the status and reacts to it.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerTetheringComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPlayerTetheringComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	void InitTethering(ACorvainPlayerController* Friend);
	void ShutdownTethering();

	// Asks the host to bring this controller's player to its partner. From a client only while
	// the biome runs and for one defined reason (a refusal is logged once a second).
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Tethering")
	void ServerTetherToOtherPlayer(EPlayerTetheringReason Reason);
	void ServerTetherToOtherPlayer_Implementation(EPlayerTetheringReason Reason);
	bool ServerTetherToOtherPlayer_Validate(EPlayerTetheringReason Reason) { return true; }

	UFUNCTION(BlueprintPure, Category = "Tethering")
	EPlayerTetheringState GetCurrentTetheringState() const { return CurrentTetheringState; }
	UFUNCTION(BlueprintPure, Category = "Tethering")
	EPlayerTetheringReason GetCurrentTetheringReason() const { return CurrentTetheringReason; }
	UFUNCTION(BlueprintPure, Category = "Tethering")
	float GetWarningStateTimer() const { return WarningStateTimer; }
	UFUNCTION(BlueprintPure, Category = "Tethering")
	UPlayerTetheringSettingsDataAsset* GetTetheringSettings() const { return TetheringSettings; }
	// 1 at the warning distance, 0 at the trigger distance.
	UFUNCTION(BlueprintPure, Category = "Tethering")
	float GetRelativeDistanceFromTrigger() const;
	UFUNCTION(BlueprintPure, Category = "Tethering")
	bool ShouldUseEasingForReason(EPlayerTetheringReason Reason) const;
	UFUNCTION()
	void HandleRoomLockdownChanged(int32 RoomIndex, bool bLocked, UObject* Source);
	UFUNCTION()
	void OnRep_TetheringStatus();

	float GetWarningDistanceHorizontal() const;
	float GetWarningDistanceVertical() const;
	float GetTriggerDistanceHorizontal() const;
	float GetTriggerDistanceVertical() const;
	void SetDestinationStreaming(bool bStream);
	void TryStreamInDestination();
	void RemoveDestinationStreamer(bool bDestroyNow);
	void CancelPendingTethering();
	bool IsTeleportInProgress() const { return bTeleportInProgress; }
	bool IsGlitched() const { return bGlitched; }

	UPROPERTY(BlueprintAssignable, Category = "Tethering")
	FTetherStateChangedSignature OnTetherStateChanged;
	UPROPERTY(EditDefaultsOnly, Category = "Tethering")
	TSubclassOf<AActor> MPTetheringRoomStreamerActorClass;
	TWeakObjectPtr<AActor> SpawnedMPTetherStreamingActor;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	UPlayerTetheringSettingsDataAsset* TetheringSettings = nullptr;
	UPROPERTY(ReplicatedUsing = OnRep_TetheringStatus)
	FPlayerTetheringStatus ReplicatedTetheringStatus;
	UPROPERTY(Transient)
	ACorvainPlayerController* OwnerController = nullptr;
	UPROPERTY(Transient)
	ACorvainPlayerController* FriendControllerOnServer = nullptr;
	UPROPERTY(Replicated, Transient)
	float DistanceBetweenPlayers = 0.f;
	UPROPERTY(Replicated, Transient)
	float ZDiffBetweenPlayers = 0.f;
	UPROPERTY(Replicated, Transient)
	float WarningStateTimer = -1.f;

private:
	const FPlayerTetheringSettings& GetBiomeDistanceSettings() const;
	ACorvainPlayerController* SecureOwnerController();
	APlayerCharacter* GetOwnPawn() const;
	APlayerCharacter* GetFriendPawn() const;
	UPlayerTetheringComponent* GetFriendComponent() const;
	bool IsHostComponent() const;
	void UpdateTethetingState(float DeltaTime);
	EPlayerTetheringState UpdateStateFromDistance_Internal();
	void ReactToStateFromDistanceChanges_Internal(EPlayerTetheringState DistanceState);
	void TriggerPlayersTooFarTether();
	void TetherToOtherPlayer(EPlayerTetheringReason Reason);
	void HandleTryingToTeleport_Internal(EPlayerTetheringState DistanceState);
	EPlayerTetheringState TryDenyTeleportRequest_Internal(EPlayerTetheringState DistanceState) const;
	bool IsTetheringBlockedByAnything_Internal() const;
	void HandleTeleportTriggered_Internal(float DeltaTime);
	void HandleTeleportArrived_Internal(float DeltaTime);
	void SetTetheringState(EPlayerTetheringState NewState, bool bUpdateNow = false);
	void TetheringStateChanged(EPlayerTetheringState Previous);
	void SetTeleportInProgress(bool bInProgress);
	void SetGlitched(bool bInGlitched);
	void SetLocalCameraFade(bool bFadeOut, float Duration);
	void UpdateTetheringUI();
	void UpdateLocalTetheringFeedback();
	void StartSuddenFadeOut();
	static void ShowDebugMessage(const FColor& Colour, const FString& Message);
	FVector GetDestination() const;
	bool IsWithinTrigger(const FVector& From, const FVector& To) const;
	// Why a client's stated reason for its tether does not hold in the host's state; null when it
	// holds (or the reason has no state of its own to hold).
	const TCHAR* FindUnheldReason(EPlayerTetheringReason Reason) const;

	EPlayerTetheringState CurrentTetheringState = EPlayerTetheringState::Normal;
	EPlayerTetheringReason CurrentTetheringReason = EPlayerTetheringReason::Unknown;
	EPlayerTetheringState PreviousTetheringState = EPlayerTetheringState::Normal;
	float StateElapsedTime = 0.f;
	float StateDuration = 0.f;
	bool bTeleportInProgress = false;
	bool bGlitched = false;
	bool bLocalCameraFadeActive = false;
	// Frames in a row TeleportTo failed; at the limit the mover is brought to its own safe place.
	int32 FailedTeleportFrames = 0;
	bool bWarnedOfMissingSettings = false;
	FTimerHandle CameraFadeTimerHandle;
	FCorvainGameplayEffectHandle TetheringEffectsHandle;
	FCorvainGameplayEffectHandle UntilArrivedEffectsHandle;
	FLogRateLimiter RefusedTetherWarning;
};
