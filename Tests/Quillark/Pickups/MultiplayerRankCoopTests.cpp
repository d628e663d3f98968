// Co-op rank and rewards between a host and its guest: the host counts the guest's kills, both
// peers hold the same points, and clarity is paid on the guest's machine only.
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "MultiplayerRankTestTypes.h"
#include "PickupNetPairTest.h"
#include "UpdateThingStatsParams.h"

namespace
{
	// The two peers run different instance classes whose saves differ, 40 points for the host and
	// 55 for the guest, so a value taken from the wrong peer shows up as the wrong number.
	class FMultiplayerRankCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			// The base fills in the pickup tests' game mode and its own instance classes. It has
			// to run first, or it would overwrite the two rank instances set below.
			FPickupNetPairTest::ConfigureNetPair(InOptions);
			InOptions.ServerGameInstanceClass = URankTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = URankTestGuestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			Enemy = ServerWorld->SpawnActor<AEnemyBase>(FVector(0.f, 5000.f, 20000.f), FRotator::ZeroRotator);
			ASSERT_NE(Enemy, nullptr);
			// Gives the spawned enemy and the saved values time to cross. The first test reads the
			// guest's 55 points on the host without any further wait.
			Step(5);
		}

		virtual void TearDown() override
		{
			for (const TPair<UMultiplayerRankComponent*, FDelegateHandle>& Listener : Listeners)
			{
				Listener.Key->OnRankRewards.Remove(Listener.Value);
			}
			FPickupNetPairTest::TearDown();
		}

		// Each peer holds its own copy of the component, so the pawn passed in decides whose view
		// of the rank is read.
		static UMultiplayerRankComponent* RankOf(const APlayerCharacter* Player) { return Player->FindComponentByClass<UMultiplayerRankComponent>(); }
		static UMultiplayerRewardsComponent* RewardsOf(const APlayerCharacter* Player) { return Player->FindComponentByClass<UMultiplayerRewardsComponent>(); }
		// The guest's character in the guest's own world. ClientPawn is the same player as the
		// host holds it, and the tests compare the two.
		APlayerCharacter* OwnPawn() const { return ClientPC()->GetPawn<APlayerCharacter>(); }
		APlayerCharacter* HostPawnOnClient() const { return ClientCopy<APlayerCharacter>(HostPawn()); }
		static float ClarityIn(const UWorld* World) { return UCorvainSocialManager::Get(World)->GetClarity(); }
		static UCorvainSaveGame* SaveIn(const UWorld* World) { return UCorvainSaveGame::Get(World); }

		void Kill(APlayerCharacter* Killer, int32 Count) const
		{
			for (int32 Kill = 0; Kill < Count; ++Kill)
			{
				// The killer's own event is broadcast without any damage being dealt, so the one
				// enemy can stand for as many kills as a test wants.
				Killer->OnEnemyKilled.Broadcast(Enemy, FCorvainDamageEvent(), false);
			}
		}

		// Every (rank, clarity) the component pays from now on.
		TArray<FIntPoint>& HearRewards(UMultiplayerRankComponent* Rank)
		{
			// Each list has its own heap allocation, so the reference held by the lambda and by
			// the caller stays valid when Rewards grows and moves its pointers.
			TArray<FIntPoint>& Heard = *Rewards.Add_GetRef(MakeUnique<TArray<FIntPoint>>());
			Listeners.Add(Rank, Rank->OnRankRewards.AddLambda([&Heard](int32 Reached, int32 Clarity) { Heard.Add(FIntPoint(Reached, Clarity)); }));
			return Heard;
		}

		AEnemyBase* Enemy = nullptr;
		TArray<TUniquePtr<TArray<FIntPoint>>> Rewards;
		TMap<UMultiplayerRankComponent*, FDelegateHandle> Listeners;
	};
}

// Two players are read in two worlds. The host's own save holds 40, so the 55 on its copy of the
// guest can only have come from the guest's machine.
TEST_F(FMultiplayerRankCoopTest, EachPlayerStartsFromItsOwnSaveOnBothPeers)
{
	EXPECT_EQ(RankOf(HostPawn())->RankPoints, 40);
	EXPECT_EQ(RankOf(HostPawnOnClient())->RankPoints, 40);
	EXPECT_EQ(RankOf(ClientPawn())->RankPoints, 55) << "the guest's saved points reach the host";
	EXPECT_EQ(RankOf(OwnPawn())->RankPoints, 55);
	EXPECT_EQ(SaveIn(ServerWorld)->MultiplayerData.RankPoints, 40);
	EXPECT_EQ(SaveIn(ClientWorld)->MultiplayerData.RankPoints, 55);
}

TEST_F(FMultiplayerRankCoopTest, TheGuestsKillsRankItUpOnBothPeersAndPayOnlyOnTheGuestsMachine)
{
	UMultiplayerRankComponent* OnHost = RankOf(ClientPawn());
	UMultiplayerRankComponent* Own = RankOf(OwnPawn());
	TArray<FIntPoint>& PaidOnHost = HearRewards(OnHost);
	TArray<FIntPoint>& PaidOnGuest = HearRewards(Own);
	// Clarity is compared as a gain over these readings, so the test does not depend on what
	// either peer starts with.
	const float HostClarity = ClarityIn(ServerWorld);
	const float GuestClarity = ClarityIn(ClientWorld);
	// 55 points are rank 3 (45); rank 4 needs 70.
	Kill(ClientPawn(), 15);
	// Fifteen kills at one point each take 55 to exactly 70, so meeting the threshold is enough
	// for rank 4. Points and payment are awaited together because they need not show up in the
	// same step.
	ASSERT_TRUE(StepUntil([&] { return Own->RankPoints == 70 && PaidOnGuest.Num() == 1; }));
	EXPECT_EQ(OnHost->RankPoints, 70);
	// Rank 4 pays (4 / 10) × 10 + 5 = 5, since the division drops the fraction.
	EXPECT_EQ(PaidOnGuest, TArray<FIntPoint>({FIntPoint(4, 5)}));
	EXPECT_TRUE(PaidOnHost.IsEmpty()) << "the host's machine pays nothing for the guest's rank";
	EXPECT_FLOAT_EQ(ClarityIn(ClientWorld), GuestClarity + 5.f);
	EXPECT_FLOAT_EQ(ClarityIn(ServerWorld), HostClarity);
	EXPECT_EQ(SaveIn(ClientWorld)->MultiplayerData.RankPoints, 70) << "the guest keeps its points";
	EXPECT_EQ(SaveIn(ClientWorld)->MultiplayerData.Rank, 4);
	EXPECT_EQ(SaveIn(ServerWorld)->MultiplayerData.RankPoints, 40) << "the host's save holds the host's own points";

	Kill(HostPawn(), 30);
	// No change is expected, so there is no condition to wait for. Ten steps give a mistaken award
	// time to be made and replicated.
	Step(10);
	EXPECT_EQ(RankOf(HostPawn())->RankPoints, 40) << "the host's own kills earn nothing";
	EXPECT_EQ(RankOf(HostPawnOnClient())->RankPoints, 40);
	EXPECT_EQ(Own->RankPoints, 70);
}

// Points are set on the host first, then one addition is made; what the guest's machine pays is
// compared. The defaults: T(r) = 10r + 5r(r - 1)/2, clarity (r / 10) × 10 + 5.
TEST_F(FMultiplayerRankCoopTest, RankUpsPayForTheRankReachedOnce)
{
	// Start and End are point totals, while Paid lists the (rank, clarity) pairs the guest's
	// machine should announce between them.
	struct FCase
	{
		const TCHAR* Name;
		int32 Start;
		int32 Added;
		TArray<FIntPoint> Paid;
		int32 End;
	};
	// The thresholds follow from T: T(3) = 30 + 15 = 45, T(10) = 100 + 225 = 325 and T(98) = 980 +
	// 23765 = 24745. Rank 10 pays (10 / 10) × 10 + 5 = 15 and rank 98 pays 90 + 5 = 95. The last
	// case ends at 24, one short of rank 2.
	const FCase Cases[] = {
		{TEXT("the first rank at 10"), 0, 10, {FIntPoint(1, 5)}, 10},
		{TEXT("the second at 25"), 24, 1, {FIntPoint(2, 5)}, 25},
		{TEXT("the tenth pays 15"), 324, 1, {FIntPoint(10, 15)}, 325},
		{TEXT("three ranks at once pay once"), 0, 45, {FIntPoint(3, 5)}, 45},
		{TEXT("rank 98 still pays"), 24744, 1, {FIntPoint(98, 95)}, 24745},
		{TEXT("past rank 98 nothing is added"), 24745, 500, {}, 24745},
		{TEXT("points within a rank pay nothing"), 10, 14, {}, 24},
	};
	UMultiplayerRankComponent* OnHost = RankOf(ClientPawn());
	UMultiplayerRankComponent* Own = RankOf(OwnPawn());
	for (const FCase& Case : Cases)
	{
		OnHost->RankPoints = Case.Start;
		// The start has to reach the guest before anything is added. Replication sends the latest
		// value, so in the second case the guest could otherwise go from 10 straight to 25 without
		// ever holding 24.
		ASSERT_TRUE(StepUntil([&] { return Own->RankPoints == Case.Start; })) << Case.Name;
		// A new list for each case, bound only after the start value has arrived, keeps earlier
		// payments and anything the reset sets off out of this comparison.
		TArray<FIntPoint>& Paid = HearRewards(Own);
		OnHost->AddRankPoints(Case.Added);
		EXPECT_TRUE(StepUntil([&] { return Own->RankPoints == Case.End && Paid.Num() == Case.Paid.Num(); })) << Case.Name;
		// The case starting at 24745 meets the condition above at once, with nothing added and
		// nothing paid. These steps let a late or second payment appear before the lists are
		// compared.
		Step(5);
		EXPECT_EQ(OnHost->RankPoints, Case.End) << Case.Name;
		EXPECT_EQ(Paid, Case.Paid) << Case.Name;
	}
}

// The host counts the guest's kills from the guest's saved reward (tier 1, progress 4), not from
// its own save's; its own kills count none; the guest's machine saves what the host's counters
// replicate.
TEST_F(FMultiplayerRankCoopTest, RewardsCountForTheGuestsCharacterFromTheGuestsSave)
{
	EXPECT_TRUE(RewardsOf(ClientPawn())->IsActive());
	EXPECT_FALSE(RewardsOf(HostPawn())->IsActive());
	EXPECT_FALSE(RewardsOf(HostPawnOnClient())->IsActive());
	// The guest's saved reward has to be on the host before the kills, or they would be counted
	// from a different start.
	ASSERT_TRUE(StepUntil([&] { return RewardsOf(ClientPawn())->Tier == 1 && RewardsOf(ClientPawn())->Progress == 4; }));
	Kill(ClientPawn(), 12);
	// Progress 4 and twelve kills make 16. One tier takes 10 of them, which leaves tier 2 with the
	// surplus of 6 carried over.
	ASSERT_TRUE(StepUntil([&] { return RewardsOf(OwnPawn())->Tier == 2 && RewardsOf(OwnPawn())->Progress == 6; }));
	EXPECT_EQ(RewardsOf(ClientPawn())->Tier, 2);
	EXPECT_EQ(SaveIn(ClientWorld)->MultiplayerData.ClientRewardTier, 2) << "the guest saves its reward";
	EXPECT_EQ(SaveIn(ClientWorld)->MultiplayerData.ClientRewardProgress, 6);
	EXPECT_EQ(SaveIn(ServerWorld)->MultiplayerData.ClientRewardTier, 0) << "the host saves none of it";
	Kill(HostPawn(), 12);
	Step(5);
	EXPECT_EQ(RewardsOf(HostPawn())->Tier, 0);
	EXPECT_EQ(RewardsOf(HostPawn())->Progress, 0);
}

TEST_F(FMultiplayerRankCoopTest, EveryBossCountAboveZeroAwardsBossPointsOnceAndOnlyBoundComponentsHear)
{
	UMultiplayerRankComponent* Rank = RankOf(ClientPawn());
	UMultiplayerRewardsComponent* Rewards = RewardsOf(ClientPawn());
	// Waiting here keeps the arrival of the saved reward out of the progress differences measured
	// below.
	ASSERT_TRUE(StepUntil([&] { return Rewards->Tier == 1 && Rewards->Progress == 4; })) << "the guest's saved reward arrived";
	// Rank points default to none for a boss: its handler is never bound, the rewards' is.
	const TArray<UObject*> Hearing = SaveIn(ServerWorld)->OnThingStatsChanged.GetAllObjects();
	EXPECT_FALSE(Hearing.Contains(Rank));
	EXPECT_TRUE(Hearing.Contains(Rewards));

	// Assigning the points binds nothing, so the rank component still does not hear the save's
	// event. That is why the loop calls both handlers directly.
	Rank->BossPoints = 7;
	Rewards->BossPoints = 3;
	// Keeps progress from rolling over into a tier. Two awards of 3 take it from 4 to 10, which
	// would fill a tier of 10 and make the second difference negative.
	Rewards->PointsPerTier = 1000;
	// Before and After are the kill counts handed to the handlers. Awarded is how many times the
	// boss points should be added, so a boss going from 4 to 5 must give 7 rank points and 3
	// progress.
	struct FCase
	{
		const char* Name;
		EPersistentThingType Type;
		int32 Before;
		int32 After;
		int32 Awarded;
	};
	const FCase Cases[] = {
		{"an enemy", EPersistentThingType::Enemy, 0, 5, 0},
		{"a boss's first kill", EPersistentThingType::EnemyBoss, 0, 1, 1},
		{"a later one", EPersistentThingType::EnemyBoss, 4, 5, 1},
		{"a count left at zero", EPersistentThingType::EnemyBoss, 0, 0, 0},
		{"another kind", EPersistentThingType::Death, 0, 1, 0},
	};
	for (const FCase& Case : Cases)
	{
		FUpdateThingStatsParams Params;
		Params.ThingName = TEXT("Warden");
		Params.ThingType = Case.Type;
		// Both components keep their totals from case to case, so each case is judged by its own
		// difference.
		const int32 RankBefore = Rank->RankPoints;
		const int32 ProgressBefore = Rewards->Progress;
		Rank->ThingStatsChanged(Params, Case.Before, Case.After);
		Rewards->ThingStatsChanged(Params, Case.Before, Case.After);
		EXPECT_EQ(Rank->RankPoints - RankBefore, 7 * Case.Awarded) << Case.Name;
		EXPECT_EQ(Rewards->Progress - ProgressBefore, 3 * Case.Awarded) << Case.Name;
	}
}
