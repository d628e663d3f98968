#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimNotifyState_SimulatePhysics.generated.h"

// Over its window the mesh simulates physics: the bodies from RootBoneToSimulate down (the
// bone's own included), or the whole mesh without a bone.
UCLASS(EditInlineNew)
class QUILLARK_API UAnimNotifyState_SimulatePhysics : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override { return TEXT("Simulate Physics"); }
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName RootBoneToSimulate;

private:
	void SetSimulate(USkeletalMeshComponent* MeshComp, bool bSimulate) const;
};
