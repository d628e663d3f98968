#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "MotionWarpData.generated.h"

class UAnimMontage;
class UCurveFloat;
class UGameplayEffect;

// A point the warped mesh passes: where (in the frame of the warp's end), when, and the effects
// the character has while it heads for it.
USTRUCT(BlueprintType)
struct QUILLARK_API FMotionWarpPoint
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") bool bEnabled = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") FName PointName;
	// Seconds into the warp.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") float PointTime = 0.f;
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Warp") float CorrectionAlpha = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") FTransform PointTransform;
	// Degrees the turn towards the point may differ from the warp's facing; 0: any.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") float FacingMaxYawDifference = 0.f;
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Warp") FVector2D FacingTimeRange = FVector2D::ZeroVector;
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Warp") FVector2D TranslationTimeRange = FVector2D::ZeroVector;
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Warp") FVector2D RotationTimeRange = FVector2D::ZeroVector;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") TArray<TSubclassOf<UGameplayEffect>> GameplayEffects;
};

// A motion warp: a montage and the points along which the mesh is carried from where the
// character was to where the capsule already is (the ledge vault's warps).
UCLASS(BlueprintType)
class QUILLARK_API UMotionWarpData : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") bool bRotateActorToEndRot = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") UAnimMontage* AnimMontage = nullptr;
	// The warp's clock is the montage's position instead of its own.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") bool bUseMontageTiming = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") float AnimMontagePlayRate = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") float AnimMontageStartTime = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") TArray<FMotionWarpPoint> MotionWarpPoints;
	// Where the mesh is forward (X) and up (Z) along the warp, in place of the points' own.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") UCurveFloat* ForwardCurve = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Warp") UCurveFloat* UpCurve = nullptr;
};
