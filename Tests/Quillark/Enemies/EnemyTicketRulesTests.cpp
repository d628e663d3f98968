// Ticket rules beyond the managers' core: a maximum-ticket function without content, the vanguard
// death cooldown, and the attack-ticket debug drawing.
#include "EnemyDecisionTestTypes.h"
#include "EnemyWorldTest.h"

#include "DrawDebugHelpers.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

namespace
{
// Fixture that puts one player at the origin and spawns enemies aimed at it, so the tests work on
// ticket sets for a single target.
class FEnemyTicketRulesTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Player = PlaceHost(FVector::ZeroVector);
	}

	void TearDown() override
	{
		// Console variables outlive the test's world, so drawing turned on in one test would
		// otherwise stay on for the next.
		IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.ShowAttackTickets"))->Set(TEXT("0"), ECVF_SetByConsole);
		FEnemyWorldTest::TearDown();
	}

	AEnemyTestEnemy* SpawnTargeting(const FVector& Location)
	{
		AEnemyTestEnemy* Enemy = SpawnEnemy(Location);
		// The target is set twice, on the controller and on the enemy itself.
		ForceTarget(*Enemy->GetEnemyController(), Player);
		Enemy->SetCurrentTarget(Player);
		return Enemy;
	}

	APlayerCharacter* Player = nullptr;
};
}

TEST_F(FEnemyTicketRulesTest, AMaximumFunctionWithoutContentAllowsNoTicket)
{
	FEnemyAttackTicketGroupSettings Settings;
	// With 5 as the plain number, a refusal below can only come from the function, whose 0 takes
	// precedence over it.
	Settings.MaxTickets = 5;
	Settings.MaxTicketFunction = NewObject<UDecisionTestUnimplementedMaxTickets>(Manager());
	Manager()->AttackTicketManager.PerTypeSettings.Add(EAttackTicketType::Melee, Settings);
	EXPECT_EQ(Settings.MaxTicketFunction->GetMaxTickets(static_cast<uint8>(EAttackTicketType::Melee), Player), 0);
	AEnemyTestEnemy* Enemy = SpawnTargeting(FVector(300.f, 0.f, 0.f));
	EXPECT_FALSE(Manager()->RequestAttackTicket(Enemy, EAttackTicketType::Melee));
	// A first request is refused even when tickets are free, so the refusal above proves little.
	// Only a request repeated after an update shows that the maximum is 0.
	Manager()->AttackTicketManager.UpdateTickets();
	EXPECT_FALSE(Manager()->RequestAttackTicket(Enemy, EAttackTicketType::Melee)) << "a maximum of 0 never grants";
}

TEST_F(FEnemyTicketRulesTest, AVanguardRoleOfADeadHolderStaysTakenForItsDeathCooldownEvenOnceTheHolderIsGone)
{
	FEnemyVanguardTicketManager& Vanguard = Manager()->VanguardTicketManager;
	// Default settings are enough here: one role per target, and a death cooldown that fits the
	// times below (death at 20.0, free at 23.0).
	Vanguard.PerTypeSettings.Add(EVanguardTicketType::Tripod, FEnemyVanguardTicketGroupSettings());
	const uint8 Tripod = static_cast<uint8>(EVanguardTicketType::Tripod);
	AEnemyTestEnemy* Holder = SpawnTargeting(FVector(300.f, 0.f, 0.f));
	AEnemyTestEnemy* Next = SpawnTargeting(FVector(600.f, 0.f, 0.f));
	// The first call only files the request. After the update the same call both grants the role
	// and makes it active, with no separate marking step.
	EXPECT_FALSE(Manager()->RequestAndUseVanguardTicket(Holder, EVanguardTicketType::Tripod));
	Vanguard.UpdateTickets();
	ASSERT_TRUE(Manager()->RequestAndUseVanguardTicket(Holder, EVanguardTicketType::Tripod));

	// The clock is set by hand so that the cooldown can be checked just before and exactly at its
	// end.
	World->TimeSeconds = 20.0;
	Holder->GetHealthComponent()->Die();
	Vanguard.Tick(0.f);
	EXPECT_FALSE(Manager()->HasVanguardTicket(Holder, EVanguardTicketType::Tripod, true)) << "in cooldown from the moment it died";
	// From here the ticket's holder no longer exists, so the cooldown has to run on what the
	// ticket itself keeps.
	Holder->Destroy();
	World->TimeSeconds = 22.9;
	Vanguard.Tick(0.f);
	EXPECT_EQ(Vanguard.FindTicketSet(Tripod, Player)->ActiveTickets.Num(), 1) << "the role stays taken";
	EXPECT_FALSE(Vanguard.IsTicketAvailable(Tripod, Player));
	// 23.0 - 20.0 = 3.0 seconds, and the end of the cooldown is inclusive: the role is dropped in
	// this tick, while 2.9 seconds still held it.
	World->TimeSeconds = 23.0;
	Vanguard.Tick(0.f);
	EXPECT_TRUE(Vanguard.FindTicketSet(Tripod, Player)->ActiveTickets.IsEmpty());
	EXPECT_FALSE(Manager()->RequestAndUseVanguardTicket(Next, EVanguardTicketType::Tripod));
	// Next's request was filed just above. A timer below zero makes Tick run the update itself,
	// even with a step of 0.
	Vanguard.TicketUpdateTimer = -1.f;
	Vanguard.Tick(0.f);
	EXPECT_TRUE(Manager()->RequestAndUseVanguardTicket(Next, EVanguardTicketType::Tripod)) << "then free for another";
}

TEST_F(FEnemyTicketRulesTest, ShowAttackTicketsDrawsHoldersAndGrantableCandidates)
{
	FEnemyAttackTicketGroupSettings Settings;
	// Two tickets leave one free beside the active holder (2 - 1 = 1), which keeps Candidate
	// grantable and therefore drawn.
	Settings.MaxTickets = 2;
	Manager()->AttackTicketManager.PerTypeSettings.Add(EAttackTicketType::Melee, Settings);
	AEnemyTestEnemy* Holder = SpawnTargeting(FVector(300.f, 0.f, 0.f));
	AEnemyTestEnemy* Candidate = SpawnTargeting(FVector(600.f, 0.f, 0.f));
	Manager()->RequestAttackTicket(Holder, EAttackTicketType::Melee);
	Manager()->RequestAttackTicket(Candidate, EAttackTicketType::Melee);
	Manager()->AttackTicketManager.UpdateTickets();
	ASSERT_TRUE(Manager()->MarkAttackTicketAsActive(Holder, EAttackTicketType::Melee));

	Manager()->AttackTicketManager.Tick(0.f);
	EXPECT_TRUE(GetShownDebugDrawings(World).Strings.IsEmpty()) << "off by default";
	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.ShowAttackTickets"))->Set(TEXT("1"), ECVF_SetByConsole);
	// Time left on the timer keeps this Tick from running an update, so the candidates are drawn
	// as they stand.
	Manager()->AttackTicketManager.TicketUpdateTimer = 1.f;
	Manager()->AttackTicketManager.Tick(0.f);
	const FDebugDrawRecord Shown = GetShownDebugDrawings(World);
	// Only the active holder gets a line to its target; the pending candidate gets a text alone,
	// hence one line but two strings.
	ASSERT_EQ(Shown.Lines.Num(), 1);
	EXPECT_EQ(Shown.Lines[0].Start, Holder->GetActorLocation());
	EXPECT_EQ(Shown.Lines[0].End, Player->GetActorLocation());
	ASSERT_EQ(Shown.Strings.Num(), 2);
	EXPECT_EQ(Shown.Strings[0].Text, TEXT("Melee Active"));
	EXPECT_EQ(Shown.Strings[1].Text, TEXT("Melee Pending"));
	Step(3);
	EXPECT_EQ(GetShownDebugDrawings(World).Lines.Num(), 1) << "each frame draws anew: nothing piles up";
}
