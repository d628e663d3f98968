#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimNotifyState.generated.h"

class UAnimSequenceBase;
class USkeletalMeshComponent;

// A window of an animation: begins when the play position enters it, ticks while the position
// moves inside it, ends when the position leaves it or the animation stops inside it.
UCLASS(Abstract, Blueprintable, EditInlineNew)
class ENGINE_API UAnimNotifyState : public UObject
{
	GENERATED_BODY()

public:
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) {}
	virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime) {}
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) {}
};
