#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "HUDLabel.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHUDLabelUpdatedSignature);

// A label shown in the world over the actor that owns it, such as a pickup's name and details.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHUDLabel : public USceneComponent
{
	GENERATED_BODY()

public:
	// Rebuilds the label widget's content from the labelled actor and raises OnWidgetUpdated;
	// nothing without a live widget.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void UpdateWidget();

	// Shows or hides the label in the world.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetLabelVisibility(bool bVisible) { bLabelVisible = bVisible; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsLabelVisible() const { return bLabelVisible; }

	// The widget that shows the label; content makes it.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "HUD")
	UObject* LabelWidget = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "HUD")
	FHUDLabelUpdatedSignature OnWidgetUpdated;

private:
	bool bLabelVisible = false;
};
