/*
 * Declares the contract between a player's interaction manager and whatever the player can use. A
 * target is scored, asked whether it wants focus, told when focus comes and goes, and then used at
 * once or through a delayed interaction that begins, reports progress and ends. The native
 * defaults do nothing or return a neutral answer, so a class overrides just the steps it cares
 * about. Events with an _Implementation body can also be overridden in Blueprint, which is why
 * they are called through the dispatchers.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractionArgs.h"
#include "UObject/Interface.h"
#include "Interactable.generated.h"

class AController;
class ACorvainPlayerController;

// The reflected half of the interface pair; it carries no behaviour. Blueprintable lets Blueprint
// classes implement the interface without a native parent that does.
UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UInteractable : public UInterface
{
	GENERATED_BODY()
};

/*
 * Something a player's interaction manager can score, focus and use. Callers go through the
 * Execute_ dispatchers: a script override of the class wins, else the native body, else the
 * zero value of the result. CalcScore, GetInteractLocation, SendFocusChangesToServer and the two
 * ServerClient focus calls are native only and called on the interface directly.
 */
class QUILLARK_API IInteractable
{
	GENERATED_BODY()

public:
	// The smallest normal float: the score of nothing, never selected.
	static constexpr float NoCandidateScore = 1.17549435e-38f;

	// The score bias plus the inverse distance from Location to the interact location (finite
	// even at distance 0).
	static float CalcDefaultScore(const UObject* Interactable, const FVector& Location);

	// The native body returns default-constructed arguments, so an object adds nothing of its own
	// unless it overrides this.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	FInteractionArgs GetInteractArgs(const AController* InteractingController);
	virtual FInteractionArgs GetInteractArgs_Implementation(const AController* InteractingController) { return FInteractionArgs(); }
	// An actor's root location, a scene component's own, another component's owner root, else zero.
	virtual FVector GetInteractLocation() const;
	// The native body returns false, so a class that overrides neither this nor the secondary
	// version reports that no interaction took place.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool Interact(AController* InteractingController);
	virtual bool Interact_Implementation(AController* InteractingController) { return false; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool SecondaryInteract(AController* InteractingController);
	virtual bool SecondaryInteract_Implementation(AController* InteractingController) { return false; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void BecomeInteractable(AController* InteractingController);
	virtual void BecomeInteractable_Implementation(AController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void BecomeUninteractable(AController* InteractingController);
	virtual void BecomeUninteractable_Implementation(AController* InteractingController) {}
	// The same mode is passed to the begin, progress and end calls, so an implementer can tell
	// which kind of interaction a call belongs to.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void BeginDelayedInteract(AController* InteractingController, EInteractMode Mode);
	virtual void BeginDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode) {}
	// Complete separates a delay that ran to its end from one that was broken off; an override
	// that grants something has to test it.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void EndDelayedInteract(AController* InteractingController, EInteractMode Mode, bool Complete);
	virtual void EndDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode, bool Complete) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void ReportDelayedInteractProgress(AController* InteractingController, EInteractMode Mode, float Progress);
	virtual void ReportDelayedInteractProgress_Implementation(AController* InteractingController, EInteractMode Mode, float Progress) {}
	// Higher is better.
	virtual float CalcScore(ACorvainPlayerController* InteractingController, const FVector& CharacterLocation, const FVector& CameraLocation, const FVector& CameraForward,
		float DeltaTime);
	// The native default is true, but a Blueprint-only implementer without an override yields the
	// zero value, false, and so declines focus.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool WantsFocus(ACorvainPlayerController* InteractingController);
	virtual bool WantsFocus_Implementation(ACorvainPlayerController* InteractingController) { return true; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void GainFocus(ACorvainPlayerController* InteractingController);
	virtual void GainFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void LoseFocus(ACorvainPlayerController* InteractingController);
	virtual void LoseFocus_Implementation(ACorvainPlayerController* InteractingController) {}
	// A plain virtual, not an event: Blueprint can't override it, and callers need a native
	// interface pointer.
	virtual bool SendFocusChangesToServer() const { return false; }
	virtual void ServerClientGainFocus(ACorvainPlayerController* InteractingController) {}
	virtual void ServerClientLoseFocus(ACorvainPlayerController* InteractingController) {}
	// Zero means no hold time. The answer may depend on the controller, so ask again for each
	// player rather than reuse an earlier result.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	float GetInteractionDelay(ACorvainPlayerController* InteractingController);
	virtual float GetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController) { return 0.f; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool GetInteractionDelayRequired(ACorvainPlayerController* InteractingController);
	virtual bool GetInteractionDelayRequired_Implementation(ACorvainPlayerController* InteractingController) { return false; }
	// Added to the inverse distance in CalcDefaultScore, so small numbers weigh a lot. A bias of
	// 0.01 lifts a target at 100 cm from 0.01 to 0.02, level with an unbiased one at 50 cm.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	float GetInteractionScoreBias();
	virtual float GetInteractionScoreBias_Implementation() { return 0.f; }
	// False unless a class opts in, as the hook-shot target does so that it can be used in
	// mid-air.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool IsAllowedWhenJumping(ACorvainPlayerController* InteractingController);
	virtual bool IsAllowedWhenJumping_Implementation(ACorvainPlayerController* InteractingController) { return false; }
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	void EndAnalysing(ACorvainPlayerController* InteractingController);
	virtual void EndAnalysing_Implementation(ACorvainPlayerController* InteractingController) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool ShouldInputBeDelayed() const;
	virtual bool ShouldInputBeDelayed_Implementation() const { return false; }
	// Native implementers allow the secondary interaction by default, although SecondaryInteract
	// itself returns false until it is overridden.
	UFUNCTION(BlueprintNativeEvent, Category = "Interaction")
	bool IsSecondaryInteractionAllowed() const;
	virtual bool IsSecondaryInteractionAllowed_Implementation() const { return true; }
};
