#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "HasHealthBar.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UHasHealthBar : public UInterface
{
	GENERATED_BODY()
};

// A character the HUD may give a floating health bar.
class QUILLARK_API IHasHealthBar
{
	GENERATED_BODY()

public:
	// The health fractions at which content divides the bar.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Health Bar")
	TArray<float> GetHealthBarDivisors() const;
	virtual TArray<float> GetHealthBarDivisors_Implementation() const { return {0.33f, 0.66f}; }

	UFUNCTION(BlueprintNativeEvent, Category = "Health Bar")
	bool ShouldShowHealthBar() const;
	virtual bool ShouldShowHealthBar_Implementation() const { return true; }

	// While true the character's bar hides itself.
	UFUNCTION(BlueprintNativeEvent, Category = "Health Bar")
	bool WasRequestedToHideHealthBar() const;
	virtual bool WasRequestedToHideHealthBar_Implementation() const { return false; }
};
