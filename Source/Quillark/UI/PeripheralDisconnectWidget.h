#pragma once

#include "CoreMinimal.h"
#include "UI/PauseMenu.h"
#include "UI/PeripheralType.h"
#include "PeripheralDisconnectWidget.generated.h"

// The screen that tells the player an input device went away; the HUD hands it the device's kind
// as it opens. It pauses the game, keeps the effects running on a multiplayer connection and
// reports every key and mouse button to input-type tracking before its children see them. Its
// look is content.
UCLASS(Blueprintable)
class QUILLARK_API UPeripheralDisconnectWidget : public UPauseMenu
{
	GENERATED_BODY()

public:
	UPeripheralDisconnectWidget();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Peripheral", meta = (EditConst))
	EPeripheralType PeripheralType = EPeripheralType::Controller;

protected:
	virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
};
