#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCapsuleState.h"
#include "GameFramework/Actor.h"
#include "SocialCapsule.generated.h"

class AController;
class UCorvainSocialManager;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class UMinimapObject;
class UPrimitiveComponent;
class USocialCapsuleManager;
class USphereComponent;
struct FHitResult;
struct FInteractionArgs;

/*
 * A placed shared capsule: the primary interaction takes all of its contents, the secondary a
 * little, through the capsule manager. Its prompt says why a use is refused; the interactions
 * trust that prompt and check only the connection and the pawn. A player near it (the refresh
 * trigger) keeps the manager refreshing the capsules' states.
 */
UCLASS(Config = Engine)
class QUILLARK_API ASocialCapsule : public AActor
{
	GENERATED_BODY()

public:
	ASocialCapsule();
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The contents of this capsule now.
	UFUNCTION(BlueprintCallable, Category = "Social")
	float GetAvailableResource() const;
	UFUNCTION(BlueprintCallable, Category = "Social")
	float GetMaxResource() const { return CapsuleState.MaxValue; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Social")
	int32 CapsuleIndex = 0;
	UPROPERTY(BlueprintReadOnly, Category = "Social")
	bool HasState = false;
	UPROPERTY(BlueprintReadOnly, Category = "Social")
	bool HasBeenUsed = false;

	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextRetrievingState;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextIsDisabled;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextToMuchHealthToTakeAll;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextToLittleResourcesToTakeAll;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextFullHealth;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextGoOnline;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextConnecting;

	// Spawned on the player after a take.
	UPROPERTY(EditAnywhere, Category = "Social")
	UClass* TakeEffect = nullptr;

	UPROPERTY(Transient)
	USocialCapsuleManager* CapsuleManager = nullptr;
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

protected:
	UFUNCTION()
	void OnConnectionStateChanged();
	UFUNCTION()
	void OnDataRefreshed(USocialCapsuleManager* Manager);
	UFUNCTION()
	void OnRefreshTrigerBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	UFUNCTION()
	void OnRefreshTrigerEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	UFUNCTION()
	void OnInteract(AController* InteractingController);
	UFUNCTION()
	void OnSecondaryInteract(AController* InteractingController);
	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);

	// What HandleGetInteractArgs injects.
	FInteractionArgs BuildInteractArgs(AController* InteractingController) const;

	FSocialCapsuleState::FCapsule CapsuleState;

private:
	void TakeState();
	void Use(AController* InteractingController, bool bTakeAll);
	void RefreshLabel();
};
