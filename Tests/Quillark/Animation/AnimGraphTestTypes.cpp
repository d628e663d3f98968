/*
 * Wires animation graphs in code and builds the skeleton and curve they run on, so that pose nodes
 * can be tested without content assets. In each BuildAnimGraph a node's input link points at the
 * node before it and the proxy's root is the last node, so evaluation starts at the root and pulls
 * poses back through the links. Nodes that work in component space sit between a
 * local-to-component and a component-to-local conversion. The test characters select their graph
 * by setting the mesh's AnimClass in the constructor.
 */
#include "AnimGraphTestTypes.h"

#include "Components/SkeletalMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/SkeletalMesh.h"

void UHitReactionTestAnimInstance::BuildAnimGraph(FAnimInstanceProxy& Proxy)
{
	// The input of ToComponent stays unlinked, which is what makes the reference pose the source
	// of this graph.
	HitReaction.ComponentPose.SetLinkNode(&ToComponent);
	ToLocal.ComponentPose.SetLinkNode(&HitReaction);
	Proxy.SetRootNode(&ToLocal);
}

void UHitReactionTestAnimInstance::SetUpNode(UCurveFloat* Curve)
{
	HitReaction.HitDirectionBaseBone = FBoneReference(TEXT("pelvis"));
	HitReaction.Bones.SetNum(2);
	HitReaction.Bones[0].Bone = FBoneReference(TEXT("spine_01"));
	HitReaction.Bones[1].Bone = FBoneReference(TEXT("spine_02"));
	for (FHitReactionBone& Entry : HitReaction.Bones)
	{
		Entry.RotationWeightCurve = Curve;
	}
	// The bones and the curve are assigned after the graph may already have been initialised, so
	// it is initialised again with the new settings.
	Reinitialize();
}

void UHitReactionTestAnimInstance::Reinitialize()
{
	GetProxyOnGameThread().Initialize(this);
}

AHitReactionTestCharacter::AHitReactionTestCharacter()
{
	GetMesh()->AnimClass = UHitReactionTestAnimInstance::StaticClass();
}

UHitReactionTestAnimInstance* AHitReactionTestCharacter::Anim() const
{
	return Cast<UHitReactionTestAnimInstance>(GetMesh()->GetAnimInstance());
}

void FLiftPelvisTestNode::Evaluate_AnyThread(FPoseContext& Output)
{
	// The input has to be evaluated first because it fills Output; the lift and the curve are then
	// added on top. Compact index 0 is the root bone, the pelvis on the biped, so a reference
	// height of 95 becomes 102.
	InPose.Evaluate(Output);
	Output.Pose[FCompactPoseBoneIndex(0)].AddToTranslation(FVector(0.f, 0.f, 7.f));
	Output.Curve.Set(TEXT("FromSubInstance"), 1.f);
}

void USubInstanceTestAnimInstance::BuildAnimGraph(FAnimInstanceProxy& Proxy)
{
	// The same input node is both linked into the graph and registered with the proxy, which is
	// how the outer graph's pose gets into this one.
	Lift.InPose.SetLinkNode(&Input);
	Proxy.SetRootNode(&Lift);
	Proxy.SetSubInstanceInputNode(&Input);
}

void UPoseNodesTestAnimInstance::BuildAnimGraph(FAnimInstanceProxy& Proxy)
{
	SaveLocal.PoseName = TEXT("Local");
	SaveComponent.PoseName = TEXT("Component");
	SaveComponent.bComponentSpace = true;
	Velocity.Bone = FBoneReference(TEXT("spine_02"));
	Velocity.MinRotationOffset = FRotator(-30.f, 0.f, -30.f);
	Velocity.MaxRotationOffset = FRotator(30.f, 0.f, 30.f);
	// The pose runs through SaveLocal, SubInstances, ToComponent, Velocity, ToLocal and
	// SaveComponent. The "Local" pose is therefore saved before the sub-instances change it, and
	// "Component" holds the final result.
	SubInstances.InPose.SetLinkNode(&SaveLocal);
	ToComponent.LocalPose.SetLinkNode(&SubInstances);
	Velocity.ComponentPose.SetLinkNode(&ToComponent);
	ToLocal.ComponentPose.SetLinkNode(&Velocity);
	SaveComponent.InPose.SetLinkNode(&ToLocal);
	Proxy.SetRootNode(&SaveComponent);
	Proxy.AddGameThreadPreUpdateNode(&SaveLocal);
	Proxy.AddGameThreadPreUpdateNode(&SubInstances);
	Proxy.AddGameThreadPreUpdateNode(&SaveComponent);
}

APoseNodesTestCharacter::APoseNodesTestCharacter()
{
	GetMesh()->AnimClass = UPoseNodesTestAnimInstance::StaticClass();
}

UPoseNodesTestAnimInstance* APoseNodesTestCharacter::Anim() const
{
	return Cast<UPoseNodesTestAnimInstance>(GetMesh()->GetAnimInstance());
}

void UModifyBoneTestAnimInstance::BuildAnimGraph(FAnimInstanceProxy& Proxy)
{
	Modify.BoneToModify = FBoneReference(TEXT("spine_01"));
	Modify.ComponentPose.SetLinkNode(&ToComponent);
	ToLocal.ComponentPose.SetLinkNode(&Modify);
	Proxy.SetRootNode(&ToLocal);
}

namespace AnimGraphTest
{
	USkeletalMesh* MakeBiped(UObject* Outer)
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Outer);
		// Parent is an index into the bones added so far, so parents must be added before their
		// children.
		const auto Add = [Mesh](const TCHAR* Name, int32 Parent, const FVector& Offset) {
			FMeshBoneInfo Bone;
			Bone.Name = Name;
			Bone.ParentIndex = Parent;
			Bone.RefPose = FTransform(Offset);
			Mesh->Bones.Add(Bone);
		};
		// The heights are chosen so that the feet stand on the ground: 95 - 5 - 40 - 42 - 8 = 0
		// for each ball bone.
		Add(TEXT("pelvis"), INDEX_NONE, FVector(0.f, 0.f, 95.f));
		Add(TEXT("spine_01"), 0, FVector(0.f, 0.f, 15.f));
		Add(TEXT("spine_02"), 1, FVector(0.f, 0.f, 20.f));
		Add(TEXT("head"), 2, FVector(0.f, 0.f, 30.f));
		for (const float Side : {-1.f, 1.f})
		{
			// The index is read before the thigh is added, so it is the thigh's own: 4 for the
			// left leg and 8 for the right. The calf, ankle and ball then follow at +1, +2 and +3.
			const int32 Thigh = Mesh->Bones.Num();
			Add(Side < 0.f ? TEXT("thigh_l") : TEXT("thigh_r"), 0, FVector(0.f, 10.f * Side, -5.f));
			Add(Side < 0.f ? TEXT("calf_l") : TEXT("calf_r"), Thigh, FVector(0.f, 0.f, -40.f));
			Add(Side < 0.f ? TEXT("ankle_l") : TEXT("ankle_r"), Thigh + 1, FVector(0.f, 0.f, -42.f));
			Add(Side < 0.f ? TEXT("ball_l") : TEXT("ball_r"), Thigh + 2, FVector(12.f, 0.f, -8.f));
			FMeshSocketInfo Socket;
			Socket.SocketName = Side < 0.f ? TEXT("foot_l") : TEXT("foot_r");
			Socket.BoneName = Side < 0.f ? TEXT("ball_l") : TEXT("ball_r");
			Mesh->Sockets.Add(Socket);
		}
		return Mesh;
	}

	UCurveFloat* MakeFlinchCurve(UObject* Outer)
	{
		UCurveFloat* Curve = NewObject<UCurveFloat>(Outer);
		Curve->FloatCurve.AddKey(0.f, 1.f);
		Curve->FloatCurve.AddKey(1.f, 1.f);
		Curve->FloatCurve.AddKey(2.f, 0.f);
		return Curve;
	}
}
