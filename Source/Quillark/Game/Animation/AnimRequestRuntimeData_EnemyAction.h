/*
 * Declares request parameters that carry a location and a target actor, both replicated on top of
 * the base's request id. The damage-driven runtime data builds on this class and reuses the
 * location.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestRuntimeData_Base.h"
#include "AnimRequestRuntimeData_EnemyAction.generated.h"

class AActor;

// Where an enemy's action goes: a location and the actor it aims at.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestRuntimeData_EnemyAction : public UAnimRequestRuntimeData_Base
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Animation")
	static UAnimRequestRuntimeData_EnemyAction* Create(UObject* Outer, FVector InLocation, AActor* InTargetActor);

	// "X=%3.3f Y=%3.3f Z=%3.3f" of Location.
	virtual FString ToString_Implementation() const override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Transient, Category = "Animation")
	FVector Location = FVector::ZeroVector;

	// Stays null when the object comes from a damage event or hit reaction factory, since those
	// set only the location.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Transient, Category = "Animation")
	AActor* TargetActor = nullptr;
};
