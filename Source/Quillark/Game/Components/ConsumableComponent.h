#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "ZRNActorComponent.h"
#include "ConsumableComponent.generated.h"

class AActor;
class AInventoryCollectible;
class APawn;
class UAnimMontage;
class UConsumableComponent;
class UGameplayEffect;
class UInteractionManagerComponent;
class UInventory;
class UPlayerAnimInstance;
class UZRNInventoryItemComponent;
struct FBranchingPointNotifyPayload;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FConsumableSignature, UConsumableComponent*, Consumable);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FConsumableAnimNotifySignature, UConsumableComponent*, Consumable, FName, NotifyName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FConsumableCanBeConsumedSignature, UConsumableComponent*, Consumable);

/*
 * Makes a pocket item usable: the consume ability starts a use, the server decides whether it
 * uses the item up (a meta-modifier may give a chance not to), every machine plays the consume
 * montage with its effects and the visual in the hand, and the montage's "Consume" notify is the
 * moment the inventory hears of it. Afterwards the item is removed, or reset when the use did not
 * consume it. Every way a use ends (montage end, interruption, no montage, a refused test, the
 * component going away) lifts the interaction block and lets an unconsumed item be used again.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UConsumableComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UConsumableComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// ---- Tests and commands

	// False while a use of the item runs or the server started a consuming use.
	UFUNCTION(BlueprintCallable, Category = "Consumable")
	bool CanBeConsumed();
	UFUNCTION(BlueprintPure, Category = "Consumable")
	bool IsConsumed() const { return bConsumed; }
	UFUNCTION(BlueprintPure, Category = "Consumable")
	bool IsConsumeMode() const { return bConsumeMode; }
	// For OnCanBeConsumed listeners: vetoes the use being tested.
	UFUNCTION(BlueprintCallable, Category = "Consumable")
	void RejectConsume() { bConsumeAllowed = false; }
	// On the authority: removes a consumed item (the actor goes 0.5 s later), or resets one that
	// was used without being consumed on every machine.
	UFUNCTION(BlueprintCallable, Category = "Consumable")
	void DestroyConsumable();

	// The consume ability's entry: the analytics event, then the use starts (or, with
	// bTriggerOnButtonRelease, waits for the button's release).
	void SendConsumableUsedAnalytics();
	// Starts the use's animation on this machine; bInConsumeMode false uses without consuming.
	void BeginUse(bool bInConsumeMode);
	// The consumability test without the use-in-progress guard.
	bool IsConsumeAllowed();
	// The consume moment (authority only).
	void TriggerConsume();
	// Ends a use on this machine.
	void FinishConsume();
	void SetInteractionBlocked(bool bBlocked);
	void ReleasePooledVisualActor();
	// The local player's persistent flag and statistics of the use.
	void RecordConsumableUse();

	// The owning client's start of a use; the host rolls and starts it for every machine. A
	// client may only start the use of an item that its own player carries (logged once a second).
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_Consume();
	virtual void Server_Consume_Implementation();
	bool Server_Consume_Validate() { return true; }

	UFUNCTION(NetMulticast, Reliable)
	void Multicast_UseWithoutConsume();
	virtual void Multicast_UseWithoutConsume_Implementation();
	UFUNCTION(NetMulticast, Reliable)
	void MulticastResetForReuse();
	virtual void MulticastResetForReuse_Implementation();

	// A timer target for content: ends the use.
	UFUNCTION(BlueprintCallable, Category = "Consumable")
	void AnimMontageTimer() { FinishConsume(); }

	// ---- Settings (class defaults)

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	bool bAutoDestroyConsumable = true;
	// The consumption starts when the consume input is released; the component then also ticks
	// while the game is paused.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	bool bTriggerOnButtonRelease = false;
	// Without one the consumption happens at once.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	UAnimMontage* AnimationMontage = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	float AnimationPlayRate = 1.f;
	// Item classes the inventory swaps this one for in co-op.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	TArray<TSoftClassPtr<AInventoryCollectible>> MultiplayerReplacements;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	TArray<TSubclassOf<UGameplayEffect>> AnimationGameplayEffects;
	// Shown in the player's hand while the montage's "ShowItem" window lasts.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	TSubclassOf<AActor> ConsumableItemActor;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	FName NAME_ConsumableSocket = TEXT("Consumable");
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	FName NAME_Consume = TEXT("Consume");
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	FName NAME_ConsumeComplete = TEXT("ConsumeComplete");
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Consumable")
	FName NAME_ShowItem = TEXT("ShowItem");

	// ---- Events

	UPROPERTY(BlueprintAssignable, Category = "Consumable")
	FConsumableSignature OnConsume;
	UPROPERTY(BlueprintAssignable, Category = "Consumable")
	FConsumableSignature OnConsumeFinished;
	UPROPERTY(BlueprintAssignable, Category = "Consumable")
	FConsumableSignature OnBeginUseConsumable;
	UPROPERTY(BlueprintAssignable, Category = "Consumable")
	FConsumableSignature OnPrepareConsume;
	UPROPERTY(BlueprintAssignable, Category = "Consumable")
	FConsumableAnimNotifySignature OnConsumeAnimNotify;
	// Every consumability test; a listener vetoes with RejectConsume.
	UPROPERTY(BlueprintAssignable, Category = "Consumable")
	FConsumableCanBeConsumedSignature OnCanBeConsumed;

	// ---- State

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Consumable")
	UZRNInventoryItemComponent* InventoryItemComp = nullptr;
	// A consuming use has started (the server's roll).
	UPROPERTY(ReplicatedUsing = OnRep_Consumed, BlueprintReadOnly, Category = "Consumable")
	bool bConsumed = false;
	UPROPERTY(BlueprintReadOnly, Category = "Consumable")
	bool bConsumeMode = true;
	// The consume moment has happened.
	UPROPERTY(ReplicatedUsing = OnRep_Triggered, BlueprintReadOnly, Category = "Consumable")
	bool bTriggered = false;
	UPROPERTY(BlueprintReadOnly, Category = "Consumable")
	bool bBusy = false;
	UPROPERTY(BlueprintReadOnly, Category = "Consumable")
	bool bFinalizePending = false;
	UPROPERTY(Transient)
	UInteractionManagerComponent* BusyInteractor = nullptr;
	UPROPERTY(Transient)
	AActor* SpawnedConsumableItemActor = nullptr;

private:
	UFUNCTION()
	void OnRep_Consumed();
	UFUNCTION()
	void OnRep_Triggered();
	UFUNCTION()
	void HandleNotifyBeginReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload);
	UFUNCTION()
	void HandleNotifyEndReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload);
	UFUNCTION()
	void HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted);

	// The inventory owner as a pawn; null when there is none.
	APawn* GetOwnerPawn() const;
	// The inventory owner's game inventory; null when there is none.
	UInventory* FindOwnerInventory() const;
	// The owner pawn's player anim instance; null when it has none.
	UPlayerAnimInstance* GetOwnerAnimInstance() const;
	// A montage notify of this component's own montage instance, its owner alive.
	bool IsOwnMontageNotify(const FBranchingPointNotifyPayload& Payload) const;
	void BindMontageHandlers(UPlayerAnimInstance& AnimInstance);
	void ShowItem();
	// The use starts on this machine: recorded, then run on the host or asked of it.
	void StartConsume();
	// Whether a client's Server_Consume names an item its own player carries.
	bool IsCallFromItemOwner() const;

	bool bConsumeAllowed = false;
	int32 MontageInstanceID = INDEX_NONE;
};
