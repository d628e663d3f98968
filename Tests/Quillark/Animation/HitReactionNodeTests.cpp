/*
 * Drives a hit-reaction animation node with hand-made damage events and checks the rotations it
 * gives and the pose that results. The path is the same in each test: Spawn builds a character and
 * runs one frame, Hit hands an event to the health component, and Step runs the frame in which the
 * node reacts. The tests then read the node's HitReactionInstances, its per-bone offsets or the
 * mesh's component-space pose. The last test runs the update in parallel and compares the node's
 * result with the event copy held by the anim instance's proxy.
 */
#include "AnimGraphTestTypes.h"
#include "AnimWorldTest.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Game/Components/HealthComponent.h"
#include "HAL/IConsoleManager.h"

namespace
{
	// These index straight into the component-space pose arrays, so they have to follow the bone
	// order of the mesh that MakeBiped builds.
	constexpr int32 Spine1 = 1;
	constexpr int32 Spine2 = 2;
	constexpr int32 Head = 3;

	// Age goes into EventTime in seconds, so a hit can enter the component already old; 2.5, for
	// instance, is past the 2 s that the curves reach.
	FHitReactionEvent MakeHit(bool bArea, const FVector& Point, const FVector& Direction, EDamageImpactType Impact = EDamageImpactType::Light, float Age = 0.f)
	{
		FHitReactionEvent Event;
		Event.bIsAreaDamage = bArea;
		Event.ImpactType = Impact;
		Event.MeshSpaceHitPoint = Point;
		Event.MeshSpaceHitDirection = Direction;
		Event.EventTime = Age;
		return Event;
	}

	bool PoseHasNaN(const TArray<FTransform>& Pose)
	{
		return Pose.ContainsByPredicate([](const FTransform& Transform) { return Transform.ContainsNaN(); });
	}
}

// The biped with its hit-reaction graph in a world, the pelvis (at 95 above the mesh's origin)
// judging the hits; one frame has run so that the node knows where the pelvis is.
class FHitReactionNodeTest : public FAnimWorldTest
{
protected:
	// Setting a mesh makes the engine initialise the component's animation, so the node is set up
	// after it. The closing Step gives the node a pelvis position, which it needs to judge the
	// first hit.
	AHitReactionTestCharacter* Spawn()
	{
		AHitReactionTestCharacter* Character = World->SpawnActor<AHitReactionTestCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
		Character->GetMesh()->SetSkeletalMesh(AnimGraphTest::MakeBiped(World));
		Character->Anim()->SetUpNode(AnimGraphTest::MakeFlinchCurve(World));
		Step();
		return Character;
	}

	// Calls the body of the multicast directly, so the event is added at once on this machine with
	// no network routing.
	static void Hit(AHitReactionTestCharacter* Character, const FHitReactionEvent& Event)
	{
		Character->GetHealthComponent()->MulticastAddHitReactionEvent_Implementation(Event);
	}

	// Pose and RefPose return references, not copies. Fetch the pose again after a Step, since the
	// engine may have switched to another buffer by then.
	static const TArray<FTransform>& Pose(AHitReactionTestCharacter* Character) { return Character->GetMesh()->GetComponentSpaceTransforms(); }
	static const TArray<FTransform>& RefPose(AHitReactionTestCharacter* Character) { return Character->GetMesh()->GetSkeletalMeshAsset()->GetRefPosesComponentSpace(); }
};

TEST_F(FHitReactionNodeTest, TurnsEachHitIntoTheRotationItAsksForOrIntoNoReaction)
{
	// The area hit at (50, 0, 145) lies 50 ahead of the pelvis and 50 above it, a rise of 45
	// degrees, yet the tilt expected is 30. With HitDirectionMaxAngle lowered to 20, the ancestor
	// test below expects 20 for the same hit.
	const FQuat TiltAboutMinusY(FVector(0.f, -1.f, 0.f), FMath::DegreesToRadians(30.f));
	struct FCase
	{
		const TCHAR* Name;
		FHitReactionEvent Event;
		bool bReacts;
		FRotator Rotation;
	};
	const FCase Cases[] = {
		{TEXT("point hit square to the line from the pelvis twists by the whole angle"), MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(0.f, 1.f, 0.f)), true, FRotator(0.f, 30.f, 0.f)},
		{TEXT("point hit along the line from the pelvis: yaw 0"), MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(-1.f, 0.f, 0.f)), false, FRotator::ZeroRotator},
		{TEXT("area hit above the pelvis tilts about the horizontal axis square to it"), MakeHit(true, FVector(50.f, 0.f, 145.f), FVector(-1.f, 0.f, 0.f)), true, TiltAboutMinusY.Rotator()},
		{TEXT("area hit level with the pelvis: angle 0"), MakeHit(true, FVector(50.f, 0.f, 95.f), FVector(-1.f, 0.f, 0.f)), false, FRotator::ZeroRotator},
		{TEXT("area hit on the pelvis: the zero rotator"), MakeHit(true, FVector(0.f, 0.f, 95.f), FVector(-1.f, 0.f, 0.f)), false, FRotator::ZeroRotator},
		{TEXT("impact None"), MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(0.f, 1.f, 0.f), EDamageImpactType::None), false, FRotator::ZeroRotator},
		{TEXT("impact TakeDown"), MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(0.f, 1.f, 0.f), EDamageImpactType::TakeDown), false, FRotator::ZeroRotator},
		{TEXT("older than the curves reach (2 s), still held by the component"), MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(0.f, 1.f, 0.f), EDamageImpactType::Heavy, 2.5f), false,
			FRotator::ZeroRotator},
		{TEXT("a non-finite direction"), MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(NAN, 1.f, 0.f)), false, FRotator::ZeroRotator},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A fresh character for each case keeps earlier hits out of the instance count.
		AHitReactionTestCharacter* Character = Spawn();
		EXPECT_FLOAT_EQ(Character->Anim()->HitReaction.CachedMaxHitReactionPhase, 2.f);
		Hit(Character, Case.Event);
		Step();
		// The component must still hold the event even where no reaction is expected. This shows
		// that the node turned the hit down, not that the event had already gone.
		EXPECT_EQ(Character->GetHealthComponent()->GetHitReactionEvents().Num(), 1);
		const TArray<FHitReactionInstance>& Instances = Character->Anim()->HitReaction.HitReactionInstances;
		ASSERT_EQ(Instances.Num(), Case.bReacts ? 1 : 0);
		// Looks at each bone of the pose, while the check for no reaction below compares the first
		// spine bone alone.
		EXPECT_FALSE(PoseHasNaN(Pose(Character)));
		if (!Case.bReacts)
		{
			EXPECT_TRUE(Pose(Character)[Spine1].Equals(RefPose(Character)[Spine1], 1e-4f));
			continue;
		}
		// Compared as quaternions because different rotators can describe the same rotation.
		EXPECT_TRUE(Instances[0].RotationAxes.Quaternion().Equals(Case.Rotation.Quaternion(), 1e-4f)) << *Instances[0].RotationAxes.ToString();
		// The age comes from the proxy's copy and not from Case.Event, so any ageing on the way to
		// the node is in both values.
		const float Age = Character->Anim()->GetProxyOnGameThread<FCorvainAnimInstanceProxy>().HitReactionEvents[0].EventTime;
		EXPECT_FLOAT_EQ(Instances[0].Phase, Age);
	}
}

TEST_F(FHitReactionNodeTest, TwoIdenticalHitsDoubleTheOffsetWhichIsThenClampedPerBone)
{
	AHitReactionTestCharacter* Character = Spawn();
	// Raises the yaw limit of the second bone alone. Two twists of 30 degrees add up to 60, which
	// the first bone cuts to 30 and the second keeps.
	Character->Anim()->HitReaction.Bones[1].MaxRotationOffset.Yaw = 90.f;
	const FHitReactionEvent Twist = MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(0.f, 1.f, 0.f));
	Hit(Character, Twist);
	Hit(Character, Twist);
	Step();

	ASSERT_EQ(Character->Anim()->HitReaction.HitReactionInstances.Num(), 2);
	const TArray<FHitReactionBone>& Bones = Character->Anim()->HitReaction.Bones;
	EXPECT_TRUE(Bones[0].CachedFrameRotationOffset.Equals(FRotator(0.f, 30.f, 0.f).Quaternion(), 1e-5f)) << "60 clamped to the default 30";
	EXPECT_TRUE(Bones[1].CachedFrameRotationOffset.Equals(FRotator(0.f, 60.f, 0.f).Quaternion(), 1e-5f)) << "doubled within a limit of 90";
}

TEST_F(FHitReactionNodeTest, ABoneAfterItsAncestorFollowsTheAncestorsRotatedTransform)
{
	AHitReactionTestCharacter* Character = Spawn();
	Character->Anim()->HitReaction.HitDirectionMaxAngle = 20.f;
	Hit(Character, MakeHit(true, FVector(50.f, 0.f, 145.f), FVector(-1.f, 0.f, 0.f)));
	Step();

	// The tilt by 20 degrees about -Y, each bone's offset after its own component-space rotation.
	const FQuat Tilt(FVector(0.f, -1.f, 0.f), FMath::DegreesToRadians(20.f));
	// The first spine bone turns about its own origin, so its location stays at the reference
	// height of 110.
	const FVector Spine1Location(0.f, 0.f, 110.f);
	// The second spine bone inherits 20 degrees from the first and adds its own 20, which makes
	// 40.
	const FQuat Spine2Rotation = Tilt * Tilt;
	// The 20 units between the spine bones swing with the first one: (0, 0, 20) becomes about
	// (-6.84, 0, 18.79), which puts the second at (-6.84, 0, 128.79). The head, 30 further along
	// the 40-degree tilt, ends near (-26.12, 0, 151.78).
	const FVector Spine2Location = Spine1Location + Tilt.RotateVector(FVector(0.f, 0.f, 20.f));
	const TArray<FTransform>& Posed = Pose(Character);
	EXPECT_TRUE(Posed[Spine1].GetRotation().Equals(Tilt, 1e-4f));
	EXPECT_TRUE(Posed[Spine1].GetTranslation().Equals(Spine1Location, 1e-3f));
	EXPECT_TRUE(Posed[Spine2].GetRotation().Equals(Spine2Rotation, 1e-4f));
	EXPECT_TRUE(Posed[Spine2].GetTranslation().Equals(Spine2Location, 1e-3f)) << *Posed[Spine2].GetTranslation().ToString();
	EXPECT_TRUE(Posed[Head].GetTranslation().Equals(Spine2Location + Spine2Rotation.RotateVector(FVector(0.f, 0.f, 30.f)), 1e-3f));
	// Gameplay's bone queries stay on the reference pose.
	EXPECT_TRUE(Character->GetMesh()->GetBoneLocation(TEXT("head"), EBoneSpaces::ComponentSpace).Equals(RefPose(Character)[Head].GetTranslation(), 1e-3f));
}

TEST_F(FHitReactionNodeTest, ANodeWithABoneItCannotReadLeavesThePoseAlone)
{
	struct FCase
	{
		const TCHAR* Name;
		// Runs after Spawn, on a node that already works, and before the hit.
		TFunction<void(UHitReactionTestAnimInstance&)> Break;
	};
	const FCase Cases[] = {
		{TEXT("a bone the skeleton lacks"), [](UHitReactionTestAnimInstance& Anim) { Anim.HitReaction.Bones[1].Bone = FBoneReference(TEXT("spine_99")); }},
		{TEXT("no base bone"), [](UHitReactionTestAnimInstance& Anim) { Anim.HitReaction.HitDirectionBaseBone = FBoneReference(); }},
		{TEXT("required bones that drop spine_02"), [](UHitReactionTestAnimInstance& Anim) { Anim.GetProxyOnGameThread().RecalcRequiredBones({Spine1, 4}); }},
		{TEXT("a bone index out of range"), [](UHitReactionTestAnimInstance& Anim) { Anim.HitReaction.Bones[0].Bone.BoneIndex = 40; }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AHitReactionTestCharacter* Character = Spawn();
		Case.Break(*Character->Anim());
		// The first two cases change bone references by name and need a new initialisation to take
		// effect. The other two change resolved bone data, so they go without one. The choice
		// hangs on the words "required" and "range" in Name, so renaming a case can change its
		// path.
		if (FCString::Strstr(Case.Name, TEXT("required")) == nullptr && FCString::Strstr(Case.Name, TEXT("range")) == nullptr)
		{
			Character->Anim()->Reinitialize();
		}
		Hit(Character, MakeHit(false, FVector(50.f, 0.f, 120.f), FVector(0.f, 1.f, 0.f)));
		Step();
		const TArray<FTransform>& Posed = Pose(Character);
		// Without a fixed count an empty pose would pass the loop below unchecked.
		ASSERT_EQ(Posed.Num(), 12);
		for (int32 Bone = 0; Bone < Posed.Num(); ++Bone)
		{
			EXPECT_TRUE(Posed[Bone].Equals(RefPose(Character)[Bone], 1e-4f)) << Bone;
		}
	}
}

// The health component appends, ages and removes events on the game thread while the graph's
// update runs on a pool thread: the node reads only the anim instance's copy (run this one under
// the thread sanitizer: the "tsan" presets).
TEST_F(FHitReactionNodeTest, ParallelUpdateReadsOnlyTheGameThreadCopyOfTheEvents)
{
	IConsoleVariable* Parallel = IConsoleManager::Get().FindConsoleVariable(TEXT("a.ParallelAnimEvaluation"));
	ASSERT_NE(Parallel, nullptr);
	Parallel->Set(1);
	AHitReactionTestCharacter* Character = Spawn();
	UHealthComponent* Health = Character->GetHealthComponent();
	int32 Compared = 0;
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Step();
		// The pose tick has handed the update to the pool; change the events meanwhile.
		Hit(Character, MakeHit(false, FVector(50.f, 10.f * (Frame % 5), 120.f), FVector(0.f, 1.f, 0.f), EDamageImpactType::Light, 0.03f * (Frame % 90)));
		// Called by hand to age the list while the pool may still be updating. New hits start
		// between 0 and 2.67 s old, so some are past the 2 s limit from the start.
		Health->TickComponent(0.05f, LEVELTICK_All, nullptr);
		// Waits for the pool's task to finish. The node's instances and the proxy's copy may be
		// read only after this.
		Character->GetMesh()->HandleExistingParallelEvaluationTask(true, false);

		const TArray<FHitReactionEvent>& Copy = Character->Anim()->GetProxyOnGameThread<FCorvainAnimInstanceProxy>().HitReactionEvents;
		TArray<float> Expected;
		for (const FHitReactionEvent& Event : Copy)
		{
			if (Event.EventTime <= 2.f)
			{
				Expected.Add(Event.EventTime);
			}
		}
		TArray<float> Seen;
		for (const FHitReactionInstance& Instance : Character->Anim()->HitReaction.HitReactionInstances)
		{
			Seen.Add(Instance.Phase);
		}
		// Order and values must match exactly. Each hit here strikes across the line from the
		// pelvis, so age alone decides whether it gives an instance.
		EXPECT_EQ(Seen, Expected) << "frame " << Frame;
		Compared += Expected.Num() > 0 ? 1 : 0;
	}
	// The variable is global to the process. The loop uses EXPECT and not ASSERT, so a mismatch
	// there does not return before this line.
	Parallel->Set(0);
	// Empty lists compare equal too, so more than half of the 120 frames must have had something
	// to compare.
	EXPECT_GT(Compared, 60);
}
