#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_NearbyLedges.generated.h"

// Applies its camera data by the ledge drops the player detects: each drop at least
// LedgeDropMinHeight high weighs by where it lies (ahead of the control direction light, behind
// heavy) and how near its drop is; the summed weight is smoothed every frame, enabled or not, and
// frozen in the air when bUpdateLedgesOnlyOnGround.
UCLASS()
class QUILLARK_API UCameraModifier_NearbyLedges : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FZRNCameraData CameraData;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	bool bUpdateLedgesOnlyOnGround = true;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float LedgeDropMinHeight = 200.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float WeightInterpSpeed = 0.9f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float WeightInterpSpeedWhenDisabled = 5.5f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MinTotalWeight = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MaxTotalWeight = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MinAngleWeight = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MaxAngleWeight = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MinDropDistance = 50.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MaxDropDistance = 500.f;
	// The distance weights cross over: Max at the near end, Min at the far end.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MinDropDistanceWeight = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float MaxDropDistanceWeight = 1.f;

	UPROPERTY(Transient)
	float CurrentWeight = 0.f;
	UPROPERTY(Transient)
	float TargetWeight = 0.f;
	UPROPERTY(Transient)
	bool bUpdateWeight = false;
	UPROPERTY(Transient)
	int32 LedgeDropsNum = 0;
	UPROPERTY(Transient)
	int32 ValidLedgeCount = 0;

	// The distance weight of a drop that far away.
	float DropDistanceWeight(float DropDistance) const;
};
