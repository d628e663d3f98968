/*
 * Checks what the social manager's community requests send over HTTP and what they make of the
 * replies. Amounts travel as whole thousandths; a reply is scaled back, held to its range and
 * matched by id to the known pedestals or capsules. Tests that need an exact reply call
 * UseCannedServer and queue it before the request, then look at what was sent. The pedestal
 * contribution test uses Services instead, which keeps its counters between requests. Await
 * carries one request through to its outcome, failure included.
 */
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
		// The cycle length is a global tweakable; putting it back here works even when a test
		// stops early at a failed ASSERT.
		virtual void TearDown() override
		{
			SocialTweakables::PedestalCycleLength.GetMutable() = SocialTweakables::PedestalCycleLength.GetDefault();
			FSocialServicesTest::TearDown();
		}
	};

	// One counter as the services send it: the id is a string, value and limit are thousandths,
	// and the cycle is a plain count.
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
	// -0.0004 is -0.4 thousandths and becomes 0, not the -1 that rounding down would give. NaN and
	// infinity have no integer form and are sent as 0.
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
	// The reply lists pedestal 2 before 0, so the match must go by id and not by position. An id
	// must be a number to its last character, which rules out 1x.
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
	// The value is held between 0 and the target: 50000 of 10000 thousandths gives 10. A limit of
	// -10000 makes the target 0, so the 0.5 stored there becomes 0 as well, and the cycle of -2
	// becomes 0.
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
	// The status is 404 again, so it is the body that separates an empty store, which succeeds,
	// from a failure.
	Canned.Enqueue({404, "{\"code\": 5, \"message\": \"gone\"}"});
	EXPECT_EQ(Await(Social()->RequestPedestalStates()).Outcome, ESocialTestOutcome::Failed);
}

TEST_F(FSocialCommunityRequestTest, AContributionAddsThousandthsUpToItsPedestalsTargetAndAnswersTheCounter)
{
	const auto First = Await(Social()->ContributeToPedestal(0, 1.0f));
	ASSERT_EQ(First.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_FLOAT_EQ(First.Result.CurrentValue, 1.0f);
	EXPECT_FLOAT_EQ(First.Result.TargetValue, 10000.0f) << "without a known state, the cycle length";
	// 1.0 goes out as 1000, and the limit is the cycle length of 10000 in thousandths. No counter
	// is stored yet, hence allow_missing and a limit to create it with.
	const nlohmann::json Body = nlohmann::json::parse(Services.GetRequests()[0].Body);
	EXPECT_EQ(Services.GetRequests()[0].Path(), "/gs-quillark/accumulators/v1/ns/main/accumulators/0:add");
	EXPECT_EQ(Body["value"], 1000);
	EXPECT_EQ(Body["allow_missing"], true);
	EXPECT_EQ(Body["accumulator"]["limit"], 10000000);

	// With the pedestal manager's state, its target is the limit; the counter comes back after it.
	USocialPedestalManager* Pedestals = Social()->PedestalManager;
	ASSERT_NE(Pedestals, nullptr);
	Social()->OnConnected.Broadcast();
	// The connection makes the pedestal manager ask for the states. Both the HTTP layer and the
	// tasks have to be pumped until the reply has reached it.
	ASSERT_TRUE(TickHttpUntil([&] { Social()->PollTasks(0.0f); return Pedestals->HasRecievedValidStates(); }));
	ASSERT_EQ(Services.GetAccumulators().size(), 1u);
	EXPECT_FLOAT_EQ(Pedestals->GetPedestalStates()[0].CurrentValue, 1.0f) << "read back";
	// Too small to change anything: -0.4 thousandths is sent as 0 and the counter stays at 1.
	const auto Taken = Await(Social()->ContributeToPedestal(0, -0.0004f));
	ASSERT_EQ(Taken.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(nlohmann::json::parse(Services.GetRequests().back().Body)["value"], 0) << "truncated toward zero";
	EXPECT_FLOAT_EQ(Taken.Result.CurrentValue, 1.0f);
}

TEST_F(FSocialCommunityRequestTest, TheCapsuleStateIsOneBatchReadAndStoresAreHeldToTheirRange)
{
	UseCannedServer();
	const auto Store = [](const char* Id, int64 Value, int64 Limit, int64 Rate, int64 Timestamp) {
		return nlohmann::json{{"id", Id}, {"value", Value}, {"limit", Limit}, {"rechargeRate", Rate}, {"timestamp", Timestamp}}.dump();
	};
	// Only the store with id 0 is asked for, and it must be found behind two others. 9250 of 10000
	// thousandths is 9.25 of 10, and a rate of 10 is 0.01 per second; the timestamp is not scaled.
	Canned.Enqueue({200, "{\"capsules\": [" + Store("7", 1, 1, 1, 1) + "," + Store("0x", 1, 1, 1, 1) + "," + Store("0", 9250, 10000, 10, 1798661015) + "]}"});
	const auto Read = Await(Social()->RequestCapsuleStates());
	ASSERT_EQ(Read.Outcome, ESocialTestOutcome::Succeeded);
	const FRecordedHttpRequest Sent = Canned.GetRequests()[0];
	EXPECT_EQ(Sent.Path(), "/gs-quillark/capsules/v1/ns/main/capsules:batchGet");
	const std::vector<std::pair<std::string, std::string>> Ids = {{"ids", "0"}};
	EXPECT_EQ(Sent.Query(), Ids);
	ASSERT_EQ(Read.Result.Capsules.Num(), 1) << "7 and 0x are no capsule asked for";
	EXPECT_FLOAT_EQ(Read.Result.Capsules[0].Value, 9.25f);
	EXPECT_FLOAT_EQ(Read.Result.Capsules[0].MaxValue, 10.0f);
	EXPECT_FLOAT_EQ(Read.Result.Capsules[0].RechargeRate, 0.01f);
	EXPECT_EQ(Read.Result.Capsules[0].Timestamp, 1798661015.0);

	struct FCase
	{
		const char* What;
		int64 Value, Limit, Rate, Timestamp;
		float WantValue, WantMax, WantRate;
		double WantTimestamp;
	};
	// The capacity is held to 0 or more, and value and rate to that capacity: 90000000 is 90000
	// per second and becomes 10, and with a capacity of 0 the ordinary rate of 0.01 becomes 0 too.
	// A timestamp of -40 becomes 0, which GetCurrentContents reads as never drawn from and full.
	const FCase Cases[] = {
		{"a negative store is empty", -5000, 10000, 10, 5, 0.0f, 10.0f, 0.01f, 5.0},
		{"never above its capacity", 50000, 10000, 10, 5, 10.0f, 10.0f, 0.01f, 5.0},
		{"a negative capacity holds nothing", 500, -10000, 10, 5, 0.0f, 0.0f, 0.0f, 5.0},
		{"a rate beyond the capacity is the capacity", 0, 10000, 90000000, 5, 0.0f, 10.0f, 10.0f, 5.0},
		{"a negative rate regains nothing", 0, 10000, -10, 5, 0.0f, 10.0f, 0.0f, 5.0},
		{"a measure before 1970 is none", 0, 10000, 10, -40, 0.0f, 10.0f, 0.01f, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		Canned.Enqueue({200, "{\"capsules\": [" + Store("0", Case.Value, Case.Limit, Case.Rate, Case.Timestamp) + "]}"});
		const auto Held = Await(Social()->RequestCapsuleStates());
		ASSERT_EQ(Held.Outcome, ESocialTestOutcome::Succeeded) << Case.What;
		ASSERT_EQ(Held.Result.Capsules.Num(), 1) << Case.What;
		const FSocialCapsuleState::FCapsule& Got = Held.Result.Capsules[0];
		EXPECT_FLOAT_EQ(Got.Value, Case.WantValue) << Case.What;
		EXPECT_FLOAT_EQ(Got.MaxValue, Case.WantMax) << Case.What;
		EXPECT_FLOAT_EQ(Got.RechargeRate, Case.WantRate) << Case.What;
		EXPECT_EQ(Got.Timestamp, Case.WantTimestamp) << Case.What;
	}
}

TEST_F(FSocialCommunityRequestTest, NothingStoredYetIsEveryCapsuleFullAndOtherFailuresFail)
{
	UseCannedServer();
	// As for the pedestals, the body of this 404 marks an empty store, which is answered with the
	// archetypes and not as a failure.
	Canned.Enqueue({404, "{\"code\": 2, \"message\": \"none\"}"});
	const auto Full = Await(Social()->RequestCapsuleStates());
	ASSERT_EQ(Full.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Full.Result.Capsules, USocialConfig::GetCapsuleArchetypes());
	EXPECT_EQ(USocialCapsuleManager::GetCurrentContents(Full.Result.Capsules[0], 1.0e9), 10.0f) << "never drawn from: full";
	Canned.Enqueue({500, "{\"code\": 5, \"message\": \"down\"}"});
	EXPECT_EQ(Await(Social()->RequestCapsuleStates()).Outcome, ESocialTestOutcome::Failed);
}

TEST_F(FSocialCommunityRequestTest, ACapsuleContributionSendsSignedThousandthsWithTheStoresMakeAndAnswersTheStore)
{
	UseCannedServer();
	Canned.Enqueue({200, "{\"id\": \"0\", \"value\": 9250, \"limit\": 10000, \"rechargeRate\": 10, \"timestamp\": 1798661015}"});
	const auto Taken = Await(Social()->ContributeToCapsule(0, -0.75f));
	ASSERT_EQ(Taken.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_FLOAT_EQ(Taken.Result.Value, 9.25f);
	EXPECT_EQ(Taken.Result.Timestamp, 1798661015.0);
	const FRecordedHttpRequest Sent = Canned.GetRequests()[0];
	EXPECT_EQ(Sent.Method, "POST");
	EXPECT_EQ(Sent.Path(), "/gs-quillark/capsules/v1/ns/main/capsules/0:add");
	const nlohmann::json Body = nlohmann::json::parse(Sent.Body);
	// A take is a negative amount: -0.75 becomes -750 with its sign kept.
	EXPECT_EQ(Body["value"], -750);
	EXPECT_EQ(Body["allow_missing"], true);
	EXPECT_EQ(Body["capsule"]["limit"], 10000) << "the archetype's make, the services create the store with it";
	EXPECT_EQ(Body["capsule"]["rechargeRate"], 10);

	// This reply has no limit, which reads as a capacity of 0, so the value of 99999.999 comes out
	// as 0.
	Canned.Enqueue({200, "{\"id\": \"0\", \"value\": 99999999, \"timestamp\": 3}"});
	EXPECT_FLOAT_EQ(Await(Social()->ContributeToCapsule(0, 1.0f)).Result.Value, 0.0f) << "an answer beyond a capacity of 0 is held to it";
	Canned.Enqueue({409, "{\"code\": 9, \"message\": \"no\"}"});
	EXPECT_EQ(Await(Social()->ContributeToCapsule(0, 1.0f)).Outcome, ESocialTestOutcome::Failed);
	// Both indices below lie outside the one known capsule and must fail before a request is made;
	// the count taken here shows it.
	const size_t Sends = Canned.GetRequests().size();
	EXPECT_EQ(Await(Social()->ContributeToCapsule(5, 1.0f)).Outcome, ESocialTestOutcome::Failed) << "no capsule 5";
	EXPECT_EQ(Await(Social()->ContributeToCapsule(-1, 1.0f)).Outcome, ESocialTestOutcome::Failed);
	EXPECT_EQ(Canned.GetRequests().size(), Sends) << "nothing sent for a capsule that is none";
}

TEST_F(FSocialCommunityRequestTest, TheCommunityStateIsEmptyAndSendsNothing)
{
	// Both tasks end in success on their own; as no request is counted, the number passed to the
	// update is not sent anywhere.
	EXPECT_EQ(Await(Social()->RequestCommunityState()).Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Await(Social()->UpdateCommunityState(3.5)).Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Services.GetRequestCount(), 0u);
}
