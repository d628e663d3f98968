#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "DebugHUDWidget.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDebugHudVisibilityChangedSignature, bool, IsVisible);

// A debug screen that can be shown and hidden and tells of each change (and of its state when it
// comes on screen).
UCLASS(Blueprintable)
class QUILLARK_API UDebugHUDWidget : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void ChangeVisibility(bool bVisible);
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void ToggleVisibility();

	UPROPERTY(BlueprintAssignable, Category = "Debug")
	FDebugHudVisibilityChangedSignature OnDebugHudVisibilityChanged;

protected:
	virtual void NativeConstruct() override;

	UPROPERTY(Transient)
	bool bCurrentlyVisible = false;

private:
	void ApplyVisibility();
};
