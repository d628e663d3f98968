#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialNetworkError.h"
#include "UI/PauseMenu.h"
#include "NetworkErrorTutorialWidget.generated.h"

// The screen that explains a network or online-service error that ended or prevented co-op; the
// social manager opens it with the error and whether the host removed the player. It pauses the
// game, keeps the effects running on a multiplayer connection and reports every key and mouse
// button to input-type tracking before its children see them. Its texts are content.
UCLASS(Blueprintable)
class QUILLARK_API UNetworkErrorTutorialWidget : public UPauseMenu
{
	GENERATED_BODY()

public:
	UNetworkErrorTutorialWidget();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Network", meta = (EditConst))
	ESocialNetworkError FailureType = ESocialNetworkError::NetDriverError;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Network", meta = (EditConst))
	bool bWasKicked = false;

protected:
	virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
};
