#pragma once

#include "CoreMinimal.h"
#include "Animation/BoneContainer.h"
#include "AnimInstanceProxy.generated.h"

class UAnimInstance;
class USkeletalMeshComponent;
struct FAnimNode_Base;
struct FAnimNode_SubInput;
struct FPoseContext;

// The part of an anim instance that its graph's update and evaluation read and write. Made once
// per anim instance by CreateAnimInstanceProxy (a subclass makes its own kind) and deleted with
// it. The anim instance builds its graph into it (BuildAnimGraph): the root node, the nodes whose
// pre-update runs on the game thread, and, for an instance that runs inside another's graph, the
// node that receives the pose computed so far. PreUpdate runs on the game thread; the update and
// the evaluation may then run on a worker, and the game thread touches the proxy again only once
// the owning component has waited for them.
USTRUCT()
struct ENGINE_API FAnimInstanceProxy
{
	GENERATED_BODY()

	FAnimInstanceProxy() = default;
	explicit FAnimInstanceProxy(UAnimInstance* InAnimInstance) : AnimInstanceObject(InAnimInstance) {}
	virtual ~FAnimInstanceProxy() = default;

	UAnimInstance* GetAnimInstanceObject() const { return AnimInstanceObject; }
	USkeletalMeshComponent* GetSkelMeshComponent() const { return SkeletalMeshComponent; }

	// Graph building.
	void SetRootNode(FAnimNode_Base* InRootNode) { RootNode = InRootNode; }
	FAnimNode_Base* GetRootNode() const { return RootNode; }
	bool HasGraph() const { return RootNode != nullptr; }
	void AddGameThreadPreUpdateNode(FAnimNode_Base* Node);
	void SetSubInstanceInputNode(FAnimNode_SubInput* Node) { SubInstanceInputNode = Node; }
	FAnimNode_SubInput* GetSubInstanceInputNode() const { return SubInstanceInputNode; }

	// The bones evaluation computes: every bone of the owning component's mesh, or a subset (a
	// reduced level of detail). Nodes look their bones up again before the next update.
	const FBoneContainer& GetRequiredBones() const { return RequiredBones; }
	void RecalcRequiredBones();
	void RecalcRequiredBones(const TArray<int32>& SkeletonIndices);

	// Game thread, once: binds the owning component, takes its bones and initialises the graph.
	void Initialize(UAnimInstance* InAnimInstance);
	// Game thread, before each update: keeps the frame's delta time and frame number and runs
	// the registered nodes' pre-updates.
	virtual void PreUpdate(UAnimInstance* InAnimInstance, float DeltaSeconds, uint64 InFrameCounter);
	// Any thread: the graph's update with the pre-update's delta time.
	void UpdateAnimation();
	// Any thread: the graph's pose (the reference pose without a graph).
	void EvaluateAnimation(FPoseContext& Output);

	float GetDeltaSeconds() const { return DeltaSeconds; }
	// The frame number the last pre-update was given.
	uint64 GetFrameCounter() const { return FrameCounter; }
	// Whether the graph has not been updated yet in that frame.
	bool NeedsUpdate(uint64 InFrameCounter) const { return !bHasUpdated || LastUpdatedFrame != InFrameCounter; }

private:
	void CacheBonesIfNeeded();

	UAnimInstance* AnimInstanceObject = nullptr;
	USkeletalMeshComponent* SkeletalMeshComponent = nullptr;
	FAnimNode_Base* RootNode = nullptr;
	FAnimNode_SubInput* SubInstanceInputNode = nullptr;
	TArray<FAnimNode_Base*> GameThreadPreUpdateNodes;
	FBoneContainer RequiredBones;
	float DeltaSeconds = 0.f;
	uint64 FrameCounter = 0;
	uint64 LastUpdatedFrame = 0;
	bool bHasUpdated = false;
	bool bBoneCachesInvalidated = true;
};
