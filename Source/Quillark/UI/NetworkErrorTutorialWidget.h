#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialNetworkError.h"
#include "ZRNScreenWidget.h"
#include "NetworkErrorTutorialWidget.generated.h"

/*
 * The screen that tells the player why co-op ended or could not start. The social manager sets
 * the error and whether the host removed the player before the screen enters; content chooses
 * the words. The player closes it with the confirm key (Enter, space or the gamepad's bottom face
 * button), which takes it off the stack.
 */
UCLASS(Blueprintable)
class QUILLARK_API UNetworkErrorTutorialWidget : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Network Error")
	ESocialNetworkError FailureType = ESocialNetworkError::NetDriverError;

	UPROPERTY(BlueprintReadOnly, Category = "Network Error")
	bool bWasKicked = false;

protected:
	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
};
