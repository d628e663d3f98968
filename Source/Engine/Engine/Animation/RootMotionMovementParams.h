#pragma once

#include "CoreMinimal.h"

// Root motion gathered from the animation since it was last taken: one transform in the mesh's
// space, the pieces composed in order and each weighted by its montage's blend weight.
struct ENGINE_API FRootMotionMovementParams
{
	bool bHasRootMotion = false;
	FTransform RootMotionTransform = FTransform::Identity;

	const FTransform& GetRootMotionTransform() const { return RootMotionTransform; }
	void Set(const FTransform& InTransform)
	{
		bHasRootMotion = true;
		RootMotionTransform = InTransform;
	}
	// Appends a piece that starts where the gathered motion ends.
	void Accumulate(const FTransform& InTransform);
	void AccumulateWithBlend(const FTransform& InTransform, float BlendWeight);
	void Accumulate(const FRootMotionMovementParams& Other);
	void ScaleRootMotionTranslation(float TranslationScale) { RootMotionTransform.SetTranslation(RootMotionTransform.GetTranslation() * TranslationScale); }
	void Clear()
	{
		bHasRootMotion = false;
		RootMotionTransform = FTransform::Identity;
	}
};
