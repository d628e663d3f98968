/*
 * Poses a small biped by running its animation graph one frame at a time and reads the bones back,
 * to pin down how the nodes save, lift, lean and modify a pose. The graph tests spawn a character,
 * set a node's fields or play an action, and then step the world, since a change shows in the
 * saved poses and bone transforms once a frame has been evaluated. Expected heights follow from
 * the biped at rest: in component space the pelvis is at 95, spine_01 at 110 and spine_02 at 130.
 * The last test needs no evaluated pose: it initialises bare nodes through proxies of their own,
 * in worlds of several types.
 */
#include "AnimGraphTestTypes.h"
#include "AnimWorldTest.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Animation/CharacterAnimAction_SubInstance.h"
#include "Game/Animation/Nodes/AnimNode_CorvainBase.h"
#include "Game/Animation/Nodes/AnimNode_CorvainSkeletalControlBase.h"
#include "Game/Components/AnimationMessagingComponent.h"

// The biped posed by the save-pose, sub-instance and velocity-transfer graph.
class FPoseNodeTest : public FAnimWorldTest
{
protected:
	// Returns a character whose graph has already run for one frame, so its saved poses can be
	// read straight away. RequiredBones, when given, has to be in place before that first step.
	// Otherwise the full pose would be saved first, and the bones left out would hold posed values
	// instead of the ones they were made with.
	APoseNodesTestCharacter* Spawn(const TArray<int32>* RequiredBones = nullptr)
	{
		APoseNodesTestCharacter* Character = World->SpawnActor<APoseNodesTestCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
		Character->GetMesh()->SetSkeletalMesh(AnimGraphTest::MakeBiped(World));
		if (RequiredBones != nullptr)
		{
			Character->Anim()->GetProxyOnGameThread().RecalcRequiredBones(*RequiredBones);
		}
		Step();
		return Character;
	}

	// A pose name or bone that is not found fails the calling test, but the run goes on and
	// compares the translation of the default transform.
	static FVector Saved(APoseNodesTestCharacter* Character, const TCHAR* Pose, const TCHAR* Bone)
	{
		FTransform Transform;
		EXPECT_TRUE(Character->Anim()->GetBoneFromPose(Pose, Bone, Transform)) << Pose << " " << Bone;
		return Transform.GetTranslation();
	}

	// Builds an action of two segments, startup and then recovery, of 0.2 each. InstanceClass may
	// be null, which gives an action that can still be played but brings no anim instance with it.
	UCharacterAnimAction_SubInstance* MakeSubAction(UClass* InstanceClass)
	{
		UCharacterAnimAction_SubInstance* Action = NewObject<UCharacterAnimAction_SubInstance>(World);
		Action->InstanceClass = InstanceClass;
		using ESegment = EAnimationActionSegmentType;
		Action->EventSegments = {FSubInstanceActionSegment{ESegment::ActionStartup, 0.2f, 0}, FSubInstanceActionSegment{ESegment::ActionRecovery, 0.2f, 1}};
		return Action;
	}
};

TEST_F(FPoseNodeTest, SavesThePoseByNameInLocalOrComponentSpace)
{
	APoseNodesTestCharacter* Character = Spawn();
	// The same bone is read from both poses: spine_02 lies 20 above its parent, and the parent
	// lies at 110 in the mesh, so the component-space pose holds 110 + 20 = 130.
	EXPECT_TRUE(Saved(Character, TEXT("Local"), TEXT("spine_02")).Equals(FVector(0.f, 0.f, 20.f), 1e-4f)) << "parent-relative";
	EXPECT_TRUE(Saved(Character, TEXT("Component"), TEXT("spine_02")).Equals(FVector(0.f, 0.f, 130.f), 1e-4f)) << "mesh-relative";
	EXPECT_TRUE(Saved(Character, TEXT("Component"), TEXT("ball_r")).Equals(FVector(12.f, 10.f, 0.f), 1e-4f));
	FTransform Unknown;
	// Both kinds of miss are reported by the return value: first a bone the mesh lacks in a pose
	// that exists, then a pose name that was not saved.
	EXPECT_FALSE(Character->Anim()->GetBoneFromPose(TEXT("Component"), TEXT("tail"), Unknown));
	EXPECT_FALSE(Character->Anim()->GetBoneFromPose(TEXT("Never"), TEXT("pelvis"), Unknown));
}

TEST_F(FPoseNodeTest, ABoneThePartialPoseLeavesOutKeepsWhatItsSavedPoseHeld)
{
	// Bone index 1 is spine_01. It still comes out at its full component height of 110, while
	// spine_02, index 2, is left out of the evaluated pose.
	const TArray<int32> PelvisAndSpine = {1};
	APoseNodesTestCharacter* Character = Spawn(&PelvisAndSpine);
	EXPECT_TRUE(Saved(Character, TEXT("Component"), TEXT("spine_01")).Equals(FVector(0.f, 0.f, 110.f), 1e-4f));
	// The untouched entry holds the parent-relative 20 even though this pose is kept in component
	// space, where a posed spine_02 would read 130. Whoever reads a bone outside the required set
	// gets this starting value.
	EXPECT_TRUE(Saved(Character, TEXT("Component"), TEXT("spine_02")).Equals(FVector(0.f, 0.f, 20.f), 1e-4f)) << "the reference pose it was made with";
	// Leaving bones out does not shrink the mesh's own array, so indexing it by bone stays valid.
	EXPECT_EQ(Character->GetMesh()->GetComponentSpaceTransforms().Num(), 12);
}

TEST_F(FPoseNodeTest, EachPlayOfASubInstanceActionRunsANewInstanceOnThePoseSoFar)
{
	APoseNodesTestCharacter* Character = Spawn();
	UAnimationMessagingComponent* Messaging = Character->GetAnimationMessagingComponent();
	UCharacterAnimAction_SubInstance* Action = MakeSubAction(USubInstanceTestAnimInstance::StaticClass());
	ASSERT_TRUE(Messaging->PlaySubInstanceAction(Action, nullptr));
	Step();
	const UCharacterActionAnimInstance* First = Character->Anim()->SubInstances.ActionAnimInstance;
	ASSERT_NE(First, nullptr);
	// The two saved poses show where the sub-instance works in the graph: the local one still has
	// the pelvis at 95, the component one has it 7 higher at 102. The lift is therefore added to
	// the incoming pose after the local save and before the component save.
	EXPECT_TRUE(Saved(Character, TEXT("Component"), TEXT("pelvis")).Equals(FVector(0.f, 0.f, 102.f), 1e-4f)) << "the sub instance lifted the pose it was given";
	EXPECT_TRUE(Saved(Character, TEXT("Local"), TEXT("pelvis")).Equals(FVector(0.f, 0.f, 95.f), 1e-4f));

	ASSERT_TRUE(Messaging->PlaySubInstanceAction(Action, nullptr));
	Step();
	EXPECT_NE(Character->Anim()->SubInstances.ActionAnimInstance, First) << "the same action played again gets an instance of its own";
	EXPECT_NE(Character->Anim()->SubInstances.ActionAnimInstance, nullptr);

	// 0.6 s outlasts both 0.2 segments together. With the instance gone, the pelvis falls back
	// from 102 to 95, so no lift is left behind in the pose.
	AdvanceTime(0.6f);
	EXPECT_EQ(Character->Anim()->SubInstances.ActionAnimInstance, nullptr) << "no valid segment: the instance is let go";
	EXPECT_TRUE(Saved(Character, TEXT("Component"), TEXT("pelvis")).Equals(FVector(0.f, 0.f, 95.f), 1e-4f));

	// Playing still succeeds here, which is why the return value is asserted: the missing class
	// shows in the absent instance and the unchanged pose, not in a refusal to play.
	ASSERT_TRUE(Messaging->PlaySubInstanceAction(MakeSubAction(nullptr), nullptr));
	Step();
	EXPECT_EQ(Character->Anim()->SubInstances.ActionAnimInstance, nullptr) << "an action without an instance class plays nothing here";
	EXPECT_TRUE(Saved(Character, TEXT("Component"), TEXT("pelvis")).Equals(FVector(0.f, 0.f, 95.f), 1e-4f));
}

TEST_F(FPoseNodeTest, VelocityTransferLeansByTheSmoothedAcceleration)
{
	// At 60 frames a second both smoothings of 30 per second move half way each frame; a change
	// of velocity of 1/6 in a frame is an acceleration of 10 (taken as 10 degrees).
	const float Step6 = 10.f / 60.f;
	struct FCase
	{
		const TCHAR* Name;
		float First;
		float Second;
		FRotator Min;
		FRotator Max;
		TArray<FVector> Velocities;
		TArray<FRotator> Offsets;
	};
	// Worked numbers for the rows with both smoothings on: the first frame goes half way from 0 to
	// 10, which is 5 degrees. With forward and up together, pitch goes 0 to 5, then 5 + 5 = 10,
	// held to the limit of 8. With a downward change three times as large, 5 is held to 4, then 4
	// - 15 = -11 is held to -6.
	const FCase Cases[] = {
		{TEXT("no second-order smoothing: zero, clamped into the limits"), 30.f, 0.f, FRotator(5.f, 0.f, -10.f), FRotator(20.f, 0.f, 10.f), {FVector(Step6, 0.f, 0.f)}, {FRotator(5.f, 0.f, 0.f)}},
		{TEXT("a start, a hold and a sudden stop"), 30.f, 30.f, FRotator(-30.f, 0.f, -30.f), FRotator(30.f, 0.f, 30.f),
			{FVector(Step6, 0.f, 0.f), FVector(Step6, 0.f, 0.f), FVector::ZeroVector}, {FRotator(5.f, 0.f, 0.f), FRotator(5.f, 0.f, 0.f), FRotator(-2.5f, 0.f, 0.f)}},
		{TEXT("sideways acceleration rolls"), 30.f, 30.f, FRotator(-30.f, 0.f, -30.f), FRotator(30.f, 0.f, 30.f), {FVector(0.f, -Step6, 0.f)}, {FRotator(0.f, 0.f, -5.f)}},
		{TEXT("forward and up both pitch, clamped after each"), 30.f, 30.f, FRotator(-30.f, 0.f, -30.f), FRotator(8.f, 0.f, 30.f), {FVector(Step6, 0.f, Step6)}, {FRotator(8.f, 0.f, 0.f)}},
		{TEXT("the first clamp holds before the second adds"), 30.f, 30.f, FRotator(-6.f, 0.f, -30.f), FRotator(4.f, 0.f, 30.f), {FVector(Step6, 0.f, -3.f * Step6)}, {FRotator(-6.f, 0.f, 0.f)}},
		{TEXT("a non-finite velocity leaves the bone alone"), 30.f, 30.f, FRotator(-30.f, 0.f, -30.f), FRotator(30.f, 0.f, 30.f), {FVector(NAN, 0.f, 0.f)}, {FRotator::ZeroRotator}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The node carries its smoothing over from one frame to the next, so a case must not
		// inherit the state of the case before it.
		APoseNodesTestCharacter* Character = Spawn();
		FAnimNode_VelocityTransfer& Node = Character->Anim()->Velocity;
		Node.FirstOrderSmoothing = Case.First;
		Node.SecondOrderSmoothing = Case.Second;
		Node.MinRotationOffset = Case.Min;
		Node.MaxRotationOffset = Case.Max;
		for (int32 Frame = 0; Frame < Case.Velocities.Num(); ++Frame)
		{
			// The velocity has to be written before the step that consumes it. Offsets are
			// compared after each frame, because a later frame depends on the ones before it.
			Node.LocalVelocity = Case.Velocities[Frame];
			Step();
			EXPECT_NEAR(Node.CachedRotationOffset.Pitch, Case.Offsets[Frame].Pitch, 1e-3f) << "frame " << Frame;
			EXPECT_NEAR(Node.CachedRotationOffset.Roll, Case.Offsets[Frame].Roll, 1e-3f) << "frame " << Frame;
			EXPECT_EQ(Node.CachedRotationOffset.Yaw, 0.f);
		}
		// The offset, turned into the mesh's frame by the forward direction (0, 1, 0), comes after
		// spine_02's own rotation.
		const FQuat Forward = FRotator(0.f, 90.f, 0.f).Quaternion();
		// Quaternion products apply the right-hand factor first: into the forward frame, the lean,
		// then back out. A pitch offset thereby turns the spine about the mesh's X axis and a roll
		// about its Y axis. The last frame's offset is the one to use, since the transforms read
		// below come from the last step.
		const FQuat Expected = Forward.Inverse() * Case.Offsets.Last().Quaternion() * Forward;
		const FTransform& Spine2 = Character->GetMesh()->GetComponentSpaceTransforms()[2];
		EXPECT_TRUE(Spine2.GetRotation().Equals(Expected, 1e-4f)) << *Spine2.Rotator().ToString();
		EXPECT_FALSE(Spine2.ContainsNaN());
	}
}

// spine_01 sits at (0, 0, 110) in component space, the head 50 above it.
TEST_F(FPoseNodeTest, AModifiedBoneTakesOrAddsItsValuesInComponentSpaceAndTheBonesBelowFollow)
{
	const FRotator Turn(0.f, 0.f, 30.f);
	struct FCase
	{
		const TCHAR* Name;
		EBoneModificationMode TranslationMode;
		EBoneModificationMode RotationMode;
		FVector Translation;
		FVector ExpectedSpine;
		FQuat ExpectedRotation;
	};
	const FCase Cases[] = {
		{TEXT("ignored: the pose stays"), BMM_Ignore, BMM_Ignore, FVector(5.f, 0.f, 0.f), FVector(0.f, 0.f, 110.f), FQuat::Identity},
		{TEXT("replaced"), BMM_Replace, BMM_Replace, FVector(5.f, 0.f, 40.f), FVector(5.f, 0.f, 40.f), Turn.Quaternion()},
		{TEXT("added"), BMM_Additive, BMM_Additive, FVector(5.f, 0.f, -10.f), FVector(5.f, 0.f, 100.f), Turn.Quaternion()},
		{TEXT("a value that is not finite: the pose stays"), BMM_Additive, BMM_Additive, FVector(NAN, 0.f, 0.f), FVector(0.f, 0.f, 110.f), FQuat::Identity},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		APoseNodesTestCharacter* Character = Spawn();
		// The class is swapped after spawning, so the node must be fetched from the new instance
		// and set up before the next step evaluates it.
		Character->GetMesh()->SetAnimInstanceClass(UModifyBoneTestAnimInstance::StaticClass());
		FAnimNode_ModifyBone& Node = Cast<UModifyBoneTestAnimInstance>(Character->GetMesh()->GetAnimInstance())->Modify;
		Node.TranslationMode = Case.TranslationMode;
		Node.RotationMode = Case.RotationMode;
		// In the row that is not finite the rotation of 30 degrees is a good value, yet the
		// expected rotation is identity: one bad component drops the whole modification, not just
		// the translation.
		Node.Translation = Case.Translation;
		Node.Rotation = Turn;
		Step();
		const TArray<FTransform>& Pose = Character->GetMesh()->GetComponentSpaceTransforms();
		EXPECT_TRUE(Pose[1].GetTranslation().Equals(Case.ExpectedSpine, 1e-3f)) << *Pose[1].GetTranslation().ToString();
		EXPECT_TRUE(Pose[1].GetRotation().Equals(Case.ExpectedRotation, 1e-4f));
		// The bones between spine_01 and the head have no rotation of their own, so the head
		// swings as one rigid piece of length 50. Turned by 30 degrees it ends 43.3 above spine_01
		// and 25 to the side.
		const FVector Head = Case.ExpectedSpine + Case.ExpectedRotation.RotateVector(FVector(0.f, 0.f, 50.f));
		EXPECT_TRUE(Pose[3].GetTranslation().Equals(Head, 1e-3f)) << *Pose[3].GetTranslation().ToString();
	}
}

namespace
{
	// Initialises one of each game node base on Mesh's anim instance and checks what both learnt.
	void ExpectNodesKnow(USkeletalMeshComponent* Mesh, AActor* Owner, ACorvainCharacter* Character, bool bInGameWorld, bool bBefore = false)
	{
		// The mesh is made the outer of the anim instance, since an anim instance finds the
		// component it animates through its outer.
		UAnimInstance* Instance = NewObject<UAnimInstance>(Mesh);
		FAnimNode_CorvainBase PoseNode;
		FAnimNode_CorvainSkeletalControlBase ControlNode;
		// Seeding the flag lets a caller tell a value written during initialisation from one that
		// was merely left as it was.
		PoseNode.bInGameWorld = bBefore;
		ControlNode.bInGameWorld = bBefore;
		for (FAnimNode_Base* Node : TArray<FAnimNode_Base*>({&PoseNode, &ControlNode}))
		{
			// Each node is the root of its own short-lived proxy. The proxy is gone after the loop
			// body, so the checks below read what the node itself has kept.
			FAnimInstanceProxy Proxy;
			Proxy.SetRootNode(Node);
			Proxy.Initialize(Instance);
		}
		EXPECT_EQ(PoseNode.CachedMeshComponent, Mesh);
		EXPECT_EQ(PoseNode.CachedOwner, Owner);
		EXPECT_EQ(PoseNode.CachedCharacter, Character);
		EXPECT_EQ(PoseNode.bInGameWorld, bInGameWorld);
		EXPECT_EQ(ControlNode.CachedMeshComponent, Mesh);
		EXPECT_EQ(ControlNode.CachedOwner, Owner);
		EXPECT_EQ(ControlNode.CachedCharacter, Character);
		EXPECT_EQ(ControlNode.bInGameWorld, bInGameWorld);
	}
}

// Both node bases learn the mesh they animate, its owner and the owner as a character of the
// game, and whether they run in play: in game and play-in-editor worlds, not in previews.
TEST_F(FPoseNodeTest, TheGameNodeBasesKnowWhatTheyAnimateAndWhetherItPlays)
{
	APoseNodesTestCharacter* Character = World->SpawnActor<APoseNodesTestCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	{
		SCOPED_TRACE("a character of the game in a game world");
		// The flag starts as false here, so the expected true has to come from initialisation.
		ExpectNodesKnow(Character->GetMesh(), Character, Character, true);
	}
	struct FCase
	{
		const TCHAR* Name;
		EWorldType::Type WorldType;
		bool bInGameWorld;
	};
	const FCase Cases[] = {
		{TEXT("another actor in a game world"), EWorldType::Game, true},
		{TEXT("play in the editor"), EWorldType::PIE, true},
		{TEXT("an editor preview"), EWorldType::EditorPreview, false},
		{TEXT("a game preview"), EWorldType::GamePreview, false},
		{TEXT("the editor's world"), EWorldType::Editor, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each case gets a world of its own type and destroys it at the end, after the checks have
		// finished with its actor and mesh.
		UWorld* Posed = UWorld::CreateWorld(Case.WorldType, false, TEXT("NodeWorld"));
		AActor* Owner = Posed->SpawnActor<AActor>();
		USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Owner);
		Mesh->RegisterComponent();
		// The owner is a plain actor, so the character is expected to be null while the owner is
		// still known. The flag is seeded with the opposite of the expected value, which makes a
		// node that leaves it untouched fail in both directions.
		ExpectNodesKnow(Mesh, Owner, nullptr, Case.bInGameWorld, !Case.bInGameWorld);
		Posed->DestroyWorld(false);
	}
	SCOPED_TRACE("no world: what it knew of play stays");
	// A mesh in the transient package has neither owner nor world. The flag starts as true and
	// must still be true, so a missing world is not the same as a world that is not in play.
	ExpectNodesKnow(NewObject<USkeletalMeshComponent>(GetTransientPackage()), nullptr, nullptr, true, true);
}
