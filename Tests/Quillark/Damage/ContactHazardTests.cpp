/*
 * Checks a hazard that holds the players touching it and ticks while contact lasts. The fixture
 * spawns the hazard over a floor and binds its tick event before any player comes near, so the
 * first tick is counted too. Side and delay are tested with plain blocks placed clear of the box,
 * and the last test moves possessed players in and out and steps the world so that overlaps take
 * effect.
 */
#include "AbilitySystemComponent.h"
#include "Components/CapsuleComponent.h"
#include "Damage/DamageTestTypes.h"
#include "DamageWorldTest.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"

#include <gtest/gtest.h>

namespace
{
	// A contact hazard at the origin (a 100-unit box, its right side +X) and players the world's
	// controllers possess.
	class FContactHazardTest : public FDamageWorldTest
	{
	protected:
		static void SetUpTestSuite() { LoadDamageTestConfig(); }

		void SetUp() override
		{
			FDamageWorldTest::SetUp();
			SpawnFloor();
			Hazard = World->SpawnActor<ADamageTestContactHazard>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
			Hazard->OnHazardPlayerContactTick.AddDynamic(Hazard, &ADamageTestContactHazard::OnTick);
		}

		// Possessed away from the hazard, then moved in: a player's contact begins as one.
		APlayerCharacter* SpawnPlayer(const FVector& Location)
		{
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(Location + FVector(0.f, 3000.f, 0.f), FRotator::ZeroRotator);
			World->SpawnActor<APlayerController>()->Possess(Player);
			Step();
			// In play: no level keeps it waiting as a spectator.
			Player->GetCapsuleComponent()->SetCollisionProfileName(TEXT("Player"));
			Player->SetActorLocation(Location);
			return Player;
		}

		ADamageTestContactHazard* Hazard = nullptr;
	};
}

TEST_F(FContactHazardTest, TheRightSideIsStrictlyInFrontOfTheArrow)
{
	struct FCase
	{
		const char* Name;
		float X;
		bool bRight;
	};
	// The blocks stand 500 to the side, so only the sign of X can decide, and exactly zero counts
	// as not right.
	const FCase Cases[] = {{"in front", 10.f, true}, {"on the plane", 0.f, false}, {"behind", -10.f, false}};
	for (const FCase& Case : Cases)
	{
		AActor* Actor = World->SpawnActor<ADamageTestBlock>(FVector(Case.X, 500.f, 100.f), FRotator::ZeroRotator);
		EXPECT_EQ(Hazard->IsOnRightSide(Actor), Case.bRight) << Case.Name;
	}
}

TEST_F(FContactHazardTest, EachContactShortensTheTimersFirstDelayUntilItStartsAgain)
{
	// The edited 0.5 is held as 0.95 after begin play; each begin-overlap takes 0.45 off first.
	EXPECT_FLOAT_EQ(Hazard->HeldDelay(), 0.95f);
	AActor* Crate = World->SpawnActor<ADamageTestBlock>(FVector(0.f, 900.f, 100.f), FRotator::ZeroRotator);
	// 0.95 - 0.45 = 0.5, then 0.05. Another 0.45 would go below zero, so the third contact starts
	// again at 0.95 and the fourth gives 0.5.
	const float Expected[] = {0.5f, 0.05f, 0.95f, 0.5f};
	for (const float Held : Expected)
	{
		Hazard->BeginOverlapOf(Crate);
		EXPECT_NEAR(Hazard->HeldDelay(), Held, 1e-5f) << "a non-player steps it too";
	}
	EXPECT_FALSE(Hazard->IsTicking()) << "only a player starts the timer";
}

TEST_F(FContactHazardTest, PlayersInContactGetTheEffectsAndTicksUntilTheyLeaveOrCrossOver)
{
	APlayerCharacter* Player = SpawnPlayer(FVector(50.f, 0.f, 100.f));
	Step();
	EXPECT_TRUE(Hazard->Holds(Player)) << "at once on contact";
	EXPECT_TRUE(Hazard->IsTicking());
	// Even with the longest first delay of 0.95 s, ticks at 0, 0.95 and 1.45 s fit in.
	AdvanceTime(1.5f);
	EXPECT_GE(Hazard->Ticks, 3) << "a tick at once, then every 0.5 s after the first delay";

	APlayerCharacter* Second = SpawnPlayer(FVector(-50.f, 0.f, 100.f));
	Step();
	EXPECT_TRUE(Hazard->Holds(Second));
	Player->SetActorLocation(FVector(0.f, 900.f, 100.f));
	Step();
	EXPECT_FALSE(Hazard->Holds(Player)) << "left";
	EXPECT_TRUE(Hazard->IsTicking()) << "one still in contact";

	// Second stands at X = -50 and was held only because the side did not matter until now. The
	// new rule takes hold at a tick, not at once, and 0.6 s is long enough to contain one.
	Hazard->RightSideOnly() = true;
	AdvanceTime(0.6f);
	EXPECT_FALSE(Hazard->Holds(Second)) << "on the wrong side at the next tick";
	Second->SetActorLocation(FVector(0.f, -900.f, 100.f));
	Step();
	EXPECT_FALSE(Hazard->IsTicking()) << "the last one left";
}
