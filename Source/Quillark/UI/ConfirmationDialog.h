#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "ConfirmationDialog.generated.h"

// The base of the content's confirmation dialogs; whoever opens one sets its prompt.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UConfirmationDialog : public UUserWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, Category = "Dialog")
	void SetPrompt(const FText& Prompt);
};
