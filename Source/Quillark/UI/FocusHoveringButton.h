#pragma once

#include "CoreMinimal.h"
#include "Components/Button.h"
#include "FocusHoveringButton.generated.h"

// A button whose hovered look follows the keyboard or gamepad focus as well as the mouse, and
// which takes the focus when the mouse enters it (SFocusHoveringButton).
UCLASS()
class QUILLARK_API UFocusHoveringButton : public UButton
{
	GENERATED_BODY()

public:
	virtual void SynchronizeProperties() override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
};
