#include "MovementTestWorld.h"

#include "GameFramework/WorldSettings.h"

class FCharacterKillZTest : public FMovementWorldTest
{
};

struct FKillZCase
{
	const TCHAR* Name;
	// The kill height relative to the character's resting Z.
	float KillZOffset;
	bool bGivesDamageType;
	int32 ExpectedFalls;
};

TEST_F(FCharacterKillZTest, ACharacterBelowTheKillHeightFallsOutOfTheWorldOnceWithItsDamageType)
{
	const FKillZCase Cases[] = {
		{TEXT("above"), -1.f, true, 0},
		{TEXT("at"), 0.f, true, 0},
		{TEXT("below"), 1.f, true, 1},
		{TEXT("below, no damage type"), 1.f, false, 1},
	};
	AWorldSettings* Settings = World->GetWorldSettings();
	ASSERT_NE(Settings, nullptr);
	for (const FKillZCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
		ASSERT_TRUE(StepUntil([&] { return Character->GetCharacterMovement()->IsMovingOnGround() && Character->GetCharacterMovement()->Velocity.IsZero(); }, 60));
		Settings->KillZ = Character->GetActorLocation().Z + Case.KillZOffset;
		Settings->KillZDamageType = Case.bGivesDamageType ? UTestKillZDamageType::StaticClass() : nullptr;
		Step(30);
		ASSERT_EQ(Character->FellOutOfWorldTypes.Num(), Case.ExpectedFalls);
		if (Case.ExpectedFalls > 0)
		{
			const UDamageType* Expected = Case.bGivesDamageType ? GetDefault<UTestKillZDamageType>() : GetDefault<UDamageType>();
			EXPECT_EQ(Character->FellOutOfWorldTypes[0], Expected);
			// The default answer to the fall takes the actor out of the world.
			EXPECT_TRUE(Character->IsActorBeingDestroyed() || !IsValid(Character));
		}
		else
		{
			EXPECT_FALSE(Character->IsActorBeingDestroyed());
			Character->Destroy();
		}
		Settings->KillZ = -1048575.f;
	}
}

TEST_F(FCharacterKillZTest, ACharacterFallingPastTheFloorIsTakenOutJustBelowTheKillHeight)
{
	// Beside the floor nothing stops it: without a kill height it would fall for ever.
	AWorldSettings* Settings = World->GetWorldSettings();
	Settings->KillZ = -2000.f;
	ATestCharacter* Character = SpawnFreeCharacter(FVector(100000.f, 100000.f, 0.f));
	float FellAtZ = 0.f;
	EXPECT_TRUE(StepUntil([&] { FellAtZ = Character->GetActorLocation().Z; return Character->FellOutOfWorldTypes.Num() > 0; }, 10 * 60));
	EXPECT_EQ(Character->FellOutOfWorldTypes.Num(), 1);
	EXPECT_LT(FellAtZ, -2000.f);
	// A frame's fall at most, at the terminal speed.
	EXPECT_GT(FellAtZ, -2000.f - 4000.f * DeltaSeconds - 1.f);
}
