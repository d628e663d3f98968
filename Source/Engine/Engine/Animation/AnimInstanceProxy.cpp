/*
 * Drives a graph of animation nodes through its root: initialise, cache bones, update, then
 * evaluate into a pose. PreUpdate stores the delta and frame counter that UpdateAnimation reads,
 * so it runs first. A change of required bones only raises a flag; the next update or evaluation
 * refreshes the nodes' bone caches before walking the graph.
 */
#include "Animation/AnimInstanceProxy.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimNodeBase.h"
#include "Components/SkeletalMeshComponent.h"

void FAnimInstanceProxy::AddGameThreadPreUpdateNode(FAnimNode_Base* Node)
{
	if (Node != nullptr)
	{
		// A node added twice still gets one PreUpdate per frame.
		GameThreadPreUpdateNodes.AddUnique(Node);
	}
}

void FAnimInstanceProxy::RecalcRequiredBones()
{
	RequiredBones.InitializeTo(FReferenceSkeleton(SkeletalMeshComponent != nullptr ? SkeletalMeshComponent->GetSkeletalMeshAsset() : nullptr));
	bBoneCachesInvalidated = true;
}

void FAnimInstanceProxy::RecalcRequiredBones(const TArray<int32>& SkeletonIndices)
{
	RequiredBones.InitializeTo(FReferenceSkeleton(SkeletalMeshComponent != nullptr ? SkeletalMeshComponent->GetSkeletalMeshAsset() : nullptr), SkeletonIndices);
	bBoneCachesInvalidated = true;
}

void FAnimInstanceProxy::Initialize(UAnimInstance* InAnimInstance)
{
	AnimInstanceObject = InAnimInstance;
	SkeletalMeshComponent = InAnimInstance != nullptr ? InAnimInstance->GetOwningComponent() : nullptr;
	// Before the root's initialisation, so nodes find the required bones already set.
	RecalcRequiredBones();
	if (RootNode != nullptr)
	{
		RootNode->Initialize_AnyThread(FAnimationInitializeContext(this));
	}
	CacheBonesIfNeeded();
}

void FAnimInstanceProxy::CacheBonesIfNeeded()
{
	if (bBoneCachesInvalidated && RootNode != nullptr)
	{
		// Cleared before the call, so an invalidation raised during it survives for the next pass.
		// Without a root the flag stays set.
		bBoneCachesInvalidated = false;
		RootNode->CacheBones_AnyThread(FAnimationCacheBonesContext(this));
	}
}

void FAnimInstanceProxy::PreUpdate(UAnimInstance* InAnimInstance, float InDeltaSeconds, uint64 InFrameCounter)
{
	DeltaSeconds = InDeltaSeconds;
	FrameCounter = InFrameCounter;
	for (FAnimNode_Base* Node : GameThreadPreUpdateNodes)
	{
		Node->PreUpdate(InAnimInstance);
	}
}

void FAnimInstanceProxy::UpdateAnimation()
{
	bHasUpdated = true;
	LastUpdatedFrame = FrameCounter;
	CacheBonesIfNeeded();
	if (RootNode != nullptr)
	{
		RootNode->Update_AnyThread(FAnimationUpdateContext(this, DeltaSeconds));
	}
}

void FAnimInstanceProxy::EvaluateAnimation(FPoseContext& Output)
{
	CacheBonesIfNeeded();
	if (RootNode != nullptr)
	{
		RootNode->Evaluate_AnyThread(Output);
		return;
	}
	// Without a root the output is still a valid pose.
	Output.ResetToRefPose();
}
