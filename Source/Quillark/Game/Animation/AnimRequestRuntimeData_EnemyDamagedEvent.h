/*
 * Extends the enemy action parameters with the damage event that caused the action, replicated
 * along with the inherited location.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "AnimRequestRuntimeData_EnemyDamagedEvent.generated.h"

// An action answering damage: the hit, and where it came from as the location.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestRuntimeData_EnemyDamagedEvent : public UAnimRequestRuntimeData_EnemyAction
{
	GENERATED_BODY()

public:
	// Has a name of its own because Unreal's header tool rejects a UFUNCTION that repeats a
	// parent's name with different parameters.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	static UAnimRequestRuntimeData_EnemyDamagedEvent* CreateData_EnemyDamagedEvent(UObject* Outer, const FCorvainDamageEvent& InDamageEvent, FVector InLocation);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Animation")
	FCorvainDamageEvent DamageEvent;
};
