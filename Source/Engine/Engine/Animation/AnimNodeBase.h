#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimCurveTypes.h"
#include "Animation/BonePose.h"
#include "AnimNodeBase.generated.h"

class UAnimInstance;
struct FAnimInstanceProxy;

// What every step over a graph carries: the proxy of the anim instance that runs it.
struct ENGINE_API FAnimationBaseContext
{
	explicit FAnimationBaseContext(FAnimInstanceProxy* InProxy) : AnimInstanceProxy(InProxy) {}

	FAnimInstanceProxy* AnimInstanceProxy = nullptr;
};

struct ENGINE_API FAnimationInitializeContext : FAnimationBaseContext
{
	using FAnimationBaseContext::FAnimationBaseContext;
};

struct ENGINE_API FAnimationCacheBonesContext : FAnimationBaseContext
{
	using FAnimationBaseContext::FAnimationBaseContext;
};

struct ENGINE_API FAnimationUpdateContext : FAnimationBaseContext
{
	FAnimationUpdateContext(FAnimInstanceProxy* InProxy, float InDeltaTime) : FAnimationBaseContext(InProxy), DeltaTime(InDeltaTime) {}

	float GetDeltaTime() const { return DeltaTime; }

private:
	float DeltaTime = 0.f;
};

// A local-space pose with its curves, as a node evaluates it.
struct ENGINE_API FPoseContext : FAnimationBaseContext
{
	// The pose is sized to the proxy's required bones, in the reference pose.
	explicit FPoseContext(FAnimInstanceProxy* InProxy);

	void ResetToRefPose() { Pose.ResetToRefPose(); }

	FCompactPose Pose;
	FBlendedCurve Curve;
};

// A component-space pose with its curves, as a skeletal control evaluates it.
struct ENGINE_API FComponentSpacePoseContext : FAnimationBaseContext
{
	explicit FComponentSpacePoseContext(FAnimInstanceProxy* InProxy);

	FCSPose<FCompactPose> Pose;
	FBlendedCurve Curve;
};

// A node of an anim instance's graph. A graph is built in code by the anim instance that owns its
// nodes; its steps run in the animation update and evaluation of one anim instance, one after the
// other, on the game thread or a worker. A node with a pre-update is registered with the proxy
// and has it run on the game thread before each update.
USTRUCT()
struct ENGINE_API FAnimNode_Base
{
	GENERATED_BODY()

	virtual ~FAnimNode_Base() = default;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) {}
	// The required bones changed: bone references are looked up again.
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) {}
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) {}
	// Local-space output; a node without its own evaluation gives the reference pose.
	virtual void Evaluate_AnyThread(FPoseContext& Output) { Output.ResetToRefPose(); }
	// Component-space output; by default the local evaluation, made component space.
	virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output);

	// Game thread, before each update, for nodes registered for it.
	virtual void PreUpdate(const UAnimInstance* InAnimInstance) {}
};

// The input of a node: the node it reads, or none (the reference pose).
USTRUCT()
struct ENGINE_API FPoseLinkBase
{
	GENERATED_BODY()

	void SetLinkNode(FAnimNode_Base* InLinkedNode) { LinkedNode = InLinkedNode; }
	FAnimNode_Base* GetLinkNode() const { return LinkedNode; }

	void Initialize(const FAnimationInitializeContext& Context);
	void CacheBones(const FAnimationCacheBonesContext& Context);
	void Update(const FAnimationUpdateContext& Context);

protected:
	FAnimNode_Base* LinkedNode = nullptr;
};

USTRUCT()
struct ENGINE_API FPoseLink : public FPoseLinkBase
{
	GENERATED_BODY()

	void Evaluate(FPoseContext& Output);
};

USTRUCT()
struct ENGINE_API FComponentSpacePoseLink : public FPoseLinkBase
{
	GENERATED_BODY()

	void EvaluateComponentSpace(FComponentSpacePoseContext& Output);
};
