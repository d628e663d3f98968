#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractionArgs.h"
#include "GameFramework/Actor.h"
#include "SocialRewardPedestal.generated.h"

class AController;
class UCorvainSocialManager;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class UMinimapObject;
class UPrimitiveComponent;
class USceneComponent;
class USocialPedestalManager;
class USphereComponent;
struct FHitResult;

/*
 * A placed stand that hands out, on demand, the rewards a player is owed for pedestal gifts:
 * each interaction takes one owed reward and rolls its item from the loot tables beside the
 * stand. It shows no item and has no pot of its own.
 */
UCLASS(Config = Engine)
class QUILLARK_API ASocialRewardPedestal : public AActor
{
	GENERATED_BODY()

public:
	ASocialRewardPedestal();
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextRetrievingState;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextNoRewardsAvailable;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextGoOnline;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextConnecting;

	// Spawned where the reward appears; none when unset.
	UPROPERTY(EditAnywhere, Category = "Social")
	UClass* SpawnEffectClass = nullptr;

	UPROPERTY(Transient)
	USocialPedestalManager* PedestalManager = nullptr;
	UPROPERTY(Transient)
	UCorvainSocialManager* SocialManager = nullptr;

	UPROPERTY(VisibleAnywhere, Category = "Components")
	USphereComponent* InteractCollision = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	USphereComponent* RefreshStateTrigger = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UHUDLabel* HUDLabel = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UHUDDetailsComponent* HUDDetails = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	USceneComponent* RewardSpawnLocation = nullptr;

protected:
	UFUNCTION(BlueprintCallable, Category = "Social")
	int32 GetAvailableRewardCount() const;

	UFUNCTION()
	void OnInteract(AController* InteractingController);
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
	UFUNCTION()
	void OnRewardsRefreshed(USocialPedestalManager* Manager);

	// What HandleGetInteractArgs injects.
	FInteractionArgs BuildInteractArgs() const;
	// Rolls and spawns one reward item; whether a collectible was made.
	bool SpawnRewardFor(const class APlayerCharacter& Character);

	bool bStatesReceived = false;

private:
	void RefreshLabel();
};
