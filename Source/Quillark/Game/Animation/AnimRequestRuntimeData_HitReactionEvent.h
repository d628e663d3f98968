#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestRuntimeData_Base.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "AnimRequestRuntimeData_HitReactionEvent.generated.h"

// What a hit-reaction request plays from: the hit and where it came from.
UCLASS(Blueprintable, BlueprintType)
class QUILLARK_API UAnimRequestRuntimeData_HitReactionEvent : public UAnimRequestRuntimeData_Base
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	FCorvainDamageEvent DamageEvent;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	FVector SourceLocation = FVector::ZeroVector;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	bool bIsInterrupting = false;

	// The stagger waited for its delaying objects.
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	bool bWasDelayed = false;
};
