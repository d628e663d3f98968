#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "HasHealthBar.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UHasHealthBar : public UInterface
{
	GENERATED_BODY()
};

// A character the HUD may give a floating health bar: whether to show one, whether it asked to
// hide it for now, and where the bar is divided.
class QUILLARK_API IHasHealthBar
{
	GENERATED_BODY()

public:
	// The fractions of the bar at which it is divided, in order.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Health")
	TArray<float> GetHealthBarDivisors() const;
	virtual TArray<float> GetHealthBarDivisors_Implementation() const { return {0.33f, 0.66f}; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Health")
	bool ShouldShowHealthBar() const;
	virtual bool ShouldShowHealthBar_Implementation() const { return true; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Health")
	bool WasRequestedToHideHealthBar() const;
	virtual bool WasRequestedToHideHealthBar_Implementation() const { return false; }
};
