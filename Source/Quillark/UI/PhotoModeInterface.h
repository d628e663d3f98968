#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "PhotoModeInterface.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UPhotoModeInterface : public UInterface
{
	GENERATED_BODY()
};

// A photo mode screen content builds: the HUD tells it where it was entered from, and the
// screen's content keeps whether the player model is hidden in the picture.
class QUILLARK_API IPhotoModeInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "PhotoMode")
	bool GetModelHidden();
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "PhotoMode")
	void SetEnteredState(bool EnteredFromSystemMenu);
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "PhotoMode")
	void SetModelHidden(bool Hidden);

	virtual bool GetModelHidden_Implementation() { return false; }
	virtual void SetEnteredState_Implementation(bool EnteredFromSystemMenu) {}
	virtual void SetModelHidden_Implementation(bool Hidden) {}
};
