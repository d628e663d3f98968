#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "GameplayPrediction.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainAbilityBlueprintLibrary.generated.h"

class AActor;
class UGameplayEffect;

// Counted push and pop of gameplay effects on any actor with the game's ability system, so that
// independent requesters (animations, hazards, abilities) can share one effect.
UCLASS()
class QUILLARK_API UCorvainAbilityBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Abilities")
	static FCorvainGameplayEffectHandle PushGameplayEffect(AActor* AbilityActor, TSubclassOf<UGameplayEffect> EffectClass, EGameplayEffectStackType StackType);

	UFUNCTION(BlueprintCallable, Category = "Abilities")
	static FCorvainGameplayEffectHandle PushGameplayEffects(AActor* AbilityActor, const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses, EGameplayEffectStackType StackType);
	// With a valid key (a scoped prediction window's) every application uses it; otherwise a
	// new key is made.
	static FCorvainGameplayEffectHandle PushGameplayEffects(AActor* AbilityActor, const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses, EGameplayEffectStackType StackType,
		FPredictionKey PredictionKey);

	// Pops each class of the handle once and empties the handle.
	UFUNCTION(BlueprintCallable, Category = "Abilities")
	static void PopGameplayEffects(UPARAM(ref) FCorvainGameplayEffectHandle& Handle);

	// -1 pops every push; returns the pushes taken.
	UFUNCTION(BlueprintCallable, Category = "Abilities")
	static int32 PopGameplayEffectByClass(AActor* AbilityActor, TSubclassOf<UGameplayEffect> EffectClass, int32 StacksToRemove);

	UFUNCTION(BlueprintCallable, Category = "Abilities")
	static void PopGameplayEffectsByClass(AActor* AbilityActor, const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses, int32 StacksToRemove);

	UFUNCTION(BlueprintPure, Category = "Abilities")
	static bool GameplayEffectHandle_IsValid(const FCorvainGameplayEffectHandle& Handle);

	// The class's effect lasts a set time (neither instant nor infinite).
	UFUNCTION(BlueprintPure, Category = "Abilities")
	static bool GameplayEffectHasDurationAsPolicy(TSubclassOf<UGameplayEffect> EffectClass);

	// The actor's game ability system, when neither is being destroyed; null otherwise.
	static UCorvainAbilitySystemComponent* FindCorvainAbilitySystem(AActor* AbilityActor);
};
