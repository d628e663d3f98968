/*
 * Gives an actor a sphere that a player can focus and use, and exposes its switches, settings and
 * events to Blueprint. A query such as WantsFocus or GetInteractArgs broadcasts an event, and
 * handlers answer by calling RejectInteraction, InjectInteractArgs or ApplyInteractScore, or by
 * writing a property, before the broadcast returns. Whether the component counts as enabled
 * depends on the replicated switch, the local switch and the count of temporary disables together.
 * The runtime side of this sits in TwinState, while the editable and replicated values are members
 * here.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "Game/Components/Interactable.h"
#include "Game/Components/InteractableDelegates.h"
#include "Game/Components/InteractableFirstPersonData.h"
#include "Game/Components/InteractableThirdPersonData.h"
#include "Game/Components/InteractableTwinState.h"
#include "UObject/ScriptInterface.h"
#include "InteractableSphereComponent.generated.h"

class IDespawnableActorSerializer;
class UPrimitiveComponent;

// The interactable twin that is its own overlap volume (profile "OverlapOnlyPlayer"): the same
// members and behaviour as UInteractableComponent, with overlaps that script may override and the
// overlaps already there at begin play taken as arrivals.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UInteractableSphereComponent : public USphereComponent, public IInteractable
{
	GENERATED_BODY()

public:
	UInteractableSphereComponent();

	virtual void Serialize(FArchive& Ar) override;
	virtual void PostLoad() override;
	// Creates the core, so the switches and overlaps have something to act on before play begins.
	virtual void OnRegister() override;
	// Binds HandleSerializeState to the owner's UDespawnableActorComponent, if it has one.
	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	// Unregisters everything from the core before the base class ends play.
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	virtual FInteractionArgs GetInteractArgs_Implementation(const AController* InteractingController) override;
	virtual bool Interact_Implementation(AController* InteractingController) override;
	virtual bool SecondaryInteract_Implementation(AController* InteractingController) override;
	virtual void BecomeInteractable_Implementation(AController* InteractingController) override;
	virtual void BecomeUninteractable_Implementation(AController* InteractingController) override;
	virtual void BeginDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode) override;
	virtual void EndDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode, bool Complete) override;
	virtual void ReportDelayedInteractProgress_Implementation(AController* InteractingController, EInteractMode Mode, float Progress) override;
	virtual float CalcScore(ACorvainPlayerController* InteractingController, const FVector& CharacterLocation, const FVector& CameraLocation, const FVector& CameraForward,
		float DeltaTime) override;
	// Asks in turn for both players alive (if required), the enabled state, the perspective check
	// and the owner's conditions; OnWantsFocus is broadcast only when they all agree.
	virtual bool WantsFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	// Records the controller before OnGainFocus fires, so a handler can already read
	// GetFocusingController.
	virtual void GainFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	// Forgets the controller before OnLoseFocus fires; a handler must use the event's argument, as
	// GetFocusingController is null by then.
	virtual void LoseFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual bool SendFocusChangesToServer() const override { return bSendFocusChangesToServer; }
	virtual void ServerClientGainFocus(ACorvainPlayerController* InteractingController) override;
	virtual void ServerClientLoseFocus(ACorvainPlayerController* InteractingController) override;
	// OnGetInteractionDelay fires first, so a handler can write InteractionDelay just before it is
	// returned; the value stays for later calls until it is written again.
	virtual float GetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual bool GetInteractionDelayRequired_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual float GetInteractionScoreBias_Implementation() override { return InteractionBias; }
	virtual bool IsAllowedWhenJumping_Implementation(ACorvainPlayerController* InteractingController) override { return bInteractWhenJumping; }
	virtual void EndAnalysing_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual bool ShouldInputBeDelayed_Implementation() const override { return TwinState.bInteractLock; }
	virtual bool IsSecondaryInteractionAllowed_Implementation() const override { return TwinState.bSecondaryInteractionAllowed; }

	// Leaves temporary disables out: with both switches on and one disable pending this is true,
	// while IsTotalInteractionsEnabled is false.
	UFUNCTION(BlueprintPure, Category = "Interaction")
	bool IsInteractionsEnabled() const { return bReplicatedInteractionEnabled && TwinState.bLocalInteractionsEnabled; }
	UFUNCTION(BlueprintPure, Category = "Interaction")
	bool IsLocalInteractionsEnabled() const { return TwinState.bLocalInteractionsEnabled; }
	UFUNCTION(BlueprintPure, Category = "Interaction")
	bool IsTemporaryDisabled() const { return TwinState.TemporaryDisableCount > 0; }
	UFUNCTION(BlueprintPure, Category = "Interaction")
	bool IsTotalInteractionsEnabled() const;
	// Affects this machine only, and also rewrites bStartInteractionsEnabled so that begin play
	// does not undo it. Setting the present value again does nothing.
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void SetLocalInteractionsEnabled(bool bNewEnabled);
	// The host's switch; ignored without authority.
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Interaction")
	void Server_SetInteractionsEnabled(bool bInInteractionsEnabled);
	void Server_SetInteractionsEnabled_Implementation(bool bInInteractionsEnabled);
	// Accepts either value; the authority test is in the implementation.
	bool Server_SetInteractionsEnabled_Validate(bool bInInteractionsEnabled) { return true; }
	// Clients apply the new value to collision and managers here; the host does so directly in
	// Server_SetInteractionsEnabled_Implementation.
	UFUNCTION()
	void OnRep_ReplicatedInteractionEnabled();
	// Disables nest: after two requests it takes two cancels to lift them.
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void RequestTemporaryDisable();
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void RequestTemporaryDisableCancel();
	// One temporary disable (false) or the cancel of one (true).
	void RequestTemporaryDisableOrCancel(bool bCancel) { bCancel ? RequestTemporaryDisableCancel() : RequestTemporaryDisable(); }
	// Merges Args into the answer being collected. It counts only when called from an
	// OnGetInteractArgs handler, because the collected arguments are cleared just before that
	// broadcast and read right after it.
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void InjectInteractArgs(const FInteractionArgs& Args, bool bConditional);
	// Offers a score from an OnCalcScore handler; the highest offer wins, and without any offer
	// the default score is used.
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void ApplyInteractScore(float Score);
	// Refuses the focus or interaction being decided (from OnWantsFocus or OnInteract handlers).
	UFUNCTION(BlueprintCallable, Category = "Interaction")
	void RejectInteraction() { TwinState.bAccepted = false; }
	void SetInteractLockFlag(bool bLock) { TwinState.bInteractLock = bLock; }
	void SetSecondaryInteractionAllowed(bool bAllowed) { TwinState.bSecondaryInteractionAllowed = bAllowed; }
	bool IsTemporaryDisabledUntilEveryoneExit() const { return TwinState.bTemporaryDisabledUntilEveryoneExit; }
	ACorvainPlayerController* GetFocusingController() const { return TwinState.FocusingController.Get(); }
	// Null until the component is first registered; the component owns the core, so the pointer
	// must not outlive it.
	const FInteractableCore* GetCore() const { return TwinState.Core.Get(); }

	// Script may replace this handler; an override that does not call the parent keeps arriving
	// characters out of the core.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void EventOnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	virtual void EventOnComponentBeginOverlap_Implementation(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
		bool bFromSweep, const FHitResult& SweepResult);
	// The parent version also ends a single-use disable, so an override that skips it leaves the
	// component disabled after everyone has left.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void EventOnComponentEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	virtual void EventOnComponentEndOverlap_Implementation(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	// Has to stay a UFUNCTION under this name, because the dynamic delegate binds it by name.
	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableControllerSignature OnInteract;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableControllerSignature OnSecondaryInteract;
	// Fires when a check refuses the interaction; a refusal through RejectInteraction in
	// OnInteract does not fire it.
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableControllerSignature OnInteractFailure;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableControllerSignature OnSecondaryInteractFailure;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableControllerSignature OnBecomeInteractable;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableUninteractableSignature OnBecomeUninteractable;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableDelayedInteractSignature OnBeginDelayedInteract;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableEndDelayedInteractSignature OnEndDelayedInteract;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableDelayedProgressSignature OnReportDelayedInteractProgress;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnWantsFocus;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnGainFocus;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnLoseFocus;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnClientGainFocus;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnClientLoseFocus;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnGetInteractionDelay;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnGetInteractionDelayRequired;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractablePlayerControllerSignature OnEndAnalysing;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableControllerSignature OnGetInteractArgs;
	// Fires when the core reports a changed effective state, whether a switch or the disable count
	// caused it.
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableSignature OnInteractionStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableSignature OnTemporarilyDisabled;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableSignature OnTemporaryDisableCancelled;
	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractableCalcScoreSignature OnCalcScore;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Interaction")
	float InteractionBias = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Interaction")
	float InteractionDelay = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bInteractionDelayRequired = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bInteractWhenJumping = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bBothPlayersAliveRequired = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bStartInteractionsEnabled = true;
	// After an accepted interaction the component stays disabled until the last character has left
	// the volume.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bSingleUsePerOverlap = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	bool bSendFocusChangesToServer = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	FInteractableFirstPersonData FirstPersonProperties;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Interaction")
	FInteractableThirdPersonData ThirdPersonProperties;
	UPROPERTY(ReplicatedUsing = OnRep_ReplicatedInteractionEnabled)
	bool bReplicatedInteractionEnabled = true;
	// Used only for data saved before custom version 6: PostLoad then copies this and the radius
	// below into FirstPersonProperties.
	UPROPERTY()
	float FirstPersonInteractDistance = 100.f;
	UPROPERTY()
	float FirstPersonInteractRadius = 15.f;

	// Not a UPROPERTY, so it is neither replicated nor saved with the asset; HandleSerializeState
	// carries the disable count and the local flag over a respawn.
	FInteractableTwinState TwinState;
};
