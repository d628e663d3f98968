#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Curves/CurveFloat.h"
#include "AnimNotifyState_MaterialProperty.generated.h"

class AEnemyBase;
class UCurveFloat;

/**
 * Drives a scalar parameter of an enemy's dynamic material instances along a curve over the
 * notify's window of a montage, and gives back the values they had when the window began. Acts
 * only on a mesh whose anim instance is a character anim instance of an enemy.
 */
UCLASS(EditInlineNew, meta = (DisplayName = "Material Property"))
class QUILLARK_API UAnimNotifyState_MaterialProperty : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime) override;
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	FName ParameterName;

	// The value over the window (0 at its start, 1 at its end); CustomCurve when not set.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	UCurveFloat* ValueCurve = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	FRuntimeFloatCurve CustomCurve;

private:
	static AEnemyBase* FindEnemy(const USkeletalMeshComponent* MeshComp);
	// Where in the window the montage's position is, or false when Animation is not a montage
	// the mesh plays or the window is not one of its notifies.
	bool GetWindowProgress(const USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float& OutProgress) const;

	// The parameter's values at the window's start, one per material instance.
	UPROPERTY(Transient)
	TArray<float> DefaultMaterialValues;
};
