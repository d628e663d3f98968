#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/LocalDamageMultiplier.h"
#include "DamageMultiplierManagerComponent.generated.h"

/*
 * Sits on a damaged actor and answers the damage multiplier of a hit location: shape components
 * of the owner mark weak points (above 1) or tougher parts (below 1); objects may add global
 * multipliers that scale every located hit. The health component multiplies a hit's damage by the
 * answer and takes an answer above 1 as a weak-point hit.
 *
 * Shapes are resolved by name at begin play and after every later ApplySettings; an inactive
 * shape does not count. A global multiplier of a destroyed requester stops counting.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDamageMultiplierManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// Replaces the located multipliers; an empty list keeps the component's own.
	UFUNCTION(BlueprintCallable, Category = "Damage")
	void ApplySettings(const FEnemyLocalDamageMultiplierSettings& Settings);

	// With weak points switched off, the default multiplier; otherwise the largest multiplier of
	// the active shapes containing the location (the default when none does); times the global
	// product either way.
	UFUNCTION(BlueprintCallable, Category = "Damage")
	float GetLocalDamageMultiplierForLocation(const FVector& Location);

	UFUNCTION(BlueprintPure, Category = "Damage")
	float GetGlobalDamageMultiplier() const;

	// A second request from the same object replaces its value.
	UFUNCTION(BlueprintCallable, Category = "Damage")
	void RequestGlobalDamageMultiplier(UObject* RequestSource, float Multiplier);

	UFUNCTION(BlueprintCallable, Category = "Damage")
	void RemoveGlobalDamageMultiplier(UObject* RequestSource);

	// Resolves each entry's shape name among the owner's shape components (ignoring case).
	void CacheShapeComponents();

	const TArray<FLocalDamageMultiplier>& GetLocalDamageMultipliers() const { return LocalDamageMultipliers; }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	TArray<FLocalDamageMultiplier> LocalDamageMultipliers;

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DefaultDamageMultiplier = 1.f;

	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Transient, Category = "Damage")
	TMap<UObject*, float> RequestedGlobalMultipliers;

private:
	static bool IsLocationInsideShape(const UShapeComponent* Shape, const FVector& Location);
};
