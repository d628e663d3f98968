#include "CoreMinimal.h"
#include "Game/Social/SocialCapsuleManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/SocialTweakables.h"
#include "SocialServicesTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace
{
	class FSocialCommunityRequestTest : public FSocialServicesTest
	{
	protected:
		virtual void TearDown() override
		{
			SocialTweakables::PedestalCycleLength.GetMutable() = SocialTweakables::PedestalCycleLength.GetDefault();
			FSocialServicesTest::TearDown();
		}
	};

	std::string Counter(const char* Id, int64 Value, int64 Limit, int64 Cycle)
	{
		return nlohmann::json{{"id", Id}, {"value", Value}, {"limit", Limit}, {"cycle", Cycle}}.dump();
	}
}

TEST(SocialCommunityThousandths, AmountsTravelTruncatedTowardZero)
{
	struct FCase
	{
		float Value;
		int64 Thousandths;
	};
	const FCase Cases[] = {
		{1.0f, 1000},
		{-0.0004f, 0},
		{-1.0f, -1000},
		{0.49f, 490},
		{10000.0f, 10000000},
		{std::numeric_limits<float>::quiet_NaN(), 0},
		{std::numeric_limits<float>::infinity(), 0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UCorvainSocialManager::ToThousandths(Case.Value), Case.Thousandths) << Case.Value;
	}
}

TEST_F(FSocialCommunityRequestTest, TheStateIsOneBatchReadAndOnlyCountersOfKnownPedestalsCount)
{
	UseCannedServer();
	Canned.Enqueue({200, "{\"accumulators\": [" + Counter("2", 1500, 20000, 3) + "," + Counter("0", 250, 10000000, 1) + "," + Counter("7", 1, 1, 1) + "," + Counter("-1", 1, 1, 1) + ","
		+ Counter("1x", 1, 1, 1) + "]}"});
	const auto Read = Await(Social()->RequestPedestalStates());
	ASSERT_EQ(Read.Outcome, ESocialTestOutcome::Succeeded);
	const FRecordedHttpRequest Sent = Canned.GetRequests()[0];
	EXPECT_EQ(Sent.Path(), "/gs-quillark/accumulators/v1/ns/main/accumulators:batchGet");
	const std::vector<std::pair<std::string, std::string>> Ids = {{"ids", "0"}, {"ids", "1"}, {"ids", "2"}};
	EXPECT_EQ(Sent.Query(), Ids);
	TArray<FSocialPedestalState::FPedestal> Want = USocialConfig::GetPedestalArchetypes(10000);
	Want[0].CurrentValue = 0.25f;
	Want[0].TargetValue = 10000.0f;
	Want[0].Cycle = 1;
	Want[2].CurrentValue = 1.5f;
	Want[2].TargetValue = 20.0f;
	Want[2].Cycle = 3;
	EXPECT_EQ(Read.Result.Pedestals, Want) << "pedestal 1 keeps its archetype; 7, -1 and 1x are no pedestals";
}

TEST_F(FSocialCommunityRequestTest, CountersOutsideTheirRangeAreHeldToIt)
{
	UseCannedServer();
	Canned.Enqueue({200, "{\"accumulators\": [" + Counter("0", -5000, 10000, -2) + "," + Counter("1", 50000, 10000, 1) + "," + Counter("2", 500, -10000, 1) + "]}"});
	const auto Read = Await(Social()->RequestPedestalStates());
	ASSERT_EQ(Read.Outcome, ESocialTestOutcome::Succeeded);
	const TArray<FSocialPedestalState::FPedestal>& Got = Read.Result.Pedestals;
	ASSERT_EQ(Got.Num(), 3);
	EXPECT_EQ(Got[0].CurrentValue, 0.0f) << "a negative pot is empty";
	EXPECT_EQ(Got[0].Cycle, 0);
	EXPECT_EQ(Got[1].CurrentValue, 10.0f) << "never above the target";
	EXPECT_EQ(Got[2].TargetValue, 0.0f);
	EXPECT_EQ(Got[2].CurrentValue, 0.0f);
}

TEST_F(FSocialCommunityRequestTest, NothingStoredYetIsEveryPedestalEmptyAndOtherFailuresFail)
{
	UseCannedServer();
	SocialTweakables::PedestalCycleLength.GetMutable() = 500.7f;
	Canned.Enqueue({404, "{\"code\": 2, \"message\": \"none\"}"});
	const auto Empty = Await(Social()->RequestPedestalStates());
	ASSERT_EQ(Empty.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Empty.Result.Pedestals, USocialConfig::GetPedestalArchetypes(500));
	Canned.Enqueue({404, "{\"code\": 5, \"message\": \"gone\"}"});
	EXPECT_EQ(Await(Social()->RequestPedestalStates()).Outcome, ESocialTestOutcome::Failed);
}

TEST_F(FSocialCommunityRequestTest, AContributionAddsThousandthsUpToItsPedestalsTargetAndAnswersTheCounter)
{
	const auto First = Await(Social()->ContributeToPedestal(0, 1.0f));
	ASSERT_EQ(First.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_FLOAT_EQ(First.Result.CurrentValue, 1.0f);
	EXPECT_FLOAT_EQ(First.Result.TargetValue, 10000.0f) << "without a known state, the cycle length";
	const nlohmann::json Body = nlohmann::json::parse(Services.GetRequests()[0].Body);
	EXPECT_EQ(Services.GetRequests()[0].Path(), "/gs-quillark/accumulators/v1/ns/main/accumulators/0:add");
	EXPECT_EQ(Body["value"], 1000);
	EXPECT_EQ(Body["allow_missing"], true);
	EXPECT_EQ(Body["accumulator"]["limit"], 10000000);

	// With the pedestal manager's state, its target is the limit; the counter comes back after it.
	USocialPedestalManager* Pedestals = Social()->PedestalManager;
	ASSERT_NE(Pedestals, nullptr);
	Social()->OnConnected.Broadcast();
	ASSERT_TRUE(TickHttpUntil([&] { Social()->PollTasks(0.0f); return Pedestals->HasRecievedValidStates(); }));
	ASSERT_EQ(Services.GetAccumulators().size(), 1u);
	EXPECT_FLOAT_EQ(Pedestals->GetPedestalStates()[0].CurrentValue, 1.0f) << "read back";
	const auto Taken = Await(Social()->ContributeToPedestal(0, -0.0004f));
	ASSERT_EQ(Taken.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(nlohmann::json::parse(Services.GetRequests().back().Body)["value"], 0) << "truncated toward zero";
	EXPECT_FLOAT_EQ(Taken.Result.CurrentValue, 1.0f);
}

TEST_F(FSocialCommunityRequestTest, CapsulesAreNotServedAndTheCommunityStateIsEmpty)
{
	EXPECT_EQ(Await(Social()->RequestCapsuleStates()).Outcome, ESocialTestOutcome::Failed);
	EXPECT_EQ(Await(Social()->ContributeToCapsule(0, 1.0f)).Outcome, ESocialTestOutcome::Failed);
	EXPECT_EQ(Await(Social()->RequestCommunityState()).Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Await(Social()->UpdateCommunityState(3.5)).Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Services.GetRequestCount(), 0u);

	// The capsule manager's refresh goes through the same request and so keeps no state.
	USocialCapsuleManager* Capsules = Social()->GetCapsuleManager();
	ASSERT_NE(Capsules, nullptr);
	Capsules->RequestRefresh();
	Social()->PollTasks(0.0f);
	Social()->PollTasks(0.0f);
	EXPECT_FALSE(Capsules->HasStates());
	Capsules->EnableActiveRefreshing();
	Capsules->Tick(100.0f);
	EXPECT_EQ(Social()->GetNumPendingTasks(), 1) << "the failed refresh freed the next";
}
