// A scored run through the leaderboard client against a loopback service: the run's end submits
// its total once, and the next page, holding the player's row, makes the submission final.
#include "ArcadeWorldTest.h"

#include "Game/Debug/ArcadeTestPlayMode.h"
#include "Game/Social/SocialChallengeSubmission.h"
#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpModule.h"
#include "Misc/ConfigCacheIni.h"
#include "NimbrelModule.h"
#include "NimbrelSettings.h"

#include <memory>

namespace
{
class FArcadeServiceTest : public FArcadeWorldTest
{
protected:
	virtual void SetUp() override
	{
		FArcadeWorldTest::SetUp();
		// With no engine ini name the settings below would have no config file to go to, so an
		// empty one is given a name first.
		if (GEngineIni.IsEmpty())
		{
			GEngineIni = TEXT("ArcadeTestsEngine.ini");
		}
		GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Server.GetBaseUrl()), GEngineIni);
		GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("AnonymousBearerToken"), TEXT("anon.test.token"), GEngineIni);
		// Starts only after both settings are written, so the module comes up with the loopback
		// server's address.
		Module = std::make_unique<FNimbrelModule>();
		Module->StartupModule();
		// From here submissions and range reads go through the client, while player and friend
		// requests stay scripted. Social is set by the base SetUp, which therefore has to run
		// first.
		Social->Leaderboards = Module->GetLeaderboardInterface();
	}

	virtual void TearDown() override
	{
		// The manager drops its reference to the client before the module that supplied it is
		// destroyed, with a few HTTP frames run in between. Social is still needed here, so the
		// base TearDown comes last.
		Social->Leaderboards.Reset();
		TickHttpFrames(5);
		Module.reset();
		FHttpModule::Get().Shutdown();
		FArcadeWorldTest::TearDown();
	}

	// Runs the social manager's tick and the HTTP module's until Done holds (bounded).
	bool PumpUntil(const std::function<bool()>& Done)
	{
		// Each round pumps the manager before testing Done, because finished requests reach their
		// callbacks through Pump. The wait can run out, so callers assert the result.
		return TickHttpUntil([&] {
			Social->Pump();
			return Done();
		});
	}

	FLoopbackHttpServer Server;
	std::unique_ptr<FNimbrelModule> Module;
};
}

TEST_F(FArcadeServiceTest, ARunSubmitsOnceAndTheNextPageConfirmsIt)
{
	Server.Enqueue({200, R"({"name":"Me","id":"me-1","score":400,"rank":3,"attachment":""})"});
	Server.Enqueue({200, R"({"board":{"id":"44","size":5},"entries":[{"id":"top","name":"Top","score":900,"rank":1},{"id":"me-1","name":"Me","score":400,"rank":3}]})"});
	Tower->PlayModeClass = UArcadeTestPlayMode::StaticClass();
	Tower->BonusArchetypes = {UArcadeTestKillsArchetype::StaticClass()};
	Tower->BeginManager();
	// Four kills at the archetype's 100 points each make the total of 400.
	PlayerState()->Stats.EnemiesKilled = 4;
	Step(3);
	Tower->EndManager();
	// SubmittedScores is filled when the request is made, not when it is answered, so this holds
	// before any pumping.
	EXPECT_EQ(Social->SubmittedScores, TArray<int64>{400}) << "the end of the run submits its total once";

	ASSERT_TRUE(PumpUntil([&] { return !Tower->IsSubmittingScore(); }));
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("submitted 0 rank 3")});
	ASSERT_EQ(Submission().ChallengeId, 0);
	EXPECT_EQ(Submission().Score.Score, 400);
	EXPECT_TRUE(Submission().Score.Provisional);

	Tower->RequestScores(0, 0, 10, ESocialScoreFilter::Global);
	ASSERT_TRUE(PumpUntil([&] { return !Tower->IsRequestingScore(); }));
	EXPECT_FALSE(Submission().Score.Provisional) << "the service's page holds the player's row";
	EXPECT_EQ(Tower->GetScores(0, ESocialScoreFilter::Global)->BoardSize, 5);

	// The extra frames give a surplus request time to reach the server before the count is taken.
	TickHttpFrames(10);
	const std::vector<FRecordedHttpRequest> Requests = Server.GetRequests();
	ASSERT_EQ(Requests.size(), 2u) << "one submission, one page";
	EXPECT_EQ(Requests[0].Method, "POST");
	EXPECT_NE(Requests[0].Path().find("/boards/44:submit"), std::string::npos) << Requests[0].Path();
	EXPECT_NE(Requests[0].Body.find("\"score\": 400"), std::string::npos) << Requests[0].Body;
	EXPECT_NE(Requests[1].Path().find("/boards/44/entries:range"), std::string::npos) << Requests[1].Path();
	EXPECT_EQ(Requests[1].Query(), (std::vector<std::pair<std::string, std::string>>{{"start_rank", "1"}, {"end_rank", "11"}}));
}
