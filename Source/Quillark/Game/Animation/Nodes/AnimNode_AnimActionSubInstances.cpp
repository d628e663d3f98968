/*
 * Drives a second anim instance from inside a pose graph in three stages. PreUpdate compares the
 * action tracked by the character's messaging component with the one last built for, and creates
 * or drops the instance. Update_AnyThread then advances that instance's proxy, and
 * Evaluate_AnyThread feeds it the incoming pose and copies its result out. The stages share
 * ActionAnimInstance: while it is null, the later two stop after handling InPose. The character
 * and mesh they depend on are cached by the base class at initialisation, so that has to come
 * first.
 */
#include "Game/Animation/Nodes/AnimNode_AnimActionSubInstances.h"

#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNode_SubInput.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/CharacterActionAnimInstance.h"
#include "Game/Animation/CharacterAnimAction_SubInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AnimationMessagingComponent.h"

void FAnimNode_AnimActionSubInstances::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_CorvainBase::Initialize_AnyThread(Context);
	InPose.Initialize(Context);
}

void FAnimNode_AnimActionSubInstances::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
	InPose.CacheBones(Context);
}

void FAnimNode_AnimActionSubInstances::PreUpdate(const UAnimInstance* InAnimInstance)
{
	if (CachedCharacter == nullptr)
	{
		return;
	}
	const FTrackedAnimActionInstance_SubInstance& Tracked = CachedCharacter->GetAnimationMessagingComponent()->GetTrackedSubInstanceAction();
	if (Tracked.GetCurrentSegmentType() == EAnimationActionSegmentType::Invalid)
	{
		// ActionForInstance and LastActionID stay as they are, so a later build needs a different
		// id or a different action.
		CleanupInstance();
	}
	else if (Tracked.InstanceID != LastActionID || Tracked.SubInstanceAction != ActionForInstance)
	{
		// A replay of the same action arrives with a new id, say 8 after 7, and so gets a fresh
		// instance instead of resuming the old one.
		InitInstanceForAction(Tracked.SubInstanceAction);
		LastActionID = Tracked.InstanceID;
	}
	if (CachedMeshComponent != nullptr && ActionAnimInstance != nullptr)
	{
		AllocateBoneTransforms(ActionAnimInstance);
	}
}

void FAnimNode_AnimActionSubInstances::InitInstanceForAction(UCharacterAnimAction_SubInstance* Action)
{
	if (ActionAnimInstance != nullptr)
	{
		CleanupInstance();
	}
	// Stored before the class check, so an action that is turned down still matches on the next
	// update and is not tried again each time.
	ActionForInstance = Action;
	UClass* Class = Action != nullptr ? Action->InstanceClass.Get() : nullptr;
	// An action without a class of the right kind plays nothing here: the pose passes through.
	if (Class == nullptr || !Class->IsChildOf(UCharacterActionAnimInstance::StaticClass()) || CachedMeshComponent == nullptr)
	{
		return;
	}
	// The mesh component is the outer because an anim instance has to live within a skeletal mesh
	// component.
	ActionAnimInstance = NewObject<UCharacterActionAnimInstance>(CachedMeshComponent, Class);
	// The character is handed over before InitializeAnimation, so that it is already set when the
	// instance's own initialisation runs.
	ActionAnimInstance->InitializeActionInstance(CachedCharacter);
	ActionAnimInstance->InitializeAnimation();
	ActionAnimInstance->PreUpdateAnimation(0.f);
}

void FAnimNode_AnimActionSubInstances::CleanupInstance()
{
	if (ActionAnimInstance != nullptr && IsValid(ActionAnimInstance))
	{
		// Uninitialised while the pointer still holds it; clearing the pointer afterwards makes
		// CanEvaluate false and releases the reference that kept the instance from being
		// collected.
		ActionAnimInstance->UninitializeAnimation();
		ActionAnimInstance = nullptr;
	}
}

void FAnimNode_AnimActionSubInstances::AllocateBoneTransforms(UCharacterActionAnimInstance* AnimInstance)
{
	BoneTransforms.Reset();
	// One zeroed transform for each component-space bone of the mesh, sized anew on each
	// pre-update because that count can change with the mesh.
	BoneTransforms.SetNumZeroed(CachedMeshComponent->GetComponentSpaceTransforms().Num());
}

bool FAnimNode_AnimActionSubInstances::CanEvaluate() const
{
	return CachedMeshComponent != nullptr && ActionAnimInstance != nullptr;
}

void FAnimNode_AnimActionSubInstances::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	// Updated before the check so that the graph behind InPose keeps advancing while no action
	// plays.
	InPose.Update(Context);
	if (!CanEvaluate())
	{
		return;
	}
	FAnimInstanceProxy& Proxy = ActionAnimInstance->GetProxyOnAnyThread();
	const uint64 Frame = Context.AnimInstanceProxy->GetFrameCounter();
	// The outer graph's frame counter decides whether the inner proxy still has to be advanced,
	// which keeps its time in step with this graph.
	if (Proxy.NeedsUpdate(Frame))
	{
		Proxy.PreUpdate(ActionAnimInstance, Context.GetDeltaTime(), Frame);
		Proxy.UpdateAnimation();
	}
}

void FAnimNode_AnimActionSubInstances::Evaluate_AnyThread(FPoseContext& Output)
{
	InPose.Evaluate(Output);
	if (!CanEvaluate())
	{
		return;
	}
	FAnimInstanceProxy& Proxy = ActionAnimInstance->GetProxyOnAnyThread();
	if (FAnimNode_SubInput* Input = Proxy.GetSubInstanceInputNode())
	{
		// The input has to be filled before EvaluateAnimation, which reads it. An instance whose
		// graph has no input node builds its pose without the incoming one.
		Input->InputPose = Output.Pose.GetBones();
		Input->InputCurve.CopyFrom(Output.Curve);
	}
	FPoseContext Instance(&Proxy);
	Proxy.EvaluateAnimation(Instance);
	// Bones are copied index by index, which needs equal counts. With 60 bones here and 45 in the
	// instance, the incoming pose stays, while the curves below are still replaced.
	if (Instance.Pose.GetNumBones() == Output.Pose.GetNumBones())
	{
		for (int32 Index = 0; Index < Output.Pose.GetNumBones(); ++Index)
		{
			Output.Pose[FCompactPoseBoneIndex(Index)] = Instance.Pose[FCompactPoseBoneIndex(Index)];
		}
	}
	Curve.CopyFrom(Instance.Curve);
	Output.Curve.CopyFrom(Curve);
}
