#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "UObject/Interface.h"
#include "Interactable.generated.h"

class AController;
class ACorvainPlayerController;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInteractableControllerSignature, AController*, InteractingController);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInteractableUninteractableSignature, AController*, InteractingController, bool, bTemporaryDisabledUntilEveryoneExit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInteractableDelayedInteractSignature, AController*, InteractingController, EInteractMode, Mode);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FInteractableEndDelayedInteractSignature, AController*, InteractingController, EInteractMode, Mode, bool, Complete);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FInteractableDelayedProgressSignature, AController*, InteractingController, EInteractMode, Mode, float, Progress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInteractablePlayerControllerSignature, ACorvainPlayerController*, InteractingController);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInteractableStateChangedSignature, UObject*, Interactable, bool, bIsInteractable);

UINTERFACE(MinimalAPI, Blueprintable)
class UInteractable : public UInterface
{
	GENERATED_BODY()
};

// Something the player's interaction manager can score, focus and interact with. The defaults
// here answer "not a candidate"; the interactable components broadcast their delegates.
class QUILLARK_API IInteractable
{
	GENERATED_BODY()

public:
	// The smallest normalised float: not a candidate for the focus.
	static constexpr float NoCandidateScore = 1.17549435e-38f;

	// Where the interaction happens.
	virtual FVector GetInteractLocation() const { return FVector::ZeroVector; }
	// The interaction manager's score of this interactable for Controller (higher is better).
	virtual float CalcScore(ACorvainPlayerController* Controller, const FVector& PlayerLocation, const FVector& ViewLocation, const FVector& ViewDirection, float Unused)
	{
		return NoCandidateScore;
	}

	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool WantsFocus(ACorvainPlayerController* InteractingController);
	virtual bool WantsFocus_Implementation(ACorvainPlayerController* InteractingController) { return false; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool IsAllowedWhenJumping(ACorvainPlayerController* InteractingController);
	virtual bool IsAllowedWhenJumping_Implementation(ACorvainPlayerController* InteractingController) { return false; }

	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void BecomeInteractable(AController* InteractingController);
	virtual void BecomeInteractable_Implementation(AController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void BecomeUninteractable(AController* InteractingController);
	virtual void BecomeUninteractable_Implementation(AController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void BeginDelayedInteract(AController* InteractingController, EInteractMode Mode);
	virtual void BeginDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void EndDelayedInteract(AController* InteractingController, EInteractMode Mode, bool Complete);
	virtual void EndDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode, bool Complete) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void ReportDelayedInteractProgress(AController* InteractingController, EInteractMode Mode, float Progress);
	virtual void ReportDelayedInteractProgress_Implementation(AController* InteractingController, EInteractMode Mode, float Progress) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void GainFocus(ACorvainPlayerController* InteractingController);
	virtual void GainFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void LoseFocus(ACorvainPlayerController* InteractingController);
	virtual void LoseFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool ShouldSendFocusChangesToServer();
	virtual bool ShouldSendFocusChangesToServer_Implementation() { return false; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void ClientGainFocus(ACorvainPlayerController* InteractingController);
	virtual void ClientGainFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void ClientLoseFocus(ACorvainPlayerController* InteractingController);
	virtual void ClientLoseFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	float GetInteractionDelay(ACorvainPlayerController* InteractingController);
	virtual float GetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController) { return 0.f; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool GetInteractionDelayRequired(ACorvainPlayerController* InteractingController);
	virtual bool GetInteractionDelayRequired_Implementation(ACorvainPlayerController* InteractingController) { return false; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void EndAnalysing(ACorvainPlayerController* InteractingController);
	virtual void EndAnalysing_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool GetInteractLock();
	virtual bool GetInteractLock_Implementation() { return false; }
	// A configuration flag the revive interactor switches off; its meaning is the pickups subsystem's.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool GetSecondaryConfigFlag();
	virtual bool GetSecondaryConfigFlag_Implementation() { return false; }
};
