#pragma once

#include "CoreMinimal.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "DebugLabelContainer.generated.h"

class UBorder;

// Content's logic of the world label's frame until content scripts exist: the content widget goes
// into the frame's border, and the frame shows only while the label asks for its visibility
// effect (its line drawn to the end, the target in sight).
UCLASS(Blueprintable)
class QUILLARK_API UDebugLabelContainer : public UAnimatedLabelContainerWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Label", meta = (BindWidgetOptional))
	UBorder* ContentBorder = nullptr;

	static void InstallContentLogic();
};
