#pragma once

#include "CoreMinimal.h"
#include "UI/PauseMenu.h"
#include "FocusLostWidget.generated.h"

// The screen shown while the game window has lost the user's focus. It pauses the game, keeps the
// effects running on a multiplayer connection and reports every key and mouse button to
// input-type tracking before its children see them. Its look is content.
UCLASS(Blueprintable)
class QUILLARK_API UFocusLostWidget : public UPauseMenu
{
	GENERATED_BODY()

public:
	UFocusLostWidget();

protected:
	virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
};
