#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "Game/Player/DownedState.h"
#include "Game/Social/ClientGenericSignalReceiver.h"
#include "Logging/LogRateLimiter.h"
#include "PlayerMpDowningComponent.generated.h"

class APlayerCharacter;
class APlayerController;
class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;
class UNotificationWidget;
class USceneComponent;
enum class EUpdateTransformFlags : int32;

// What a revive costs its reviver and gives the revived player.
struct FReviveHealthTransfer
{
	float Transferred = 0.f;
	float ReviverPays = 0.f;
};

/*
 * The co-op downing of a player character: a death while the partner lives downs the character
 * instead of ending the run (collapsing where it stands, or fading to its safe location when it
 * died in the air or far from it), and the partner's revive brings it back. The host decides
 * every change of the downed state; the other machine follows the replicated state, runs its own
 * fades and sends its animations' ends through its relay. Asked before the player's own death
 * handler.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerMpDowningComponent : public UDeathHandlerComponent, public IClientGenericSignalReceiver
{
	GENERATED_BODY()

public:
	UPlayerMpDowningComponent();
	explicit UPlayerMpDowningComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// Takes a death that downs the character, on every machine (only the host changes the state).
	virtual bool HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override;
	virtual bool ReceiveGenericSignal(const FString& Value) override;

	// The collapse animation ended on the downed player's own machine: down where it lies, or
	// fade to the safe location when that is missing or farther than the threshold.
	UFUNCTION(BlueprintCallable, Category = "Downing")
	void NotifyCollapsed();
	// The revive animation ended on the revived player's own machine: alive again.
	UFUNCTION(BlueprintCallable, Category = "Downing")
	void NotifyRevived();
	UFUNCTION()
	void OnDownedStateChanged(EDownedState State);

	// A fall that kills while the partner lives downs the owner at once, without a collapse;
	// false when a death would not down it.
	bool DownImmediately();

	// The partner Reviver finished the hold on the owner's interactor: the revive's health is
	// worked out and paid on the reviver's machine, and the host is asked to begin it.
	void BeginRevive(APlayerCharacter* Reviver);
	// The host's one test of a revive of the owner: Reviver is its partner, alive and within
	// reach, the owner is collapsing or downed and nobody else revives it.
	bool CanBeRevivedBy(const APlayerCharacter* Reviver) const;
	// The health a reviver with ReviverHealth transfers and pays.
	FReviveHealthTransfer ComputeReviveTransfer(float ReviverHealth) const;

	// On the reviver's own component: begins the revive of WhoToRevive. The host takes a
	// client's call only for a revive CanBeRevivedBy allows and works the health out itself.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerBeginRevive(APlayerCharacter* WhoToRevive, float HealthTransferred);
	void ServerBeginRevive_Implementation(APlayerCharacter* WhoToRevive, float HealthTransferred);
	bool ServerBeginRevive_Validate(APlayerCharacter* WhoToRevive, float HealthTransferred) { return true; }

	UFUNCTION(BlueprintPure, Category = "Downing")
	APlayerCharacter* GetPlayerCharacter() const;
	UFUNCTION(BlueprintPure, Category = "Downing")
	APlayerController* GetPlayerController() const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float TeleportFadeDuration = 0.75f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float TeleportHoldDuration = 0.75f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float TeleportFadeDistanceThreshold = 150.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	TSubclassOf<UNotificationWidget> Notification;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float ReviverHealthCost = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float ReviveHealAmount = 0.15f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float MinReviveHealth = 0.03f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	FName DamagePfxForReviver;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	UMaterialParameterCollection* HUDParamCollection = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	bool bDownedPulseEffectEnabled = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	FName DownedPulseEffectParamName = TEXT("MP_DownedPlayerPosition");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	bool bShowDownedPulseEffectForAll = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Downing")
	float HealthReceivedFromReviver = 0.f;
	// How long the collapse and the revive animations play; their ends stand in for the
	// animations' own notifications, which content's animations do not send here.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float CollapseDuration = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float ReviveAnimationDuration = 1.f;

	// Set for both players when a boss begins play in co-op, cleared when the owner goes down:
	// the boss's death rewards a fight neither player went down in.
	bool bBossFight = false;

	bool IsDownedPulseActive() const { return bDownedPulseActive; }
	bool IsRecentlyRevived() const { return bRecentlyRevived; }
	float GetTimeSinceRevived() const { return TimeSinceRevived; }
	float GetDownedElapsedTime() const { return DownedElapsedTime; }

	static constexpr float RapidReviveTimeLimit = 10.f;
	static constexpr float HelpingHandTimeLimit = 30.f;

protected:
	// The fade-teleport's steps; each acts only in the state that started it.
	UFUNCTION(BlueprintCallable, Category = "Downing")
	void PreTeleportFadedOut();
	UFUNCTION(BlueprintCallable, Category = "Downing")
	void PostTeleportHold();
	UFUNCTION(BlueprintCallable, Category = "Downing")
	void PostTeleportFadedIn();

private:
	void DecideCollapse(APlayerCharacter& Owner);
	void ReactToRevived(APlayerCharacter& Owner);
	void SetRevivedFlags(APlayerCharacter& Owner);
	bool IsBossInRoom(const APlayerCharacter& Owner) const;
	void StartFadeStep(FTimerHandle& Handle, float Duration, void (UPlayerMpDowningComponent::*Step)());
	void ClearFadeTimers();
	void SetFadeGlitch(APlayerCharacter& Owner, bool bGlitched);
	void TickDowned(APlayerCharacter& Owner, float DeltaTime);
	void TickLocalAnimations(APlayerCharacter& Owner, float DeltaTime);
	void WriteDownedPulse(const APlayerCharacter& Owner, bool bDowned);
	// While downed, the pulse follows the capsule's every move (a slide, a teleport to safety).
	void BindDownedPosition(APlayerCharacter& Owner);
	void UnbindDownedPosition();
	// The owner's position into the HUD collection's pulse parameter, marked as downed.
	void UpdateDownedPulseParameter();
	bool ShouldShowPulse(const APlayerCharacter& Owner) const;
	// The HUD collection instance the downed pulse is written to; null without one.
	UMaterialParameterCollectionInstance* FindDownedPulseCollection() const;
	void SendSignal(APlayerCharacter& Owner, const TCHAR* Signal);
	void LogRefusedRevive(const TCHAR* Why);
	// Whether a client's hold on this player's revive interactor could have ended by now: the
	// player lies downed (no longer collapsing) and a hold's time has passed since it went down,
	// the soonest a hold could start.
	bool IsReviveHoldOver() const;

	float DownedElapsedTime = 0.f;
	bool bRapidReviveCandidate = false;
	float TimeSinceRevived = 0.f;
	bool bRecentlyRevived = false;
	bool bDownedPulseActive = false;
	float TeleportToSafetyCountdown = 0.f;
	bool bUsePartnerSafeLocationNext = true;
	FDelegateHandle DownedPositionUpdateHandle;
	// Time in the current collapsing or reviving state on the downed player's own machine.
	float LocalAnimationTime = 0.f;
	bool bLocalAnimationNotified = false;
	bool bFadeGlitched = false;
	EDownedState LastState = EDownedState::Alive;
	// The world time at which the player last went down from alive.
	float WentDownTime = 0.f;
	FTimerHandle FadeOutHandle;
	FTimerHandle HoldHandle;
	FTimerHandle FadeInHandle;
	FLogRateLimiter RefusedReviveWarning;
};
