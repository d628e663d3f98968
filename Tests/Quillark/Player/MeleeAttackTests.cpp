/*
 * Drives a player's melee weapon through whole attacks and checks which attack runs, when it ends
 * and what it leaves behind. An attack first plays a move montage for the approach and then a
 * strike montage, whose position decides when combo presses and exits count; the fixture's helpers
 * step the world until the wanted phase. Some tests start through Press, with the gameplay ability
 * active, others call RequestMeleeStart on the weapon. Grounding, speed and cooldown persist
 * between cases, so the loops set them again by hand or arm the player anew.
 */
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "DashTestTypes.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Weapons/MeleeAttack.h"
#include "MeleeWorldTest.h"

namespace
{
	// Adds the player's anim instance and waits based on montage progress. The helpers read Weapon
	// at the time of the call, so they follow along when a test replaces it with a newly armed
	// one.
	class FMeleeAttackTest : public FMeleeTest
	{
	protected:
		void SetUp() override
		{
			// The base has to run first, because Player is used right after it.
			FMeleeTest::SetUp();
			Anim = Player->GetMesh()->GetAnimInstance();
			ASSERT_NE(Anim, nullptr);
		}

		// Steps until the strike montage plays (the move montage reached its loop).
		void StepToStrike()
		{
			// Gives up after 30 frames, half a second, or as soon as the melee ends, and reports
			// nothing. A test that depends on the strike has to check IsStrikeMoving afterwards.
			for (int32 Frame = 0; Frame < 30 && !Weapon->IsStrikeMoving() && Weapon->IsInMelee(); ++Frame)
			{
				Step();
			}
		}

		// Seconds into the current attack's strike montage, or -1 without a current attack. Both
		// -1 and the 0 that the engine gives for a montage that is not playing lie below the
		// positions waited for, so neither passes for an arrival.
		float StrikePosition() const
		{
			const UMeleeAttack* Attack = Weapon->GetCurrentAttackData() != nullptr ? Weapon->GetCurrentAttackData()->Attack : nullptr;
			return Attack != nullptr ? Anim->Montage_GetPosition(Attack->AnimMontageAttack) : -1.f;
		}

		// Steps until the current strike reaches Position, or the next attack starts.
		void StepToStrikePosition(float Position)
		{
			// Remembered so that a combo press which starts the next attack ends the wait. Without
			// it the loop would go on with the new strike, whose position starts low again. At
			// worst the wait lasts 120 frames, two seconds.
			const int32 Serial = Weapon->GetAttackSerial();
			for (int32 Frame = 0; Frame < 120 && Weapon->IsInMelee() && Weapon->GetAttackSerial() == Serial && StrikePosition() < Position; ++Frame)
			{
				Step();
			}
		}

		UAnimInstance* Anim = nullptr;
	};
}

TEST_F(FMeleeAttackTest, ADefaultAttackIsAnAreaAttackFromTheOwnersFloorWithoutDamage)
{
	// The class default object holds the values a new attack asset starts from.
	const UMeleeAttack* Attack = GetDefault<UMeleeAttack>();
	EXPECT_EQ(Attack->AreaAttackOrigin, EAreaAttackOrigin::OwnerFloor);
	EXPECT_FLOAT_EQ(Attack->AreaAttackRadius, 100.f);
	EXPECT_FLOAT_EQ(Attack->AreaAttackImpulse, 1000.f);
	EXPECT_TRUE(Attack->Damages.IsEmpty());
	EXPECT_TRUE(Attack->AreaAttackDamages.IsEmpty());
}

TEST_F(FMeleeAttackTest, ComboPressesChainAttacksAsTheComboWindowOpens)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bDisableCombos;
		bool bOverdrive;
		int32 MaxComboLength;
		// When the presses come: before the first attack's combo window, or inside it.
		bool bPressInsideWindow;
		// Length of the whole chain with the first attack included, so 1 means that no press
		// chained.
		int32 Attacks;
	};
	const FCase Cases[] = {
		{TEXT("combos off"), true, false, 3, false, 1},
		{TEXT("two presses queued before the window"), false, false, 3, false, 3},
		{TEXT("presses inside the window"), false, false, 3, true, 3},
		{TEXT("overdrive over a length of 1"), false, true, 1, false, 3},
	};
	const FGameplayTag Overdrive = FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Player_Abilities_MeleeOverdrive);
	for (const FCase& Case : Cases)
	{
		Weapon = Arm(Player);
		// Written in each case, so the first case's true does not carry over into the later ones.
		WeaponTweakables::MeleeDisableCombos.GetMutable() = Case.bDisableCombos;
		Weapon->MaxComboLength = Case.MaxComboLength;
		if (Case.bOverdrive)
		{
			Abilities->AddLooseGameplayTag(Overdrive);
		}
		Press();
		ASSERT_TRUE(Weapon->IsInMelee()) << Case.Name;
		const int32 FirstSerial = Weapon->GetAttackSerial();
		int32 MaxIndex = 0;
		// Up to three presses follow the opening one. Where three attacks are expected, the first
		// two presses chain and the third must add nothing; with combos off even the first is one
		// too many. Those surplus presses skip the checks below and show up in the totals after
		// the loop.
		for (int32 Attack = 0; Attack < 3 && Weapon->IsInMelee(); ++Attack)
		{
			StepToStrike();
			if (Case.bPressInsideWindow)
			{
				// The window opens around 0.5 s into the strike, so 0.55 lies just inside it.
				StepToStrikePosition(0.55f);
				EXPECT_TRUE(Weapon->IsComboWindowOpen()) << Case.Name;
			}
			const int32 Before = Weapon->GetAttackSerial();
			Press();
			if (Case.bPressInsideWindow && Attack < Case.Attacks - 1)
			{
				EXPECT_EQ(Weapon->GetAttackSerial(), Before + 1) << Case.Name << ": a press in the open window starts the next attack at once";
			}
			else if (!Case.bPressInsideWindow && Attack < Case.Attacks - 1)
			{
				EXPECT_EQ(Weapon->GetAttackSerial(), Before) << Case.Name << ": a press before the window waits";
				// The wait ends at 0.5 s or when the serial changes, whichever comes first. The
				// extra frame covers a next attack that starts just after the position is reached.
				StepToStrikePosition(0.5f);
				Step();
				EXPECT_EQ(Weapon->GetAttackSerial(), Before + 1) << Case.Name << ": the queued press starts the next attack as the window opens";
			}
			// The end of a melee sets the index back to -1, so the highest value is gathered on
			// the way. A chain of three reaches index 2.
			MaxIndex = FMath::Max(MaxIndex, Weapon->CurrentAttackIndex);
		}
		// Two seconds without a press let the last strike run out.
		Step(120);
		// The first serial was read after the opening press, hence the + 1: a chain from serial 7
		// to 9 is 9 - 7 + 1 = 3 attacks.
		EXPECT_EQ(Weapon->GetAttackSerial() - FirstSerial + 1, Case.Attacks) << Case.Name;
		EXPECT_EQ(MaxIndex, Case.Attacks - 1) << Case.Name;
		EXPECT_FALSE(Weapon->IsInMelee()) << Case.Name << ": the last strike's end ends the melee";
		Abilities->RemoveLooseGameplayTag(Overdrive);
		Weapon->CoolDownRemaining = 0.f;
	}
}

TEST_F(FMeleeAttackTest, TheSituationChoosesTheSet)
{
	// Copies of the plain sets give the adrenaline sets something to play. The checks compare the
	// addresses of the sets, so equal contents cannot hide a wrong choice.
	Weapon->AdrenalineAttackSetIdle = Weapon->AttackSetIdle;
	Weapon->AdrenalineAttackSetMoving = Weapon->AttackSetMoving;
	Weapon->AdrenalineAttackSetAir = Weapon->AttackSetAir;
	struct FCase
	{
		const TCHAR* Name;
		// Level 2 still gets a plain set and level 3 an adrenaline one, which puts the threshold
		// at 3 inclusive.
		int32 Adrenaline;
		bool bGrounded;
		bool bRunning;
		const FMeleeAttackSet* Expected;
	};
	const FCase Cases[] = {
		{TEXT("idle"), 0, true, false, &Weapon->AttackSetIdle},
		{TEXT("running"), 2, true, true, &Weapon->AttackSetMoving},
		{TEXT("in the air"), 0, false, false, &Weapon->AttackSetAir},
		{TEXT("adrenaline exactly 3, idle"), 3, true, false, &Weapon->AdrenalineAttackSetIdle},
		{TEXT("adrenaline 3 in the air"), 3, false, false, &Weapon->AdrenalineAttackSetAir},
		// The short moving set is empty: the moving adrenaline set stays.
		{TEXT("adrenaline 3 running, no short set"), 3, true, true, &Weapon->AdrenalineAttackSetMoving},
	};
	for (const FCase& Case : Cases)
	{
		Player->AdrenalineComponent->AdrenalineLevel = Case.Adrenaline;
		Player->bIsGrounded = Case.bGrounded;
		Player->GroundMovementType = Case.bRunning ? EGroundMovementType::Running : EGroundMovementType::Idle;
		ASSERT_TRUE(Weapon->RequestMeleeStart(1)) << Case.Name;
		EXPECT_EQ(Weapon->GetCurrentAttackSet(), Case.Expected) << Case.Name;
		Weapon->EndMelee(0.f, false);
		// A landing resets the count of air attacks, so the cases in the air do not use up the
		// allowance of later ones.
		Player->OnPlayerLanded.Broadcast(FHitResult(), FVector::ZeroVector, false);
	}
	// The same situation as the last case, with the short set now filled: that alone moves the
	// choice.
	Weapon->AdrenalineAttackSetMovingShort = Weapon->AttackSetIdle;
	Player->AdrenalineComponent->AdrenalineLevel = 3;
	Player->bIsGrounded = true;
	Player->GroundMovementType = EGroundMovementType::Running;
	Weapon->RequestMeleeStart(1);
	EXPECT_EQ(Weapon->GetCurrentAttackSet(), &Weapon->AdrenalineAttackSetMovingShort) << "the short set stands in once it has attacks";
}

TEST_F(FMeleeAttackTest, AirAttacksPerFlightAndTheLandingReset)
{
	Weapon->MaxAirAttacksPerFlight = 2;
	Player->bIsGrounded = false;
	for (int32 Attack = 0; Attack < 2; ++Attack)
	{
		ASSERT_TRUE(Weapon->CanDoAttack()) << Attack;
		Weapon->RequestMeleeStart(1);
		EXPECT_TRUE(Weapon->IsCurrentAttackAirAttack());
		// Ending the melee does not give the air attack back. The count belongs to the flight and
		// lasts until the landing is broadcast.
		Weapon->EndMelee(0.f, false);
	}
	EXPECT_EQ(Weapon->GetAirAttackCount(), 2);
	EXPECT_FALSE(Weapon->CanDoAttack());
	Weapon->RequestMeleeStart(1);
	Player->OnPlayerLanded.Broadcast(FHitResult(), FVector::ZeroVector, false);
	EXPECT_EQ(Weapon->GetAirAttackCount(), 0);
	EXPECT_FALSE(Weapon->IsInMelee()) << "landing cancels an air attack";
	EXPECT_TRUE(Weapon->CanDoAttack());
}

TEST_F(FMeleeAttackTest, AGroundSlamTakesOverTheOwnersLandingAndALandingBeforeItsNotifyCancelsIt)
{
	// Changes the attack that the air set will choose. The player is marked as not grounded below
	// so that this set is picked.
	UMeleeAttack* Slam = Weapon->AttackSetAir.AttackData[0].Attack;
	Slam->bIsGroundSlam = true;
	Slam->GroundSlamCancelBlendOutDuration = 0.25f;
	Player->OnPlayerLanded.AddDynamic(Recorder, &UMeleeEventRecorder::HeardLanded);
	Player->bIsGrounded = false;
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	// The slam is Armed from its start until its notify. Meanwhile the weapon holds the owner's
	// landing override, which is how it gets to decide what a landing means.
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	ASSERT_EQ(Weapon->GetGroundSlamState(), EMeleeGroundSlamState::Armed);
	EXPECT_TRUE(Player->LandedOverrideDelegate.IsBound());

	// Falling far faster than a hard landing needs.
	Player->GetCharacterMovement()->Velocity = FVector(0.f, 0.f, -100000.f);
	// Cleared after the start, so the counts below cover this landing alone.
	Recorder->Events.Reset();
	Weapon->MeleeStopMontageSignature.AddDynamic(Recorder, &UMeleeEventRecorder::HeardStopMontage);
	// Called directly in place of a real floor contact, as the test world has no floor.
	Player->Landed(FHitResult());
	EXPECT_EQ(Recorder->StopBlendOuts, TArray<float>({0.25f})) << "the cancel blends out over the slam's own time";
	EXPECT_EQ(Recorder->Count(TEXT("Landed")), 1) << "the slam's landing is never a hard one";
	EXPECT_EQ(Recorder->Count(TEXT("HardLanded")), 0);
	EXPECT_FALSE(Weapon->IsInMelee()) << "landed before the slam's notify: the slam is off";
	EXPECT_FALSE(Player->LandedOverrideDelegate.IsBound()) << "the melee's end gives the owner its own landing back";

	// The counterpart: the same speed with no slam running gives a hard landing. This shows that
	// the speed was high enough before and that the override made the difference.
	Recorder->Events.Reset();
	Player->GetCharacterMovement()->Velocity = FVector(0.f, 0.f, -100000.f);
	Player->Landed(FHitResult());
	EXPECT_EQ(Recorder->Count(TEXT("HardLanded")), 1);
}

TEST_F(FMeleeAttackTest, AChargeReleasedBeforeItsTimeBecomesThePlainFirstAttack)
{
	// A reference into the weapon, so the edits below reach the set that the melee reads. It stays
	// usable because this test keeps the same weapon throughout.
	FMeleeAttackSet& Set = Weapon->AttackSetIdle;
	Set.ChargedAttackEnabled = true;
	Set.ChargeMinTime = 0.5f;
	UMeleeAttack* Charged = MeleeTestContent::MakeAttack(Weapon, TEXT("Charged"));
	// The approach runs while charging: the strike montage holds the charge loop.
	UAnimMontage* ChargeMontage = Charged->AnimMontageAttack;
	ChargeMontage->CompositeSections.Reset();
	ChargeMontage->AddAnimCompositeSection(TEXT("Charge"), 0.f);
	ChargeMontage->AddAnimCompositeSection(TEXT("Attack"), 0.5f);
	// Linking the section to itself makes it loop until the release moves on to Attack. Without
	// the link the montage would run into Attack by itself after 0.5 s, however long the button
	// was held.
	ChargeMontage->CompositeSections[0].NextSectionName = TEXT("Charge");
	Set.ChargedAttack.Attack = Charged;
	struct FCase
	{
		float HoldSeconds;
		bool bPlainAttack;
	};
	for (const FCase& Case : {FCase{0.3f, true}, FCase{0.6f, false}})
	{
		Weapon->CoolDownRemaining = 0.f;
		// Still standing (the test world has no floor), so the idle set's charge is chosen.
		Player->bIsGrounded = true;
		ASSERT_TRUE(Weapon->RequestMeleeStart(2));
		EXPECT_TRUE(Weapon->IsCharging());
		EXPECT_EQ(Weapon->GetCurrentAttackData()->Attack, Charged);
		// At 60 frames a second, 0.3 s is 18 frames and falls short of ChargeMinTime, while 0.6 s
		// is 36 frames and passes it.
		Step(FMath::RoundToInt(Case.HoldSeconds * 60.f));
		Weapon->OnMeleeButtonReleased();
		EXPECT_FALSE(Weapon->IsCharging());
		if (Case.bPlainAttack)
		{
			// An early release swaps the current attack for the first entry of the same set, so
			// the melee goes on instead of being cancelled.
			EXPECT_EQ(Weapon->GetCurrentAttackData()->Attack, Set.AttackData[0].Attack) << "released at " << Case.HoldSeconds;
			EXPECT_EQ(Weapon->CurrentAttackIndex, 0);
		}
		else
		{
			EXPECT_EQ(Weapon->GetCurrentAttackData()->Attack, Charged);
			EXPECT_EQ(Anim->Montage_GetCurrentSection(ChargeMontage), FName(TEXT("Attack"))) << "released at " << Case.HoldSeconds;
		}
		Weapon->EndMelee(0.f, false);
	}
}

TEST_F(FMeleeAttackTest, ANegativeBlendOutEndsTheMeleeButLeavesTheMontage)
{
	Weapon->RequestMeleeStart(1);
	StepToStrike();
	// Fetched before EndMelee, which clears the current attack index.
	UAnimMontage* Strike = Weapon->GetCurrentAttackData()->Attack->AnimMontageAttack;
	ASSERT_TRUE(Anim->Montage_IsPlaying(Strike));
	// A negative blend-out clears the melee state at once but does not stop the montage, which
	// plays on to its natural end.
	Weapon->EndMelee(-1.f, false);
	EXPECT_FALSE(Weapon->IsInMelee());
	EXPECT_EQ(Weapon->CurrentAttackIndex, -1);
	EXPECT_TRUE(Anim->Montage_IsPlaying(Strike));
	// 70 frames, a little over a second, outlast the rest of the strike.
	Step(70);
	EXPECT_FALSE(Anim->Montage_IsPlaying(Strike));
	EXPECT_FALSE(Weapon->IsMeleeMontageActive()) << "its end is still heard";
}

TEST_F(FMeleeAttackTest, AStrikeStillBlendingOutLeavesTheMeleeStartedAfterItAlone)
{
	Weapon->RequestMeleeStart(1);
	StepToStrike();
	UAnimMontage* Strike = Weapon->GetCurrentAttackData()->Attack->AnimMontageAttack;
	Weapon->EndMelee(0.1f, false);
	ASSERT_FALSE(Weapon->IsInMelee());
	// The next melee begins while the old strike still blends out, and plays that strike again.
	Weapon->CoolDownRemaining = 0.f;
	// Standing still again (the test world has no floor), so the idle set's first attack is chosen.
	Player->bIsGrounded = true;
	Player->GetCharacterMovement()->Velocity = FVector::ZeroVector;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	StepToStrike();
	ASSERT_TRUE(Weapon->IsStrikeMoving());
	ASSERT_EQ(Weapon->GetCurrentAttackData()->Attack->AnimMontageAttack, Strike);
	const int32 Serial = Weapon->GetAttackSerial();
	// An instance that is blending out no longer counts as active. One montage asset now has two
	// instances, one fading and one playing, so an end handler that went by the asset alone would
	// take the old one's end for the new one's.
	int32 Fading = 0;
	for (const TSharedPtr<FAnimMontageInstance>& Instance : Anim->GetMontageInstances())
	{
		Fading += Instance->IsActive() ? 0 : 1;
	}
	ASSERT_EQ(Fading, 1) << "the old strike has not finished its blend-out yet";
	// 12 frames are 0.2 s, twice the blend-out time, so the old instance's end has been reported
	// before the checks.
	Step(12);
	EXPECT_TRUE(Anim->GetMontageInstances().Num() == 1 && Anim->GetMontageInstances()[0]->IsActive()) << "the old strike ended after its 0.1 s";
	EXPECT_TRUE(Weapon->IsInMelee()) << "the old strike's end does not end the new melee";
	EXPECT_EQ(Weapon->GetAttackSerial(), Serial);
	EXPECT_TRUE(Weapon->IsMeleeMontageActive()) << "the new strike is still the weapon's montage";
	StepToStrikePosition(Strike->GetPlayLength());
	EXPECT_FALSE(Weapon->IsInMelee()) << "the new strike's own end still ends its melee";
}

TEST_F(FMeleeAttackTest, AMeleeWithoutAPlayableAttackStaysUntilTheAbilityCancelsIt)
{
	struct FCase
	{
		const TCHAR* Name;
		// A plain function pointer is enough because the lambdas below capture nothing.
		void (*Arrange)(FMeleeAttackSet&);
		bool bStaysInMelee;
	};
	// Two outcomes are told apart. A set that offers no attack leaves the melee and its ability
	// waiting, whereas a chosen entry without its attack or one of its montages ends both without
	// help.
	const FCase Cases[] = {
		{TEXT("a disabled set"), [](FMeleeAttackSet& Set) { Set.bEnabled = false; }, true},
		{TEXT("an empty set"), [](FMeleeAttackSet& Set) { Set.AttackData.Reset(); }, true},
		{TEXT("no move montage"), [](FMeleeAttackSet& Set) { Set.AttackData[0].Attack->AnimMontageMove = nullptr; }, false},
		{TEXT("no strike montage"), [](FMeleeAttackSet& Set) { Set.AttackData[0].Attack->AnimMontageAttack = nullptr; }, false},
		{TEXT("no attack"), [](FMeleeAttackSet& Set) { Set.AttackData[0].Attack = nullptr; }, false},
	};
	for (const FCase& Case : Cases)
	{
		// Armed again for each case, because Arrange alters the weapon's sets and in two cases the
		// attacks they point to.
		Weapon = Arm(Player);
		// Every set alike: the player may have left the ground in an earlier case.
		for (FMeleeAttackSet* Set : {&Weapon->AttackSetIdle, &Weapon->AttackSetMoving, &Weapon->AttackSetAir})
		{
			Case.Arrange(*Set);
		}
		Press();
		Step(30);
		EXPECT_EQ(Weapon->IsInMelee(), Case.bStaysInMelee) << Case.Name;
		EXPECT_EQ(Spec->IsActive(), Case.bStaysInMelee) << Case.Name;
		// Also called where the ability is already over, so each case has to end in the same idle
		// state.
		Abilities->CancelAbilityHandle(Spec->Handle);
		EXPECT_FALSE(Weapon->IsInMelee()) << Case.Name << ": the ability's cancel ends it";
		EXPECT_FALSE(Spec->IsActive()) << Case.Name;
		Weapon->CoolDownRemaining = 0.f;
	}
}

TEST_F(FMeleeAttackTest, ADroppedWeaponLeavesItsMontageAndHearsNoMoreNotifies)
{
	Weapon->RequestMeleeStart(1);
	StepToStrike();
	UAnimMontage* Strike = Weapon->GetCurrentAttackData()->Attack->AnimMontageAttack;
	Weapon->OnDropped_Implementation();
	EXPECT_FALSE(Weapon->IsInMelee());
	EXPECT_TRUE(Anim->Montage_IsPlaying(Strike)) << "dropped with blend-out -1";
	// Its damage window opens and closes unheard.
	Weapon->CurrentAttackIndex = 5;
	Step(30);
	EXPECT_FALSE(Weapon->IsDamageWindowActive());
	// The 5 is a marker written after the drop. A melee end still reaching the weapon would have
	// put the index back to -1.
	EXPECT_EQ(Weapon->CurrentAttackIndex, 5);
}

TEST_F(FMeleeAttackTest, AnUpgradeSetOverridesTheFirstAttacksAndNeverShrinks)
{
	UMeleeAttack* A = MeleeTestContent::MakeAttack(Weapon, TEXT("UpgradeA"));
	UMeleeAttack* B = MeleeTestContent::MakeAttack(Weapon, TEXT("UpgradeB"));
	struct FCase
	{
		const TCHAR* Name;
		int32 TargetLength;
		int32 SourceLength;
		int32 LengthAfter;
	};
	const FCase Cases[] = {{TEXT("shorter source"), 3, 1, 3}, {TEXT("longer source"), 1, 2, 2}, {TEXT("empty source"), 2, 0, 2}};
	for (const FCase& Case : Cases)
	{
		FMeleeAttackSet Target;
		Target.AttackData.SetNum(Case.TargetLength);
		for (FMeleeAttackData& Data : Target.AttackData)
		{
			Data.Attack = A;
		}
		FMeleeAttackSet Source;
		// Both fields differ from a new set's defaults, which Target keeps. After the override
		// bEnabled must follow the source, but MoveMaxDistance must still be the default 600 and
		// not 1.
		Source.bEnabled = false;
		Source.MoveMaxDistance = 1.f;
		Source.AttackData.SetNum(Case.SourceLength);
		for (FMeleeAttackData& Data : Source.AttackData)
		{
			Data.Attack = B;
		}
		AMeleeWeaponBase::OverrideAttackSet(Source, Target);
		ASSERT_EQ(Target.AttackData.Num(), Case.LengthAfter) << Case.Name;
		for (int32 Index = 0; Index < Case.LengthAfter; ++Index)
		{
			// A marks the target's own entries and B the source's. One source entry over three
			// gives B, A, A; two over one grow the target to B, B; an empty source leaves A, A.
			EXPECT_EQ(Target.AttackData[Index].Attack, Index < Case.SourceLength ? B : A) << Case.Name << " " << Index;
		}
		EXPECT_FALSE(Target.bEnabled) << Case.Name;
		EXPECT_FLOAT_EQ(Target.MoveMaxDistance, 600.f) << Case.Name << ": the set's other fields stay";
	}
}

TEST_F(FMeleeAttackTest, TheHostKeepsTheLastSixteenKeysAndUsesThemFirstPushedFirst)
{
	// Setting Current is enough for a valid key, since a key counts as valid when that number is
	// above zero.
	auto Key = [](int16 Value)
	{
		FPredictionKey Result;
		Result.Current = Value;
		return Result;
	};
	for (int16 Value = 1; Value <= 1000; ++Value)
	{
		Weapon->ServerPushAttackPredictionKey_Implementation(Key(Value));
	}
	// A default key has Current 0. Had it been stored, it would have pushed out one more and left
	// 986 in front.
	Weapon->ServerPushAttackPredictionKey_Implementation(FPredictionKey());
	ASSERT_EQ(Weapon->GetPendingPredictionKeys().Num(), AMeleeWeaponBase::MaxPendingPredictionKeys);
	// Of 1000 pushed keys the last 16 remain, so the front is 1000 - 16 + 1 = 985.
	EXPECT_EQ(Weapon->GetPendingPredictionKeys()[0], Key(985)) << "the oldest dropped; an invalid key refused";

	// The start's until-interrupt effects and the attack's effects take the two oldest keys.
	Weapon->UntilInterruptGameplayEffects = {UDashTestHeldEffect::StaticClass()};
	Weapon->AttackSetIdle.AttackData[0].Attack->GameplayEffects = {UDashTestHeldEffect::StaticClass()};
	Weapon->RequestMeleeStart(1);
	ASSERT_EQ(Weapon->GetPendingPredictionKeys().Num(), AMeleeWeaponBase::MaxPendingPredictionKeys - 2);
	// One effect at the start and one from the attack used up 985 and 986.
	EXPECT_EQ(Weapon->GetPendingPredictionKeys()[0], Key(987));
}

TEST_F(FMeleeAttackTest, TheApproachWithoutATargetRunsToTheStrikeStart)
{
	FMeleeAttackSet& Set = Weapon->AttackSetIdle;
	Set.MoveWithOutTarget = true;
	struct FCase
	{
		const TCHAR* Name;
		float Distance;
		float Speed;
		// The whole distance over the speed, plus 0.1 s: 300 / 3000 + 0.1 = 0.2, and 100 / 3000 +
		// 0.1 = 0.1333. The way to the strike start, which is shorter in the first two cases, does
		// not enter into it.
		float ExpectedTimeOut;
		// Along the facing: where the strike should start, and where the owner is when it does.
		float StrikeStart;
		float ReachedX;
	};
	// The strike starts 200 short of the distance: 600 gives 400, 300 gives 100, and 100 gives
	// -100, which is behind the owner. At 3000 units a second one frame covers 50, so the second
	// case arrives in two steps.
	const FCase Cases[] = {
		{TEXT("speed 1: the time-out is the distance in seconds plus 0.1"), 600.f, 1.f, 600.1f, 400.f, 0.f},
		{TEXT("a last short step lands on the strike start"), 300.f, 3000.f, 0.2f, 100.f, 100.f},
		// Moving against the move's direction counts as blocked: one step of 50, then the strike.
		{TEXT("nearer than the start distance: a single step back"), 100.f, 3000.f, 0.1333f, -100.f, -50.f},
	};
	for (const FCase& Case : Cases)
	{
		Weapon = Arm(Player);
		Weapon->AttackSetIdle.MoveWithOutTarget = true;
		Weapon->AttackSetIdle.MoveMaxDistanceWithoutTarget = Case.Distance;
		Weapon->AttackSetIdle.MoveSpeedNoTarget = Case.Speed;
		// Back to the origin facing +X, so distances along the facing can be read off X. The
		// height is kept.
		Player->SetActorLocationAndRotation(FVector(0.f, 0.f, Player->GetActorLocation().Z), FRotator::ZeroRotator);
		Player->bIsGrounded = true;
		const FVector Start = Player->GetActorLocation();
		ASSERT_TRUE(Weapon->RequestMeleeStart(1)) << Case.Name;
		EXPECT_NEAR(Weapon->GetMoveTimeRemaining(), Case.ExpectedTimeOut, 1e-3f) << Case.Name;
		EXPECT_TRUE(Weapon->GetStrikeStartLocation().Equals(Start + FVector(Case.StrikeStart, 0.f, 0.f), 1e-2f)) << Case.Name;
		// At speed 1 the approach would take 400 s, far beyond what StepToStrike waits for, so
		// that case checks the planned values alone.
		if (Case.Speed > 100.f)
		{
			StepToStrike();
			EXPECT_TRUE(Weapon->IsStrikeMoving()) << Case.Name;
			EXPECT_NEAR(Player->GetActorLocation().X, Start.X + Case.ReachedX, 1.f) << Case.Name;
		}
		Weapon->EndMelee(0.f, false);
		Weapon->CoolDownRemaining = 0.f;
	}
}

TEST_F(FMeleeAttackTest, TheStrikeFollowsItsCurveToTheEndAndStops)
{
	Weapon->AttackSetIdle.MoveWithOutTarget = true;
	// With 300 the strike starts at 100, which one frame at 6000 units a second reaches. The
	// remaining 200 are left for the strike's curve.
	Weapon->AttackSetIdle.MoveMaxDistanceWithoutTarget = 300.f;
	Weapon->AttackSetIdle.MoveSpeedNoTarget = 6000.f;
	Player->SetActorLocationAndRotation(FVector(0.f, 0.f, Player->GetActorLocation().Z), FRotator::ZeroRotator);
	const float StartX = Player->GetActorLocation().X;
	Weapon->RequestMeleeStart(1);
	StepToStrike();
	ASSERT_TRUE(Weapon->IsStrikeMoving());
	// The curve runs 0..1 over 0.1..0.3 s: the strike covers what is left to the approach point.
	StepToStrikePosition(0.35f);
	EXPECT_FALSE(Weapon->IsStrikeMoving()) << "a curve at 1 ends the strike movement";
	EXPECT_NEAR(Player->GetActorLocation().X, StartX + 300.f, 1.f);
	Step(5);
	EXPECT_NEAR(Player->GetActorLocation().X, StartX + 300.f, 1.f) << "later curve values are ignored";
}

TEST_F(FMeleeAttackTest, AnEarlyExitLeavesTheOwnerTheMovementItsAttackAsksFor)
{
	struct FCase
	{
		const TCHAR* Name;
		EBlendOutMovementType Type;
		bool bKeepsLastSpeed;
	};
	const FCase Cases[] = {
		{TEXT("the speed of the last step"), EBlendOutMovementType::SetEndVelocity, true},
		{TEXT("no movement"), EBlendOutMovementType::NONE, false},
		{TEXT("the curve's own"), EBlendOutMovementType::UseMovementCurve, false},
	};
	UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
	Recorder->WatchedMovement = Movement;
	for (const FCase& Case : Cases)
	{
		Weapon = Arm(Player);
		// Listening has to be renewed for each weapon that Arm gives back.
		Recorder->Listen(Weapon);
		Weapon->AttackSetIdle.MoveWithOutTarget = true;
		Weapon->AttackSetIdle.MoveMaxDistanceWithoutTarget = 300.f;
		Weapon->AttackSetIdle.MoveSpeedNoTarget = 6000.f;
		Weapon->AttackSetIdle.AttackData[0].Attack->InputBlendOutMovementType = Case.Type;
		Player->SetActorLocationAndRotation(FVector(0.f, 0.f, Player->GetActorLocation().Z), FRotator::ZeroRotator);
		Movement->StopMovementImmediately();
		Player->bIsGrounded = true;
		ASSERT_TRUE(Weapon->RequestMeleeStart(1)) << Case.Name;
		StepToStrike();
		// Past the strike's curve, before its allow-exit notify.
		StepToStrikePosition(0.85f);
		ASSERT_TRUE(Weapon->IsInMelee()) << Case.Name;
		const FVector LastSpeed = Weapon->GetLastMoveVelocity();
		// Without a clear speed here, keeping the last velocity could not be told from stopping.
		ASSERT_GT(LastSpeed.X, 10.f) << Case.Name;
		// Cleared by hand, so a speed across the ground seen at the end can come only from the
		// exit itself, not from what the strike left behind.
		Movement->Velocity = FVector::ZeroVector;
		// A combo press interrupts the attack once its exit is allowed.
		Weapon->OnComboButtonPressed();
		Recorder->VelocitiesAtEnd.Reset();
		// The press is only remembered at first; the melee ends once the exit is allowed, which
		// must happen within these ten frames.
		for (int32 Frame = 0; Frame < 10 && Weapon->IsInMelee(); ++Frame)
		{
			Step();
		}
		ASSERT_EQ(Recorder->VelocitiesAtEnd.Num(), 1) << Case.Name;
		// Across the ground; gravity may have begun to pull the owner of the test world.
		const FVector AtEnd = Recorder->VelocitiesAtEnd[0];
		EXPECT_EQ(FVector(AtEnd.X, AtEnd.Y, 0.f), Case.bKeepsLastSpeed ? FVector(LastSpeed.X, LastSpeed.Y, 0.f) : FVector::ZeroVector) << Case.Name;
		Weapon->CoolDownRemaining = 0.f;
	}
	Recorder->WatchedMovement = nullptr;
}

TEST_F(FMeleeAttackTest, AnAirAttackFromADashHoldsTheFallingFrictionEffectUntilTheLanding)
{
	// The tweakable outlives this test, so its value is kept and put back on the last line.
	const bool bSaved = WeaponTweakables::MeleeFallingLateralFrictionFromAirDash.Get();
	WeaponTweakables::MeleeFallingLateralFrictionFromAirDash.GetMutable() = true;
	Weapon->FallingLateralFrictionGameplayEffect = UDashTestHeldEffect::StaticClass();
	Player->bIsGrounded = false;
	// The flag has to be set before the start, since the attack takes up the effect as it begins.
	Player->CurrentPlayerStatus.bIsDashing = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	UCorvainAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Player);
	ASSERT_NE(Abilities, nullptr);
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UDashTestHeldEffect::StaticClass()), 1);
	Player->OnPlayerLanded.Broadcast(FHitResult(), FVector::ZeroVector, false);
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UDashTestHeldEffect::StaticClass()), 0) << "the landing ends it";

	// The tweakable stays on and the player is in the air again, so the missing dash is what keeps
	// the effect away.
	Player->CurrentPlayerStatus.bIsDashing = false;
	Player->bIsGrounded = false;
	Weapon->CoolDownRemaining = 0.f;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UDashTestHeldEffect::StaticClass()), 0) << "not from a dash: none";
	WeaponTweakables::MeleeFallingLateralFrictionFromAirDash.GetMutable() = bSaved;
}

TEST_F(FMeleeAttackTest, WhileTheClientsMovesSetItsTransformTheEffectsTakeNoKey)
{
	FPredictionKey Key;
	Key.Current = 7;
	// Runs the server's side of the call directly. It leaves a single key waiting, and both halves
	// of the test follow what becomes of it.
	Weapon->ServerPushAttackPredictionKey_Implementation(Key);
	Weapon->UntilInterruptGameplayEffects = {UDashTestHeldEffect::StaticClass()};
	UCorvainAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Player);
	ASSERT_NE(Abilities, nullptr);
	UPlayerMovementComponent* Movement = CastChecked<UPlayerMovementComponent>(Player->GetCharacterMovement());
	EXPECT_FALSE(Player->IsPlayerMovementFlagged());
	Player->SetClientMovementAuthority(true);
	ASSERT_TRUE(Player->IsPlayerMovementFlagged());
	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UDashTestHeldEffect::StaticClass()), 1) << "applied at once";
	EXPECT_EQ(Weapon->GetPendingPredictionKeys().Num(), 1) << "the client's key waits for a predicted attack";
	Weapon->EndMelee(0.f, false);

	// A clear already asked for counts as off: the next effects use the client's key.
	Player->SetClientMovementAuthority(false);
	EXPECT_TRUE(Movement->bTransformIsClientAuthorative);
	EXPECT_FALSE(Player->IsPlayerMovementFlagged());
	Weapon->CoolDownRemaining = 0.f;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	// The same effect now takes the waiting key 7, which empties the list.
	EXPECT_EQ(Weapon->GetPendingPredictionKeys().Num(), 0);
}
