#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_NearbyEnemies.generated.h"

class AEnemyBase;
class UCurveFloat;

// Applies its camera data the more hunting enemies stand near the player and the more of them
// stand behind the view; on while any such enemy is near.
UCLASS()
class QUILLARK_API UCameraModifier_NearbyEnemies : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FZRNCameraData CameraData;
	// Maps the threat alpha (0..1) to the applied alpha.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* WeightCurve = nullptr;
	// Maps an enemy's distance term (the fourth power of its distance over the radius) to its weight.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* DistanceWeightCurve = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float EnemyCheckDistance = 1800.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float EnemyNormalWeight = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float EnemyBehindWeight = 0.5f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float WeightInterpSpeed = 2.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MinThreatWeight = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MaxThreatWeight = 1.f;

	UPROPERTY(Transient)
	TSet<AEnemyBase*> Enemies;
	UPROPERTY(Transient)
	float CurrentThreatWeight = 0.f;

	// The summed threat of the gathered enemies around P for a view looking along Forward.
	float ThreatWeight(const FVector& P, const FVector& Forward) const;
};
