#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "PreviewSampleInterface.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UPreviewSampleInterface : public UInterface
{
	GENERATED_BODY()
};

// A preview panel of the settings screen.
class QUILLARK_API IPreviewSampleInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Settings")
	void OnStartDisplaying();
	virtual void OnStartDisplaying_Implementation() {}

	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Settings")
	void OnStopDisplaying();
	virtual void OnStopDisplaying_Implementation() {}

	// The panel refreshes what it shows of the player's profile.
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Settings")
	void OnUpdatedPlayerProfileInfo();
	virtual void OnUpdatedPlayerProfileInfo_Implementation() {}
};
