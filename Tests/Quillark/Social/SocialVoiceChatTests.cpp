// The voice chat manager without a voice back-end: every request fails as it starts, and the
// failure branches keep the leave and unregister flags; the back-end's events keep the session,
// channel and talking state.
#include "Game/Social/SocialConfig.h"
#include "Interfaces/VoiceChatTypes.h"
#include "SocialOnlineTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	// Each test gets a fresh game instance and its own voice manager, whose requests go through
	// that instance's social task queue. Nothing ticks by itself, so a test has to call Poll
	// before a request can end.
	class FSocialVoiceChatTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			Instance = NewObject<USocialTestGameInstance>(GetTransientPackage());
			// The fixture is no UObject, so its raw pointer would not keep the instance from
			// garbage collection; the root set does until TearDown.
			Instance->AddToRoot();
			Instance->Init();
			Voice = NewObject<USocialTestVoiceChatManager>(Instance->Social());
			Voice->Initialize(Instance->Social());
		}

		virtual void TearDown() override { Instance->RemoveFromRoot(); }

		// The queue starts what was asked; a voice request's outcome comes with it.
		void Poll() { Instance->Social()->PollTasks(0.f); }

		USocialTestGameInstance* Instance = nullptr;
		USocialTestVoiceChatManager* Voice = nullptr;
	};
}

TEST_F(FSocialVoiceChatTest, EveryRequestIsAQueuedTaskThatFails)
{
	int32 Failures = 0;
	int32 Completions = 0;
	// The parameter is auto so that futures of different types fit. One failing request raises
	// both counters, and it does so in a later Poll, so the counters must outlive the loop below.
	const auto Count = [&](auto Future) {
		EXPECT_TRUE(Future.IsValid());
		Future.OnFailure([&] { ++Failures; }).OnComplete([&] { ++Completions; });
	};
	Count(Voice->CreateVoiceChannel(TEXT("s"), 0));
	Count(Voice->CreateVoiceChatGroup(TEXT("s"), TEXT("c"), 0));
	Count(Voice->DeleteVoiceChannel(TEXT("s"), TEXT("c"), 0));
	Count(Voice->DeleteVoiceChatGroup(TEXT("s"), TEXT("c"), TEXT("g"), 0));
	Count(Voice->JoinVoiceChannel(TEXT("s"), TEXT("c"), 0));
	Count(Voice->JoinVoiceChatGroup(TEXT("s"), TEXT("c"), TEXT("g"), 0));
	Count(Voice->LeaveVoiceChannel(TEXT("s"), TEXT("c"), 0));
	Count(Voice->LeaveVoiceChatGroup(TEXT("s"), TEXT("c"), TEXT("g"), 0));
	Count(Voice->UnRegisterSession(TEXT("s"), 0));
	// Nothing has polled yet, so all nine are still waiting: a request does not fail inside its
	// own call.
	EXPECT_EQ(Instance->Social()->GetNumPendingTasks(), 9);
	// The cap of 20 polls ends the test with a wrong count when a request never completes, where
	// an open loop would hang.
	for (int32 Frame = 0; Frame < 20 && Completions < 9; ++Frame)
	{
		Poll();
	}
	EXPECT_EQ(Failures, 9);
	EXPECT_EQ(Completions, 9);
	EXPECT_EQ(Voice->GetCurrentVCChannelID(), FString()) << "a failed join joins nothing";
	EXPECT_TRUE(Voice->HasFailedToUnregister());
	EXPECT_FALSE(Voice->RegisterSession(NAME_None, 0).IsValid()) << "registration queues nothing";
	EXPECT_FALSE(Voice->LoginToVivox(nullptr, nullptr));
}

TEST_F(FSocialVoiceChatTest, AFailedLeaveCountsOnlyForTheCurrentChannelLetterCaseAside)
{
	struct FCase
	{
		const TCHAR* Current;
		const TCHAR* Left;
		bool bBefore;
		bool bAfter;
	};
	// With no current channel a failed leave clears the flag, and a match without regard to case
	// sets it. Leaving another channel keeps what was there; that takes two rows, since false
	// staying false could also be a clearing.
	const FCase Cases[] = {
		{TEXT(""), TEXT("A"), true, false},
		{TEXT("a"), TEXT("A"), false, true},
		{TEXT("a"), TEXT("b"), false, false},
		{TEXT("a"), TEXT("b"), true, true},
	};
	for (const FCase& Case : Cases)
	{
		Voice->SetCurrentChannel(Case.Current);
		Voice->SetFailedToLeave(Case.bBefore);
		bool bDone = false;
		Voice->LeaveVoiceChannel(TEXT("s"), Case.Left, 0).OnComplete([&bDone] { bDone = true; });
		for (int32 Frame = 0; Frame < 5 && !bDone; ++Frame)
		{
			Poll();
		}
		EXPECT_EQ(Voice->HasFailedToLeaveVoiceChat(), Case.bAfter) << *FString(Case.Current) << " / " << *FString(Case.Left);
	}

	// A leave cancelled before it started failed to leave, whatever the channel.
	Voice->SetCurrentChannel(TEXT(""));
	Voice->SetFailedToLeave(false);
	Voice->LeaveVoiceChannel(TEXT("s"), TEXT("x"), 0);
	// No Poll has run since the request, so the task is cancelled unstarted. The current channel
	// is empty, and an ordinary failure would give false there, as in the first case; true can
	// only come from the cancelling.
	Instance->Social()->CancelAllTasks();
	Poll();
	EXPECT_TRUE(Voice->HasFailedToLeaveVoiceChat());
}

TEST_F(FSocialVoiceChatTest, TheBackEndsEventsKeepTheSessionChannelAndTalkers)
{
	const FUniqueNetId Local(TEXT("local"), FName(TEXT("Test")));
	const FUniqueNetIdRef Remote = MakeShared<const FUniqueNetId>(TEXT("remote"), FName(TEXT("Test")));
	Voice->OnMemberTalkingStateUpdated(Local, TEXT("s"), TEXT("c"), Remote, true);
	EXPECT_TRUE(Voice->IsRemoteClientTalking());
	EXPECT_FALSE(Voice->IsOwningClientTalking());
	// A new object with the same ID as Local: the member is recognised by the ID's value and not
	// by its address.
	Voice->OnMemberTalkingStateUpdated(Local, TEXT("s"), TEXT("c"), MakeShared<const FUniqueNetId>(Local), true);
	EXPECT_TRUE(Voice->IsOwningClientTalking());
	EXPECT_TRUE(Voice->IsRemoteClientTalking()) << "the local member's event touches only its own bit";

	// The starting value is below zero, so the check after the failed registration can tell a
	// recorded time from none.
	EXPECT_EQ(Voice->GetFailTime(), -3600.0f);
	int32 Notices = 0;
	Voice->RegisterSessionNotice.AddLambda([&Notices](const FUniqueNetId&, const FString&, int32, TWeakPtr<const FVoiceChatSession>) { ++Notices; });
	// Result 3 is a failure and 0 below a success; the notice goes out for both, hence two in the
	// end.
	Voice->OnRegisterSession(Local, TEXT("voice-1"), 3, nullptr);
	EXPECT_EQ(Voice->GetCurrentVCSessionID(), FString()) << "a failed registration keeps the session";
	EXPECT_GE(Voice->GetFailTime(), 0.0f) << "now, in seconds since the engine started";
	Voice->OnRegisterSession(Local, TEXT("voice-1"), 0, nullptr);
	EXPECT_EQ(Voice->GetCurrentVCSessionID(), TEXT("voice-1"));
	EXPECT_EQ(Notices, 2);

	Voice->SetCurrentChannel(TEXT("c"));
	Voice->OnUnRegisterSession(Local, TEXT("voice-1"), 7);
	EXPECT_EQ(Voice->GetCurrentVCSessionID(), FString());
	EXPECT_EQ(Voice->GetCurrentVCChannelID(), FString()) << "whatever the result";
}

TEST_F(FSocialVoiceChatTest, OnlyAVoicePlatformGivesPlayerIds)
{
	// The name is static and outlives the test, so it is put back at the end for the tests that
	// follow.
	const FName Saved = USocialConfig::OnlineSubSystemName;
	USocialConfig::OnlineSubSystemName = FName(TEXT("Null"));
	// SetUp has initialised the manager under the saved name, so it is initialised again for the
	// new name to count.
	Voice->Initialize(Instance->Social());
	EXPECT_FALSE(Voice->HasVoiceSubsystem()) << "the Null subsystem carries no voice, though it signs a user in";
	for (int32 User = 0; User < 4; ++User)
	{
		EXPECT_FALSE(Voice->GetPlayerID(User).IsValid()) << User;
	}
	USocialConfig::OnlineSubSystemName = Saved;
}
