#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "EnemySoftCollisionComponent.generated.h"

// The enemies' soft collision: heavier tiers push lighter ones aside, equal ones share the push.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemySoftCollisionComponent : public UCharacterSoftCollisionComponent
{
	GENERATED_BODY()

public:
	UEnemySoftCollisionComponent();
	explicit UEnemySoftCollisionComponent(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	int32 GetWeightTier() const { return WeightTier; }

	// Content and tests tune an enemy's tier and push.
	void SetWeightTier(int32 InWeightTier) { WeightTier = InWeightTier; }
	void SetCustomDepenetrationForce(bool bUseCustom, float Force)
	{
		bUseCustomDepenetrationForce = bUseCustom;
		DepenetrationForce = Force;
	}

protected:
	// Only the lighter (or an equal) enemy of a pair moves; an enemy whose root motion is being
	// corrected towards a target is never moved by other enemies.
	virtual void HandleSoftCollision(const FSoftCollisionInstance& Instance, float DeltaTime) override;


	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "SoftCollision")
	int32 WeightTier = 0;

	UPROPERTY(EditAnywhere, Category = "SoftCollision")
	bool bUseCustomDepenetrationForce = false;

	UPROPERTY(EditAnywhere, Category = "SoftCollision")
	float DepenetrationForce = 0.f;
};
