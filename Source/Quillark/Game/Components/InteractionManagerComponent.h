#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/HitResult.h"
#include "Game/Components/InteractionArgs.h"
#include "Logging/LogRateLimiter.h"
#include "InteractionManagerComponent.generated.h"

class AActor;
class ACorvainPlayerController;
class APawn;
class UAkAudioEvent;
class UDiscoverableComponent;
class UPrimitiveComponent;
enum class EBiome : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInteractionDiscoverySignature, UDiscoverableComponent*, Discoverable);

// One candidate of the manager: an interactable registered through the volume it was met by.
USTRUCT(BlueprintType)
struct QUILLARK_API FInteractableForCharacter
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Interaction")
	float Score = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Interaction")
	UObject* Interactable = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Interaction")
	UPrimitiveComponent* CollisionComponent = nullptr;
};

/*
 * A player character's interactions. Where its controller is local it keeps the interactables
 * whose volumes the character stands in, focuses the best one that wants focus (every 1/30 s),
 * carries presses, holds and releases of the primary and secondary inputs and asks the host to
 * carry a completed interaction out. On the host it checks such a request again and answers a
 * refusal with one ClientInteractFailed. Discovery hooks in but is another component's work.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UInteractionManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UInteractionManagerComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	static UInteractionManagerComponent* TryGetInteractionManager(const AActor* Actor);
	// The interactable of an actor: itself, else its first component that implements the interface.
	static UObject* GetInteractableOf(AActor* Actor);
	// An actor itself, a component's owner, else null.
	static AActor* GetActorOf(UObject* Object);

	void BeginInteract() { LocalDoInteract(true, EInteractMode::Primary); }
	void EndInteract() { LocalDoInteract(false, EInteractMode::Primary); }
	void BeginSecondaryInteract() { LocalDoInteract(true, EInteractMode::Secondary); }
	void EndSecondaryInteract() { LocalDoInteract(false, EInteractMode::Secondary); }
	// A press (bBegin) or release of an interaction input.
	virtual void LocalDoInteract(bool bBegin, EInteractMode Mode);
	void BeginDiscover() { LocalDoDiscover(true); }
	void EndDiscover() { LocalDoDiscover(false); }
	// The scan input held (bBegin) or released, for the discoverable being scanned.
	virtual void LocalDoDiscover(bool bBegin);
	virtual void LocalPlayerPossessed(APawn* Pawn);
	virtual void LocalPlayerUnpossessed(APawn* Pawn);

	UFUNCTION(BlueprintPure, Category = "Interaction")
	UObject* GetFocusedInteractable() const { return FocusedInteractable; }
	UDiscoverableComponent* GetDiscoverableComponent() const { return FocusDiscoverable; }
	bool GetInteractTimerActive() const { return InteractTimerRemaining > 0.f; }
	bool GetPrimaryInteractActive() const { return bPrimaryInteractActive; }
	// An interaction started by a press has not finished yet.
	bool IsInteractionInProgress() const { return CurrentInteractMode != EInteractMode::None; }
	// Seconds the interaction under way must be held.
	float GetRequiredInteractionDelay() const { return InteractTimerTotal; }
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	bool IsSecondaryInteractInterceptingInput() const { return SecondaryInterceptCounter > 0; }
	// Sets what the next tick will work out again.
	void SetSecondaryInteractInterceptingInput(bool bIntercepting) { SecondaryInterceptCounter = bIntercepting ? 1 : 0; }

	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void RegisterInteractable(UPrimitiveComponent* CollisionComponent, UObject* Interactable);
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void UnregisterInteractable(UObject* Interactable);
	// Counts: every false needs a true before objects can be selected again.
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void SetInteractionsEnabled(bool bNewEnabled);
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void SetCinematicInteractEnabled(bool bNewEnabled) { bCinematicInteractEnabled = bNewEnabled; }
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void SetSelectedInteractableOverride(UObject* Interactable) { SelectedInteractableOverride = Interactable; }
	UFUNCTION()
	void PlayerLanded(const FHitResult& Hit, FVector Velocity, bool bHardLand);
	void DiscoverableStateChange() { bDiscoverableCacheDirty = true; }
	// The actor's discoverable when it still has to be discovered, else null.
	static UDiscoverableComponent* FindRequiredDiscoverable(const AActor* Actor);

	// ---- Discovery (InteractionManagerComponentDiscovery.cpp)

	// Every tick on the local machine: the discoverables near the pawn and in view, each told of it.
	void UpdateDiscoverables();
	// False for one that was not registered; a scanned one ends its scan without success.
	bool UnregisterDiscoverable(UDiscoverableComponent* Discoverable);
	void UnregisterDiscoverables();

	// The host carries out a completed interaction with Target, after asking it again. The
	// sender's pawn must stand within reach of Target's volume; a refusal is answered once.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSendInteract(bool bBegin, AActor* Target, EInteractMode Mode, bool complete);
	void ServerSendInteract_Implementation(bool bBegin, AActor* Target, EInteractMode Mode, bool complete);
	bool ServerSendInteract_Validate(bool bBegin, AActor* Target, EInteractMode Mode, bool complete) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerGainFocus(AActor* Target);
	void ServerGainFocus_Implementation(AActor* Target);
	bool ServerGainFocus_Validate(AActor* Target) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerLoseFocus(AActor* Target);
	void ServerLoseFocus_Implementation(AActor* Target);
	bool ServerLoseFocus_Validate(AActor* Target) { return true; }
	// The host refused the interaction with Target: a pickup waits no longer.
	UFUNCTION(Client, Reliable)
	void ClientInteractFailed(AActor* Target);
	void ClientInteractFailed_Implementation(AActor* Target);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	float DiscoveryRadius = 2400.f;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractionDiscoverySignature OnBeginDiscovery;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractionDiscoverySignature OnEndDiscovery;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractionDiscoverySignature OnSuccessfulDiscovery;
	// Played for the local player at the end of every interaction.
	UPROPERTY(EditDefaultsOnly, Category = "Interaction")
	UAkAudioEvent* InteractSound = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	TArray<FInteractableForCharacter> Interactables;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	UObject* SelectedInteractable = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	UObject* FocusedInteractable = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	ACorvainPlayerController* CachedPC = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Discovery")
	UPrimitiveComponent* DiscoverableDetector = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	TSet<UDiscoverableComponent*> Discoverables;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	UDiscoverableComponent* FocusDiscoverable = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	TArray<UDiscoverableComponent*> DiscoverableCache;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	EInteractMode CurrentInteractMode = EInteractMode::None;
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Interaction")
	UObject* SelectedInteractableOverride = nullptr;

	// How far beyond its volume a client's pawn may stand when the host checks a request: what
	// the pawn can move while the request travels.
	static constexpr float ClientReachSlack = 120.f;

protected:
	bool IsLocallyPossessed() const;
	UObject* SelectInteractable(float DeltaTime);
	bool IsSelectionBlocked() const;
	void UpdateInteractableFocus(float DeltaTime);
	void ChangeFocus(UObject* Selection);
	// The scan of the focused discoverable, one step on an unchanged selection.
	void TickScan(float DeltaTime);
	void EndScan(bool bSuccess);
	void RebuildDiscoverableCache(EBiome Biome, bool bSingleRoom);
	bool IsDiscoveryRunning() const;
	void TickInteractTimer(float DeltaTime);
	void UpdateSecondaryInterception();
	bool ShouldInterceptSecondaryInput();
	void DoInteract(bool bBegin, AActor* Actor, EInteractMode Mode, bool bComplete);
	void ReportProgress(float Progress, EInteractMode Mode);
	void RemoveInvalidInteractables();
	// Whether the host takes a client's request about Target (logs a refusal).
	bool AcceptsClientRequest(const AActor* Target, const TCHAR* Call);
	void LogRefusedRequest(const AActor* Target, const TCHAR* Call, const TCHAR* Refusal);
	void SendFocusChange(UObject* Interactable, bool bGain);

	float InteractTimerTotal = 0.f;
	// -1 idle, above 0 while a hold runs, 0 when it ran out or none was needed.
	float InteractTimerRemaining = -1.f;
	bool bPrimaryInteractActive = false;
	bool bDeferredPress = false;
	bool bCinematicInteractEnabled = false;
	int32 InteractionDisableCounter = 0;
	int32 SecondaryInterceptCounter = 0;
	bool bDiscoverableCacheDirty = true;
	// The biome the cache was gathered in.
	EBiome DiscoverableCacheBiome = static_cast<EBiome>(0);
	bool bDiscoverableCacheBiomeKnown = false;
	bool bLandedBound = false;
	FLogRateLimiter RefusedRequestWarning;
	// On the host: what the owning client's focus was last granted on.
	TWeakObjectPtr<AActor> ClientFocusOnServer;
};
