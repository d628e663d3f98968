#pragma once

#include "CoreMinimal.h"
#include "UI/OverlayHUD_Base.h"
#include "DebugOverlayHUD.generated.h"

class UTextBlock;

// Content's logic of the HUD's overlay until content scripts exist: the hold-to-skip prompt's
// text shows the hold's percent at the prompt's opacity (0 while no skip can be made).
UCLASS(Blueprintable)
class QUILLARK_API UDebugOverlayHUD : public UOverlayHUD_Base
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Skip", meta = (BindWidgetOptional))
	UTextBlock* SkipPrompt = nullptr;

	static void InstallContentLogic();

private:
	void ShowSkipState(float Percent, float Opacity);
};
