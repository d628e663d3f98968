// The animation queries asked before an animation plays: the turn of a half-turn sequence, root
// motion deltas, notifies and rate, whether a montage's path is clear and its end sees a point,
// and the limb placements with the pelvis offset they suggest.
#include "AnimWorldTest.h"
#include "AnimationTestTypes.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainAnimationUtil.h"
#include "Engine/SkeletalMesh.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "GameFramework/Actor.h"
#include "Private/MapFileLoader.h"
#include "UObject/Package.h"

namespace
{
	using UAnimUtil = UCorvainAnimationUtil;

	// Keys must hold at least one entry and run in time order, because the last key's time becomes
	// the sequence's length. Each key is a time, a location and a yaw.
	UAnimSequence* MakeSequence(UObject* Outer, const TArray<FRootMotionKey>& Keys)
	{
		UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer);
		Sequence->SequenceLength = Keys.Last().Time;
		Sequence->bEnableRootMotion = true;
		Sequence->SetRootMotionKeys(Keys);
		return Sequence;
	}

	// A montage walking 200 along X over 2 s.
	UCharacterAnimAction_Montage* MakeWalk(UObject* Outer)
	{
		// The montage's length has to match the last key's time of 2 s. The walk is even, 100
		// units a second, and the expected distances in the tests below are worked out from that.
		UAnimMontage* Montage = NewObject<UAnimMontage>(Outer);
		Montage->SequenceLength = 2.f;
		AnimTest::SetSequence(Montage, MakeSequence(Montage, {FRootMotionKey{0.f, FVector::ZeroVector, 0.f}, FRootMotionKey{2.f, FVector(200.f, 0.f, 0.f), 0.f}}));
		UCharacterAnimAction_Montage* Action = NewObject<UCharacterAnimAction_Montage>(Outer);
		Action->SetMontage(Montage);
		return Action;
	}

	class FAnimationQueryTest : public FAnimWorldTest
	{
	protected:
		// ASSERT_TRUE leaves the function without a value, so this helper has to return void. A
		// failed load is recorded as a fatal failure but ends only this call, not the test that
		// made it.
		void Boxes(const TCHAR* Text) { ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, Text, TEXT("AnimationQueries"))); }
	};
}

// A yaw of 180 and one of -180 are the same orientation, so the end pose alone can't say which way
// the character turned. The expected sign comes from the middle key, and 179.9 instead of 180
// keeps that sign from being lost when the angle is normalized.
TEST_F(FAnimationQueryTest, AHalfTurnTakesTheWayItsEarlyFramesTurn)
{
	struct FCase
	{
		const char* Name;
		float MidYaw;
		float MidTime;
		float Expected;
	};
	// In the third case the yaw is still 0 at 1.95 s and the whole turn falls in the last 0.05 s,
	// so the early frames give no direction and the plain half turn is expected.
	const FCase Cases[] = {
		{"turning left first", -90.f, 1.f, -179.9f},
		{"turning right first", 90.f, 1.f, 179.9f},
		{"no early turn: as computed", 0.f, 1.95f, 180.f},
	};
	for (const FCase& Case : Cases)
	{
		const UAnimSequence* Sequence = MakeSequence(GetTransientPackage(),
			{FRootMotionKey{0.f, FVector::ZeroVector, 0.f}, FRootMotionKey{Case.MidTime, FVector::ZeroVector, Case.MidYaw}, FRootMotionKey{2.f, FVector::ZeroVector, 180.f}});
		const float Yaw = UAnimUtil::GetNormalizedAnimRootMotionRotation(Sequence, 0.f, 0.f).Yaw;
		// A half turn left as computed may read as +180 or -180.
		EXPECT_NEAR(Case.Expected == 180.f ? FMath::Abs(Yaw) : Yaw, Case.Expected, 1e-3f) << Case.Name;
	}
	// 90 degrees spread evenly over 2 s gives 45 after the first second. This is also the one
	// query here with an end time other than 0.
	const UAnimSequence* Quarter = MakeSequence(GetTransientPackage(), {FRootMotionKey{0.f, FVector::ZeroVector, 0.f}, FRootMotionKey{2.f, FVector::ZeroVector, 90.f}});
	EXPECT_NEAR(UAnimUtil::GetNormalizedAnimRootMotionRotation(Quarter, 0.f, 1.f).Yaw, 45.f, 1e-3f) << "no half turn: no probing";
	EXPECT_EQ(UAnimUtil::GetNormalizedAnimRootMotionRotation(nullptr, 0.f, 0.f), FRotator::ZeroRotator);
}

TEST_F(FAnimationQueryTest, RootMotionDeltasNotifiesAndRate)
{
	UCharacterAnimAction_Montage* Walk = MakeWalk(GetTransientPackage());
	UAnimMontage* Montage = Walk->GetMontage();
	// Reads back the sequence that SetSequence put into the first segment of the first slot track,
	// so the sequence and montage queries are checked against the same motion.
	UAnimSequence* Sequence = Cast<UAnimSequence>(Montage->SlotAnimTracks[0].AnimTrack.AnimSegments[0].AnimReference);
	// From 0.5 s to the end at 2 s is 1.5 s of walking at 100 units a second, hence 150.
	EXPECT_TRUE(UAnimUtil::ExtractAnimRootMotionDelta(Sequence, 0.5f, 0.f).LocationDelta.Equals(FVector(150.f, 0.f, 0.f), 0.01f)) << "an end of 0: to the end";
	EXPECT_TRUE(UAnimUtil::ExtractMontageRootMotionDelta(Montage, 0.f, 1.f).LocationDelta.Equals(FVector(100.f, 0.f, 0.f), 0.01f));
	EXPECT_EQ(UAnimUtil::ExtractAnimRootMotionDelta(nullptr, 0.f, 1.f).LocationDelta, FVector::ZeroVector);

	// The notify objects can be null because only the count and the trigger times are checked.
	AnimTest::AddNotify(Montage, nullptr, 0.25f);
	AnimTest::AddNotify(Montage, nullptr, 1.5f);
	TArray<FAnimNotifyEvent> Events;
	// The array starts with three stale entries. Getting exactly 2 back shows that the call
	// replaces the contents; appending would give 5. The null montage further down must empty the
	// array as well, not leave the old events in it.
	Events.AddDefaulted(3);
	UAnimUtil::GetAnimationNotifyEventsFromMontage(Montage, Events);
	ASSERT_EQ(Events.Num(), 2);
	EXPECT_EQ(Events[1].TriggerTime, 1.5f);
	UAnimUtil::GetAnimationNotifyEventsFromMontage(nullptr, Events);
	EXPECT_TRUE(Events.IsEmpty());

	Montage->RateScale = 1.5f;
	EXPECT_EQ(UAnimUtil::GetMontageRateScale(Montage), 1.5f);
	EXPECT_EQ(UAnimUtil::GetMontageRateScale(nullptr), 1.f);
}

TEST_F(FAnimationQueryTest, APathIsClearUnlessSomethingStandsInTheSweptWay)
{
	UCharacterAnimAction_Montage* Walk = MakeWalk(GetTransientPackage());
	// A plain actor with no capsule and no mesh is enough here: it serves as the world context,
	// and it later shows the fallback size of the ForActor variant.
	AActor* Context = World->SpawnActor<AActor>();
	// A wall across X = 5100 (the path runs from 5000 to 5200), a post 5 units to the path's side.
	Boxes(TEXT("[Box Wall]\nLocation=(X=5100,Y=0,Z=0)\nExtent=(X=10,Y=300,Z=300)\n")
		  TEXT("[Box Post]\nLocation=(X=8100,Y=15,Z=0)\nExtent=(X=10,Y=10,Z=300)\n"));
	struct FCase
	{
		const char* Name;
		FVector Start;
		float Radius;
		int32 Steps;
		bool bClear;
	};
	// Extent is a half size, so the wall fills X 5090 to 5110 and Y -300 to 300, and a path at Y =
	// 1000 misses it. The post's near face is at Y = 5: a radius of 1 leaves a gap of 4, while a
	// radius of 20 overlaps it.
	const FCase Cases[] = {
		{"no steps: no sweep", FVector(5000.f, 0.f, 0.f), 20.f, 0, true},
		{"a wall halfway, 4 steps", FVector(5000.f, 0.f, 0.f), 20.f, 4, false},
		{"an open path", FVector(5000.f, 1000.f, 0.f), 20.f, 4, true},
		{"a thin capsule passes the post", FVector(8000.f, 0.f, 0.f), 1.f, 4, true},
		{"a wide one does not", FVector(8000.f, 0.f, 0.f), 20.f, 4, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UAnimUtil::IsAnimRootMotionPathClear(Walk, Case.Start, FRotator::ZeroRotator, FVector(1.f), Case.Radius, 20.f, Case.Steps, Context), Case.bClear) << Case.Name;
	}
	// With a context, zero steps count as clear, as the first case shows, so the missing context
	// is what makes this one false.
	EXPECT_FALSE(UAnimUtil::IsAnimRootMotionPathClear(Walk, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.f), 1.f, 1.f, 0, nullptr)) << "no context";
	// A start yaw of 90 turns the walk from X to Y, so it runs from Y = -400 to -200 and meets the
	// wall's edge at Y = -300.
	EXPECT_FALSE(UAnimUtil::IsAnimRootMotionPathClear(Walk, FVector(5100.f, -400.f, 0.f), FRotator(0.f, 90.f, 0.f), FVector(1.f), 20.f, 20.f, 4, Context)) << "turned by the start: into the wall along Y";
	// The scale shrinks the walk from 200 to 60 units. It ends at X = 5060, and with the radius of
	// 20 it reaches 5080, 10 short of the wall's face at 5090.
	EXPECT_TRUE(UAnimUtil::IsAnimRootMotionPathClear(Walk, FVector(5000.f, 0.f, 0.f), FRotator::ZeroRotator, FVector(0.3f), 20.f, 20.f, 4, Context)) << "scaled short of the wall";
	EXPECT_TRUE(UAnimUtil::IsAnimRootMotionPathClearForActorFromLocation(Walk, Context, FVector(8000.f, 0.f, 0.f), FRotator::ZeroRotator, 4)) << "no capsule, no mesh: a 1 by 1 capsule at unit scale";

	// The sight line starts where the walk ends, not at the start location. Here that is X = 5400,
	// beyond the wall; in the next check it is 5000, with the wall between it and the point at
	// 5600.
	EXPECT_TRUE(UAnimUtil::IsLocationVisibleAfterAnimRootMotion(Walk, FVector(5200.f, 0.f, 0.f), FRotator::ZeroRotator, FVector(1.f), FVector(5600.f, 0.f, 0.f), Context)) << "from the end, past the wall";
	EXPECT_FALSE(UAnimUtil::IsLocationVisibleAfterAnimRootMotion(Walk, FVector(4800.f, 0.f, 0.f), FRotator::ZeroRotator, FVector(1.f), FVector(5600.f, 0.f, 0.f), Context)) << "the end still before the wall";
	// Turned by 180 the walk ends at X = 4800, so the wall lies behind the character and the point
	// at 4000 is in view.
	EXPECT_TRUE(UAnimUtil::IsLocationVisibleAfterAnimRootMotionForActorFromLocation(Walk, Context, FVector(5000.f, 0.f, 0.f), FRotator(0.f, 180.f, 0.f), FVector(4000.f, 0.f, 0.f)));
}

TEST_F(FAnimationQueryTest, LimbsAreLaidOnWhatIsUnderThemAndThePelvisFollowsTheMode)
{
	AAnimTestCharacter* Character = SpawnCharacter(false);
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Character);
	// Parents are given by index, so the order of the AddBone calls matters: the root has to come
	// first for both feet to name it as 0.
	const auto AddBone = [Mesh](const TCHAR* Name, int32 Parent, const FVector& Offset) {
		FMeshBoneInfo Bone;
		Bone.Name = Name;
		Bone.ParentIndex = Parent;
		Bone.RefPose = FTransform(Offset);
		Mesh->Bones.Add(Bone);
	};
	AddBone(TEXT("root"), INDEX_NONE, FVector::ZeroVector);
	AddBone(TEXT("foot_l"), 0, FVector(0.f, -100.f, 0.f));
	AddBone(TEXT("foot_r"), 0, FVector(0.f, 100.f, 0.f));
	Character->GetMesh()->SetSkeletalMesh(Mesh);
	Character->SetActorLocation(FVector(0.f, 3000.f, 500.f));
	// These positions are read only after the mesh is set and the actor moved, because the ground
	// boxes are placed from them. A box centred 14 below the base with a half height of 10 has its
	// top 4 below it, and one centred 20 below has its top 10 below.
	const float Base = Character->GetMesh()->GetComponentLocation().Z;
	const FVector Left = Character->GetMesh()->GetSocketLocation(TEXT("foot_l"));
	const FVector Right = Character->GetMesh()->GetSocketLocation(TEXT("foot_r"));
	// The left foot over ground 4 below the mesh's base, the right over ground 10 below.
	Boxes(*FString::Printf(TEXT("[Box LeftGround]\nLocation=(X=%.3f,Y=%.3f,Z=%.3f)\nExtent=(X=20,Y=20,Z=10)\n[Box RightGround]\nLocation=(X=%.3f,Y=%.3f,Z=%.3f)\nExtent=(X=20,Y=20,Z=10)\n"),
		Left.X, Left.Y, Base - 14.f, Right.X, Right.Y, Base - 20.f));
	FCorvainIKQuerySettings Settings;
	Settings.IKTraceOffsetUp = 50.f;
	Settings.IKTraceOffsetDown = 50.f;
	Settings.SphereRadius = 2.f;
	const FCorvainIKLimbResult Limb = UAnimUtil::CalculateIKResultForLimb(Character, TEXT("foot_l"), Settings);
	EXPECT_EQ(Limb.SocketName, FName(TEXT("foot_l")));
	EXPECT_NEAR(Limb.VerticalOffset, -4.f, 0.05f);
	EXPECT_TRUE(Limb.SuggestedLocation.Equals(Left + FVector(0.f, 0.f, -4.f), 0.05f));
	EXPECT_TRUE(Limb.ImpactNormal.Equals(FVector::UpVector, 1e-3f));

	// The ground is 4 below the foot, so cutting the downward reach to 2 turns the same query into
	// a miss. A miss still gives usable values: no offset, the foot's own location and an upward
	// normal.
	Settings.IKTraceOffsetDown = 2.f;
	const FCorvainIKLimbResult OverGap = UAnimUtil::CalculateIKResultForLimb(Character, TEXT("foot_l"), Settings);
	EXPECT_EQ(OverGap.VerticalOffset, 0.f) << "nothing within the trace";
	EXPECT_TRUE(OverGap.SuggestedLocation.Equals(Left, 1e-3f));
	EXPECT_EQ(OverGap.ImpactNormal, FVector::UpVector);
	Settings.IKTraceOffsetDown = 50.f;

	Settings.ResultTransformSpace = 2;
	const FTransform MeshTransform = Character->GetMesh()->GetComponentTransform();
	// The expected value is the same world point as before, taken through the inverse of the
	// mesh's transform.
	EXPECT_TRUE(UAnimUtil::CalculateIKResultForLimb(Character, TEXT("foot_l"), Settings).SuggestedLocation.Equals(MeshTransform.InverseTransformPosition(Left + FVector(0.f, 0.f, -4.f)), 0.05f))
		<< "in the mesh's space";
	Settings.ResultTransformSpace = 0;

	const TArray<FName> Feet = {TEXT("foot_l"), TEXT("foot_r")};
	// The feet have offsets of -4 and -10, so the average is -7 and the lowest is -10.
	const TPair<ECorvainIKPelvisVerticalOffsetMode, float> Modes[] = {
		{ECorvainIKPelvisVerticalOffsetMode::None, 0.f}, {ECorvainIKPelvisVerticalOffsetMode::AverageLimbOffsets, -7.f}, {ECorvainIKPelvisVerticalOffsetMode::LowestLimbOffset, -10.f}};
	for (const TPair<ECorvainIKPelvisVerticalOffsetMode, float>& Mode : Modes)
	{
		Settings.VerticalOffsetMode = Mode.Key;
		const FCorvainIKQueryResult Query = UAnimUtil::QueryIKForCharacter(Character, Feet, Settings);
		ASSERT_EQ(Query.Results.Num(), 2);
		EXPECT_EQ(Query.Results[1].SocketName, FName(TEXT("foot_r")));
		EXPECT_NEAR(Query.SuggestedLocalCharacterOffset.Z, Mode.Value, 0.05f) << static_cast<int32>(Mode.Key);
		EXPECT_EQ(Query.SuggestedPelvisRotation, FRotator::ZeroRotator);
	}
	// The ground raised to the base and above it: no limb below, so no offset.
	Character->SetActorLocation(FVector(0.f, 3000.f, 480.f));
	Settings.VerticalOffsetMode = ECorvainIKPelvisVerticalOffsetMode::LowestLimbOffset;
	EXPECT_EQ(UAnimUtil::QueryIKForCharacter(Character, Feet, Settings).SuggestedLocalCharacterOffset, FVector::ZeroVector);
	EXPECT_TRUE(UAnimUtil::QueryIKForCharacter(nullptr, Feet, Settings).Results.IsEmpty());
	// The socket name is passed in, yet a null character gives back a default result without it.
	EXPECT_EQ(UAnimUtil::CalculateIKResultForLimb(nullptr, TEXT("foot_l"), Settings).SocketName, NAME_None);
}

TEST_F(FAnimationQueryTest, AReferencePoseIsComposedUpTheParentChain)
{
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage());
	const auto AddBone = [Mesh](const TCHAR* Name, int32 Parent, const FTransform& Pose) {
		FMeshBoneInfo Bone;
		Bone.Name = Name;
		Bone.ParentIndex = Parent;
		Bone.RefPose = Pose;
		Mesh->Bones.Add(Bone);
	};
	// Rotations are mixed with offsets so that a wrong order of multiplication shows. In A * B, A
	// is applied first, so a chain runs from child to parent. The head at (5, 0, 0) becomes (5,
	// 20, 0) through the spine, (-10, 5, 0) through the pelvis with its 90 degree yaw, and (-10,
	// 5, 10) once the root is included.
	const FTransform Root(FVector(0.f, 0.f, 10.f));
	const FTransform Pelvis(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f));
	const FTransform Spine(FVector(0.f, 20.f, 0.f));
	const FTransform Head(FRotator(30.f, 0.f, 0.f), FVector(5.f, 0.f, 0.f));
	AddBone(TEXT("root"), INDEX_NONE, Root);
	AddBone(TEXT("pelvis"), 0, Pelvis);
	AddBone(TEXT("spine"), 1, Spine);
	AddBone(TEXT("head"), 2, Head);
	USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(GetTransientPackage());
	Component->SetSkeletalMesh(Mesh);
	struct FCase
	{
		const char* Name;
		int32 Bone;
		bool bInParentSpace;
		bool bIncludeRoot;
		FTransform Expected;
	};
	// The four bones have indices 0 to 3, so 4 and -1 test both sides of the valid range. Leaving
	// out the root affects only its descendants: asked for itself, the root returns its own pose
	// under either flag.
	const FCase Cases[] = {
		{"depth 3 without the root", 3, false, false, Head * Spine * Pelvis},
		{"depth 3 with the root", 3, false, true, Head * Spine * Pelvis * Root},
		{"in parent space", 3, true, true, Head},
		{"the root bone, whatever the flags", 0, false, true, Root},
		{"the root bone in parent space", 0, true, false, Root},
		{"an index equal to the bone count", 4, false, true, FTransform::Identity},
		{"a negative index", -1, false, true, FTransform::Identity},
	};
	for (const FCase& Case : Cases)
	{
		const FTransform Got = UAnimUtil::GetBoneRefPoseTransform(Component, Case.Bone, Case.bInParentSpace, Case.bIncludeRoot);
		EXPECT_TRUE(Got.Equals(Case.Expected, 1e-3f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Got.ToString());
	}
	EXPECT_TRUE(UAnimUtil::GetBoneRefPoseTransform(nullptr, 1, false, true).Equals(FTransform::Identity));
	EXPECT_TRUE(UAnimUtil::GetBoneRefPoseTransform(NewObject<USkeletalMeshComponent>(GetTransientPackage()), 1, false, true).Equals(FTransform::Identity)) << "no mesh";
}
