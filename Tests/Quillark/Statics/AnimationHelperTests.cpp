/*
 * Checks how animation assets are sampled and searched, mostly on sequences, montages and
 * skeletons built in memory in the transient package. The builders fill in the authored tracks and
 * the played ones separately, so that a test can tell which of the two a query read. These assets
 * go to static helper functions that look up a montage's segment, a curve, a bone's transform or
 * the time that best matches a pose. The last test instead loads small assets from text, in the
 * order of their references, and follows the dependencies from a class down to its sequences. Bad
 * input is covered alongside good, and outputs preset to odd values such as -7 reveal whether a
 * call wrote to them.
 */
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Animation/BoneTrackSequences.h"
#include "CorvainAnimationUtil.h"
#include "CorvainHelperLibrary.h"
#include "Private/ContentAssetLoader.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterActionAnimInstance.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

TEST(FEnemyActionDescriptionTest, EachCreateMakesAFreshDescriptionUnderItsOuter)
{
	UObject* Outer = NewObject<UObject>(GetTransientPackage());
	UAnimRequestDescriptionData_EnemyAction* Taunt = UAnimRequestDescriptionData_EnemyAction::Create(Outer, EAnimationRequestType::Taunt, 2);
	// Both share one outer, where a second object created under the same name and class would take
	// the place of the first. The index -1 is stored as given, not clamped to 0.
	UAnimRequestDescriptionData_EnemyAction* Death = UAnimRequestDescriptionData_EnemyAction::Create(Outer, EAnimationRequestType::Death, -1);
	ASSERT_NE(Taunt, nullptr);
	ASSERT_NE(Death, nullptr);
	EXPECT_NE(Taunt, Death) << "unnamed, so a second one never replaces the first";
	EXPECT_EQ(Taunt->GetOuter(), Outer);
	EXPECT_EQ(Taunt->RequestType, EAnimationRequestType::Taunt);
	EXPECT_EQ(Taunt->Index, 2);
	EXPECT_EQ(Death->RequestType, EAnimationRequestType::Death);
	EXPECT_EQ(Death->Index, -1);
}

TEST(FActionAnimInstanceTest, StartsOutsideEverySegment)
{
	// Nothing is set or updated after creation, so these are the values an instance has before any
	// action runs: the type Invalid and the index -1 together mark that there is no segment.
	const UCharacterActionAnimInstance* Instance = NewObject<UCharacterActionAnimInstance>(GetTransientPackage());
	EXPECT_EQ(Instance->CurrentActionSegment.Type, EAnimationActionSegmentType::Invalid);
	EXPECT_FLOAT_EQ(Instance->CurrentActionSegment.Duration, 1.f);
	EXPECT_EQ(Instance->CurrentActionSegment.Index, -1);
	EXPECT_FLOAT_EQ(Instance->ActionSegmentTimer, 0.f);
	EXPECT_EQ(static_cast<uint8>(EAnimationActionSegmentType::Invalid), 255) << "the stored value content compares with";
}

TEST(FAnimationUtilTest, TheMontagesTrackGivesTheSequenceItPlaysAndTheTimeWithinIt)
{
	UAnimSequence* First = NewObject<UAnimSequence>(GetTransientPackage());
	First->SequenceLength = 2.f;
	UAnimSequence* Second = NewObject<UAnimSequence>(GetTransientPackage());
	Second->SequenceLength = 1.f;
	UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
	// Track 0: First at double rate three times (0..3), a gap, Second from 4 to 5. Track 1 is empty.
	FAnimSegment& Looped = Montage->SlotAnimTracks[0].AnimTrack.AnimSegments.AddDefaulted_GetRef();
	Looped.AnimReference = First;
	Looped.AnimEndTime = 2.f;
	// One pass of the 2 s sequence at double rate takes 1 s of the montage, so three passes fill 0
	// to 3.
	Looped.AnimPlayRate = 2.f;
	Looped.LoopingCount = 3;
	// Adding a segment can move the array's storage, so the reference to the first segment must
	// not be used from here on. That is why it is filled in completely beforehand.
	FAnimSegment& Last = Montage->SlotAnimTracks[0].AnimTrack.AnimSegments.AddDefaulted_GetRef();
	Last.AnimReference = Second;
	// The first segment ends at 3, so starting at 4 leaves a gap of 1 s in which no sequence
	// plays.
	Last.StartPos = 4.f;
	Last.AnimEndTime = 1.f;
	Montage->SlotAnimTracks.AddDefaulted();
	struct FCase
	{
		const UAnimMontage* Montage;
		float Time;
		int32 Track;
		const UAnimSequenceBase* Expected;
		float ExpectedTime;
	};
	// Montage time 1.25 at double rate is 2.5 s of play; less one full pass of 2 s, that is 0.5
	// within the sequence. Time 3, the very end of the third pass, gives 2 and does not wrap to 0.
	// Times outside the track are clamped: -1 gives the start of the first sequence and 9 the end
	// of the second. In the gap, on an empty or missing track and without a montage, the result is
	// null and the time is left alone.
	const FCase Cases[] = {
		{Montage, 0.25f, 0, First, 0.5f},
		{Montage, 1.25f, 0, First, 0.5f},
		{Montage, -1.f, 0, First, 0.f},
		{Montage, 3.f, 0, First, 2.f},
		{Montage, 3.5f, 0, nullptr, -7.f},
		{Montage, 4.5f, 0, Second, 0.5f},
		{Montage, 9.f, 0, Second, 1.f},
		{Montage, 0.5f, 1, nullptr, -7.f},
		{Montage, 0.5f, 2, nullptr, -7.f},
		{Montage, 0.5f, -1, nullptr, -7.f},
		{nullptr, 0.5f, 0, nullptr, -7.f},
	};
	for (const FCase& Case : Cases)
	{
		// No case can produce -7, so finding it afterwards proves the output was not touched,
		// which 0 could not show.
		float Time = -7.f;
		EXPECT_EQ(UCorvainAnimationUtil::GetAnimDataFromMontage(Case.Montage, Case.Time, Case.Track, Time), Case.Expected) << Case.Time << " on track " << Case.Track;
		EXPECT_NEAR(Time, Case.ExpectedTime, 1e-5f) << Case.Time << " on track " << Case.Track;
	}
}

namespace
{
	FTrackedCharacterBoneData TrackedBone(FName Name, const FVector& Location, const FVector& Velocity)
	{
		FTrackedCharacterBoneData Bone;
		Bone.BoneName = Name;
		Bone.BoneLocation = Location;
		Bone.BoneVelocity = Velocity;
		return Bone;
	}

	// root -> pelvis -> spine -> hand over 1 s: the root stands 1000 out, the pelvis 100 up and
	// turned a quarter left, the spine 10 ahead of it and the hand 5 ahead of the spine (turned a
	// quarter too), moving on to 25 as authored; as played the hand stays at 5.
	UAnimSequence* MakeArm()
	{
		UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage());
		Sequence->SequenceLength = 1.f;
		// Each entry names its parent by index, so the bones are root 0, pelvis 1, spine 2 and
		// hand 3, the numbers the tests ask for.
		Sequence->Skeleton = MakeTestSkeleton(Sequence, {{TEXT("root"), INDEX_NONE}, {TEXT("pelvis"), 0}, {TEXT("spine"), 1}, {TEXT("hand"), 2}});
		// A yaw of 90 degrees turns a child's offset along X into one along Y. This is why the
		// spine's and the hand's distances show up in Y once the pelvis is applied.
		const FQuat Quarter = FRotator(0.f, 90.f, 0.f).Quaternion();
		AddTestBoneTrack(Sequence, 0, {FVector(1000.f, 0.f, 0.f)});
		AddTestBoneTrack(Sequence, 1, {FVector(0.f, 0.f, 100.f)}, {Quarter});
		AddTestBoneTrack(Sequence, 2, {FVector(10.f, 0.f, 0.f)});
		AddTestBoneTrack(Sequence, 3, {FVector(5.f, 0.f, 0.f), FVector(25.f, 0.f, 0.f)}, {Quarter});
		// Replaces just the played positions, after the track was added, so the two sets of keys
		// differ from here on: at 0.5 s the authored hand is at 15, halfway from 5 to 25, and the
		// played one still at 5.
		Sequence->CompressedTracks[3].PosKeys = {FVector(5.f, 0.f, 0.f)};
		return Sequence;
	}
}

TEST(FAnimationUtilTest, ACurveIsFoundByItsNamesNumberInTheSkeleton)
{
	UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
	Montage->SequenceLength = 1.f;
	Montage->Skeleton = MakeTestSkeleton(Montage, {{TEXT("root"), INDEX_NONE}});
	// A name's place in this list is its number, so MoveDistance is 1. NotMapped is left out on
	// purpose: the montage has a curve of that name, but the skeleton has no number for it.
	Montage->Skeleton->AnimCurveNames = {TEXT("Speed"), TEXT("MoveDistance"), TEXT("Unused")};
	FRichCurve Move;
	Move.AddKey(0.f, 0.f);
	// The curve rises evenly from 0 to 300 over the second, so 150 is expected at 0.5.
	Move.AddKey(1.f, 300.f);
	Montage->AddFloatCurve(TEXT("MoveDistance"), Move);
	FRichCurve Stray;
	Stray.AddKey(0.f, 9.f);
	Montage->AddFloatCurve(TEXT("NotMapped"), Stray);
	struct FCase
	{
		const TCHAR* Curve;
		float Expected;
	};
	// The zeros have different causes: Unused is known to the skeleton but has no curve, NotMapped
	// has a curve but no number, and None is neither. A lookup by the curve's own name would
	// return 9 for NotMapped.
	const FCase Cases[] = {{TEXT("MoveDistance"), 150.f}, {TEXT("Unused"), 0.f}, {TEXT("NotMapped"), 0.f}, {TEXT("None"), 0.f}};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(UCorvainAnimationUtil::GetAnimCurveValueAtTime(Montage, FName(Case.Curve), 0.5f), Case.Expected, 1e-3f) << Case.Curve;
	}
	Montage->Skeleton = nullptr;
	// The curves' numbers come from the skeleton, so they are refreshed once it has been taken
	// away.
	Montage->RefreshCurveUIDs();
	EXPECT_EQ(UCorvainAnimationUtil::GetAnimCurveValueAtTime(Montage, TEXT("MoveDistance"), 0.5f), 0.f) << "no skeleton";
	EXPECT_EQ(UCorvainAnimationUtil::GetAnimCurveValueAtTime(nullptr, TEXT("MoveDistance"), 0.5f), 0.f);
}

TEST(FAnimationUtilTest, ABonesTransformIsItsTrackComposedUpItsParentChain)
{
	const UAnimSequence* Arm = MakeArm();
	struct FCase
	{
		const TCHAR* Name;
		int32 Bone;
		float Time;
		bool bInParentSpace;
		bool bIncludeRoot;
		bool bUseRawData;
		FVector Location;
		float Yaw;
	};
	// For the hand at time 0, its 5 and the spine's 10 add up to 15 along X, which the pelvis's
	// quarter turn moves to Y and its height lifts by 100; the two quarter turns make 180. The
	// authored keys at 0.5 s give 15 + 10 = 25 instead. The root's 1000 is added only on request,
	// except when the root itself is the bone asked for. Time 7 is clamped to the end at 1 s, and
	// an index outside the skeleton gives the identity.
	const FCase Cases[] = {
		{TEXT("the hand by its parent"), 3, 0.f, true, false, false, FVector(5.f, 0.f, 0.f), 90.f},
		{TEXT("depth 3 without the root: hand, spine and pelvis"), 3, 0.f, false, false, false, FVector(0.f, 15.f, 100.f), 180.f},
		{TEXT("with the root's own"), 3, 0.f, false, true, false, FVector(1000.f, 15.f, 100.f), 180.f},
		{TEXT("the root in component space is its own"), 0, 0.f, false, false, false, FVector(1000.f, 0.f, 0.f), 0.f},
		{TEXT("the root with the root is its own"), 0, 0.f, false, true, false, FVector(1000.f, 0.f, 0.f), 0.f},
		{TEXT("halfway through the authored keys"), 3, 0.5f, false, false, true, FVector(0.f, 25.f, 100.f), 180.f},
		{TEXT("the played keys hold still"), 3, 0.5f, false, false, false, FVector(0.f, 15.f, 100.f), 180.f},
		{TEXT("past the end: the last key"), 3, 7.f, true, false, true, FVector(25.f, 0.f, 0.f), 90.f},
		{TEXT("an index equal to the bone count"), 4, 0.f, false, false, false, FVector::ZeroVector, 0.f},
		{TEXT("a negative index"), -1, 0.f, true, false, false, FVector::ZeroVector, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		const FTransform Got = UCorvainAnimationUtil::GetAnimBoneTransformAtTime(Arm, Case.Time, Case.Bone, Case.bInParentSpace, Case.bIncludeRoot, Case.bUseRawData);
		EXPECT_TRUE(Got.GetTranslation().Equals(Case.Location, 1e-3f)) << Case.Name << ": " << *Got.GetTranslation().ToString();
		// The difference is normalized before it is compared because 180 and -180 are the same
		// heading, although they lie 360 apart as numbers.
		EXPECT_NEAR(FMath::Abs(FRotator::NormalizeAxis(Got.Rotator().Yaw - Case.Yaw)), 0.f, 1e-2f) << Case.Name;
	}

	// By name the played keys; the arrays give each bone asked without the root's own.
	EXPECT_TRUE(UCorvainAnimationUtil::GetAnimBoneTransformAtTime(Arm, 0.5f, FName(TEXT("hand")), false, true).GetTranslation().Equals(FVector(1000.f, 15.f, 100.f), 1e-3f));
	// The root was asked for as well, yet an unknown bone gives the bare identity, without the
	// root's 1000.
	EXPECT_TRUE(UCorvainAnimationUtil::GetAnimBoneTransformAtTime(Arm, 0.5f, FName(TEXT("tail")), false, true).Equals(FTransform::Identity));
	// The results line up with the names asked for: an unknown one holds its place with the
	// identity, so the pelvis is still found at index 2.
	const TArray<FTransform> ByName = UCorvainAnimationUtil::GetAnimBoneTransformsAtTime(Arm, 0.5f, TArray<FName>{TEXT("hand"), TEXT("tail"), TEXT("pelvis")}, false);
	ASSERT_EQ(ByName.Num(), 3);
	EXPECT_TRUE(ByName[0].GetTranslation().Equals(FVector(0.f, 15.f, 100.f), 1e-3f));
	EXPECT_TRUE(ByName[1].Equals(FTransform::Identity)) << "a name the skeleton lacks";
	EXPECT_TRUE(ByName[2].GetTranslation().Equals(FVector(0.f, 0.f, 100.f), 1e-3f));
	// By index and from the authored keys, hence 25 where the query by name gave 15. Bone 9 does
	// not exist and, like an unknown name, keeps its place in the result.
	const TArray<FTransform> ByIndex = UCorvainAnimationUtil::GetAnimBoneTransformsAtTime(Arm, 0.5f, TArray<int32>{3, 9}, false, true);
	ASSERT_EQ(ByIndex.Num(), 2);
	EXPECT_TRUE(ByIndex[0].GetTranslation().Equals(FVector(0.f, 25.f, 100.f), 1e-3f));
	EXPECT_TRUE(ByIndex[1].Equals(FTransform::Identity));
}

TEST(FAnimationUtilTest, BoneTransformsOfSequencesThatCannotBeSampled)
{
	UAnimSequence* NoSkeleton = MakeArm();
	NoSkeleton->Skeleton = nullptr;
	UAnimSequence* NoTracks = MakeArm();
	NoTracks->RawAnimationData.Reset();
	NoTracks->TrackToSkeletonMapTable.Reset();
	// The query below reads the played tracks, so emptying the authored ones has no effect until
	// they are copied over.
	NoTracks->CopyRawTracksToCompressed();
	UAnimSequence* TooManyTracks = MakeArm();
	// The arm starts with 4 tracks and the loop runs up to and including 512, which makes 513. The
	// added tracks all belong to bone 3, so bone 1, the one asked for, still has its own; the
	// number of tracks alone makes the sequence unusable.
	for (int32 Track = TooManyTracks->TrackToSkeletonMapTable.Num(); Track <= 512; ++Track)
	{
		AddTestBoneTrack(TooManyTracks, 3, {FVector(5.f, 0.f, 0.f)});
	}
	ASSERT_EQ(TooManyTracks->GetCompressedTrackToSkeletonMapTable().Num(), 513);
	for (const UAnimSequence* Sequence : {static_cast<const UAnimSequence*>(nullptr), static_cast<const UAnimSequence*>(NoSkeleton), static_cast<const UAnimSequence*>(NoTracks),
			 static_cast<const UAnimSequence*>(TooManyTracks)})
	{
		// In a sequence that can be sampled, bone 1 would be 100 up and turned a quarter, so the
		// identity cannot be mistaken for a real result.
		EXPECT_TRUE(UCorvainAnimationUtil::GetAnimBoneTransformAtTime(Sequence, 0.f, 1, true, false, false).Equals(FTransform::Identity));
	}
	// A bone without a track of its own reads track 0 (here the pelvis's, the only one).
	UAnimSequence* PelvisOnly = MakeArm();
	// Keeping the first two tracks and then dropping the root's leaves the pelvis as track 0. The
	// tracks and the map are cut in the same way because they are matched by index.
	PelvisOnly->RawAnimationData.SetNum(2);
	PelvisOnly->TrackToSkeletonMapTable.SetNum(2);
	PelvisOnly->RawAnimationData.RemoveAt(0);
	PelvisOnly->TrackToSkeletonMapTable.RemoveAt(0);
	PelvisOnly->CopyRawTracksToCompressed();
	// Asks for the spine, whose own track would have given 10 along X; the answer is the pelvis's
	// 100 up.
	EXPECT_TRUE(UCorvainAnimationUtil::GetAnimBoneTransformAtTime(PelvisOnly, 0.f, 2, true, false, false).GetTranslation().Equals(FVector(0.f, 0.f, 100.f), 1e-3f));
}

TEST(FAnimationUtilTest, APoseMatchFindsTheEarliestTimeWhoseBonesAreWhereAndGoWhereTheTrackedOnesDo)
{
	UAnimSequence* Step = MakeFootStepSequence(GetTransientPackage());
	// Serves as the search's step and also as the tolerance on the time found, since the best
	// sample may lie up to a step from the exact moment.
	const float Frame = 1.f / 60.f;
	const FTrackedCharacterBoneData Going = TrackedBone(TEXT("foot_l"), FVector(60.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f));
	float Time = -7.f;
	float Score = -7.f;
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(Step, {Going}, Frame, Time, Score);
	EXPECT_NEAR(Time, 0.6f, Frame) << "where the foot is, going its way";
	EXPECT_NEAR(Score, 1.25f, 1e-3f) << "on the pose and at its speed: 1 and a quarter";
	EXPECT_NEAR(UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(Step, {Going}, Frame), Time, 1e-6f);
	struct FCase
	{
		const TCHAR* Name;
		FTrackedCharacterBoneData Bone;
		float Time;
		float Score;
	};
	// Scoring a single frame looks at the location alone, so the same bone that reached 1.25 in
	// the search gets 1 here. A distance of 100 halves the score. The missing bone is taken to be
	// at the origin, 100 from the tracked location, and so gets the same 0.5.
	const FCase Frames[] = {
		{TEXT("on the pose"), Going, 0.6f, 1.f},
		{TEXT("100 units off"), TrackedBone(TEXT("foot_l"), FVector(60.f, 100.f, 0.f), FVector::ZeroVector), 0.6f, 0.5f},
		{TEXT("a bone the skeleton lacks stands at the origin"), TrackedBone(TEXT("hand_r"), FVector(0.f, 0.f, 100.f), FVector::ZeroVector), 0.6f, 0.5f},
	};
	for (const FCase& Case : Frames)
	{
		EXPECT_NEAR(UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(Step, {Case.Bone}, Case.Time), Case.Score, 1e-3f) << Case.Name;
	}

	// Out to 100 and back in a second: at 50 the foot passes twice, as fast out as back; the
	// earlier time wins the tie.
	UAnimSequence* OutAndBack = MakeFootStepSequence(GetTransientPackage());
	// The three keys fall at 0, 0.5 and 1 s, so the foot is at 50 at 0.25 and again at 0.75. A
	// step of 0.25 samples both exactly and they score the same, so a later time must score
	// strictly higher to replace an earlier one.
	AddTestBoneTrack(OutAndBack, 1, {FVector::ZeroVector, FVector(100.f, 0.f, 0.f), FVector::ZeroVector});
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(OutAndBack, {TrackedBone(TEXT("foot_l"), FVector(50.f, 0.f, 0.f), FVector::ZeroVector)}, 0.25f, Time, Score);
	EXPECT_FLOAT_EQ(Time, 0.25f);

	// No search can run: the outputs stay as given, and the time alone is 0.
	Time = 7.f;
	Score = 7.f;
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(Step, {}, Frame, Time, Score);
	// A step of 0 would never move the search forward, so it has to be turned down before the loop
	// starts.
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(Step, {Going}, 0.f, Time, Score);
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(nullptr, {Going}, Frame, Time, Score);
	EXPECT_EQ(Time, 7.f);
	EXPECT_EQ(Score, 7.f);
	// This variant returns the time and has no output to leave as it was, so it reports 0.
	EXPECT_EQ(UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(Step, {Going}, 0.f), 0.f);
	EXPECT_EQ(UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(Step, {}, 0.f), 0.f);
}

namespace
{
	UObject* LoadDependencyAsset(UClass* Class, const FString& Name, const FString& Body)
	{
		// A class loaded from content is named with a _C suffix, while its package keeps the plain
		// name.
		const FString ObjectName = Class == UClass::StaticClass() ? Name + TEXT("_C") : Name;
		return UE::CoreUObject::Private::LoadContentAssetFromText(Class, TEXT("/Game/DependencyTest/") + Name, ObjectName, Body, Name + TEXT(".asset"));
	}
}

// An action's class refers to a montage whose tracks play two sequences of two skeletons, one of
// them twice: each package is walked once, so each sequence is found once.
TEST(FAnimationUtilTest, TheSequencesAnAssetDependsOnAreFoundThroughItsPackages)
{
	const FString Dir = TEXT("/Game/DependencyTest/");
	// Assets are loaded from the bottom up, skeletons, sequences, montage, then class, so whatever
	// a text refers to is already there when it is read.
	USkeleton* Hero = Cast<USkeleton>(LoadDependencyAsset(USkeleton::StaticClass(), TEXT("SK_Hero"), TEXT("Begin Object Class=/Script/Engine.Skeleton\nEnd Object\n")));
	USkeleton* Beast = Cast<USkeleton>(LoadDependencyAsset(USkeleton::StaticClass(), TEXT("SK_Beast"), TEXT("Begin Object Class=/Script/Engine.Skeleton\nEnd Object\n")));
	ASSERT_NE(Hero, nullptr);
	ASSERT_NE(Beast, nullptr);
	UAnimSequence* Swing = Cast<UAnimSequence>(LoadDependencyAsset(UAnimSequence::StaticClass(), TEXT("AS_Swing"),
		TEXT("Begin Object Class=/Script/Engine.AnimSequence\nSequenceLength=1.0\nSkeleton=") + Dir + TEXT("SK_Hero.SK_Hero\nEnd Object\n")));
	UAnimSequence* Roar = Cast<UAnimSequence>(LoadDependencyAsset(UAnimSequence::StaticClass(), TEXT("AS_Roar"),
		TEXT("Begin Object Class=/Script/Engine.AnimSequence\nSequenceLength=1.0\nSkeleton=") + Dir + TEXT("SK_Beast.SK_Beast\nEnd Object\n")));
	ASSERT_NE(Swing, nullptr);
	ASSERT_NE(Roar, nullptr);
	// The first slot plays Swing and then Roar, and the slot Upper plays Swing again. This repeat
	// is what would show a sequence being collected twice.
	UAnimMontage* Montage = Cast<UAnimMontage>(LoadDependencyAsset(UAnimMontage::StaticClass(), TEXT("AM_Attack"),
		TEXT("Begin Object Class=/Script/Engine.AnimMontage\nSequenceLength=3.0\nSlotAnimTracks=((AnimTrack=(AnimSegments=((AnimEndTime=1.0,AnimReference=") + Dir
			+ TEXT("AS_Swing.AS_Swing),(StartPos=1.0,AnimEndTime=1.0,AnimReference=") + Dir + TEXT("AS_Roar.AS_Roar)))),(SlotName=Upper,AnimTrack=(AnimSegments=((AnimEndTime=1.0,AnimReference=")
			+ Dir + TEXT("AS_Swing.AS_Swing)))))\nEnd Object\n")));
	ASSERT_NE(Montage, nullptr);
	UClass* Action = Cast<UClass>(LoadDependencyAsset(UClass::StaticClass(), TEXT("BP_AttackAction"),
		TEXT("Begin Class Parent=/Script/Quillark.CharacterAnimAction_Montage\nMontage=") + Dir + TEXT("AM_Attack.AM_Attack\nEnd Class\n")));
	ASSERT_NE(Action, nullptr);

	TArray<UAnimSequence*> Sequences;
	// A null skeleton means no filter. The search starts at the class and reaches the sequences
	// through the montage it refers to.
	UCorvainHelperLibrary::GetAllAnimationSequencesReferencedByAsset(Action, nullptr, Sequences);
	EXPECT_EQ(Sequences, (TArray<UAnimSequence*>{Swing, Roar})) << "any skeleton, each once, in the montage's order";
	// The array still holds the two from the first call, and Roar is added although it is already
	// there: duplicates are dropped within one call, not against what the caller passed in. This
	// makes 2 + 1 = 3 entries.
	UCorvainHelperLibrary::GetAllAnimationSequencesReferencedByAsset(Action, Beast, Sequences);
	EXPECT_EQ(Sequences, (TArray<UAnimSequence*>{Swing, Roar, Roar})) << "appended to: the beast's only";
	// Emptied first so that the final count of 0 speaks for the two calls that follow.
	Sequences.Reset();
	UCorvainHelperLibrary::GetAllAnimationSequencesReferencedByAsset(nullptr, nullptr, Sequences);
	UCorvainHelperLibrary::GetAllAnimationSequencesReferencedByAsset(UAnimMontage::StaticClass(), nullptr, Sequences);
	EXPECT_EQ(Sequences.Num(), 0) << "no class, or a native one that depends on no content";
}
