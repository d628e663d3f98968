#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "SayAnimInstanceInterface.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API USayAnimInstanceInterface : public UInterface
{
	GENERATED_BODY()
};

// An animation instance that animates its character's face while the character speaks.
class QUILLARK_API ISayAnimInstanceInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Say")
	void SayBegin();
	virtual void SayBegin_Implementation() {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Say")
	void SayEnd();
	virtual void SayEnd_Implementation() {}

	// The voice got loud enough to move the mouth (true) or quiet again (false).
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Say")
	void SayAnimate(bool bNewAnimate);
	virtual void SayAnimate_Implementation(bool bNewAnimate) {}
};
