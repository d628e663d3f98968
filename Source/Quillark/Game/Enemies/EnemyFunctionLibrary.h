#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "EnemyFunctionLibrary.generated.h"

class UAnimMetaData;
class UAnimMontage;

// Enemy Blueprints' helpers: the lead a projectile needs on a moving target, and montage
// section look-ups.
UCLASS()
class QUILLARK_API UEnemyFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The velocity a projectile leaving ProjectilePositionInitial at ProjectileSpeed needs to meet a
	// target moving from TargetPositionInitial at TargetVelocityInitial (the later meeting when
	// there are two), and the meeting point in OutputLocation. Without any meeting it returns the
	// target's position and leaves OutputLocation as it was.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Aim")
	static FVector GetPredictiveProjectileDirection(FVector TargetPositionInitial, FVector TargetVelocityInitial, FVector ProjectilePositionInitial,
		float ProjectileSpeed, FVector& OutputLocation);

	// -1 without a montage or such a section.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Animation")
	static int32 GetSectionIndexFromMontage(UAnimMontage* AnimMontage, FName InSectionName);
	// 0 without a montage.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Animation")
	static float GetSectionLengthFromMontage(UAnimMontage* AnimMontage, int32 SectionIndex);
	// Empty without a montage.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Animation")
	static TArray<UAnimMetaData*> GetSectionMetaDataFromMontage(UAnimMontage* AnimMontage, FName SectionName, bool bIncludeSequence, FName SlotName);
};
