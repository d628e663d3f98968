#pragma once

#include "CoreMinimal.h"
#include "ZRNUserWidget.h"
#include "MediaUserWidget.generated.h"

// The base of widgets that play media: while one is up the player's input reaches both the game
// and the widgets, and the mouse cursor is hidden.
UCLASS(Blueprintable)
class QUILLARK_API UMediaUserWidget : public UZRNUserWidget
{
	GENERATED_BODY()

protected:
	virtual void NativeConstruct() override;
};
