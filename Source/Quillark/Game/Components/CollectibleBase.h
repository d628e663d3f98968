#pragma once

#include "CoreMinimal.h"
#include "Game/Components/HUDDetailsData.h"
#include "Game/Components/NamedActor.h"
#include "Game/Components/PersistentNameInterface.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Game/Pickups/CollectibleType.h"
#include "UObject/ScriptInterface.h"
#include "ZRNActor.h"
#include "CollectibleBase.generated.h"

class ACollectibleBase;
class AController;
class ACorvainPlayerController;
class AEffectContainer;
class APawn;
class APlayerCharacter;
class IDespawnableActorSerializer;
class UDespawnableActorComponent;
class UDiscoverableComponent;
class UFlyOutComponent;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableSphereComponent;
class UMinimapObject;
class UPingableComponent;
class USphereComponent;
class UStaticMeshComponent;
class USuckSourceComponent;
class UVegetationDisplacerComponent;
class UZRNActorActivatorComponent;
struct FInteractionArgs;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FCollectibleBaseCollectSignature, ACollectibleBase*, Collectible, AActor*, Interactor);

/*
 * The base of every pickup. A player collects it by interacting with its detector sphere, by
 * walking into it (bCollectOnCollision) or by pulling it in; the user policy says which co-op
 * player may. The collection is decided once, where the pickup has authority: a client asks the
 * host through its server relay, and the host tells every peer through MulticastCollect. The
 * first collection of a class is remembered in the save games ("collectible_collected__" and
 * the class name). A collected pickup goes back to the pool CollectionTimer seconds later.
 * A pickup that should fly out is thrown by its fly-out component when it starts; its suck
 * source, when it has one, is how a player's sucker pulls it in, and it collects itself on
 * arrival (CollectibleBaseCollect.cpp holds the collect flow, CollectibleBaseMotion.cpp the
 * fly-out and attraction handlers).
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ACollectibleBase : public AZRNActor, public IPersistentNameInterface, public INamedActor
{
	GENERATED_BODY()

public:
	ACollectibleBase();
	explicit ACollectibleBase(const FObjectInitializer& ObjectInitializer);

	virtual void PostLoad() override;
	virtual void PostInitProperties() override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void Reset() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PoolBeginPlay() override;
	virtual void PoolEndPlay() override;
	virtual FText GetDisplayName() const override;
	virtual EPersistentThingType GetPersistentType() const override { return EPersistentThingType::Item; }

	// ---- Collection (CollectibleBaseCollect.cpp)

	// A collect request on any peer: a client's replicated pickup asks the host.
	void Collect(APlayerCharacter* Collector, bool bManually);
	// The authority's collect; a pickup is collected at most once.
	void ProcessCollect(APlayerCharacter* Collector, bool bManually);
	// What every peer does after a collection.
	void NotifyCollected(APlayerCharacter* Collector, bool bManually, bool bFirstCollect);
	bool IsUserPolicySatisfied(const APlayerCharacter* Collector) const;
	bool IsCollectAllowedByMetaModifiers(const APlayerCharacter* Collector) const;
	void TryAutoCollect(APlayerCharacter* Collector);
	// Hands the pickup's own meta-modifier components to the collector's owner component.
	void ConnectMetaModifiersToCollector(APlayerCharacter* Collector);
	void SetInteractionPending(bool bPending) { bInteractionPending = bPending; }
	bool IsInteractionPending() const { return bInteractionPending; }
	// Between the start and the stop of the pickup (begin play or reuse, to end play or return).
	bool IsStarted() const { return bStarted; }
	// Why the host refuses a client's collect of this pickup for Collector (null: it takes it):
	// only the sender's own live pawn, allowed by the policy and the collect test, within the
	// detector's reach and a little more.
	const TCHAR* FindClientCollectRefusal(APlayerCharacter* Collector, const APawn* SenderPawn);
	void UpdateCustomDepth();
	// Shows the label for a local player controller again.
	void RefreshLabel();

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Collectible")
	bool CanBeCollected(APlayerCharacter* Collector);
	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector);
	// Collision off, hidden, collected, destroyed; the multicast sent just before may not arrive.
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void ForceCollect(APlayerCharacter* Collector);
	UFUNCTION(BlueprintPure, Category = "Collectible")
	bool IsCollected() const { return bIsCollected; }
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void SetIsCollected(bool bNewIsCollected);
	virtual bool HasBeenCollectedBefore() const;
	virtual bool IsDiscovered() const;
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void SetDiscovered();
	UFUNCTION(BlueprintPure, Category = "Collectible")
	bool IsDropped() const { return bDropped; }
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void SetDropped(bool bNewDropped) { bDropped = bNewDropped; }
	UFUNCTION(BlueprintPure, Category = "Collectible")
	ECollectibleUserPolicy GetUserPolicy() const { return UserPolicy; }
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void SetUserPolicy(ECollectibleUserPolicy InUserPolicy);
	UFUNCTION()
	void OnRep_UserPolicyChanged();
	// The HUD details' description when the pickup has them, else DescriptionText.
	UFUNCTION(BlueprintPure, Category = "Collectible")
	FText GetDescription() const;
	// What the world label shows of a pickup without details of its own: the defaults with the
	// display name as title and the description; subclasses may fill more.
	virtual FHUDDetailsData GetHUDDetails(APlayerCharacter* PlayerCharacter) const;
	UFUNCTION(BlueprintPure, Category = "Collectible")
	FVector CalcCenterPosition() const;
	UFUNCTION(BlueprintPure, Category = "Collectible")
	FVector GetCenterPosition(bool bAbsolute) const;
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void ResetTextPrompt() { TextPrompt = DefaultTextPrompt; }
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void SetDefaultTextPrompt(const FText& NewPrompt) { DefaultTextPrompt = NewPrompt; }
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void UpdateLabelPrompt(AController* InteractingController);
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void Despawn() { Destroy(); }
	// The first-collection flag of a class name.
	static FName MakeCollectibleCollectedFlagName(const FString& Name);
	// Pickups turn a draw of the 15-bit rand() into a fraction by this single-precision factor
	// (the float nearest 1/32767), so that 32767 gives 1.
	static constexpr float RandFactor = 3.0518509e-05f;

	UFUNCTION(NetMulticast, Reliable)
	void MulticastCollect(APlayerCharacter* Collector, bool bManually, bool bFirstCollect);
	virtual void MulticastCollect_Implementation(APlayerCharacter* Collector, bool bManually, bool bFirstCollect);

	// ---- Subclass hooks and detector handlers

	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnCollected(APlayerCharacter* Collector, bool bManually);
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnCollectibleInteract(AController* InteractingController);
	virtual void OnCollectibleInteract_Implementation(AController* InteractingController);
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnCollectibleBecomeInteractable(AController* InteractingController);
	virtual void OnCollectibleBecomeInteractable_Implementation(AController* InteractingController);
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnBecomeUninteractable(AController* InteractingController, bool bTemporaryDisabledUntilEveryoneExit);
	virtual void OnBecomeUninteractable_Implementation(AController* InteractingController, bool bTemporaryDisabledUntilEveryoneExit) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnCollectibleWantsFocus(ACorvainPlayerController* InteractingController);
	virtual void OnCollectibleWantsFocus_Implementation(ACorvainPlayerController* InteractingController);
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnCollectibleGainFocus(ACorvainPlayerController* InteractingController);
	virtual void OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnCollectibleLoseFocus(ACorvainPlayerController* InteractingController);
	virtual void OnCollectibleLoseFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void OnCollectibleGetInteractionDelay(ACorvainPlayerController* InteractingController);
	virtual void OnCollectibleGetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	virtual void HandleGetInteractArgs(AController* InteractingController);
	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	// ---- Fly-out and attraction (CollectibleBaseMotion.cpp)

	// The pickup's veto on a pull: the attracting player must be able to collect it, and a
	// fly-out gives way only when the pickup may be collected during it.
	UFUNCTION()
	void HandleSuckTryActivate(USuckSourceComponent* SuckSource);
	UFUNCTION()
	void HandleSuckerReached(USuckSourceComponent* SuckSource);
	UFUNCTION()
	void HandleSuckActivated(UActorComponent* Component, bool bReset);
	UFUNCTION()
	void HandleSuckDeactivated(UActorComponent* Component);
	UFUNCTION()
	void HandleFlyOutActivated(UActorComponent* Component, bool bReset);
	UFUNCTION()
	void HandleFlyOutDeactivated(UActorComponent* Component);

	// ---- Reflected data

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	ECollectibleType CollectibleType = ECollectibleType::UNKNOWN;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	FText DisplayName;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	FText DescriptionText;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	bool bShowLabel = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	bool bShowNotification = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	bool bNeverBlockPrimaryInteract = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	bool bCollectOnCollision = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Collectible")
	bool bWasDroppedByPlayer = false;
	UPROPERTY(VisibleInstanceOnly, BlueprintReadWrite, Category = "Collectible")
	bool bIsShopSpawn = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	bool bCustomDepthEnabled = true;
	UPROPERTY(ReplicatedUsing = OnRep_UserPolicyChanged, EditAnywhere, BlueprintReadOnly, Category = "Collectible")
	ECollectibleUserPolicy UserPolicy = ECollectibleUserPolicy::Everybody;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible", meta = (ExposeOnSpawn))
	bool bShouldFlyOut = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	bool bCollideWithCollectibles = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible", meta = (ExposeOnSpawn))
	bool bCollectableDuringFlyOut = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible", meta = (ExposeOnSpawn))
	bool bDestroyOnReset = false;
	// Start the pull when the fly-out ends, if a sucker is assigned by then.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible", meta = (ExposeOnSpawn))
	bool bAutoSuckAfterFlyOut = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	bool bSuckAltersSimulatePhysics = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible", meta = (ExposeOnSpawn))
	float FlyOutMaxDistance = 700.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible", meta = (ExposeOnSpawn))
	FVector FlyOutImpulse = FVector::ZeroVector;
	UPROPERTY(BlueprintAssignable, Category = "Collectible")
	FCollectibleBaseCollectSignature OnCollect;
	UPROPERTY(BlueprintAssignable, Category = "Collectible")
	FCollectibleBaseCollectSignature OnFirstCollect;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	USphereComponent* Collision = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UInteractableSphereComponent* CollectorDetector = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UStaticMeshComponent* Visuals = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UDiscoverableComponent* DiscoverableComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UPingableComponent* PingableComponent = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Collectible")
	FText TextPrompt;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	FText DefaultTextPrompt;
	UPROPERTY(BlueprintReadOnly, Category = "Collectible")
	bool bIsCollected = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	TSubclassOf<AEffectContainer> SpawnEffect;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	TSubclassOf<AEffectContainer> CollectEffect;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UHUDLabel* Label = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UFlyOutComponent* FlyOutComp = nullptr;
	// The actor's own suck source, found at initialisation; none on a simulated proxy.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Collectible")
	USuckSourceComponent* SuckSourceComp = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UVegetationDisplacerComponent* VegetationDisplacementComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UDespawnableActorComponent* DespawnableActorComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UZRNActorActivatorComponent* ActivatorComponent = nullptr;
	// Seconds from the collection to the pickup's removal.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	float CollectionTimer = 0.2f;
	// The hold the detector asks for.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	float CollectionDelay = 0.f;
	// At most one unlocked instance: once unlocked, loot never offers it again.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	bool bSingleUnlockInstance = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	bool bStatsUpdate = true;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Collectible")
	bool bDropped = false;
	UPROPERTY()
	FName CollectedTag;
	UPROPERTY(Transient)
	UHUDDetailsComponent* HUDDetailsComp = nullptr;

protected:
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	bool NeedsToTick();
	virtual bool NeedsToTick_Implementation() { return bIsCollected; }
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void FirstCollection(APlayerCharacter* Collector);
	virtual void FirstCollection_Implementation(APlayerCharacter* Collector) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Collectible")
	void CollectedVisuals(APlayerCharacter* Collector, bool bManually);
	virtual void CollectedVisuals_Implementation(APlayerCharacter* Collector, bool bManually);
	virtual void StartCollectible();
	virtual void StopCollectible();
	virtual void UpdateBlockedPrompt(APlayerCharacter* Collector, FText& Prompt) {}
	virtual void SendAnalyticsEvent(APlayerCharacter* Collector);
	// "item_collected" with the collector's position and room, and the weapon flags given.
	void SendItemCollectedEvent(APlayerCharacter* Collector, bool bMainWeapon, bool bMeleeWeapon);
	// Block or Ignore on the pickup channel by bCollideWithCollectibles.
	void RestorePickupChannelResponse();
	void BindSuckSource();
	// The start's fly-out: thrown now unless already under way.
	void StartFlyOut();

	float InitialCollectionTimer = 0.2f;
	FVector CachedCenterPosition = FVector::ZeroVector;
	bool bStarted = false;
	bool bInteractionPending = false;
};
