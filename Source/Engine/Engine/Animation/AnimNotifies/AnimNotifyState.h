#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimNotifyState.generated.h"

class UAnimSequenceBase;
class USkeletalMeshComponent;
struct FBranchingPointNotifyPayload;

// A window of an animation: begins when the play position enters it, ticks while the position
// moves inside it, ends when the position leaves it or the animation stops inside it.
UCLASS(Abstract, Blueprintable, EditInlineNew)
class ENGINE_API UAnimNotifyState : public UObject
{
	GENERATED_BODY()

public:
	// The notify's name in the editor's timeline; its class name unless a subclass says more.
	virtual FString GetNotifyName() const;
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) {}
	virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime) {}
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) {}
	// A montage's window, with which instance plays it; by default the plain calls above.
	virtual void BranchingPointNotifyBegin(FBranchingPointNotifyPayload& BranchingPointPayload);
	virtual void BranchingPointNotifyTick(FBranchingPointNotifyPayload& BranchingPointPayload, float FrameDeltaTime);
	virtual void BranchingPointNotifyEnd(FBranchingPointNotifyPayload& BranchingPointPayload);
};
