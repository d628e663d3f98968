#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNode_SubInput.generated.h"

// The entry of an anim instance that runs inside another's graph: the node there copies the pose
// and curves it computed so far into InputPose and InputCurve before evaluating the instance,
// and this node hands them on.
USTRUCT()
struct ENGINE_API FAnimNode_SubInput : public FAnimNode_Base
{
	GENERATED_BODY()

	// The given pose when it has the evaluated bones (the reference pose otherwise).
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;

	TArray<FTransform> InputPose;
	FBlendedCurve InputCurve;
};
