/*
 * Runs a pose through the graph untouched while recording it in the proxy's map of saved poses.
 * The work is split by phase: PreUpdate creates and sizes the entry under PoseName, and
 * Evaluate_AnyThread only looks that entry up and overwrites its transforms in place, growing
 * neither the map nor its arrays. The other calls are forwarded to the input link.
 */
#include "Game/Animation/Nodes/Corvain_AnimNode_SavePose.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"

void FCorvain_AnimNode_SavePose::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	InPose.Initialize(Context);
	FAnimNode_Base::Initialize_AnyThread(Context);
}

void FCorvain_AnimNode_SavePose::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
	InPose.CacheBones(Context);
}

void FCorvain_AnimNode_SavePose::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	InPose.Update(Context);
}

void FCorvain_AnimNode_SavePose::PreUpdate(const UAnimInstance* InAnimInstance)
{
	UCorvainCharacterAnimInstance* Anim = const_cast<UCorvainCharacterAnimInstance*>(Cast<UCorvainCharacterAnimInstance>(InAnimInstance));
	const USkeletalMeshComponent* Component = Anim != nullptr ? Anim->GetOwningComponent() : nullptr;
	const USkeletalMesh* Mesh = Component != nullptr && Component->IsRegistered() ? Component->GetSkeletalMeshAsset() : nullptr;
	if (Mesh == nullptr)
	{
		return;
	}
	FCorvainAnimInstanceProxy& Proxy = Anim->GetProxyOnGameThread<FCorvainAnimInstanceProxy>();
	// Must be asked before FindOrAdd, after which the entry exists in either case.
	const bool bNew = Proxy.SavedPoses.Find(PoseName) == nullptr;
	FCorvainSavedPose& Saved = Proxy.SavedPoses.FindOrAdd(PoseName);
	const int32 NumBones = Mesh->Bones.Num();
	Saved.BoneNames.SetNum(NumBones);
	Saved.Transforms.SetNum(NumBones);
	for (int32 Bone = 0; Bone < NumBones; ++Bone)
	{
		Saved.BoneNames[Bone] = Mesh->Bones[Bone].Name;
		// Only a new entry starts from the reference pose. Filling it again on later updates would
		// erase the transforms that bones outside the evaluation have to keep.
		if (bNew)
		{
			Saved.Transforms[Bone] = Mesh->Bones[Bone].RefPose;
		}
	}
	Saved.bComponentSpace = bComponentSpace;
}

void FCorvain_AnimNode_SavePose::Evaluate_AnyThread(FPoseContext& Output)
{
	InPose.Evaluate(Output);
	FCorvainAnimInstanceProxy* Proxy = FCorvainAnimInstanceProxy::FromProxy(Output.AnimInstanceProxy);
	FCorvainSavedPose* Saved = Proxy != nullptr ? Proxy->SavedPoses.Find(PoseName) : nullptr;
	// The input was already evaluated into Output, so without an entry the pose still passes on
	// and only the recording is skipped.
	if (Saved == nullptr)
	{
		return;
	}
	const FBoneContainer& Bones = Output.Pose.GetBoneContainer();
	if (bComponentSpace)
	{
		ComponentSpace.InitPose(Output.Pose);
	}
	for (int32 Bone = 0; Bone < Saved->BoneNames.Num() && Bone < Saved->Transforms.Num(); ++Bone)
	{
		// A bone the evaluation left out (a partial required set) keeps what it held.
		const FCompactPoseBoneIndex Index = Bones.GetCompactPoseIndexFromSkeletonIndex(Bone);
		if (!Output.Pose.IsValidIndex(Index))
		{
			continue;
		}
		Saved->Transforms[Bone] = bComponentSpace ? ComponentSpace.GetComponentSpaceTransform(Index) : Output.Pose[Index];
	}
}
