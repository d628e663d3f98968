#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "EnemySoftCollisionComponent.generated.h"

// The enemies' soft collision: heavier tiers push lighter ones aside.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemySoftCollisionComponent : public UCharacterSoftCollisionComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	int32 GetWeightTier() const { return WeightTier; }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "SoftCollision")
	int32 WeightTier = 0;

	UPROPERTY(EditAnywhere, Category = "SoftCollision")
	bool bUseCustomDepenetrationForce = false;

	UPROPERTY(EditAnywhere, Category = "SoftCollision")
	float DepenetrationForce = 0.f;
};
