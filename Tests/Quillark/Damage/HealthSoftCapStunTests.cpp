/*
 * Checks two rules of the health component: the soft cap, which scales down what one attacker
 * deals within a time window, and the stun bar with its states. Each fixture builds a fresh target
 * in SetUp and keeps its component in Health, which the table cases replace with a new
 * character's. Soft-cap hits mostly go through Deal, which returns the health lost, so damage
 * asked is compared with damage taken. Stun tests call TakeDamage directly, then read state and
 * progress, stepping the world where time matters.
 */
#include "DamageWorldTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"

class FSoftCapTest : public FDamageWorldTest
{
protected:
	virtual void SetUp() override
	{
		FDamageWorldTest::SetUp();
		Attacker = World->SpawnActor<APlayerCharacter>();
		Health = SpawnCharacter(100.f)->GetHealthComponent();
		// No source list is set in this fixture, so the attacker is an undefined source; the flag
		// lets its hits fill the cap.
		Health->bShouldSoftCapCountUndefinedDamageSources = true;
		FSoftDamageCapSettings Settings;
		Settings.bOverrideDefaultSettings = true;
		Settings.DamageCap = 10.f;
		Settings.TimeInterval = 2.f;
		Settings.DamageMultiplierAboveCap = 0.5f;
		Health->SetSoftDamageCapSettings(Settings);
	}

	// Returns what came through the cap, measured as health lost, not the amount asked for.
	// Attacker is both instigator and source, so successive calls build up one history.
	float Deal(float Damage)
	{
		const float Before = Health->GetHealth();
		FCorvainDamageEvent Hit = MakeHit(Damage);
		Hit.DamageInstigatorActor = Attacker;
		Hit.DamageSource = Attacker;
		Health->TakeDamage(Hit);
		return Before - Health->GetHealth();
	}

	APlayerCharacter* Attacker = nullptr;
	UHealthComponent* Health = nullptr;
};

TEST_F(FSoftCapTest, ThePartOfAHitAboveTheCapIsScaled)
{
	EXPECT_FLOAT_EQ(Deal(8.f), 8.f);
	EXPECT_FLOAT_EQ(Deal(6.f), 4.f) << "2 below the cap, 4 above it at half";
	// Just past the 2 s interval, so the 8 and the 6 have both left the window and a new 6 fits
	// under 10 again.
	AdvanceTime(2.1f);
	EXPECT_FLOAT_EQ(Deal(6.f), 6.f) << "the window has passed";
}

TEST_F(FSoftCapTest, RuleVariantsTable)
{
	struct FCase
	{
		const TCHAR* Name;
		float Cap;
		float Multiplier;
		float First;
		float Second;
		float ExpectedSecond;
	};
	// In the first row the 30 overfills the cap of 10, yet the 6 still costs 6 x 1. In the second
	// nothing fits below the cap, so the 6 costs 6 x 0.5 = 3.
	const FCase Cases[] = {
		{TEXT("a multiplier of 1 reads no history"), 10.f, 1.f, 30.f, 6.f, 6.f},
		{TEXT("a cap of 0 scales every hit"), 0.f, 0.5f, 4.f, 6.f, 3.f},
	};
	for (const FCase& Case : Cases)
	{
		// A new target for each row, so that no health loss or hit history carries over; Deal
		// follows because it reads the member.
		Health = SpawnCharacter(100.f)->GetHealthComponent();
		Health->bShouldSoftCapCountUndefinedDamageSources = true;
		FSoftDamageCapSettings Settings;
		Settings.bOverrideDefaultSettings = true;
		Settings.DamageCap = Case.Cap;
		Settings.TimeInterval = 2.f;
		Settings.DamageMultiplierAboveCap = Case.Multiplier;
		Health->SetSoftDamageCapSettings(Settings);
		Deal(Case.First);
		EXPECT_FLOAT_EQ(Deal(Case.Second), Case.ExpectedSecond) << Case.Name;
	}
}

TEST_F(FSoftCapTest, ASourceListedAsUncappedIsRecordedButNotCounted)
{
	FSoftDamageCapDamageSourceEntry Entry;
	Entry.DamageSource = TSoftClassPtr<AActor>(APlayerCharacter::StaticClass());
	Entry.bAcceptDamageFromSource = false;
	Health->SetSoftCappedDamageSources({Entry});
	EXPECT_FLOAT_EQ(Deal(9.f), 9.f);
	// Counted hits would leave room for 1 here, and the second 9 would cost 1 + 8 x 0.5 = 5.
	EXPECT_FLOAT_EQ(Deal(9.f), 9.f) << "uncapped hits do not fill the cap";
	EXPECT_EQ(Health->GetRecentDamageEntryCount(Attacker), 2);
}

TEST_F(FSoftCapTest, TheHistoryKeepsOnlyTheWindowAndForgetsDestroyedAttackers)
{
	for (int32 Hit = 0; Hit < 100; ++Hit)
	{
		Deal(0.1f);
		Step(3);
	}
	// 20 hits a second over a 2 s window.
	EXPECT_LE(Health->GetRecentDamageEntryCount(Attacker), 41);

	APlayerCharacter* Other = World->SpawnActor<APlayerCharacter>();
	FCorvainDamageEvent Hit = MakeHit(1.f);
	Hit.DamageInstigatorActor = Other;
	Health->TakeDamage(Hit);
	ASSERT_EQ(Health->GetRecentDamageEntryCount(Other), 1);
	Other->Destroy();
	// The count is read after one more hit, by another attacker, so the entries may be dropped on
	// the next damage rather than at the moment of destruction.
	Deal(1.f);
	EXPECT_EQ(Health->GetRecentDamageEntryCount(Other), 0);
}

class FStunTest : public FDamageWorldTest
{
protected:
	virtual void SetUp() override
	{
		FDamageWorldTest::SetUp();
		Health = SpawnCharacter(1000.f, FVector::ZeroVector, true)->GetHealthComponent();
	}

	UHealthComponent* Health = nullptr;
};

TEST_F(FStunTest, ABlockingObjectHoldsTheBarJustShortOfFull)
{
	UObject* Blocker = NewObject<UDamageTestRecorder>();
	Health->AddStunBlockingObject(Blocker);
	Health->TakeDamage(MakeHit(10.f));
	EXPECT_FLOAT_EQ(Health->GetStunProgress(), 0.99f);
	EXPECT_EQ(Health->GetStunState(), ECharacterStunState::None);
	Health->RemoveStunBlockingObject(Blocker);
	// So small a hit can only stun if the bar stayed at 0.99 when the blocker went; a bar reset to
	// empty would stay far from full.
	Health->TakeDamage(MakeHit(0.02f));
	EXPECT_EQ(Health->GetStunState(), ECharacterStunState::Stunned);
	EXPECT_FLOAT_EQ(Health->GetStunProgress(), 1.f);
}

TEST_F(FStunTest, ADelayingObjectHoldsTheStaggerUntilItGoes)
{
	UObject* Delayer = NewObject<UDamageTestRecorder>();
	Health->AddStunDelayingObject(Delayer);
	Health->TakeDamage(MakeHit(2.f));
	EXPECT_EQ(Health->GetStunState(), ECharacterStunState::StunDelayed);
	Step(5);
	EXPECT_EQ(Health->GetStunState(), ECharacterStunState::StunDelayed);
	Health->RemoveStunDelayingObject(Delayer);
	Step();
	EXPECT_EQ(Health->GetStunState(), ECharacterStunState::Stunned);
}

TEST_F(FStunTest, AStunEndsInImmunityOrStraightInNoneWithoutImmunityTime)
{
	struct FCase
	{
		float ImmunityTime;
		ECharacterStunState AfterStun;
	};
	for (const FCase& Case : {FCase{1.f, ECharacterStunState::StunImmune}, FCase{0.f, ECharacterStunState::None}})
	{
		Health = SpawnCharacter(1000.f, FVector::ZeroVector, true)->GetHealthComponent();
		FCharacterStunSettings Settings = Health->GetStunSettings();
		Settings.PostStunImmunityTime = Case.ImmunityTime;
		Health->StunSettings = Settings;
		Health->TakeDamage(MakeHit(2.f));
		ASSERT_EQ(Health->GetStunState(), ECharacterStunState::Stunned);
		// Long enough for the stun to end, but short of the 1 s of immunity in the first case.
		AdvanceTime(0.6f);
		EXPECT_EQ(Health->GetStunState(), Case.AfterStun) << Case.ImmunityTime;
	}
}

TEST_F(FStunTest, AStaggeredTargetTakesTheStaggerBonus)
{
	Health->TakeDamage(MakeHit(2.f));
	ASSERT_EQ(Health->GetStunState(), ECharacterStunState::Stunned);
	// Read after the staggering hit, so that only the 10 dealt to a stunned target is measured; it
	// costs double.
	const float Before = Health->GetHealth();
	Health->TakeDamage(MakeHit(10.f));
	EXPECT_FLOAT_EQ(Before - Health->GetHealth(), 20.f);
}

TEST_F(FStunTest, ANonStunnableTargetsBarNeverMoves)
{
	Health->DisableStunningAndRemoveStunBar();
	// A hit of 2 already staggers a stunnable target in the tests above, so 50 would certainly
	// show on a working bar.
	Health->TakeDamage(MakeHit(50.f));
	EXPECT_FALSE(Health->CanBeStunned());
	EXPECT_FLOAT_EQ(Health->GetStunProgress(), 0.f);
	EXPECT_EQ(Health->GetStunState(), ECharacterStunState::None);
}
