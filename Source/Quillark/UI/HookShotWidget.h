#pragma once

#include "CoreMinimal.h"
#include "UI/ActorAdornmentWidget.h"
#include "HookShotWidget.generated.h"

class UHookShotTargetComponent;

// The marker of a hook-shot target on the local player's HUD: shown while the target can be
// seen, told whether it is in range and whether it has the player's focus. Content draws it.
UCLASS(Blueprintable)
class QUILLARK_API UHookShotWidget : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	// 1: the target is in range (usable); -1: it is not.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "HookShot")
	void SetInRange(int32 InRange);
	virtual void SetInRange_Implementation(int32 InRange) { InRangeState = InRange; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "HookShot")
	void OnInteractableGainFocus();
	virtual void OnInteractableGainFocus_Implementation() { bFocused = true; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "HookShot")
	void OnInteractableLoseFocus();
	virtual void OnInteractableLoseFocus_Implementation() { bFocused = false; }

	int32 GetInRange() const { return InRangeState; }
	bool HasFocus() const { return bFocused; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "HookShot")
	UHookShotTargetComponent* Target = nullptr;

private:
	int32 InRangeState = 0;
	bool bFocused = false;
};
