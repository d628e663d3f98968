// Launch intents in a running world: deferred while the biome boots or a cinematic runs, replayed
// once the reason is gone, bounded when a platform repeats itself.
#include "ActivitiesTestTypes.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "SocialNetTest.h"

namespace
{
	class FActivitiesIntentTest : public FSocialNetTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base set-up runs first because the manager is created inside HostInstance(). The
			// manager is registered with that instance before Initialize runs.
			FSocialNetTest::SetUp();
			Manager = NewObject<UActivitiesTestManager>(HostInstance());
			HostInstance()->SetActivitiesManager(Manager);
			Manager->Initialize();
		}

		UBiomeManager* Biomes() const { return UBiomeManager::Get(ServerWorld); }
		USocialTestCinematicManager* Cinematic() const { return HostPC()->FindComponentByClass<USocialTestCinematicManager>(); }
		// Counts instead of answering yes or no, because the same function may be bound to the
		// manager more than once: the tests below expect 0, 1, 2 and the cap.
		int32 Bindings(const FMulticastScriptDelegate& Delegate, const TCHAR* Function) const
		{
			return Delegate.GetInvocationList().FilterByPredicate([this, Function](const FScriptDelegate& Binding) { return Binding.GetFunctionName() == Function && Binding.IsBoundToObject(Manager); }).Num();
		}

		UActivitiesTestManager* Manager = nullptr;
	};
}

TEST_F(FActivitiesIntentTest, AnIntentWhileTheBiomeBootsWaitsForItToRun)
{
	ASSERT_NE(Biomes(), nullptr);
	Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_FALSE(Manager->ActivityIntentRecieved(TEXT("DailyChallenge")));
	EXPECT_EQ(Manager->GetCachedIntents(), TArray<FString>({TEXT("DailyChallenge")}));
	EXPECT_EQ(Bindings(Biomes()->OnBiomeStateChanged, TEXT("BiomeLoaded")), 1);
	// The handler is called by hand with a state that is still Booting, so it must leave the
	// intent cached.
	Manager->BiomeLoaded(EBiome::AlienForest, EBiomeState::Booting);
	EXPECT_EQ(Manager->GetCachedIntents().Num(), 1) << "still booting";
	// The change to Running reaches the bound handler, which gives up its binding and replays the
	// intent.
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_EQ(Bindings(Biomes()->OnBiomeStateChanged, TEXT("BiomeLoaded")), 0);
	EXPECT_EQ(Manager->GetCachedIntents(), TArray<FString>({TEXT("DailyChallenge")})) << "replayed once: the host is not connected, so it waits again";
	EXPECT_EQ(Bindings(HostSocial()->OnConnectingFinished, TEXT("ConnectionFinished")), 1);
}

TEST_F(FActivitiesIntentTest, TwoIntentsDeferredForACinematicReplayOnceAndOneBindingStays)
{
	// With the biome running, the cinematic is the only reason left to defer.
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	Cinematic()->bRunning = true;
	EXPECT_FALSE(Manager->ActivityIntentRecieved(TEXT("FindLogs")));
	EXPECT_FALSE(Manager->ActivityIntentRecieved(TEXT("Other")));
	EXPECT_EQ(Bindings(Cinematic()->OnCinematicComplete, TEXT("CinematicFinished")), 2);
	// Cleared before the handler runs, or the replay would meet a running cinematic and be
	// deferred again.
	Cinematic()->bRunning = false;
	// One direct call stands for one notification: it replays both cached intents but takes away a
	// single binding, so 2 become 1.
	Manager->CinematicFinished(Cinematic());
	EXPECT_TRUE(Manager->GetCachedIntents().IsEmpty()) << "both replayed and dropped: neither is the daily challenge";
	EXPECT_EQ(Bindings(Cinematic()->OnCinematicComplete, TEXT("CinematicFinished")), 1);
}

TEST_F(FActivitiesIntentTest, ARepeatedIntentIsCachedAndBoundAtMostSixteenTimes)
{
	Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
	// Forty requests go well past the cap, and the cache and the delegate's bindings must both
	// stop at it.
	for (int32 Request = 0; Request < 40; ++Request)
	{
		Manager->ActivityIntentRecieved(TEXT("DailyChallenge"));
	}
	EXPECT_EQ(Manager->GetCachedIntents().Num(), UActivitiesManager::MaxCachedIntents);
	EXPECT_EQ(Bindings(Biomes()->OnBiomeStateChanged, TEXT("BiomeLoaded")), UActivitiesManager::MaxCachedIntents);
}

TEST_F(FActivitiesIntentTest, ChallengeModeResumesDailyActivitiesWithoutWritingTheirRecord)
{
	UActivity* Daily = Manager->AddActivity(TEXT("Daily"));
	Daily->bDailyChallenge = true;
	const UActivity* Other = Manager->AddActivity(TEXT("Other"));
	Manager->ChallengeModeStarted(nullptr);
	// The activity object changes while the saved record, which IsActivityStarted reads, does not.
	// Other is the control: an activity without the daily flag keeps its status.
	EXPECT_EQ(Daily->Status, EActivityStatus::Started);
	EXPECT_EQ(Other->Status, EActivityStatus::Unavailable);
	EXPECT_FALSE(Manager->IsActivityStarted(TEXT("Daily")));
}
