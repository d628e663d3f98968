/*
 * Declares a notify state that keeps only its configured flags and no data about the mesh, because
 * one notify object serves every mesh that plays the animation.
 */
#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "AnimNotifyState_ControlFlagsOverride.generated.h"

// Over its window, replaces the control flags an enemy's montage action imposes.
UCLASS()
class QUILLARK_API UAnimNotifyState_ControlFlagsOverride : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	// Sent at the window's start with the override on, so the default AllowAll is itself an
	// override and not the absence of one.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	ECharacterControlFlags ControlFlags = ECharacterControlFlags::AllowAll;

private:
	void Apply(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, ECharacterControlFlags Flags, bool bUseOverride) const;
};
