#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "ZRNActorComponent.h"
#include "DiscoverableComponent.generated.h"

class ACorvainPlayerController;
class APawn;
class UCorvainSaveGame;
class UDiscoverableComponent;
class UDiscoveryAsset;
class UDiscoveryWidget;
class UHUDLabel;
class UHUDLabelWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDiscoverableSignature, UDiscoverableComponent*, Discoverable, APawn*, DiscoveryPawn);

/*
 * Something the player identifies by scanning it: near it and looking at it, the player holds
 * the scan input (or, for an automatic kind, only keeps the object in focus) until the progress
 * fills. Until then its label shows the discovery widget and the object cannot be focused or
 * used. A successful scan marks it discovered, sets the persistent flag "Discovery_<name>" (so
 * objects of that name stay discovered in later runs), counts it in the statistics and tells
 * the host. The player's interaction manager finds the discoverables near the player and drives
 * the scan of the one in focus (InteractionManagerComponentDiscovery.cpp).
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDiscoverableComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UDiscoverableComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// "Discovery_" + Name; none for an empty name.
	static FName MakeDiscoveryFlag(const FString& Name);
	// The flag of any object: its discovery name, else its persistent or class name.
	static FName GetDiscoveryFlagFor(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Discovery")
	FName GetDiscoveryFlag();
	UFUNCTION(BlueprintPure, Category = "Discovery")
	float GetDiscoveryProgress() const { return Progress; }
	UFUNCTION(BlueprintPure, Category = "Discovery")
	bool IsAutoDiscovery() const;
	UFUNCTION(BlueprintPure, Category = "Discovery")
	bool IsDiscovered() const { return bDiscovered; }
	UFUNCTION(BlueprintPure, Category = "Discovery")
	bool IsDiscovering() const { return bDiscoveryActive; }
	UFUNCTION(BlueprintPure, Category = "Discovery")
	bool IsDiscoveringProgressActive() const { return bProgressStarted; }
	// Not discovered, active, and its kind shows a discovery widget.
	UFUNCTION(BlueprintPure, Category = "Discovery")
	bool IsDiscoveryRequired() const;
	// The flag again, and whether it is discovered from the persistent store.
	UFUNCTION(BlueprintCallable, Category = "Discovery")
	void UpdateDiscoveryState();
	UFUNCTION()
	void HandleInteractableGainFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void OnRep_Discovered() {}
	UFUNCTION()
	void OnRep_DiscoveryActive() {}
	UFUNCTION()
	void OnRep_DiscoveryVisibility() {}

	void SetDiscovered(bool bNewDiscovered);
	// Discovered at once, without a scan (a pickup collected unscanned).
	void Discover();
	// Whether the flag store holds the discovery (never for a transient one), in the context's
	// save game or in SaveGame.
	bool IsDiscoveredPersistently();
	bool IsDiscoveredPersistently(const UCorvainSaveGame* SaveGame);

	// ---- The manager's steps (the local player's machine)

	// Every manager tick while the object is near Pawn: the label follows the state. SaveGame is
	// the context's, taken once for all the manager's discoverables.
	void UpdateNearby(APawn* Pawn, const UCorvainSaveGame* SaveGame);
	// Hides the discovery label if it shows; true when it did.
	bool HideDiscoveryLabel();
	// Starts the scan by Pawn; false while the discovery label is not shown.
	bool BeginDiscovery(APawn* Pawn);
	// One step of the scan; true when it has succeeded.
	bool StepDiscovery(float DeltaTime);
	void EndDiscovery(APawn* Pawn, bool bSuccess);
	// The scan input of a manual kind held or released.
	void SetManualDiscoveryActive(bool bActive);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	UDiscoveryAsset* DiscoveryAsset = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	FText DiscoveryTitle;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	FText DiscoveryDescription;
	// Never stored in nor read from the persistent flags.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	bool DiscoveryTransient = false;
	// For an owner that does not replicate, the non-transient flag store counts too.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	bool bLocalDiscovery = false;
	UPROPERTY(BlueprintAssignable, Category = "Discovery")
	FDiscoverableSignature OnBeginDiscovery;
	UPROPERTY(BlueprintAssignable, Category = "Discovery")
	FDiscoverableSignature OnEndDiscovery;
	UPROPERTY(BlueprintAssignable, Category = "Discovery")
	FDiscoverableSignature OnFailureDiscovery;
	UPROPERTY(BlueprintAssignable, Category = "Discovery")
	FDiscoverableSignature OnSuccessDiscovery;
	UPROPERTY(BlueprintAssignable, Category = "Discovery")
	FDiscoverableSignature OnBeginDiscoveryProgress;
	UPROPERTY(BlueprintAssignable, Category = "Discovery")
	FDiscoverableSignature OnEndDiscoveryProgress;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	UHUDLabel* HUDLabel = nullptr;
	// Content's own.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Discovery")
	TSet<UActorComponent*> OverlapComponents;
	// The label's own widget class, kept while the discovery widget shows.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	TSubclassOf<UHUDLabelWidget> LabelWidgetClass;
	UPROPERTY(ReplicatedUsing = OnRep_Discovered, BlueprintReadOnly, Category = "Discovery")
	bool bDiscovered = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	bool bDiscoveryActive = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	bool bDiscoveryVisibility = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	bool bManualDiscoveryActive = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	TSoftObjectPtr<APawn> DiscoveryProgressPawn;

private:
	void ShowDiscoveryLabel(APawn* Pawn);
	void RestoreLabel();
	void PersistDiscovery();
	void InvalidateCache();
	UDiscoveryWidget* GetDiscoveryWidget() const;
	float GetDuration() const;
	void ResetProgress();

	FName CachedFlag;
	bool bFlagCached = false;
	float RemainingTime = -1.f;
	float Progress = 0.f;
	bool bLabelSwitched = false;
	bool bProgressStarted = false;
};
