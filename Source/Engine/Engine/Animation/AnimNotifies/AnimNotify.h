#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimNotify.generated.h"

class UAnimSequenceBase;
class USkeletalMeshComponent;

// An event at one time of an animation: runs when the play position passes it.
UCLASS(Abstract, Blueprintable, EditInlineNew)
class ENGINE_API UAnimNotify : public UObject
{
	GENERATED_BODY()

public:
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) {}
};
