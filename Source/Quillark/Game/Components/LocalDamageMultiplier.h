#pragma once

#include "CoreMinimal.h"
#include "LocalDamageMultiplier.generated.h"

class UShapeComponent;

// The multiplier of hits inside one shape component of the owner.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocalDamageMultiplier
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Damage")
	FString ShapeComponentName;

	UPROPERTY(EditAnywhere, Category = "Damage")
	float DamageMultiplierValue = 1.f;

	UPROPERTY(EditAnywhere, Category = "Damage")
	bool bActiveByDefault = true;

	// A note for designers.
	UPROPERTY(EditAnywhere, Category = "Damage")
	FString Comment;

	// The shape found for ShapeComponentName.
	UPROPERTY(Transient)
	UShapeComponent* ShapeComponent = nullptr;
};

// The form in which an enemy data asset hands its located multipliers over.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyLocalDamageMultiplierSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	TArray<FLocalDamageMultiplier> LocalDamageMultipliers;
};
