#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "HUDLabelWidget.generated.h"

class AActor;
class APlayerCharacter;

// Runs when the label gives the widget its target; the widget's frame binds it.
DECLARE_DYNAMIC_DELEGATE_ThreeParams(FHUDLabelTargetSetSignature, UObject*, TargetObject, AActor*, LabelOwner, APlayerCharacter*, PlayerCharacter);

// The widget a world label shows; content subclasses it. Headless it is a plain object that
// keeps what it would draw.
UCLASS(Blueprintable)
class QUILLARK_API UHUDLabelWidget : public UObject
{
	GENERATED_BODY()

public:
	// The HUD asks every label to take its colours again (the colour settings changed).
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void ReceiveUpdateColors();

	FHUDLabelTargetSetSignature TargetSetCallback;
};
