#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenEntry.generated.h"

class UZRNScreenWidget;

// One screen of the stack and where it is in its life: entered once its enter transition is
// over, pending while it runs.
USTRUCT(BlueprintType)
struct ZRNSCREEN_API FZRNScreenEntry
{
	GENERATED_BODY()

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Screen")
	UZRNScreenWidget* Screen = nullptr;
	// Real seconds of enter transition left; 0 once it is over or with none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Screen")
	float EnterTransitionLeft = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Screen")
	bool bPending = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Screen")
	bool bEntered = false;

	bool IsValid() const;
	bool IsA(const UClass* Class) const;
	UZRNScreenWidget* Get() const { return IsValid() ? Screen : nullptr; }
};
