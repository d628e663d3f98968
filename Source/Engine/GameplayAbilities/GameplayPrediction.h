#pragma once

#include "CoreMinimal.h"
#include "GameplayPrediction.generated.h"

class UAbilitySystemComponent;

// Names one predicted action of a client. A key is valid above 0; 0 means "not predicted".
USTRUCT()
struct GAMEPLAYABILITIES_API FPredictionKey
{
	GENERATED_BODY()

	FPredictionKey() = default;

	// A valid key no earlier call of this process has given.
	static FPredictionKey CreateNewPredictionKey(const UAbilitySystemComponent* OwningComponent);

	bool IsValidKey() const { return Current > 0; }
	bool operator==(const FPredictionKey& Other) const { return Current == Other.Current; }
	bool operator!=(const FPredictionKey& Other) const { return Current != Other.Current; }
	FString ToString() const { return FString::Printf(TEXT("%d"), (int32)Current); }

	UPROPERTY()
	int16 Current = 0;
};

// Gives the component a fresh key for the length of a scope (a client's predicted activation)
// and restores the one it had before. On the authority it does nothing.
struct GAMEPLAYABILITIES_API FScopedPredictionWindow
{
	explicit FScopedPredictionWindow(UAbilitySystemComponent* InComponent, bool bCanGenerateNewKey = true);
	// On the authority: the component works under a client's key for the scope (a predicted
	// action the client reported); elsewhere it does nothing.
	FScopedPredictionWindow(UAbilitySystemComponent* InComponent, FPredictionKey InPredictionKey, bool bInSetReplicatedPredictionKey = true);
	~FScopedPredictionWindow();

	FScopedPredictionWindow(const FScopedPredictionWindow&) = delete;
	FScopedPredictionWindow& operator=(const FScopedPredictionWindow&) = delete;

private:
	UAbilitySystemComponent* Component = nullptr;
	FPredictionKey Restore;
	bool bSetKey = false;
};
