#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Templates/SubclassOf.h"
#include "HUDLabel.generated.h"

class UHUDLabelWidget;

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

	// The widget becomes one of Class (none for no class); the old one goes.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetLabelWidgetClass(TSubclassOf<UHUDLabelWidget> Class);
	UFUNCTION(BlueprintPure, Category = "HUD")
	UObject* GetContentWidget() const { return LabelWidget; }
	// The object whose details the label shows (none: its owner's).
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetTargetObject(UObject* Object) { TargetObject = Object; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	UObject* GetTargetObject() const { return TargetObject; }

	// The widget that shows the label; content makes it.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "HUD")
	UObject* LabelWidget = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	TSubclassOf<UHUDLabelWidget> LabelWidgetClass;
	// The animated container the label widget sits in on the screen; content gives it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	TSubclassOf<UObject> AnimatedContainerWidgetClass;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UObject* TargetObject = nullptr;

	// Shown only while its owner is the player's target; hidden behind geometry; kept clear of
	// the player; moved sideways on the screen.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bTargetVisibilityCheck = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bOccludedVisibilityCheck = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bAvoidPlayer = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "HUD")
	bool bUseHorizontalOffset = true;

	UPROPERTY(BlueprintAssignable, Category = "HUD")
	FHUDLabelUpdatedSignature OnWidgetUpdated;

private:
	bool bLabelVisible = false;
};
