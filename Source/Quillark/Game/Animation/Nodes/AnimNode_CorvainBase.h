#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNodeBase.h"
#include "Game/Animation/Nodes/AnimNode_CorvainSkeletalControlBase.h"
#include "AnimNode_CorvainBase.generated.h"

// The game's pose nodes: they know the character they pose.
USTRUCT()
struct QUILLARK_API FAnimNode_CorvainBase : public FAnimNode_Base
{
	GENERATED_BODY()

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;

protected:
	FCorvainAnimNodeOwner Owner;
};
