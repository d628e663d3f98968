/*
 * Checks how a locomotion collection scores its entries and picks one for a character's current
 * and target movement, and what play rate it gives. The fixture's Data holds that movement and
 * Collection the candidates; a test changes either, then asks for the best entry, a single score
 * or a rate. Further tests cover the rebuild of the entries on save and the enemy picker, which
 * prepares the movement data and delays the change to idle. The last one checks the tracker that
 * decides which legs are on the ground.
 */
#include "AnimWorldTest.h"

#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Animation/LocomotionAnimPicker_Enemy.h"
#include "Game/Components/CorvainCharacterAnimEffectTracker.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	// Start and End stay zero unless given, as for the two loops below. The sequence is set both
	// on the entry and in its Data, because the collection keeps the two side by side.
	FLocomotionAnim MakeEntry(UObject* Outer, ELocomotionAnimType Type, ELocomotionAnimMovementType Movement, const FVector& Average,
		const FVector& Start = FVector::ZeroVector, const FVector& End = FVector::ZeroVector, float EndYaw = 0.f)
	{
		FLocomotionAnim Entry;
		Entry.AnimSequence = NewObject<UAnimSequence>(Outer);
		Entry.AnimSequence->SequenceLength = 1.f;
		Entry.Data.AnimSequence = Entry.AnimSequence;
		Entry.Data.AnimType = Type;
		Entry.Data.AnimMovementType = Movement;
		Entry.Data.AverageInfo.AnimInfo.Velocity = Average;
		Entry.Data.StartInfo.AnimInfo.Velocity = Start;
		Entry.Data.EndInfo.AnimInfo.Velocity = End;
		Entry.Data.EndInfo.AnimInfo.Rotation.Yaw = EndYaw;
		return Entry;
	}
}

// A three-entry collection (idle, walk loop, start transition) and a character to score for.
class FLocomotionPickerTest : public FAnimWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAnimWorldTest::SetUp();
		Character = SpawnCharacter();
		Collection = NewObject<ULocomotionAnimCollection>(World);
		// The tests address these by position: 0 stands, 1 walks at 300 and 2 speeds up from 0 to
		// 300. A new entry put in front of them would shift the expected indices.
		Collection->LocomotionAnimations = {
			MakeEntry(Collection, ELocomotionAnimType::Loop, ELocomotionAnimMovementType::Idle, FVector::ZeroVector),
			MakeEntry(Collection, ELocomotionAnimType::Loop, ELocomotionAnimMovementType::Movement, FVector(300.f, 0.f, 0.f)),
			MakeEntry(Collection, ELocomotionAnimType::Transition, ELocomotionAnimMovementType::Accelerating, FVector(150.f, 0.f, 0.f), FVector::ZeroVector,
				FVector(300.f, 0.f, 0.f)),
		};
		Data.Character = Character;
	}

	const FLocomotionAnim& Entry(int32 Index) const { return Collection->LocomotionAnimations[Index]; }
	// The default InProgress is an empty entry, meaning that nothing is playing. Only the sequence
	// pointer is returned, so entries are told apart by their sequence.
	UAnimSequence* Best(const FLocomotionAnim& InProgress = FLocomotionAnim()) const { return Collection->GetBestLocomotionAnim(Data, InProgress).LocomotionAnim.AnimSequence; }

	AAnimTestCharacter* Character = nullptr;
	ULocomotionAnimCollection* Collection = nullptr;
	FCorvainCharacterLocomotionData Data;
};

TEST_F(FLocomotionPickerTest, TheCollectionPicksTheEntryThatTakesTheCharacterToItsTarget)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Current;
		FVector Target;
		float TargetYaw;
		// Index of the winning entry in the collection.
		int32 Expected;
	};
	const FCase Cases[] = {
		{TEXT("standing, wanting to stand"), FVector::ZeroVector, FVector::ZeroVector, 0.f, 0},
		{TEXT("standing, wanting to walk: the start"), FVector::ZeroVector, FVector(300.f, 0.f, 0.f), 0.f, 2},
		{TEXT("walking on"), FVector(300.f, 0.f, 0.f), FVector(300.f, 0.f, 0.f), 0.f, 1},
		// Within 10 units and 5 degrees of the target no transition is played.
		{TEXT("at the target"), FVector(300.f, 0.f, 0.f), FVector(309.f, 0.f, 0.f), 4.f, 1},
	};
	for (const FCase& Case : Cases)
	{
		Data.CurrentLocomotionInfo.Velocity = Case.Current;
		Data.TargetLocomotionInfo.Velocity = Case.Target;
		Data.TargetLocomotionInfo.Rotation.Yaw = Case.TargetYaw;
		EXPECT_EQ(Best(), Entry(Case.Expected).AnimSequence) << Case.Name;
	}
	// A transition that makes exactly the wanted turn is skipped once the character is at its target.
	Collection->LocomotionAnimations[2].Data.StartInfo.AnimInfo.Velocity = FVector(300.f, 0.f, 0.f);
	// Together with the start velocity of 300 this makes entry 2 a change from 300 to 305 with a
	// turn of 6 degrees, an exact match for the second query below.
	Collection->LocomotionAnimations[2].Data.EndInfo.AnimInfo.Velocity = FVector(305.f, 0.f, 0.f);
	Collection->LocomotionAnimations[2].Data.EndInfo.AnimInfo.Rotation.Yaw = 6.f;
	Data.CurrentLocomotionInfo.Velocity = FVector(300.f, 0.f, 0.f);
	Data.TargetLocomotionInfo.Velocity = FVector(305.f, 0.f, 0.f);
	Data.TargetLocomotionInfo.Rotation.Yaw = 0.f;
	// The velocity is 5 short of the target and the yaw matches, both within the limits of 10 and
	// 5, so the character counts as arrived and the loop wins.
	EXPECT_EQ(Best(), Entry(1).AnimSequence);
	// A turn of 6 degrees is past the limit of 5. The character is no longer at its target, though
	// the velocity gap is still 5, and the transition may be picked again.
	Data.TargetLocomotionInfo.Rotation.Yaw = 6.f;
	EXPECT_EQ(Best(), Entry(2).AnimSequence);
}

TEST_F(FLocomotionPickerTest, EqualTotalsKeepTheEarlierEntryAndNoCharacterGetsNothing)
{
	// An exact twin of the idle entry, put right after it, so the two totals are equal and
	// position alone decides.
	Collection->LocomotionAnimations.Insert(MakeEntry(Collection, ELocomotionAnimType::Loop, ELocomotionAnimMovementType::Idle, FVector::ZeroVector), 1);
	EXPECT_EQ(Best(), Entry(0).AnimSequence);

	Data.Character = nullptr;
	const FLocomotionAnimQueryResult Empty = Collection->GetBestLocomotionAnim(Data, FLocomotionAnim());
	EXPECT_EQ(Empty.LocomotionAnim.AnimSequence, nullptr);
	// Even an empty result carries a play rate of 1, not 0.
	EXPECT_EQ(Empty.PlayRate, 1.f);
}

TEST_F(FLocomotionPickerTest, PlayingAnimationsKeepTheirCurrentVelocityScores)
{
	const FLocomotionAnimScoringSettings& Settings = Collection->ScoringSettings;
	// Sideways to the entries, which all move along X or not at all, so a score taken on its
	// merits falls short of the full weight.
	Data.CurrentLocomotionInfo.Velocity = FVector(0.f, 300.f, 0.f);
	FLocomotionAnimScoringContext Context;
	// A transition under way scores its full current-velocity weight, however the character moves.
	Context.AnimProgress = 0.5f;
	EXPECT_FLOAT_EQ(Collection->ScoreLocomotionAnim(Entry(2), Entry(2), Data, Settings, Context).CurrentVelocityScore, Settings.CurrentVelocityWeight);
	// With a progress of -1 and no entry in progress, the same transition is scored on its merits
	// again.
	Context.AnimProgress = -1.f;
	EXPECT_LT(Collection->ScoreLocomotionAnim(Entry(2), FLocomotionAnim(), Data, Settings, Context).CurrentVelocityScore, Settings.CurrentVelocityWeight);

	// A moving loop while a moving loop plays never falls below 0.85 of its weight.
	const float Alone = Collection->ScoreLocomotionAnim(Entry(1), FLocomotionAnim(), Data, Settings, Context).CurrentVelocityScore;
	const float AfterLoop = Collection->ScoreLocomotionAnim(Entry(1), Entry(1), Data, Settings, Context).CurrentVelocityScore;
	// Shows that the floor is what the next line measures: without a loop playing, the score is
	// below 0.85 of the weight.
	EXPECT_LT(Alone, 0.85f * Settings.CurrentVelocityWeight);
	EXPECT_FLOAT_EQ(AfterLoop, 0.85f * Settings.CurrentVelocityWeight);
}

TEST_F(FLocomotionPickerTest, VectorScoresFollowTheirFormula)
{
	// The numbers written out below repeat the default settings, so a changed default needs the
	// same change here. For the first case, 200 * 0.0005 + 1 gives 1.1 and a score of about 0.909.
	const FLocomotionAnimScoringSettings Settings;
	// Either one zero: by the distance alone.
	EXPECT_FLOAT_EQ(ULocomotionAnimCollection::ScoreVectors(FVector::ZeroVector, FVector(200.f, 0.f, 0.f), 1.f, Settings), 1.f / (200.f * 0.0005f + 1.f));
	// Same direction, speeding up by 100: with the expected sign, and against it.
	EXPECT_FLOAT_EQ(ULocomotionAnimCollection::ScoreVectors(FVector(100.f, 0.f, 0.f), FVector(200.f, 0.f, 0.f), 1.f, Settings), 1.f / (100.f * 0.00005f + 1.f));
	// Comes to about 4, the factor by which a speed change against the expected sign is punished
	// harder.
	const float Mismatch = 1.f / 0.33333299f + 1.f;
	// The penalty grows from 0.005 to about 0.02, so the score drops from about 0.995 to about
	// 0.980.
	EXPECT_FLOAT_EQ(ULocomotionAnimCollection::ScoreVectors(FVector(100.f, 0.f, 0.f), FVector(200.f, 0.f, 0.f), -1.f, Settings), 1.f / (100.f * 0.00005f * Mismatch + 1.f));
	// Opposite directions keep a negative alignment (not squared).
	EXPECT_FLOAT_EQ(ULocomotionAnimCollection::ScoreVectors(FVector(100.f, 0.f, 0.f), FVector(-100.f, 0.f, 0.f), 0.f, Settings), -1.f);
}

TEST_F(FLocomotionPickerTest, PlayRatesFollowTheWantedSpeedWithinTheStretchLimits)
{
	struct FCase
	{
		const TCHAR* Name;
		float Min;
		float Max;
		float TargetSpeed;
		float Expected;
	};
	// The walk loop's reference speed is 300.
	const FCase Cases[] = {
		{TEXT("default limits 1 and 1"), 1.f, 1.f, 600.f, 1.f},
		{TEXT("within the limits"), 0.5f, 2.f, 450.f, 1.5f},
		{TEXT("capped at the maximum"), 0.5f, 2.f, 900.f, 2.f},
		{TEXT("raised to the minimum"), 0.5f, 2.f, 30.f, 0.5f},
	};
	for (const FCase& Case : Cases)
	{
		Collection->MinTimeStretchOverride = Case.Min;
		Collection->MaxTimeStretchOverride = Case.Max;
		Data.TargetLocomotionInfo.Velocity = FVector(Case.TargetSpeed, 0.f, 0.f);
		// The rate is the target speed over 300, held between Min and Max: 450 gives 1.5, 900
		// gives 3 and is cut to 2, and 30 gives 0.1 and is raised to 0.5.
		EXPECT_FLOAT_EQ(Collection->GetPlayRateForLocomotionAnim(Entry(1), Data), Case.Expected) << Case.Name;
	}
	// The entry's own limits replace the collection's; an idle loop (no speed) plays at 1.
	FLocomotionAnim Own = Entry(1);
	Own.Settings.bOverrideMinMaxStretchOverrides = true;
	// The wanted rate is 600 / 300 = 2, which the collection's maximum of 2, left by the last
	// case, would allow. A result of 1.25 can therefore come only from the entry's own limit.
	Own.Settings.MaxTimeStretchOverride = 1.25f;
	Data.TargetLocomotionInfo.Velocity = FVector(600.f, 0.f, 0.f);
	EXPECT_FLOAT_EQ(Collection->GetPlayRateForLocomotionAnim(Own, Data), 1.25f);
	EXPECT_FLOAT_EQ(Collection->GetPlayRateForLocomotionAnim(Entry(0), Data), 1.f);
}

TEST_F(FLocomotionPickerTest, SpecialRequirementsScoreAgainstTheCharactersOwnObjects)
{
	ULocomotionTestSpecialInfo* Required = NewObject<ULocomotionTestSpecialInfo>(Collection);
	Required->Value = 2;
	Required->ScoreMultiplier = 3.f;
	FLocomotionAnim Candidate = Entry(0);
	// The null adds no score but still counts in the divisor, which is why the result below is
	// halved.
	Candidate.Data.SpecialInfo = {Required, nullptr};
	ULocomotionTestSpecialInfo* Own = NewObject<ULocomotionTestSpecialInfo>(Character);
	Own->Value = 2;
	const FLocomotionAnimScoringContext Context;
	// The character has no object of the required class yet, so the requirement scores nothing.
	EXPECT_EQ(Collection->ScoreLocomotionAnim(Candidate, FLocomotionAnim(), Data, Collection->ScoringSettings, Context).SpecialInfoScore, 0.f);
	// The character's objects are keyed by class, which is how a requirement finds its
	// counterpart. Both carry the value 2, so they count as alike.
	Data.SpecialInfo.Add(ULocomotionTestSpecialInfo::StaticClass(), Own);
	// Similarity 1 × multiplier 3 × weight 1, over the two listed objects.
	EXPECT_FLOAT_EQ(Collection->ScoreLocomotionAnim(Candidate, FLocomotionAnim(), Data, Collection->ScoringSettings, Context).SpecialInfoScore, 1.5f);
}

TEST_F(FLocomotionPickerTest, SavingResyncsTheEntriesAndAddsEachSpecialInfoOnce)
{
	// Taken before the save, which moves this entry from index 1 to 0.
	UAnimSequence* Kept = Entry(1).AnimSequence;
	UAnimSequence* Added = NewObject<UAnimSequence>(Collection);
	// Added stands first here, yet must end up last, so the order of this list does not reorder
	// known entries. The idle and start sequences are absent, and their entries are dropped.
	Collection->Animations = {Added, Kept};
	Collection->SpecialInfoClasses = {ULocomotionTestSpecialInfo::StaticClass()};
	// The second save must change nothing; a special info added again would make the count 2.
	for (int32 Save = 0; Save < 2; ++Save)
	{
		Collection->PreSave(nullptr);
		ASSERT_EQ(Collection->LocomotionAnimations.Num(), 2) << Save;
		// Known entries keep their place and lose their analysed types; new ones come after.
		EXPECT_EQ(Entry(0).AnimSequence, Kept);
		// The type is reset while the measured velocity stays.
		EXPECT_EQ(Entry(0).Data.AnimType, ELocomotionAnimType::Invalid);
		EXPECT_EQ(Entry(0).Data.AverageInfo.AnimInfo.Velocity, FVector(300.f, 0.f, 0.f));
		EXPECT_EQ(Entry(1).AnimSequence, Added);
		EXPECT_EQ(Entry(1).Data.AnimSequence, Added);
		for (const FLocomotionAnim& Anim : Collection->LocomotionAnimations)
		{
			ASSERT_EQ(Anim.Data.SpecialInfo.Num(), 1) << Save;
			EXPECT_TRUE(Anim.Data.SpecialInfo[0]->IsA<ULocomotionTestSpecialInfo>());
		}
	}
}

TEST_F(FLocomotionPickerTest, TheEnemyPickerFlattensVelocitiesAndHoldsAMoveBeforeIdling)
{
	ULocomotionAnimPicker_Enemy* Picker = NewObject<ULocomotionAnimPicker_Enemy>(Character);
	// With this value the processed velocities arrive in full within one call, as the exact checks
	// below need.
	Picker->LocomotionDataInterpolateSpeed = -1.f;
	// The length is 13, and 5 without Z. Flattening keeps the full speed, so X and Y grow by 13 /
	// 5 = 2.6 to 7.8 and 10.4.
	Data.CurrentLocomotionInfo.Velocity = FVector(3.f, 4.f, 12.f);
	Data.TargetLocomotionInfo.Velocity = FVector(3.f, 4.f, 12.f);
	Picker->GetLocomotionAnimFromCollection(0.1f, Collection, Data);
	EXPECT_TRUE(Picker->ProcessedLocomotionData.TargetLocomotionInfo.Velocity.Equals(FVector(7.8f, 10.4f, 0.f), 1e-4f));
	EXPECT_TRUE(Picker->ProcessedLocomotionData.CurrentLocomotionInfo.Velocity.Equals(FVector(7.8f, 10.4f, 0.f), 1e-4f));

	// The character walks its loop; once it wants to stand, idle is answered only 0.45 s after the
	// picker's last switch.
	URootMotionMovementComponent* RootMotion = Character->GetRootMotionMovementComponent();
	// Set by hand, so that the picker finds the walk loop as the animation now playing.
	RootMotion->CurrentLocomotionAnim = Entry(1);
	Data.CurrentLocomotionInfo.Velocity = FVector(300.f, 0.f, 0.f);
	Data.TargetLocomotionInfo.Velocity = FVector(300.f, 0.f, 0.f);
	// Clears the time counted by the call above. From here each call adds 0.1 s, so the fifth
	// reaches 0.5 and is the first past 0.45; the four before it must stay on the walk.
	Picker->CurrentAnimTime = 0.f;
	EXPECT_EQ(Picker->GetLocomotionAnimFromCollection(0.1f, Collection, Data).LocomotionAnim.AnimSequence, Entry(1).AnimSequence);
	Data.CurrentLocomotionInfo.Velocity = FVector::ZeroVector;
	Data.TargetLocomotionInfo.Velocity = FVector::ZeroVector;
	for (int32 Call = 0; Call < 2; ++Call)
	{
		EXPECT_EQ(Picker->GetLocomotionAnimFromCollection(0.1f, Collection, Data).LocomotionAnim.AnimSequence, Entry(1).AnimSequence) << Call;
	}
	Picker->GetLocomotionAnimFromCollection(0.1f, Collection, Data);
	EXPECT_EQ(Picker->GetLocomotionAnimFromCollection(0.1f, Collection, Data).LocomotionAnim.AnimSequence, Entry(0).AnimSequence);
	// The switch to idle starts the count anew.
	EXPECT_FLOAT_EQ(Picker->CurrentAnimTime, 0.f);
}

TEST_F(FLocomotionPickerTest, LegsAreGroundedOnlyOnTheGroundAndStrictlyBelowTheirDistance)
{
	struct FCase
	{
		const TCHAR* Name;
		EMovementMode Mode;
		float Distance;
		int32 ExpectedGrounded;
	};
	// The leg's socket is unknown, so it stands at the mesh, 90 below the actor.
	const FCase Cases[] = {
		{TEXT("walking, below"), MOVE_Walking, -89.f, 1},
		{TEXT("walking, exactly at the distance"), MOVE_Walking, -90.f, 0},
		{TEXT("falling"), MOVE_Falling, -89.f, 0},
		{TEXT("flying"), MOVE_Flying, -89.f, 0},
	};
	// Puts the leg at a height of -90 relative to the actor. It is grounded at a distance of -89,
	// since -90 is below that, but not at -90, since equal does not count.
	Character->GetMesh()->SetRelativeLocation(FVector(0.f, 0.f, -90.f));
	UCorvainCharacterAnimEffectTracker* Tracker = Character->GetAnimEffectTracker();
	FTrackedCharacterLimb Leg;
	Leg.SocketName = TEXT("foot_l");
	Tracker->TrackedLegs = {Leg};
	// Called after the legs are replaced, so that the tracker starts from this leg's present
	// position and the first velocity is zero.
	Tracker->BeginPlay();
	EXPECT_EQ(Tracker->GetTrackedLegs()[0].WorldVelocity, FVector::ZeroVector);
	for (const FCase& Case : Cases)
	{
		Character->GetCharacterMovement()->SetMovementMode(Case.Mode);
		Tracker->TrackedLegs[0].GroundedCheckDistance = Case.Distance;
		Tracker->TickComponent(DeltaSeconds, LEVELTICK_All, nullptr);
		EXPECT_EQ(Tracker->GetNumGroundedLegs(), Case.ExpectedGrounded) << Case.Name;
		EXPECT_EQ(Tracker->GetTrackedLegs()[0].bIsGrounded, Case.ExpectedGrounded == 1) << Case.Name;
	}
	// Velocities are the change since the last tick.
	Character->AddActorWorldOffset(FVector(5.f, 0.f, 0.f));
	// The actor moved by 5 and the velocity is 5, so it is a distance per tick, not divided by
	// DeltaSeconds. The leg moved along with its character, which leaves the relative velocity at
	// zero.
	Tracker->TickComponent(DeltaSeconds, LEVELTICK_All, nullptr);
	EXPECT_TRUE(Tracker->GetTrackedLegs()[0].WorldVelocity.Equals(FVector(5.f, 0.f, 0.f), 1e-3f));
	EXPECT_TRUE(Tracker->GetTrackedLegs()[0].RelativeVelocity.IsNearlyZero(1e-3f));
}
