#pragma once

#include "CoreMinimal.h"
#include "UI/ActorAdornmentWidget.h"
#include "HookShotWidget.generated.h"

class UHookShotTargetComponent;

// The marker over a hook-shot target point, an adornment the target component places and aims
// itself (the manager never moves it). It only turns the component's notices into events that
// content animates.
UCLASS(Blueprintable)
class QUILLARK_API UHookShotWidget : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UHookShotWidget();

	// 1 in range, -1 out of range; events only on a change (the component scores every frame).
	void SetInRange(int32 Value);

	UFUNCTION(BlueprintImplementableEvent, Category = "HookShot")
	void OnInteractableInRange();
	UFUNCTION(BlueprintImplementableEvent, Category = "HookShot")
	void OnInteractableOutRange();
	UFUNCTION(BlueprintImplementableEvent, Category = "HookShot")
	void OnInteractableGainFocus();
	UFUNCTION(BlueprintImplementableEvent, Category = "HookShot")
	void OnInteractableLoseFocus();

	UPROPERTY(Transient, Instanced, BlueprintReadOnly, Category = "HookShot")
	UHookShotTargetComponent* HookShotTarget = nullptr;
	// 1 in range, -1 out of range, 0 not yet known.
	UPROPERTY(Transient)
	int32 InRange = 0;
};
