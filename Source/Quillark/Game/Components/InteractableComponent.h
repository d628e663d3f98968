/*
 * Declares a scene component that turns the interaction interface into assignable delegates and
 * editable settings, so that an actor can respond to interaction without subclassing it. Calls
 * from the interaction manager arrive at the _Implementation overrides, which notify the matching
 * delegate or hand back a setting. Whether it can be used at all is a separate matter: the enabled
 * setting, the local flag and registration are combined into one stored state, and listeners are
 * told when that changes.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Components/Interactable.h"
#include "InteractableComponent.generated.h"

class ACorvainPlayerController;
class AController;

// An interactable point of an actor: the interface's default responses broadcast its delegates.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UInteractableComponent : public USceneComponent, public IInteractable
{
	GENERATED_BODY()

public:
	UInteractableComponent();

	virtual void Serialize(FArchive& Ar) override;

	// Interface defaults: each broadcasts its delegate; the value-returning ones return the setting.
	virtual void BecomeInteractable_Implementation(AController* InteractingController) override;
	virtual void BecomeUninteractable_Implementation(AController* InteractingController) override;
	virtual void BeginDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode) override;
	virtual void EndDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode, bool Complete) override;
	virtual void ReportDelayedInteractProgress_Implementation(AController* InteractingController, EInteractMode Mode, float Progress) override;
	virtual void ClientGainFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual void ClientLoseFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	// The delay and the required flag can be overridden per class, while the editable settings
	// serve each placed instance.
	virtual float GetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual bool GetInteractionDelayRequired_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual void EndAnalysing_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual bool GetInteractLock_Implementation() override { return bInteractLock; }

	// Interactions on this machine only; re-evaluates the interactable state when it changes.
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void SetLocalInteractionsEnabled(bool bEnabled);
	bool AreLocalInteractionsEnabled() const { return bLocalInteractionsEnabled; }
	// Returns the stored result and recomputes nothing, so it is cheap to call often.
	bool IsInteractable() const { return bIsInteractableState; }
	bool IsDisabledUntilEveryoneExits() const { return bTemporaryDisabledUntilEveryoneExit; }
	// Only stores the flag. Collision and registration stay as they are until the interactable
	// state is evaluated again.
	void SetDisabledUntilEveryoneExits(bool bDisabled) { bTemporaryDisabledUntilEveryoneExit = bDisabled; }
	// Likewise a plain store: setting the lock broadcasts nothing and leaves the interactable
	// state alone.
	void SetInteractLock(bool bLocked) { bInteractLock = bLocked; }

	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableControllerSignature OnBecomeInteractable;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableUninteractableSignature OnBecomeUninteractable;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableDelayedInteractSignature OnBeginDelayedInteract;
	// Listeners get both completed and broken-off interactions, and have to look at the completion
	// value to tell them apart.
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableEndDelayedInteractSignature OnEndDelayedInteract;
	// May fire many times between begin and end, so handlers should be light and must not assume
	// that a particular progress value is reported.
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableDelayedProgressSignature OnReportDelayedInteractProgress;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnGainFocus;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnLoseFocus;
	// Separate from OnGainFocus, so a listener bound to one is not called by a broadcast of the
	// other.
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnClientGainFocus;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnClientLoseFocus;
	// A multicast delegate can't return a value, so this one only announces the query; the number
	// itself comes from InteractionDelay.
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnGetInteractionDelay;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnGetInteractionDelayRequired;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnEndAnalysing;
	// Follows the combined state rather than a single switch: turning on one setting while another
	// still blocks the interaction leaves the state unchanged.
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableStateChangedSignature OnInteractionStateChanged;

	// Seconds the interaction must be held.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	float InteractionDelay = 0.f;
	// The answer given by GetInteractionDelayRequired; it is independent of the length in
	// InteractionDelay.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bInteractionDelayRequired = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bSendFocusChangesToServer = false;
	// The initial choice, kept apart from bInteractionsEnabled, which is the switch used while the
	// game runs.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bStartInteractionsEnabled = true;
	// The host's switch of the interaction, with the local flag and registration deciding the state.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bInteractionsEnabled = true;

protected:
	// Collision on or off from the enabled setting, the local flag and registration; the state
	// change is broadcast.
	void UpdateInteractableState();

	// Marks a disable that lasts until the characters now inside have left, unlike the enabled
	// switches, which stay as set.
	bool bTemporaryDisabledUntilEveryoneExit = false;
	// Starts false, so this machine allows no interaction until local interactions are turned on.
	bool bLocalInteractionsEnabled = false;
	bool bInteractLock = false;
	// A cached result. Writing bInteractionsEnabled directly changes just that field, and this
	// value lags behind until the state is recomputed.
	bool bIsInteractableState = false;
};
