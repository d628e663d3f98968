#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimNotify.generated.h"

class UAnimSequenceBase;
class USkeletalMeshComponent;
struct FBranchingPointNotifyPayload;

// An event at one time of an animation: runs when the play position passes it.
UCLASS(Abstract, Blueprintable, EditInlineNew)
class ENGINE_API UAnimNotify : public UObject
{
	GENERATED_BODY()

public:
	// The notify's name in the editor's timeline; its class name unless a subclass says more.
	virtual FString GetNotifyName() const;
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) {}
	// A montage's notify, with which instance plays it; by default the plain Notify.
	virtual void BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload);
};
