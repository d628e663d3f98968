#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Social/SocialPedestalState.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "SocialPedestal.generated.h"

class ACollectibleBase;
class AController;
class APlayerCharacter;
class UCorvainSocialManager;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class UMaterialInterface;
class UMinimapObject;
class UPrimitiveComponent;
class URotatingMovementComponent;
class USceneComponent;
class USocialPedestalManager;
class USphereComponent;
class UStaticMeshComponent;
struct FHitResult;

/*
 * A placed community pedestal: the primary interaction takes from its shared pot, the secondary
 * gives to it, through the pedestal manager. Its prompt says why a use is refused; the
 * interactions trust it and check only the connection and the pawn. Above it turns the item the
 * next owed reward will be; a local player coming close to it with a reward owed gets that
 * reward spawned beside the pedestal, which stays out of use until the item is collected.
 */
UCLASS(Config = Engine)
class QUILLARK_API ASocialPedestal : public AActor
{
	GENERATED_BODY()

public:
	ASocialPedestal();
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Social")
	int32 PedestalIndex = 0;
	UPROPERTY(BlueprintReadOnly, Category = "Social")
	bool HasState = false;
	UPROPERTY(BlueprintReadOnly, Category = "Social")
	bool HasBeenUsed = false;

	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextRetrievingState;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextContributionRecorded;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextNoResources;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextFullResourceCapacity;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextPedestalLowResources;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextNotEnoughClarity;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextGoOnline;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextConnecting;

	// The local player must be closer than this for an owed reward to spawn.
	UPROPERTY(EditAnywhere, Category = "Social")
	float RewardSpawnDistance = 200.0f;
	// Put on every slot of the displayed reward's mesh; the item's own materials when unset.
	UPROPERTY(EditAnywhere, Category = "Social")
	UMaterialInterface* ItemMaterial = nullptr;

	UPROPERTY(Transient)
	USocialPedestalManager* PedestalManager = nullptr;
	UPROPERTY(Transient)
	UCorvainSocialManager* SocialManager = nullptr;
	// The reward lying at the pedestal until it is collected or gone.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Social")
	ACollectibleBase* SpawnedRewardCollectible = nullptr;

	UPROPERTY(VisibleAnywhere, Category = "Components")
	USceneComponent* ItemVisuals = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UStaticMeshComponent* ItemMeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	URotatingMovementComponent* RotatingMovement = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	USphereComponent* InteractCollision = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	USphereComponent* RefreshStateTrigger = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	USceneComponent* RewardSpawnLocation = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UHUDLabel* HUDLabel = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UHUDDetailsComponent* HUDDetails = nullptr;

	// Content hooks; the native bodies are empty.
	UFUNCTION(BlueprintNativeEvent, Category = "Social")
	void OnStateRefreshed(bool StateAvailable, bool WasUsed, float CurrentValue, float TargetValue, int32 PendingRewardCount, bool IsRewardSpawned);
	UFUNCTION(BlueprintNativeEvent, Category = "Social")
	void OnRewardCollected(APlayerCharacter* Interactor, ACollectibleBase* Reward);
	UFUNCTION(BlueprintNativeEvent, Category = "Social")
	void OnRewardSpawned(APlayerCharacter* Interactor, ACollectibleBase* Reward);
	UFUNCTION(BlueprintNativeEvent, Category = "Social")
	void OnPlayerGive(APlayerCharacter* Interactor);
	UFUNCTION(BlueprintNativeEvent, Category = "Social")
	void OnPlayerTake(APlayerCharacter* Interactor);
	virtual void OnStateRefreshed_Implementation(bool StateAvailable, bool WasUsed, float CurrentValue, float TargetValue, int32 PendingRewardCount, bool IsRewardSpawned) {}
	virtual void OnRewardCollected_Implementation(APlayerCharacter* Interactor, ACollectibleBase* Reward) {}
	virtual void OnRewardSpawned_Implementation(APlayerCharacter* Interactor, ACollectibleBase* Reward) {}
	virtual void OnPlayerGive_Implementation(APlayerCharacter* Interactor) {}
	virtual void OnPlayerTake_Implementation(APlayerCharacter* Interactor) {}

protected:
	UFUNCTION(BlueprintCallable, Category = "Social")
	float GetAvailableResources() const { return PedestalState.CurrentValue; }
	UFUNCTION(BlueprintCallable, Category = "Social")
	float GetTargetResources() const { return PedestalState.TargetValue; }
	UFUNCTION(BlueprintCallable, Category = "Social")
	int32 GetAvailableRewardCount() const;
	// The item the next reward will be: picked from the first owed record, or from this
	// pedestal's own cycle and id when none is owed; none without a state.
	UFUNCTION(BlueprintCallable, Category = "Social")
	TSubclassOf<AActor> GetNextRewardClass() const;

	UFUNCTION()
	void OnInteract(AController* InteractingController);
	UFUNCTION()
	void OnSecondaryInteract(AController* InteractingController);
	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);
	UFUNCTION()
	void OnRefreshTrigerBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	UFUNCTION()
	void OnRefreshTrigerEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	UFUNCTION()
	void OnConnectionStateChanged();
	UFUNCTION()
	void OnDataRefreshed(USocialPedestalManager* Manager);
	// Bound to the interactable's delayed interactions; they change nothing here.
	UFUNCTION()
	void BeginDelayedInteract(AController* InteractingController, EInteractMode Mode) {}
	UFUNCTION()
	void EndDelayedInteract(AController* InteractingController, EInteractMode Mode, bool Complete) {}

	void ProcessUpdatedState();
	void StateChanged();
	void UpdateItemVisuals();
	void SpawnReward();
	// What HandleGetInteractArgs injects, and the interaction delay it sets.
	FInteractionArgs BuildInteractArgs(AController* InteractingController, float& OutDelay) const;

	FSocialPedestalState::FPedestal PedestalState;

private:
	void Use(AController* InteractingController, bool bTake);
	// The refusals of a use with a known state, by resource, then the clarity a take needs.
	void BlockByResources(const APlayerCharacter& Character, FInteractionArgs& Args) const;
	void TickReward();
	void SendRewardEvent(const ACollectibleBase* Reward) const;
	void RefreshLabel();
	APlayerCharacter* GetLocalCharacter() const;
};
