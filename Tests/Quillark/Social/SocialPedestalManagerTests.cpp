/*
 * Drives a pedestal manager through gives, takes, refreshes and rewards, using a character's
 * health and inventory in a test world. The fixture installs the manager on the host's social
 * manager, which records each contribution asked for. Tests feed pedestal states in through
 * OnRecievedNewStates, then compare what the player lost or gained, the amount contributed, the
 * value shown at once, clarity and the recorded uses. Gives and takes have no effect until a state
 * has arrived, so it must be fed first.
 */
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialTweakables.h"
#include "GameFramework/PlayerController.h"
#include "SocialNetTest.h"
#include "SocialPedestalTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	// These serve both as indices into the state array and as the ids in use records, so they must
	// follow the order of the archetypes.
	constexpr int64 EnergyPedestal = 0;
	constexpr int64 KeyPedestal = 1;
	constexpr int64 MoneyPedestal = 2;

	// The three archetypes, each holding Current of 10000 in Cycle.
	FSocialPedestalState States(float Current, int32 Cycle = 0)
	{
		FSocialPedestalState State;
		State.Pedestals = USocialConfig::GetPedestalArchetypes(10000);
		for (FSocialPedestalState::FPedestal& Pedestal : State.Pedestals)
		{
			Pedestal.CurrentValue = Current;
			Pedestal.Cycle = Cycle;
		}
		return State;
	}

	class FSocialPedestalTest : public FSocialNetTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialNetTest::SetUp();
			// A known start for the clarity checks: a give adds 5 and a take removes 10.
			HostSocial()->SetClarity(50.0f);
			Manager = NewObject<USocialTestPedestalManager>(HostSocial());
			Manager->Initialize(HostSocial());
			Manager->OnPedestalDataRefreshed.AddDynamic(Manager, &USocialTestPedestalManager::CountRefresh);
			// The contribution reads the social manager's pedestal state.
			HostSocial()->PedestalManager = Manager;
			Player = Cast<APlayerCharacter>(ServerWorld->GetFirstPlayerController()->GetPawn());
			ASSERT_NE(Player, nullptr);
			Health = Player->GetHealthComponent();
			Inventory = Player->FindComponentByClass<UInventory>();
			ASSERT_NE(Health, nullptr);
			ASSERT_NE(Inventory, nullptr);
			// The cases use fractions of a health point, such as 0.5 and 0.005, which whole-number
			// health could not hold.
			Health->bIntegerHealth = false;
			Health->ResetMaxHealth(20.0f);
		}

		virtual void TearDown() override
		{
			// The switches are global, so they are restored here in case a test stops before doing
			// it itself.
			SocialTweakables::PedestalsEnable.GetMutable() = true;
			SocialTweakables::PedestalDoNotTakeResources.GetMutable() = false;
			FSocialNetTest::TearDown();
		}

		// ModifyHealth takes a change, not a target: going from 20 to 5 passes -15.
		void SetHealth(float Value) { Health->ModifyHealth(Value - Health->GetHealth()); }
		float LastContribution() const { return HostSocial()->PedestalContributions.Last().Value; }
		TArray<FSocialUsePedestalRecord>& Used() const { return HostSocial()->GetPlayerState().UsedPedestals; }

		USocialTestPedestalManager* Manager = nullptr;
		APlayerCharacter* Player = nullptr;
		UHealthComponent* Health = nullptr;
		UInventory* Inventory = nullptr;
	};
} // namespace

// Covers three refusals: no state received, the feature switched off, and an index outside 0 to 2.
// Clarity still at 50 shows that a refused use has no side effect.
TEST_F(FSocialPedestalTest, NothingIsGivenOrTakenWithoutAKnownStateOrWhileSwitchedOff)
{
	FSocialPedestalState::FPedestal Pedestal;
	Manager->Give(EnergyPedestal, Player);
	EXPECT_FALSE(Manager->GetPedestalStateByIndex(EnergyPedestal, Pedestal));
	Manager->OnRecievedNewStates(States(10.0f));
	SocialTweakables::PedestalsEnable.GetMutable() = false;
	Manager->Give(EnergyPedestal, Player);
	Manager->Take(MoneyPedestal, Player);
	// Back on before the index checks, or the switch alone could explain why nothing happened.
	SocialTweakables::PedestalsEnable.GetMutable() = true;
	Manager->Give(3, Player);
	Manager->Take(-1, Player);
	EXPECT_TRUE(HostSocial()->PedestalContributions.IsEmpty());
	EXPECT_TRUE(Used().IsEmpty());
	EXPECT_FLOAT_EQ(HostSocial()->GetClarity(), 50.0f);
}

// A give sends at most 1 health and keeps 0.01 back. From 0.5 it sends 0.49; from 0.005, already
// below the reserve, it sends 0 and not a negative amount. From 5 it sends the full 1, although
// the pedestal at 9999.5 shows just 10000.
TEST_F(FSocialPedestalTest, AnEnergyGiveLeavesTheGiverAHundredthAndShowsAtOnceUpToTheTarget)
{
	struct FCase
	{
		float Health;
		float PedestalHolds;
		float Given;
		float Shown;
	};
	const FCase Cases[] = {
		{0.5f, 0.0f, 0.49f, 0.49f},
		{0.005f, 0.0f, 0.0f, 0.0f},
		{5.0f, 9999.5f, 1.0f, 10000.0f},
	};
	ASSERT_GE(Health->GetMaxHealth(), 5.0f);
	for (const FCase& Case : Cases)
	{
		// A fresh state replaces the previous case's estimate, and its cycle, 3, is the one the
		// use record must carry.
		Manager->OnRecievedNewStates(States(Case.PedestalHolds, 3));
		SetHealth(Case.Health);
		ASSERT_FLOAT_EQ(Health->GetHealth(), Case.Health);
		Manager->Give(EnergyPedestal, Player);
		EXPECT_NEAR(LastContribution(), Case.Given, 1e-5f) << Case.Health;
		EXPECT_NEAR(Health->GetHealth(), Case.Health - Case.Given, 1e-5f) << Case.Health;
		EXPECT_NEAR(Manager->GetPedestalStates()[EnergyPedestal].CurrentValue, Case.Shown, 1e-3f) << Case.Health;
		EXPECT_EQ(Used().Last(), (FSocialUsePedestalRecord{0, 3, false}));
	}
	// The give of 0 counts too: 50 + 3 * 5 = 65.
	EXPECT_FLOAT_EQ(HostSocial()->GetClarity(), 65.0f) << "each give +5";
	// The contribution's answer replaces the estimate.
	Manager->SetPedestalValue(EnergyPedestal, 12.5f, 10000.0f, 4);
	EXPECT_FLOAT_EQ(Manager->GetPedestalStates()[EnergyPedestal].CurrentValue, 12.5f);
	EXPECT_EQ(Manager->GetPedestalStates()[EnergyPedestal].Cycle, 4);
}

// At full health there is nothing to restore, so 0 is sent, yet clarity drops by 10 and a use
// marked as a take is recorded. With 3 health missing, -3 is sent and the shown value goes from 5
// to 2.
TEST_F(FSocialPedestalTest, AFullHealthTakeTakesNothingYetContributesChangesClarityAndRecordsIt)
{
	Manager->OnRecievedNewStates(States(5.0f, 2));
	SetHealth(Health->GetMaxHealth());
	Manager->Take(EnergyPedestal, Player);
	ASSERT_EQ(HostSocial()->PedestalContributions.Num(), 1);
	EXPECT_EQ(LastContribution(), 0.0f);
	EXPECT_FLOAT_EQ(HostSocial()->GetClarity(), 40.0f);
	EXPECT_EQ(Used().Last(), (FSocialUsePedestalRecord{0, 2, true}));
	SetHealth(Health->GetMaxHealth() - 3.0f);
	Manager->Take(EnergyPedestal, Player);
	EXPECT_FLOAT_EQ(LastContribution(), -3.0f) << "the missing health, sent as a negative amount";
	EXPECT_FLOAT_EQ(Manager->GetPedestalStates()[EnergyPedestal].CurrentValue, 2.0f);
}

TEST_F(FSocialPedestalTest, KeysAndMoneyMoveThroughTheInventoryAndAreNeverMadeFromNothing)
{
	// Half a unit is less than one key or one coin, so both takes must yield 0.
	Manager->OnRecievedNewStates(States(0.5f));
	const int32 Fragments = Inventory->GetKeyAmount(EInventoryKeyType::Fragment);
	const int32 Money = Inventory->GetMoney();
	Manager->Take(KeyPedestal, Player);
	Manager->Take(MoneyPedestal, Player);
	EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::Fragment), Fragments) << "the pedestal holds less than a key";
	EXPECT_EQ(Inventory->GetMoney(), Money);
	EXPECT_EQ(LastContribution(), 0.0f);

	Inventory->ModifyKeys(EInventoryKeyType::Fragment, 2);
	Inventory->AddMoney(1000);
	Manager->Give(KeyPedestal, Player);
	EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::Fragment), Fragments + 1);
	EXPECT_FLOAT_EQ(LastContribution(), 1.0f);
	// A money give moves 300, which leaves 700 of the 1000 added and brings the pedestal from 0.5
	// to 300.5; a take then returns 100 of it.
	Manager->Give(MoneyPedestal, Player);
	EXPECT_EQ(Inventory->GetMoney(), Money + 700);
	EXPECT_FLOAT_EQ(LastContribution(), 300.0f);
	Manager->Take(MoneyPedestal, Player);
	EXPECT_EQ(Inventory->GetMoney(), Money + 800) << "the pedestal now holds 300.5";
	EXPECT_FLOAT_EQ(LastContribution(), -100.0f);
	// The earlier give raised this pedestal from 0.5 to 1.5, so it now has a whole key to hand
	// back.
	Manager->Take(KeyPedestal, Player);
	EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::Fragment), Fragments + 2);

	// The switch affects the player's side alone: the contribution of 300 is still sent.
	SocialTweakables::PedestalDoNotTakeResources.GetMutable() = true;
	Manager->Give(MoneyPedestal, Player);
	EXPECT_EQ(Inventory->GetMoney(), Money + 800) << "the switch keeps the giver's money";
	EXPECT_FLOAT_EQ(LastContribution(), 300.0f);
}

// Enables and disables are counted, so refreshing stops when each enable has been matched by a
// disable.
TEST_F(FSocialPedestalTest, RefreshesRunWhileAnyCallerWantsThemOneAtATime)
{
	Manager->Tick(100.0f);
	EXPECT_EQ(HostSocial()->GetNumPendingTasks(), 0) << "nobody wants refreshes";
	Manager->EnableActiveRefreshing();
	Manager->EnableActiveRefreshing();
	Manager->DisableActiveRefreshing();
	Manager->Tick(0.0f);
	EXPECT_TRUE(Manager->IsRefreshInFlight()) << "two enables and one disable keep it on; the first is at once";
	Manager->Tick(100.0f);
	EXPECT_EQ(HostSocial()->GetNumPendingTasks(), 1) << "one in flight";
	HostSocial()->CancelAllTasks();
	// Polling after the cancellation lets the ended task report back before the flag is read.
	HostSocial()->PollTasks(0.0f);
	EXPECT_FALSE(Manager->IsRefreshInFlight()) << "an unsuccessful refresh frees the next";
	EXPECT_FALSE(Manager->HasRecievedValidStates());
	// The interval is 20 seconds, reached here as 19 + 1. The 100 seconds ticked during the
	// request do not count towards it, or this tick would already start a refresh.
	Manager->Tick(19.0f);
	EXPECT_FALSE(Manager->IsRefreshInFlight());
	Manager->Tick(1.0f);
	EXPECT_TRUE(Manager->IsRefreshInFlight()) << "after the interval";
}

// A use is rewarded when it was a give and its cycle is older than the pedestal's current one.
// Pending rewards are kept apart from the states, so losing the connection clears the states
// alone.
TEST_F(FSocialPedestalTest, AGiftOfAnEarlierCycleIsRewardedOnceUntilAcceptedAndATakeEarnsNothing)
{
	Manager->OnRecievedNewStates(States(10.0f, 3));
	SetHealth(Health->GetMaxHealth());
	Manager->Give(EnergyPedestal, Player);
	// Lowered so that the energy take has health to restore.
	SetHealth(1.0f);
	Manager->Take(EnergyPedestal, Player);
	Manager->Take(MoneyPedestal, Player);
	ASSERT_EQ(Used().Num(), 3);
	EXPECT_EQ(Manager->PendingRewardCount(), 0) << "the cycle has not completed";

	// Moving from cycle 3 to 4 completes the cycle of all three uses, but two of them are takes.
	Manager->OnRecievedNewStates(States(0.0f, 4));
	ASSERT_EQ(Manager->PendingRewardCount(), 1) << "the give alone";
	EXPECT_EQ(Manager->GetPendingRewards()[0], (FSocialUsePedestalRecord{0, 3, false}));
	Manager->CheckForRewards();
	EXPECT_EQ(Manager->PendingRewardCount(), 1) << "not twice";

	Manager->OnDisconnected();
	FSocialPedestalState::FPedestal Pedestal;
	EXPECT_FALSE(Manager->GetPedestalStateByIndex(EnergyPedestal, Pedestal));
	EXPECT_EQ(Manager->PendingRewardCount(), 1) << "a disconnect keeps the rewards";

	const int32 Before = Manager->Refreshes;
	// Removes both energy uses of cycle 3, the give and the take, which leaves the money take as
	// the one record.
	Manager->AcceptReward(0, 3);
	EXPECT_EQ(Manager->PendingRewardCount(), 0);
	ASSERT_EQ(Used().Num(), 1) << "every use of that pedestal's cycle goes";
	EXPECT_EQ(Used()[0].Id, MoneyPedestal);
	EXPECT_GT(Manager->Refreshes, Before);
	Manager->OnRecievedNewStates(States(0.0f, 5));
	EXPECT_EQ(Manager->PendingRewardCount(), 0) << "an accepted reward does not come back";
}
