/*
 * Drives the enemy ticket managers step by step and checks who may attack or hold aggression on a
 * player. Under a limited maximum, asking first only files a request, UpdateTickets scores the
 * filed requests into pending candidates per target and type, and asking again then succeeds.
 * Marking turns a pending attack ticket into an active one, which lasts until it is released or
 * its holder or target drops out. The tests call UpdateTickets and Tick by hand, so the order of
 * these calls is part of what they check. Scores come from a table filled in for each enemy, which
 * makes the ranking predictable.
 */
#include "EnemyWorldTest.h"

#include "AbilitySystemComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "GameplayTagsManager.h"
#include "HAL/IConsoleManager.h"
#include "Misc/Paths.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyMaxTicketFunction.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// The attack manager takes ticket types as plain uint8, while the enemies and AEnemyManager
	// take the enum. This constant serves the direct calls.
	constexpr uint8 Melee = static_cast<uint8>(EAttackTicketType::Melee);

	// Call UseMelee before SpawnTargeting: enemies spawned earlier get no entry in the score
	// table.
	class FEnemyTicketTest : public FEnemyWorldTest
	{
	protected:
		virtual void TearDown() override
		{
			// The variable is shared by the whole process; left at 1, it would refuse attack
			// tickets in every later test.
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.BlockAttackTickets"))->Set(TEXT("0"), ECVF_SetByConsole);
			FEnemyWorldTest::TearDown();
		}

		FEnemyAttackTicketManager& Attack() const { return Manager()->AttackTicketManager; }
		// Looked up on each call, so it follows whatever pawn the host has at that moment.
		APlayerCharacter* Player() const { return Host->GetPawn<APlayerCharacter>(); }

		// Melee allows Max tickets per player; every enemy is scored by the test table.
		void UseMelee(int32 Max)
		{
			FEnemyAttackTicketGroupSettings Settings;
			Settings.MaxTickets = Max;
			Attack().PerTypeSettings.Add(EAttackTicketType::Melee, Settings);
			Scores = NewObject<UEnemyTestScoringFunction>(Manager());
			// Score mode with a multiplier of 1 and no inversion passes the table's number through
			// unchanged and never filters an enemy out.
			Scores->Configure(EEnemyTicketScoringFunctionMode::Score, 1.f, false, false);
			Attack().ScoringFunctions = {Scores};
		}

		// Places each enemy 100 units further along X, so none spawn on top of each other. Target
		// may be null for an enemy that aims at nobody.
		AEnemyTestEnemy* SpawnTargeting(ACorvainCharacter* Target, float Score = 0.f)
		{
			AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(100.f * ++Spawned, 500.f, 0.f));
			ForceTarget(*Enemy->GetEnemyController(), Target);
			// Tests that never call UseMelee have no score table, and Score is then ignored.
			if (Scores)
			{
				Scores->Answers.Add(Enemy, {Score, false});
			}
			return Enemy;
		}

		EEnemyTicketQueryResult Query(AEnemyBase* Enemy) { return Attack().QueryTicket(Enemy, Melee); }

		UEnemyTestScoringFunction* Scores = nullptr;
		int32 Spawned = 0;
	};
}

TEST_F(FEnemyTicketTest, AFirstRequestIsRefusedThenPendingThenActive)
{
	UseMelee(1);
	AEnemyTestEnemy* Enemy = SpawnTargeting(Player(), 0.5f);
	AEnemyManager* EnemyManager = Manager();
	EXPECT_FALSE(Enemy->RequestAttackTicket(EAttackTicketType::Melee));
	// Even a refused request leaves its time on the enemy.
	EXPECT_GE(Enemy->GetLastTicketRequestTime(), 0.f);
	EXPECT_EQ(Attack().GetTicketRequests().Num(), 1);
	EXPECT_FALSE(EnemyManager->RequestAttackTicket(Enemy, EAttackTicketType::Melee));
	EXPECT_EQ(Attack().GetTicketRequests().Num(), 1) << "a repeated request is held once";

	// The update uses up the filed request and turns it into a pending candidate; without it,
	// asking again would be refused however often it is repeated.
	Attack().UpdateTickets();
	EXPECT_EQ(Query(Enemy), EEnemyTicketQueryResult::Pending);
	EXPECT_TRUE(Enemy->RequestAttackTicket(EAttackTicketType::Melee));
	EXPECT_TRUE(Attack().GetTicketRequests().IsEmpty()) << "a granted request files nothing";
	// The last argument asks for an active ticket only. With false, a pending one counts as well.
	EXPECT_FALSE(EnemyManager->HasAttackTicket(Enemy, EAttackTicketType::Melee, true));
	EXPECT_TRUE(EnemyManager->HasAttackTicket(Enemy, EAttackTicketType::Melee, false));
	// A pending candidate already takes up the budget: a maximum of 1 less 1 pending leaves
	// nothing available, although no ticket is active yet.
	EXPECT_FALSE(EnemyManager->IsAttackTicketAvailable(EAttackTicketType::Melee, Player()));
	EXPECT_TRUE(EnemyManager->MarkAttackTicketAsActive(Enemy, EAttackTicketType::Melee));
	EXPECT_TRUE(EnemyManager->HasAttackTicket(Enemy, EAttackTicketType::Melee, true));
	EXPECT_FALSE(EnemyManager->MarkAttackTicketAsActive(Enemy, EAttackTicketType::Melee)) << "no candidate left";

	// While it holds Melee it is no candidate for anything else, yet Melee keeps answering yes.
	EXPECT_FALSE(EnemyManager->RequestAttackTicket(Enemy, EAttackTicketType::Ranged));
	// The update must drop the Ranged request because its enemy is an active Melee holder by now.
	Attack().UpdateTickets();
	EXPECT_EQ(Attack().QueryTicket(Enemy, static_cast<uint8>(EAttackTicketType::Ranged)), EEnemyTicketQueryResult::None);
	EXPECT_TRUE(EnemyManager->RequestAttackTicket(Enemy, EAttackTicketType::Melee));

	// After the release the enemy is neither active nor pending, and its place is free again at
	// once, without an update.
	EnemyManager->ReleaseAttackTicket(Enemy, EAttackTicketType::Melee);
	EXPECT_EQ(Query(Enemy), EEnemyTicketQueryResult::None);
	EXPECT_TRUE(EnemyManager->IsAttackTicketAvailable(EAttackTicketType::Melee, Player()));
}

TEST_F(FEnemyTicketTest, ATicketActivatedWhileAnUpdateScoresStopsThatEnemysLaterRequestsOfTheSameUpdate)
{
	UseMelee(1);
	AEnemyTestEnemy* Attacker = SpawnTargeting(Player(), 0.5f);
	AEnemyTestEnemy* Other = SpawnTargeting(Player(), 0.1f);
	// Scoring the second request, content starts the first enemy's attack on its fresh candidate.
	Scores->OnScored = [&](const AEnemyBase* Scored) {
		// The hook runs inside UpdateTickets, after Attacker's request has become a candidate but
		// before its Ranged request is handled. The Pending check ensures there is a ticket to
		// activate.
		if (Scored == Other && Query(Attacker) == EEnemyTicketQueryResult::Pending)
		{
			Manager()->MarkAttackTicketAsActive(Attacker, EAttackTicketType::Melee);
		}
	};
	// The filing order matters: Melee for Attacker creates the candidate, Other's scoring
	// activates it, and the Ranged request comes last, so a check made only at the start of the
	// update would let it through.
	Attack().RequestTicket(Attacker, Melee);
	Attack().RequestTicket(Other, Melee);
	Attack().RequestTicket(Attacker, static_cast<uint8>(EAttackTicketType::Ranged));
	Attack().UpdateTickets();
	EXPECT_TRUE(Manager()->HasAttackTicket(Attacker, EAttackTicketType::Melee, true));
	EXPECT_EQ(Attack().QueryTicket(Attacker, static_cast<uint8>(EAttackTicketType::Ranged)), EEnemyTicketQueryResult::None)
		<< "an active holder is no candidate for another type, also when it became one during the update";
}

TEST_F(FEnemyTicketTest, BlockedTicketsAreNeitherGrantedNorFiledWhileAvailabilityStillAnswers)
{
	UseMelee(1);
	AEnemyTestEnemy* Enemy = SpawnTargeting(Player(), 0.5f);
	AEnemyManager* EnemyManager = Manager();
	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.BlockAttackTickets"))->Set(TEXT("1"), ECVF_SetByConsole);
	EXPECT_FALSE(EnemyManager->RequestAttackTicket(Enemy, EAttackTicketType::Melee));
	EXPECT_FALSE(EnemyManager->MarkAttackTicketAsActive(Enemy, EAttackTicketType::Melee));
	EXPECT_FALSE(EnemyManager->HasAttackTicket(Enemy, EAttackTicketType::Melee, false));
	EXPECT_TRUE(Attack().GetTicketRequests().IsEmpty());
	// Availability looks at the budget alone, so a block that refuses every request does not
	// change its answer.
	EXPECT_TRUE(EnemyManager->IsAttackTicketAvailable(EAttackTicketType::Melee, Player()));

	// Without a target nothing is filed either.
	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.BlockAttackTickets"))->Set(TEXT("0"), ECVF_SetByConsole);
	// The variable is back at 0 here, so the missing target is the only reason left for the
	// refusals.
	AEnemyTestEnemy* Aimless = SpawnTargeting(nullptr);
	EXPECT_FALSE(EnemyManager->RequestAttackTicket(Aimless, EAttackTicketType::Melee));
	EXPECT_FALSE(EnemyManager->RequestAndUseVanguardTicket(Aimless, EVanguardTicketType::Tripod));
	EXPECT_TRUE(Attack().GetTicketRequests().IsEmpty());
}

TEST_F(FEnemyTicketTest, TheGrantableWindowIsTheFreeTicketsOverTheLowestScoresFirst)
{
	// A maximum of 3 less one active holder leaves a window of 2 for the three candidates that
	// follow.
	UseMelee(3);
	AEnemyTestEnemy* Holder = SpawnTargeting(Player(), 0.1f);
	Holder->RequestAttackTicket(EAttackTicketType::Melee);
	Attack().UpdateTickets();
	ASSERT_TRUE(Manager()->MarkAttackTicketAsActive(Holder, EAttackTicketType::Melee));
	// The worst score is filed first, so the result cannot come from the order of asking. Sorted
	// from the lowest, 0.2 and 0.5 fill the window and 0.9 falls outside it.
	const float Scores_[] = {0.9f, 0.2f, 0.5f};
	TArray<AEnemyTestEnemy*> Candidates;
	for (const float Score : Scores_)
	{
		Candidates.Add(SpawnTargeting(Player(), Score));
		Candidates.Last()->RequestAttackTicket(EAttackTicketType::Melee);
	}
	Attack().UpdateTickets();
	EXPECT_EQ(Query(Candidates[1]), EEnemyTicketQueryResult::Pending) << "0.2";
	EXPECT_EQ(Query(Candidates[2]), EEnemyTicketQueryResult::Pending) << "0.5";
	EXPECT_EQ(Query(Candidates[0]), EEnemyTicketQueryResult::None) << "0.9 is outside a window of 2";
	// The holder keeps its ticket through the update without asking again and does not compete
	// with the new candidates.
	EXPECT_EQ(Query(Holder), EEnemyTicketQueryResult::Active);
}

TEST_F(FEnemyTicketTest, AFullListKeepsTheHighestScorersAndLaterEqualsDisplaceTheLowest)
{
	UseMelee(2);
	// With room for 2, the list fills with 0.7 and 0.4. The second 0.7 pushes out the 0.4, and the
	// last 0.4 cannot push out a 0.7. Keeping goes by the highest scores, while granting within
	// the window starts from the lowest.
	const float Scores_[] = {0.7f, 0.4f, 0.7f, 0.4f};
	TArray<AEnemyTestEnemy*> Enemies;
	for (const float Score : Scores_)
	{
		Enemies.Add(SpawnTargeting(Player(), Score));
		Enemies.Last()->RequestAttackTicket(EAttackTicketType::Melee);
	}
	Attack().UpdateTickets();
	const FEnemyTargetTicketSet* Set = Attack().FindTicketSet(Melee, Player());
	ASSERT_NE(Set, nullptr);
	ASSERT_EQ(Set->PendingTickets.Num(), 2);
	// Only membership is checked, because both kept candidates score 0.7 and their order is not
	// part of the rule.
	TArray<AEnemyBase*> Kept = {Set->PendingTickets[0].Enemy.Get(), Set->PendingTickets[1].Enemy.Get()};
	EXPECT_TRUE(Kept.Contains(Enemies[0]));
	EXPECT_TRUE(Kept.Contains(Enemies[2]));
}

TEST_F(FEnemyTicketTest, UnlimitedAndZeroMaximums)
{
	// A maximum of -1 means no limit. The first request is then granted as active straight away,
	// so nothing is filed and no pending ticket is left to mark.
	UseMelee(-1);
	AEnemyTestEnemy* Enemy = SpawnTargeting(Player(), 0.5f);
	AEnemyManager* EnemyManager = Manager();
	EXPECT_TRUE(EnemyManager->RequestAttackTicket(Enemy, EAttackTicketType::Melee));
	EXPECT_TRUE(EnemyManager->HasAttackTicket(Enemy, EAttackTicketType::Melee, true));
	EXPECT_TRUE(Attack().GetTicketRequests().IsEmpty());
	EXPECT_FALSE(EnemyManager->MarkAttackTicketAsActive(Enemy, EAttackTicketType::Melee));
	EXPECT_TRUE(EnemyManager->IsAttackTicketAvailable(EAttackTicketType::Melee, Player()));
	Attack().FindOrAddTicketSet(Melee, Player());
	EXPECT_FALSE(EnemyManager->IsAttackTicketAvailable(EAttackTicketType::Melee, Player())) << "a set with a negative maximum";
	// The no-limit value has to be left out of the scaling: a scaled -1 would be a different
	// number, and one rounded to 0 would refuse everybody.
	EnemyManager->AddAggressionModifier(-0.5f);
	EXPECT_EQ(Attack().GetMaxTicketCount(Melee, Player()), -1) << "scaling keeps no limit no limit";

	Attack().PerTypeSettings[EAttackTicketType::Melee].MaxTickets = 0;
	// A frame passes after the change, so the new maximum is not judged by an answer worked out in
	// the frame before.
	Step();
	AEnemyTestEnemy* Other = SpawnTargeting(Player(), 0.5f);
	// Several rounds are needed because a first refusal is normal under any limit. Only refusals
	// after an update show that 0 grants nothing.
	for (int32 Update = 0; Update < 3; ++Update)
	{
		EXPECT_FALSE(EnemyManager->RequestAttackTicket(Other, EAttackTicketType::Melee));
		Attack().UpdateTickets();
	}
	EXPECT_EQ(Attack().FindTicketSet(Melee, Player())->MaxTickets, 0);
	EXPECT_TRUE(Attack().FindTicketSet(Melee, Player())->PendingTickets.IsEmpty());

	// A maximum function that content did not write allows nothing.
	Attack().PerTypeSettings[EAttackTicketType::Melee].MaxTicketFunction = NewObject<UEnemyMaxTicketFunction>(Manager());
	// Moving the frame number on keeps a maximum remembered from an earlier frame from answering
	// in place of the function.
	GFrameNumber += 5;
	EXPECT_EQ(Attack().GetMaxTicketCount(Melee, Player()), 0);
}

TEST_F(FEnemyTicketTest, EachPlayerHasItsOwnBudget)
{
	UseMelee(1);
	APlayerController* Second = AddLocalPlayer(1);
	ASSERT_NE(Second, nullptr);
	APlayerCharacter* SecondPlayer = Second->GetPawn<APlayerCharacter>();
	ASSERT_NE(SecondPlayer, nullptr);
	// What its first frame does: the level is ready, so the player is in play (and seen).
	SecondPlayer->UpdateLevelGenerationReady();
	// Each player allows one ticket. Under a shared budget of 1 only one of these two enemies
	// could become pending.
	AEnemyTestEnemy* OnFirst = SpawnTargeting(Player(), 0.5f);
	AEnemyTestEnemy* OnSecond = SpawnTargeting(SecondPlayer, 0.5f);
	OnFirst->RequestAttackTicket(EAttackTicketType::Melee);
	OnSecond->RequestAttackTicket(EAttackTicketType::Melee);
	Attack().UpdateTickets();
	EXPECT_EQ(Query(OnFirst), EEnemyTicketQueryResult::Pending);
	EXPECT_EQ(Query(OnSecond), EEnemyTicketQueryResult::Pending);

	// The target's death drops its sets and the requests of the enemies on it.
	OnFirst->SetCurrentTarget(Player());
	// The update used up the earlier requests, so a new one is filed to give the death something
	// to drop.
	OnFirst->RequestAttackTicket(EAttackTicketType::Ranged);
	Manager()->HandlePlayerKilled(Player());
	// The dead player's set is gone altogether, not just emptied, so code that looks a set up must
	// expect null.
	EXPECT_EQ(Attack().FindTicketSet(Melee, Player()), nullptr);
	EXPECT_TRUE(Attack().GetTicketRequests().IsEmpty());
	EXPECT_EQ(Query(OnSecond), EEnemyTicketQueryResult::Pending);
}

TEST_F(FEnemyTicketTest, PreviousHoldersKeepTheSixteenNewestOncePerEnemy)
{
	UseMelee(1);
	TArray<AEnemyTestEnemy*> Enemies;
	// 17 rounds are one more than the history holds. Each round releases its ticket before the
	// next begins, because the maximum of 1 would otherwise refuse the following enemy.
	for (int32 Index = 0; Index < 17; ++Index)
	{
		AEnemyTestEnemy* Enemy = SpawnTargeting(Player(), 0.5f);
		Enemy->RequestAttackTicket(EAttackTicketType::Melee);
		Attack().UpdateTickets();
		ASSERT_TRUE(Manager()->MarkAttackTicketAsActive(Enemy, EAttackTicketType::Melee)) << Index;
		Manager()->ReleaseAttackTicket(Enemy, EAttackTicketType::Melee);
		Enemies.Add(Enemy);
	}
	// This pointer is read again after further updates and releases, so the set has to stay at the
	// same address through them.
	const FEnemyTargetTicketSet* Set = Attack().FindTicketSet(Melee, Player());
	ASSERT_EQ(Set->PreviousTicketHolders.Num(), 16);
	// The oldest entry is at the front and the newest at the back: after 17 releases, enemy 0 has
	// been dropped and enemy 1 leads.
	EXPECT_EQ(Set->PreviousTicketHolders[0].Enemy.Get(), Enemies[1]) << "the oldest went";
	EXPECT_EQ(Set->PreviousTicketHolders.Last().Enemy.Get(), Enemies[16]);

	// A second release of the same enemy keeps one, newest entry.
	Enemies[5]->RequestAttackTicket(EAttackTicketType::Melee);
	Attack().UpdateTickets();
	ASSERT_TRUE(Manager()->MarkAttackTicketAsActive(Enemies[5], EAttackTicketType::Melee));
	Manager()->ReleaseAllAttackTicketsForEnemy(Enemies[5]);
	// The enemy's old entry is removed and a new one added at the back: 16 - 1 + 1 = 16. Without
	// the removal, another enemy would have been pushed out.
	EXPECT_EQ(Set->PreviousTicketHolders.Num(), 16);
	EXPECT_EQ(Set->PreviousTicketHolders.Last().Enemy.Get(), Enemies[5]);
	Manager()->RemoveEnemy(Enemies[5]);
	EXPECT_EQ(Set->PreviousTicketHolders.Num(), 15) << "a removed enemy is forgotten";
}

TEST_F(FEnemyTicketTest, ATicketOfAGoneOrDeadHolderEndsAtTheNextTickWithOrWithoutTypeSettings)
{
	UseMelee(1);
	const uint8 Ranged = static_cast<uint8>(EAttackTicketType::Ranged);
	AEnemyTestEnemy* Dying = SpawnTargeting(Player(), 0.5f);
	AEnemyTestEnemy* Leaving = SpawnTargeting(Player(), 0.5f);
	Dying->RequestAttackTicket(EAttackTicketType::Melee);
	Leaving->RequestAttackTicket(EAttackTicketType::Ranged);
	Attack().UpdateTickets();
	ASSERT_TRUE(Manager()->MarkAttackTicketAsActive(Dying, EAttackTicketType::Melee));
	ASSERT_TRUE(Manager()->MarkAttackTicketAsActive(Leaving, EAttackTicketType::Ranged));
	// The two holders end differently: one is dead but still exists, the other is destroyed. The
	// tick has to end both tickets, though nobody releases them.
	Dying->GetHealthComponent()->Die();
	Leaving->Destroy();
	Attack().Tick(0.f);
	EXPECT_TRUE(Attack().FindTicketSet(Melee, Player())->ActiveTickets.IsEmpty());
	EXPECT_TRUE(Attack().FindTicketSet(Ranged, Player())->ActiveTickets.IsEmpty()) << "Ranged has no type settings";
	EXPECT_TRUE(Manager()->IsAttackTicketAvailable(EAttackTicketType::Ranged, Player()));
}

TEST_F(FEnemyTicketTest, ScoringFunctionsFilterScoreAndIgnoreTable)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	const struct
	{
		// Answer and bAnswerBlocks are what the rule itself returns; Score and bBlocks are what
		// must come out after mode, inversion and multiplier. In the first case (1 - 0.3) * 2 =
		// 1.4. Pure filtering that lets an enemy pass gives 1, whatever the multiplier, and a
		// negative multiplier is not clamped.
		const char* Name;
		EEnemyTicketScoringFunctionMode Mode;
		float Multiplier;
		bool bInvertScore;
		bool bInvertFilter;
		float Answer;
		bool bAnswerBlocks;
		float Score;
		bool bBlocks;
	} Cases[] = {
		{"filter and score, inverted", EEnemyTicketScoringFunctionMode::FilteringAndScore, 2.f, true, false, 0.3f, false, 1.4f, false},
		{"inverted filter lets pass", EEnemyTicketScoringFunctionMode::Filtering, 1.f, false, true, 0.f, true, 1.f, false},
		{"filter passes with 1", EEnemyTicketScoringFunctionMode::Filtering, 5.f, true, false, 0.3f, false, 1.f, false},
		{"a score never blocks", EEnemyTicketScoringFunctionMode::Score, 1.f, false, false, 0.6f, true, 0.6f, false},
		{"negative multiplier", EEnemyTicketScoringFunctionMode::Score, -1.f, false, false, 0.6f, false, -0.6f, false},
	};
	for (const auto& Case : Cases)
	{
		UEnemyTestScoringFunction* Function = NewObject<UEnemyTestScoringFunction>();
		Function->Configure(Case.Mode, Case.Multiplier, Case.bInvertScore, Case.bInvertFilter);
		Function->Answers.Add(Enemy, {Case.Answer, Case.bAnswerBlocks});
		// Both outputs start at values that no case expects, so a call that leaves them untouched
		// fails.
		float Score = -100.f;
		bool bBlock = true;
		Function->GetScoreForEnemy(Enemy, 0, Score, bBlock);
		EXPECT_NEAR(Score, Case.Score, 1e-5f) << Case.Name;
		EXPECT_EQ(bBlock, Case.bBlocks) << Case.Name;
	}
	UEnemyTestScoringFunction* Ignoring = NewObject<UEnemyTestScoringFunction>();
	Ignoring->Configure(EEnemyTicketScoringFunctionMode::Filtering, 1.f, false, false);
	Ignoring->Ignore(AEnemyTestEnemy::StaticClass());
	float Score = -1.f;
	bool bBlock = true;
	Ignoring->GetScoreForEnemy(Enemy, 0, Score, bBlock);
	// An ignored enemy gets 0 and is not blocked, and the rule is not called for it at all.
	EXPECT_EQ(Score, 0.f);
	EXPECT_FALSE(bBlock);
	EXPECT_EQ(Ignoring->Calls, 0);
	// The match is on the exact class. The boss has no entry in the table, so its being blocked
	// shows that the rule ran for it.
	AEnemyTestEnemy* Boss = SpawnEnemy(FVector::ZeroVector, nullptr, AEnemyTestBoss::StaticClass());
	Ignoring->GetScoreForEnemy(Boss, 0, Score, bBlock);
	EXPECT_TRUE(bBlock) << "a subclass of an ignored class is scored";
}

TEST_F(FEnemyTicketTest, AContentBodyOfTheRuleSetOrClearedAfterScoringBeganIsTheOneThatRuns)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	UEnemyTestScoringFunction* Function = NewObject<UEnemyTestScoringFunction>();
	Function->Answers.Add(Enemy, {0.5f, false});
	float Score = 0.f;
	bool bBlock = false;
	// This first call makes the native body the chosen one before any override exists.
	Function->GetScoreForEnemy(Enemy, 0, Score, bBlock);
	ASSERT_EQ(Function->Calls, 1);
	EXPECT_FLOAT_EQ(Score, 0.5f);
	// Content overrides the rule once the native body has already been chosen: its body runs from
	// the next call on, and the native one again once the override goes.
	int32 ContentCalls = 0;
	UClass* Class = UEnemyTestScoringFunction::StaticClass();
	// The override sits on the class, so it applies to every instance, and it captures a local by
	// reference. It must be cleared before the test returns.
	Class->SetScriptOverride(TEXT("CalculateScoreForEnemy"), [&ContentCalls](UObject*, void*) { ++ContentCalls; });
	Function->GetScoreForEnemy(Enemy, 0, Score, bBlock);
	Class->ClearScriptOverride(TEXT("CalculateScoreForEnemy"));
	EXPECT_EQ(ContentCalls, 1);
	// The count stays at 1 because the override runs in place of the native body, not in addition
	// to it.
	EXPECT_EQ(Function->Calls, 1);
	Function->GetScoreForEnemy(Enemy, 0, Score, bBlock);
	EXPECT_EQ(ContentCalls, 1);
	EXPECT_EQ(Function->Calls, 2);
}

TEST_F(FEnemyTicketTest, AggressionMaximaScaleWithTheModifierAndLastOneUpdate)
{
	FEnemyAggressionTicketManager& Aggression = Manager()->AggressionTicketManager;
	constexpr uint8 Flyer = static_cast<uint8>(EAggressionGroup::EAG_Flyer);
	Aggression.MaxAggroedEnemies.Add(EAggressionGroup::EAG_Flyer, 2);
	// Each pair is a modifier and the maximum expected from a base of 2: 1.5 gives 3, 1 gives 2,
	// and 0.2 gives 0.4, which still comes out as 1.
	const TPair<float, int32> Modifiers[] = {{1.5f, 3}, {0.2f, 1}, {1.f, 2}};
	for (const TPair<float, int32>& Case : Modifiers)
	{
		// The manager only adds to its modifier, so the difference from the current value is
		// passed to reach the wanted one.
		Manager()->AddAggressionModifier(Case.Key - Manager()->GetAggressionModifier());
		EXPECT_EQ(Aggression.GetMaxTicketCount(Flyer, Player()), Case.Value) << Case.Key;
	}
	Aggression.MaxAggroedEnemies[EAggressionGroup::EAG_Flyer] = 0;
	// A configured 0 stays 0 and is not lifted to 1, while a group without an entry has no limit.
	EXPECT_EQ(Aggression.GetMaxTicketCount(Flyer, Player()), 0);
	EXPECT_EQ(Aggression.GetMaxTicketCount(static_cast<uint8>(EAggressionGroup::EAG_Brute), Player()), -1);

	Aggression.MaxAggroedEnemies[EAggressionGroup::EAG_Flyer] = 1;
	AEnemyTestEnemy* Asking = SpawnTargeting(Player());
	Asking->SetAggressionGroupForTest(EAggressionGroup::EAG_Flyer);
	EXPECT_FALSE(Manager()->TryUseAggressionTicket(Asking, Player()));
	Aggression.UpdateTickets();
	EXPECT_TRUE(Manager()->TryUseAggressionTicket(Asking, Player()));
	Aggression.UpdateTickets();
	EXPECT_TRUE(Manager()->TryUseAggressionTicket(Asking, Player())) << "asked again, granted again";
	// The last request covers only the first of these updates. The second finds no new one, so the
	// grant ends: an enemy has to keep asking to keep it.
	Aggression.UpdateTickets();
	Aggression.UpdateTickets();
	EXPECT_EQ(Aggression.QueryTicketForTarget(Asking, Flyer, Player()), EEnemyTicketQueryResult::None) << "stopped asking, lost it";
}

TEST_F(FEnemyTicketTest, AKnockedDownTargetLosesItsAttackTicketsAndGetsNoNewCandidates)
{
	// The tag tree is built from the project's own files, so the directory has to be set before
	// the tree is constructed.
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + "/"));
	UGameplayTagsManager::Get().ConstructGameplayTagTree();
	// With false, an unknown tag comes back invalid without raising an error, and the assertion
	// below then stops the test.
	const FGameplayTag KnockedDown = FGameplayTag::RequestGameplayTag(FName(TEXT("Status.Immobilized.KnockedDown")), false);
	ASSERT_TRUE(KnockedDown.IsValid());
	// With two tickets there is room for Asking as well, so its refusal can only come from the
	// knockdown.
	UseMelee(2);
	// The player's own ability system when it has one: the ticket code asks the first it finds.
	UAbilitySystemComponent* Abilities = Player()->FindComponentByClass<UAbilitySystemComponent>();
	if (!Abilities)
	{
		// Created with the player as its owner, so a component search on the player finds it.
		Abilities = NewObject<UAbilitySystemComponent>(Player());
		Abilities->RegisterComponent();
	}
	AEnemyTestEnemy* Holder = SpawnTargeting(Player(), 0.5f);
	AEnemyTestEnemy* Asking = SpawnTargeting(Player(), 0.5f);
	Holder->RequestAttackTicket(EAttackTicketType::Melee);
	Attack().UpdateTickets();
	ASSERT_TRUE(Manager()->MarkAttackTicketAsActive(Holder, EAttackTicketType::Melee));

	Abilities->AddLooseGameplayTag(KnockedDown);
	// The holder's active ticket is ended by the manager's tick, not by adding the tag.
	Attack().Tick(0.f);
	EXPECT_EQ(Query(Holder), EEnemyTicketQueryResult::None) << "released at the next attack tick";
	Asking->RequestAttackTicket(EAttackTicketType::Melee);
	Attack().UpdateTickets();
	EXPECT_EQ(Query(Asking), EEnemyTicketQueryResult::None) << "no candidate while the target is down";
}

// The player's own death reaction tells the manager: the requests of the enemies on it go.
TEST_F(FEnemyTicketTest, ThePlayersDeathReactionDropsTheTicketsOnIt)
{
	UseMelee(1);
	AEnemyTestEnemy* Enemy = SpawnTargeting(Player(), 0.5f);
	Enemy->SetCurrentTarget(Player());
	Enemy->RequestAttackTicket(EAttackTicketType::Melee);
	// Makes sure that there is a request to lose; otherwise the final check would pass on an empty
	// list.
	ASSERT_FALSE(Attack().GetTicketRequests().IsEmpty());
	Player()->HandlePlayerDeath(Player(), FCorvainDamageEvent());
	EXPECT_TRUE(Attack().GetTicketRequests().IsEmpty());
}
