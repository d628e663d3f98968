#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyDamagedEvent.h"
#include "AnimRequestRuntimeData_HitReactionEvent.generated.h"

// A hit reaction's parameters; the two flags stay on the machine that set them.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestRuntimeData_HitReactionEvent : public UAnimRequestRuntimeData_EnemyDamagedEvent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Animation")
	static UAnimRequestRuntimeData_HitReactionEvent* CreateData_HitReactionEvent(UObject* Outer, const FCorvainDamageEvent& InDamageEvent, FVector InLocation, bool bInIsInterrupting);

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bIsInterrupting = false;

	// The stagger waited for its delaying objects.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bWasDelayed = false;
};
