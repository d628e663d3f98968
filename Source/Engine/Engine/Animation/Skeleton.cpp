/*
 * Turns a curve name into its place in AnimCurveNames. MaxCurveUID means "not found", so the
 * highest usable UID is 65534.
 */
#include "Animation/Skeleton.h"

const FName USkeleton::AnimCurveMappingName(TEXT("AnimationCurves"));

USkeleton::AnimCurveUID USkeleton::GetUIDByName(const FName& ContainerName, const FName& Name) const
{
	const int32 Index = ContainerName == AnimCurveMappingName && !Name.IsNone() ? AnimCurveNames.IndexOfByKey(Name) : INDEX_NONE;
	return Index != INDEX_NONE && Index < MaxCurveUID ? static_cast<AnimCurveUID>(Index) : MaxCurveUID;
}
