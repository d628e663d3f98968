/*
 * Spawns characters in a test world and checks what they do with control flags, knockback, weapon
 * recoil, attached modifiers, hazards and movement updates. Modifiers go in through one helper,
 * which steps the world before it returns, so the character's combined values can be read right
 * after it. Rows that leave a knockback behind get a character of their own, while the flag table
 * reuses one because each row overwrites the flags. Expected numbers are worked out by hand from
 * the spawn positions and modifier values, so changing either means recalculating them.
 */
#include "Components/BoxComponent.h"
#include "DamageWorldTest.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Enemies/EnemyBase.h"

class FCharacterTest : public FDamageWorldTest
{
protected:
	static void SetUpTestSuite() { LoadDamageTestConfig(); }

	// Setup runs before the component is registered and attached, so the character first meets the
	// modifier with its final values. The character is the component's outer. Setup is called only
	// during this function, so a temporary lambda is fine.
	UMetaModifierComponent* AddModifier(ACorvainCharacter* Character, TFunctionRef<void(UMetaModifierComponent&)> Setup)
	{
		UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Character);
		Modifier->CodeName = TEXT("TestModifier");
		Setup(*Modifier);
		Modifier->RegisterComponent();
		Modifier->Attach();
		Step();
		return Modifier;
	}
};

TEST_F(FCharacterTest, ControlFlagQueriesTable)
{
	struct FCase
	{
		uint8 Flags;
		ECharacterControlFlags Asked;
		bool bExpected;
	};
	// Having some of the bits is not enough for DisableEverything: 15 fails where 255 passes.
	// Asking for AllowAll gives false for 0 as well as for 255, so it cannot be used to find out
	// whether nothing is disabled.
	const FCase Cases[] = {
		{15, ECharacterControlFlags::DisableEverything, false},
		{255, ECharacterControlFlags::DisableEverything, true},
		{3, ECharacterControlFlags::DisableMovement, true},
		{4, ECharacterControlFlags::DisableMovement, false},
		{255, ECharacterControlFlags::AllowAll, false},
		{0, ECharacterControlFlags::AllowAll, false},
	};
	ADamageTestCharacter* Character = SpawnCharacter();
	for (const FCase& Case : Cases)
	{
		Character->SetControlFlags(static_cast<ECharacterControlFlags>(Case.Flags));
		EXPECT_EQ(Character->HasControlFlags(Case.Asked), Case.bExpected) << int(Case.Flags) << " asked " << int(Case.Asked);
	}
	// Each change touches one flag and leaves the other: movement, then movement and weapon, then
	// weapon alone.
	Character->SetControlFlags(ECharacterControlFlags::DisableMovement);
	Character->ModifyControlFlag(ECharacterControlFlags::DisableWeaponUsage, true);
	Character->ModifyControlFlag(ECharacterControlFlags::DisableMovement, false);
	EXPECT_EQ(Character->GetControlFlags(), ECharacterControlFlags::DisableWeaponUsage);
}

TEST_F(FCharacterTest, TheCharacterBringsTheGamesMovementAndSubobjects)
{
	ADamageTestCharacter* Character = SpawnCharacter();
	EXPECT_NE(Cast<UCorvainMovementComponent>(Character->GetCharacterMovement()), nullptr);
	EXPECT_EQ(Character->GetHealthComponent()->GetFName(), FName(TEXT("Health")));
	// 255 is the engine's id for "no team", which a character has until one is assigned.
	EXPECT_EQ(Character->GetGenericTeamId().GetId(), 255);
	Character->SetGenericTeamId(FGenericTeamId(3));
	EXPECT_EQ(Character->GetGenericTeamId().GetId(), 3);
}

TEST_F(FCharacterTest, KnockbackRefusalsTable)
{
	ADamageTestCharacter* Dead = SpawnCharacter();
	Dead->GetHealthComponent()->Die();
	EXPECT_FALSE(Dead->RequestKnockback(1.f, FVector(100.f, 0.f, 0.f), false));
	EXPECT_FALSE(Dead->bIsKnockback);

	// True here does not mean that a knockback is running; only bIsKnockback tells that. A dead
	// character answers false instead.
	ADamageTestCharacter* Unmovable = SpawnCharacter();
	Unmovable->bCanBeKnockedback = false;
	EXPECT_TRUE(Unmovable->RequestKnockback(1.f, FVector(100.f, 0.f, 0.f), false)) << "asked, but nothing happens";
	EXPECT_FALSE(Unmovable->bIsKnockback);

	FActorSpawnParameters Params;
	// An enemy with nothing changed on it refuses outright, like the dead character and unlike the
	// unmovable one.
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 300.f, 100.f), FRotator::ZeroRotator, Params);
	EXPECT_FALSE(Enemy->RequestKnockback(1.f, FVector(100.f, 0.f, 0.f), false));
	EXPECT_FALSE(Enemy->bIsKnockback);
}

TEST_F(FCharacterTest, AKnockbackOverridesTheVelocityForItsTimeAndOneOfNoTimeEndsAtOnce)
{
	SpawnFloor();
	ADamageTestCharacter* Character = SpawnCharacter(10.f, FVector(0.f, 0.f, 100.f));
	// Without this the movement component does not simulate a pawn that has no controller, and the
	// character would not settle on the floor. It has to stand there first, or the later switch to
	// falling would prove nothing.
	Character->GetCharacterMovement()->bRunPhysicsWithNoController = true;
	Step(30);
	ASSERT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());

	ASSERT_TRUE(Character->RequestKnockback(0.5f, FVector(300.f, 0.f, 200.f), false));
	EXPECT_TRUE(Character->bIsKnockback);
	Step();
	EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Falling) << "a vertical knockback lifts a grounded character";
	const float StartZ = Character->GetActorLocation().Z;
	// At a steady 200 upwards, 0.3 s gives about 60, which clears the 50 asked for below.
	AdvanceTime(0.3f);
	// A free launch at 200 would rise about 20 before falling back; the knockback keeps rising.
	EXPECT_GT(Character->GetActorLocation().Z - StartZ, 50.f) << "no gravity for the whole time";
	// 0.3 s and 0.25 s together pass the 0.5 s requested.
	AdvanceTime(0.25f);
	EXPECT_FALSE(Character->bIsKnockback);

	// A zero duration is accepted, yet the flag is already clear when the call returns, with no
	// step in between.
	ASSERT_TRUE(Character->RequestKnockback(0.f, FVector(300.f, 0.f, 0.f), false));
	EXPECT_FALSE(Character->bIsKnockback);
}

TEST_F(FCharacterTest, RecoilPushesAgainstTheAimScaledByTheHeightAboveGround)
{
	SpawnFloor();
	// The rows fit a push that is full up to 300 and fades to nothing at 900: at 500 it is 60 * (1
	// - 200 / 600) = 40. At 601 the factor is about 0.498, and gravity is kept there but not at
	// 500.
	struct FCase
	{
		float Height;
		float ExpectedVertical;
		bool bKeepsGravity;
	};
	// Aiming 30 degrees down with a scale of 120: the full vertical push is 60 upwards.
	const FCase Cases[] = {
		{200.f, 60.f, false},
		{500.f, 40.f, false},
		{601.f, 60.f * (1.f - 301.f / 600.f), true},
		{20000.f, 0.f, true},
	};
	for (const FCase& Case : Cases)
	{
		// The row's index comes from its address, so the loop must take Case by reference. It sets
		// the characters 1000 apart, out of each other's way.
		ADamageTestCharacter* Character = SpawnCharacter(10.f, FVector(1000.f * (&Case - Cases), 0.f, Case.Height));
		Character->SetActorRotation(FRotator(-30.f, 0.f, 0.f));
		AddModifier(Character, [](UMetaModifierComponent& M) { M.ImpulseScaleOnWeaponFire = 120.f; });
		Character->OnSingleBulletFired();
		ASSERT_TRUE(Character->bIsKnockback) << Case.Height;
		// Only the vertical part fades with height; the backward part is about -103.92 in each
		// row.
		EXPECT_NEAR(Character->CurrentKnockbackVelocity.X, -120.f * FMath::Cos(FMath::DegreesToRadians(30.f)), 1e-3f) << Case.Height;
		// The trace stops a hair short of the floor.
		EXPECT_NEAR(Character->CurrentKnockbackVelocity.Z, Case.ExpectedVertical, 0.05f) << Case.Height;
		EXPECT_EQ(Character->bKnockbackKeepsGravity, Case.bKeepsGravity) << Case.Height;
	}
}

TEST_F(FCharacterTest, TwoSelfDamageModifiersThatBothRollInDealOneSummedHit)
{
	ADamageTestCharacter* Character = SpawnCharacter(100.f);
	AddModifier(Character, [](UMetaModifierComponent& M) { M.SelfDamageChanceOnFireBullet = 1.f; M.SelfDamageAmountOnFireBullet = 3.f; });
	AddModifier(Character, [](UMetaModifierComponent& M) { M.SelfDamageChanceOnFireBullet = 1.f; M.SelfDamagePercentOnFireBullet = 0.1f; });
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	Recorder->Watch(Character->GetHealthComponent(), nullptr);
	Character->OnSingleBulletFired();
	// Health alone could not tell one hit of 13 from separate hits of 3 and 10, which also end at
	// 87. The single recorded event does.
	EXPECT_EQ(Recorder->Joined(), "DamageTaken");
	EXPECT_FLOAT_EQ(Character->GetHealthComponent()->GetHealth(), 87.f) << "3 plus a tenth of 100";
}

TEST_F(FCharacterTest, MovementMultipliersSumTheModifiersOffsetsAndNeverGoBelowZero)
{
	ADamageTestCharacter* Character = SpawnCharacter();
	EXPECT_FLOAT_EQ(Character->MovementSpeedMetaMultiplier, 1.f);
	AddModifier(Character, [](UMetaModifierComponent& M) { M.MovementSpeedMultiplier = 1.2f; });
	UMetaModifierComponent* Slow = AddModifier(Character, [](UMetaModifierComponent& M) { M.MovementSpeedMultiplier = 0.5f; M.bNoHealing = true; });
	// Offsets from 1 are added: 1 + 0.2 - 0.5 = 0.7, where multiplying would give 0.6.
	EXPECT_NEAR(Character->MovementSpeedMetaMultiplier, 0.7f, 1e-6f);
	EXPECT_FALSE(Character->IsHealingAllowed(nullptr));
	// A modifier that forbids healing still lets through healing that names itself as the source.
	EXPECT_TRUE(Character->IsHealingAllowed(Slow));
	// This offset is -2, so the sum would be -1.3 and is held at zero.
	AddModifier(Character, [](UMetaModifierComponent& M) { M.MovementSpeedMultiplier = -1.f; });
	EXPECT_FLOAT_EQ(Character->MovementSpeedMetaMultiplier, 0.f);
}

TEST_F(FCharacterTest, LeavingAHazardFreesOnlyFromTheCurrentOne)
{
	ADamageTestCharacter* Character = SpawnCharacter();
	UObject* Hazard = NewObject<UDamageTestRecorder>();
	UObject* Other = NewObject<UDamageTestRecorder>();
	EXPECT_FALSE(Character->HandleEnteredImmobilizingHazard(Hazard)) << "pull not allowed";
	Character->bAllowHazardPull = true;
	EXPECT_TRUE(Character->HandleEnteredImmobilizingHazard(Hazard));
	EXPECT_FALSE(Character->CanBeCaughtByImmobilizingHazard(Other)) << "already caught";
	Character->HandleLeftImmobilizingHazard(Other);
	EXPECT_EQ(Character->GetAffectingHazard(), Hazard);
	// Null clears whichever hazard holds the character, while a hazard other than the current one
	// changes nothing.
	Character->HandleLeftImmobilizingHazard(nullptr);
	EXPECT_EQ(Character->GetAffectingHazard(), nullptr);
}

TEST_F(FCharacterTest, TheFirstMovementUpdateMeasuresFromTheOrigin)
{
	ADamageTestCharacter* Character = SpawnCharacter(10.f, FVector(60.f, 0.f, 0.f));
	// Broadcast by hand so that the time and the old location are known. The realized velocity is
	// (60 - 0) / 0.5 = 120, from the origin; the movement velocity is (60 - 50) / 0.5 = 20, from
	// the old location passed in.
	Character->OnCharacterMovementUpdated.Broadcast(0.5f, FVector(50.f, 0.f, 0.f), FVector::ZeroVector);
	EXPECT_FLOAT_EQ(Character->GetRealizedVelocity().X, 120.f);
	EXPECT_FLOAT_EQ(Character->GetCharacterMovementVelocity().X, 20.f);
}
