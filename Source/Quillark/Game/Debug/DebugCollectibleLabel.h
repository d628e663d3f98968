#pragma once

#include "CoreMinimal.h"
#include "UI/CollectibleLabelWidget.h"
#include "DebugCollectibleLabel.generated.h"

class UTextBlock;

// Content's logic of a pickup's or interactable's label until content scripts exist: the title
// and the prompt of the details the label hands over, the prompt shown while the label is.
UCLASS(Blueprintable)
class QUILLARK_API UDebugCollectibleLabel : public UCollectibleLabelWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Label", meta = (BindWidgetOptional))
	UTextBlock* Text_Title = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Label", meta = (BindWidgetOptional))
	UTextBlock* Text_Prompt = nullptr;

	static void InstallContentLogic();

private:
	void ShowDetails(const FHUDDetailsData& Details);
};
