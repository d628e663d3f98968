// Matches: the four requests, the host's match id on the game state, the orphaned match and the
// review queue with its 20 s window, and what the back-ends without a platform of their own answer.
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialFriend.h"
#include "Game/Social/SocialManager_Dummy.h"
#include "Game/Social/SocialManager_Epic.h"
#include "Game/Social/SocialManager_VX.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Interfaces/OnlineExternalUIInterface.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemModule.h"
#include "SocialNetTest.h"
#include "UObject/Package.h"

namespace
{
	// Stands in for the platform's review window. It reports success and writes down the user and
	// match id it was given, but does not run the close delegate, so nothing that depends on
	// closing happens in these tests.
	class FTestMatchReviewUI final : public IOnlineExternalUI
	{
	public:
		virtual bool ShowMatchReviewUI(int32 LocalUserNum, const FString& MatchId, const FOnShowMatchReviewUIClosedDelegate& Delegate) override
		{
			Shown.Add(FString::Printf(TEXT("%d %s"), LocalUserNum, *MatchId));
			return true;
		}

		TArray<FString> Shown;
	};

	// The smallest subsystem that can be registered as a platform: the only interface it adds is
	// the external UI. The UI is a public member so that a test can read what was shown.
	class FTestMatchReviewSubsystem final : public FOnlineSubsystemImpl
	{
	public:
		FTestMatchReviewSubsystem()
			: FOnlineSubsystemImpl(FName(TEXT("SocialMatchReviewTest")), TEXT("0"))
		{
		}
		virtual TSharedPtr<IOnlineExternalUI> GetExternalUIInterface() const override { return ExternalUI; }

		TSharedPtr<FTestMatchReviewUI> ExternalUI = MakeShared<FTestMatchReviewUI>();
	};

	class FSocialMatchTest : public FSocialNetTest
	{
	protected:
		// On a map with a biome manager, reviews wait for the biome to run, so it is set running
		// here. The subsystem name is a static setting and is saved before a test can replace it.
		virtual void SetUp() override
		{
			FSocialNetTest::SetUp();
			if (UBiomeManager* Biomes = UBiomeManager::Get(ServerWorld))
			{
				Biomes->SetCurrentBiomeState(EBiomeState::Running);
			}
			SavedSubsystemName = USocialConfig::OnlineSubSystemName;
		}

		// The static name and the registered platform service both outlive the test's worlds. Left
		// in place, they would send later tests to the fake platform.
		virtual void TearDown() override
		{
			USocialConfig::OnlineSubSystemName = SavedSubsystemName;
			FOnlineSubsystemModule::Get().UnregisterPlatformService(TEXT("SocialMatchReviewTest"));
			FSocialNetTest::TearDown();
		}

		// The host's copy of the guest's player state: flagged, the host plays alone as far as
		// the multiplayer test goes.
		APlayerState* GuestOnHost() const
		{
			// The guest is whichever player state is not the host's own. The result is null when
			// the host is alone in the list.
			const APlayerState* Own = ServerWorld->GetFirstPlayerController()->PlayerState;
			for (APlayerState* PlayerState : ACorvainGameState::Get(ServerWorld)->PlayerArray)
			{
				if (PlayerState != Own)
				{
					return PlayerState;
				}
			}
			return nullptr;
		}

		// The host connected and without its co-op partner: reviews are possible.
		void MakeReviewsPossible()
		{
			// Flagging the guest as a bot takes it out of the co-op count without disconnecting
			// it, so tests can turn the partner on and off at will. The last assertion confirms
			// that nothing else stands in the way of reviews.
			HostSocial()->SetConnected(true);
			APlayerState* Guest = GuestOnHost();
			ASSERT_NE(Guest, nullptr);
			Guest->bIsABot = true;
			ASSERT_TRUE(HostSocial()->CanReviewMatches());
		}

		FName SavedSubsystemName;
	};
}

TEST_F(FSocialMatchTest, IdsAreQueuedOnceAndGivenUpTwentySecondsAfterTheLastOne)
{
	MakeReviewsPossible();
	USocialTestManager* Social = HostSocial();
	// The second id differs only in case, so it counts as a duplicate; the queue keeps the
	// spelling that came first.
	Social->QueueMatchForReview(TEXT("abc"));
	Social->QueueMatchForReview(TEXT("ABC"));
	EXPECT_EQ(Social->GetMatchReviewQueue(), TArray<FString>({TEXT("abc")})) << "ids compared without case";

	// The timer goes 15, then back to 0 with the new id, then 19.5, 20.0 and 20.1. Only the last
	// value is past the window, since the comparison is strict. Both 19.5 and 0.5 are exact in
	// binary, so the sum is precisely 20 and really tests the limit.
	Social->TickMatchReviews(15.0f);
	Social->QueueMatchForReview(TEXT("def"));
	EXPECT_EQ(Social->GetMatchReviewTimer(), 0.0f) << "a new id restarts the window";
	Social->TickMatchReviews(19.5f);
	EXPECT_EQ(Social->GetMatchReviewQueue().Num(), 2) << "34.5 s after the first, 19.5 s after the second";
	Social->TickMatchReviews(0.5f);
	EXPECT_EQ(Social->GetMatchReviewQueue().Num(), 2) << "exactly 20 s is not past the window";
	Social->TickMatchReviews(0.1f);
	EXPECT_TRUE(Social->GetMatchReviewQueue().IsEmpty()) << "both given up at once";

	Social->QueueMatchForReview(TEXT("ghi"));
	Social->TickMatchReviews(5.0f);
	// The refusal has to come before the timer is reset: the rejected id neither enters the queue
	// nor buys the waiting one more time, so the timer stays at 5.
	Social->SetGameFromInvite(true);
	Social->QueueMatchForReview(TEXT("jkl"));
	EXPECT_EQ(Social->GetMatchReviewQueue(), TArray<FString>({TEXT("ghi")})) << "a partner from an invitation is not reviewed";
	EXPECT_EQ(Social->GetMatchReviewTimer(), 5.0f) << "and the window keeps running";
}

TEST_F(FSocialMatchTest, TheWindowWaitsWhileReviewsAreNotPossible)
{
	MakeReviewsPossible();
	USocialTestManager* Social = HostSocial();
	// Hold(true) brings about the condition that blocks reviews and Hold(false) lifts it again,
	// which lets all rows share one queue entry and one timer.
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(bool)> Hold;
	};
	const FCase Cases[] = {
		{TEXT("in a co-op game"), [&](bool bHold) { GuestOnHost()->bIsABot = !bHold; }},
		{TEXT("not connected"), [&](bool bHold) { Social->SetConnected(!bHold); }},
		{TEXT("the biome not running"), [&](bool bHold) { UBiomeManager::Get(ServerWorld)->SetCurrentBiomeState(bHold ? EBiomeState::Booting : EBiomeState::Running); }},
	};
	Social->QueueMatchForReview(TEXT("abc"));
	for (const FCase& Case : Cases)
	{
		Case.Hold(true);
		// The names are compared as pointers. That works because the loop visits the elements of
		// Cases by reference, so the third row holds the very same pointer.
		if (Case.Name == Cases[2].Name && !ACorvainGameState::Get(ServerWorld)->IsGeneratedMap())
		{
			EXPECT_TRUE(Social->CanReviewMatches()) << "a map that is not generated has no biome to wait for";
			Case.Hold(false);
			continue;
		}
		EXPECT_FALSE(Social->CanReviewMatches()) << Case.Name;
		// 30 s is more than the whole window. Had the time counted, the queue would now be empty;
		// instead the timer stays at 0 and the id is kept.
		Social->TickMatchReviews(30.0f);
		EXPECT_EQ(Social->GetMatchReviewTimer(), 0.0f) << Case.Name;
		EXPECT_EQ(Social->GetMatchReviewQueue().Num(), 1) << Case.Name;
		Case.Hold(false);
		EXPECT_TRUE(Social->CanReviewMatches()) << "after " << Case.Name;
	}
}

TEST_F(FSocialMatchTest, TheOldestQueuedMatchGoesToThePlatformsReview)
{
	// The thread-safe mode matches the pointer type the subsystem module hands out. The factory
	// lambda holds a share as well, so the platform lives at least until TearDown unregisters it.
	TSharedPtr<FTestMatchReviewSubsystem, ESPMode::ThreadSafe> Platform = MakeShared<FTestMatchReviewSubsystem, ESPMode::ThreadSafe>();
	FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("SocialMatchReviewTest"), [Platform](FName) -> IOnlineSubsystemPtr { return Platform; });
	USocialConfig::OnlineSubSystemName = TEXT("SocialMatchReviewTest");
	USocialTestManager* Social = HostSocial();
	Social->ShowNextMatchReview();
	EXPECT_TRUE(Platform->ExternalUI->Shown.IsEmpty()) << "nothing queued, nothing shown";

	Social->QueueMatchForReview(TEXT("first"));
	Social->QueueMatchForReview(TEXT("second"));
	// Showing a review takes its id off the queue, so one call leaves only "second". The call
	// further down, made without a platform, then empties the queue.
	Social->ShowNextMatchReview();
	EXPECT_EQ(Platform->ExternalUI->Shown, TArray<FString>({TEXT("0 first")})) << "local user 0, oldest first";
	EXPECT_TRUE(Social->IsMatchQueuedForReview());

	// No service is registered under this name, so the lookup gives no platform. The id is still
	// removed, otherwise it would block the queue, and the fake's count stays at 1.
	USocialConfig::OnlineSubSystemName = TEXT("NoSuchPlatform");
	Social->ShowNextMatchReview();
	EXPECT_FALSE(Social->IsMatchQueuedForReview()) << "without a platform the id is dropped";
	EXPECT_EQ(Platform->ExternalUI->Shown.Num(), 1);
}

TEST_F(FSocialMatchTest, TheOrphanIsEndedOnceAtTheFirstConnectedTick)
{
	USocialTestManager* Social = HostSocial();
	Social->SetOrphanMatchIdInMemory(TEXT("DummyMatchId"));
	// Pending and active tasks are added up so that it does not matter whether the request has
	// already started. Measuring against a starting count leaves room for tasks the manager
	// already had.
	const int32 Before = Social->GetNumPendingTasks() + Social->GetNumActiveTasks();
	Social->TickMatchReviews(0.1f);
	EXPECT_EQ(Social->GetOrphanMatchId(), TEXT("DummyMatchId")) << "kept until connected";
	EXPECT_EQ(Social->GetNumPendingTasks() + Social->GetNumActiveTasks(), Before);

	Social->SetConnected(true);
	// The first connected tick sends the request and clears the id in the same step. The cleared
	// id is what keeps the next tick from sending another.
	Social->TickMatchReviews(0.1f);
	EXPECT_TRUE(Social->GetOrphanMatchId().IsEmpty());
	EXPECT_EQ(Social->GetNumPendingTasks() + Social->GetNumActiveTasks(), Before + 1) << "one end request";
	Social->TickMatchReviews(0.1f);
	EXPECT_EQ(Social->GetNumPendingTasks() + Social->GetNumActiveTasks(), Before + 1) << "once per orphan";
}

TEST_F(FSocialMatchTest, TheSavedOrphanChangesOnlyForAnotherId)
{
	UCorvainSaveGame* Save = HostInstance()->SaveGame;
	ASSERT_NE(Save, nullptr);
	USocialTestDirtyRecorder* Recorder = NewObject<USocialTestDirtyRecorder>();
	Save->OnSaveGameDirty.AddDynamic(Recorder, &USocialTestDirtyRecorder::OnDirty);
	// Written directly to the field, which raises no dirty event, so the recorder sees only what
	// SetOrphanMatchId does.
	Save->SocialPlayerState.OrphanMatchId = TEXT("abc");
	HostSocial()->SetOrphanMatchId(TEXT("ABC"));
	EXPECT_EQ(Save->SocialPlayerState.OrphanMatchId, TEXT("abc")) << "a change of case only is no change";
	EXPECT_TRUE(Recorder->Priorities.IsEmpty());
	// The empty id counts as a change too: it clears the saved orphan. Two real changes give two
	// dirty events, both with high priority, while the change of case gave none.
	for (const TCHAR* Id : {TEXT("def"), TEXT("")})
	{
		HostSocial()->SetOrphanMatchId(Id);
		EXPECT_EQ(Save->SocialPlayerState.OrphanMatchId, Id);
	}
	EXPECT_EQ(Recorder->Priorities, TArray<ESavePriority>({ESavePriority::High, ESavePriority::High}));
}

TEST_F(FSocialMatchTest, RequestsSucceedOnTheTickAfterTheyStart)
{
	USocialTestManager* Social = HostSocial();
	TArray<FString> Outcomes;
	// The callbacks add to Outcomes in the order they run, and the final comparison expects the
	// order of the calls. The match id is the fixed one of this back-end and does not depend on
	// the name passed in.
	Social->CreateMatch(TEXT("coop_game")).OnSuccess([&](const FSocialCreateMatchResult& Result) {
		Outcomes.Add(Result.MatchId);
		EXPECT_TRUE(Result.Players.IsEmpty());
	});
	Social->EndMatch(TEXT("m"), false).OnSuccess([&](const FSocialEndMatchResult&) { Outcomes.Add(TEXT("ended")); });
	// A null player id is enough here, as these requests succeed without looking for a real
	// player.
	FUniqueNetIdPtr NoPlayer;
	Social->AddPlayerToMatch(TEXT("m"), NoPlayer).OnSuccess([&](const FSocialAddPlayerToMatchResult&) { Outcomes.Add(TEXT("added")); });
	Social->RemovePlayerFromMatch(TEXT("m"), NoPlayer).OnSuccess([&](const FSocialRemovePlayerFromMatchResult&) { Outcomes.Add(TEXT("removed")); });
	ASSERT_TRUE(FrameUntil([&] { return Outcomes.Num() == 4; }, 20));
	EXPECT_EQ(Outcomes, TArray<FString>({TEXT("DummyMatchId"), TEXT("ended"), TEXT("added"), TEXT("removed")}));
}

TEST_F(FSocialMatchTest, TheHostsMatchIdReachesTheGuestWhoQueuesIt)
{
	USocialTestManager* Host = HostSocial();
	EXPECT_FALSE(Host->HasActiveMatch());
	// The id travels by replication: the host writes it to its game state, the guest's copy
	// receives it, and the guest's manager then queues it for review.
	Host->SetActiveMatchId(TEXT("m1"));
	EXPECT_TRUE(Host->HasActiveMatch());
	EXPECT_EQ(Host->GetActiveMatch(), TEXT("m1"));
	const ACorvainGameState* GuestState = ACorvainGameState::Get(ClientWorld);
	ASSERT_NE(GuestState, nullptr);
	ASSERT_TRUE(FrameUntil([&] { return GuestState->MatchId == TEXT("m1"); }));
	EXPECT_EQ(ACorvainGameState::Get(ServerWorld)->MatchId, TEXT("m1"));
	// Several more ticks show two things at once: the guest does not overwrite the replicated id
	// with its own empty one, and seeing the same id each tick does not queue it again.
	Frame(5);
	EXPECT_EQ(GuestState->MatchId, TEXT("m1")) << "the guest's own tick leaves the host's id alone";
	EXPECT_EQ(ClientSocial()->GetMatchReviewQueue(), TArray<FString>({TEXT("m1")})) << "queued once";
}

TEST(SocialDummyBackEnd, SignsInAtOnceWithOneOfSixDigits)
{
	struct FCase
	{
		int32 Rand;
		int32 Digit;
	};
	// The rows fit Rand * 6 / 32768 rounded down. 5461 * 6 is 32766, just short of one, so the
	// digit is 0; 5462 * 6 is 32772 and gives 1. The largest value, 32767, gives 5.9998 and so 5,
	// never a seventh digit.
	const FCase Cases[] = {{0, 0}, {5461, 0}, {5462, 1}, {16384, 3}, {32766, 5}, {32767, 5}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(USocialManager_Dummy::AccountDigitForRand(Case.Rand), Case.Digit) << Case.Rand;
	}
	USocialManager_Dummy* Dummy = NewObject<USocialManager_Dummy>();
	// No tick or request is needed between this call and the checks: the account id and the
	// readiness are there when it returns.
	Dummy->Initialize();
	EXPECT_TRUE(Dummy->IsReadyToConnect());
	const FString Id = Dummy->GetAccountId();
	ASSERT_EQ(Id.Len(), 1);
	EXPECT_TRUE(Id[0] >= '0' && Id[0] <= '5') << *Id;
	// The manager was created by hand, with no game instance to shut it down, so its destruction
	// is started here instead of being left to garbage collection.
	Dummy->ConditionalBeginDestroy();
}

TEST(SocialBackEnds, TheDesktopOnesAnswerNatTypeZeroAndNoInvitationFriends)
{
	struct FCase
	{
		UClass* Class;
		int32 NatType;
	};
	const FCase Cases[] = {
		{UCorvainSocialManager::StaticClass(), 1},
		{USocialManager_VX::StaticClass(), 1},
		{USocialManager_Dummy::StaticClass(), 1},
		{USocialManager_PC::StaticClass(), 0},
		{USocialManager_Epic::StaticClass(), 0},
	};
	for (const FCase& Case : Cases)
	{
		// Each class is created through the base type, so the calls below reach the override of
		// the class in the row, or the base answer where it has none. None of these managers is
		// initialised, so the answers must not depend on that.
		UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>(GetTransientPackage(), Case.Class);
		EXPECT_EQ(Manager->GetNatType(), Case.NatType) << *Case.Class->GetName();
		TArray<FSocialFriend> Friends;
		EXPECT_FALSE(Manager->GetInviteFriends(Friends)) << *Case.Class->GetName();
	}
	EXPECT_EQ(USocialManager_PC::GetInternalTimestampEpoch(), 1609459200.0);
	// The class default object is enough, as the answer is fixed per class and needs no running
	// manager.
	EXPECT_EQ(GetDefault<USocialManager_Epic>()->GetGamePlatform(), EGamePlatform::Steam);
}
