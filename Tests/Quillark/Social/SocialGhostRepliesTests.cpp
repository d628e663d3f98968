// Replies to the player's own ghosts once stored: which are shown, when, and with what reward.
#include "CoreMinimal.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Social/SocialPlayerState.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"
#include "UI/GhostReplyNotificationWidget.h"

#include <gtest/gtest.h>

namespace
{
	// Replies enter these tests by two roads: put straight into the player state, or handed as a
	// listing to the ghost manager, which picks the ones to store. The tests then advance the
	// manager by hand with chosen time steps, so no real time passes. What happened is read from
	// three places: the acted-on flags in the player state, the events kept by the recording
	// analytics provider, and the replies the fake social service was given to send. An acted-on
	// flag does not tell a shown reply from one passed over, so showing is judged by the events.
	class FSocialGhostRepliesTest : public FGhostWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base goes first, because World, Ghosts and Social are used right below.
			FGhostWorldTest::SetUp();
			Provider = MakeShared<FAnalyticsProviderRecording>();
			// The analytics object is shared by the whole process, so the recording provider has
			// to be in place before a test causes its first event.
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
			UCorvainSaveGame* Save = UCorvainSaveGame::Get(World);
			ASSERT_NE(Save, nullptr);
			Save->SetFlag(USocialGhostManager::NAME_GhostsUnlockFlag);
			// The flag is set before the check that looks at it. The rewards flag is left unset
			// here, so each test chooses when UnlockRewards comes.
			Ghosts->CheckUnlockState();
			Ghosts->GhostAvengedNotification = UGhostReplyNotificationWidget::StaticClass();
			// This sender has a name from the start; a test that needs a nameless one uses another
			// account.
			Social->KnowUsername(TEXT("avenger"), TEXT("Avenger"));
			SetNotificationsAllowed(true);
		}

		virtual void TearDown() override
		{
			// Takes the provider out of the shared analytics object, or events of later tests
			// would still go to this one's recording.
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FGhostWorldTest::TearDown();
		}

		void UnlockRewards()
		{
			UCorvainSaveGame::Get(World)->SetFlag(USocialGhostManager::NAME_RewardsUnlockFlag);
			Ghosts->CheckRewardUnlockState();
		}

		void SetNotificationsAllowed(bool bAllowed)
		{
			UBiomeManager::Get(World)->SetCurrentBiomeState(bAllowed ? EBiomeState::Running : EBiomeState::Booting);
		}

		// Adds to the player state directly and so goes round StoreListedReplies: neither the
		// ownership of the corpse nor the caps are looked at here.
		void Receive(int32 CorpseID, ECorpseReplyType Type, const TCHAR* From = TEXT("avenger"))
		{
			FSocialCorpseReplyData Reply;
			Reply.CorpseID = CorpseID;
			Reply.ReplyType = Type;
			Reply.LastModifiedAccountId = From;
			Social->GetPlayerState().AddCorpseReply(Reply);
		}

		// Which replies are acted on, oldest first.
		TArray<bool> ActedOn() const
		{
			TArray<bool> Flags;
			for (const FSocialCorpseReplyData& Reply : Social->GetPlayerState().CorpseReplyList)
			{
				Flags.Add(Reply.HasBeenActedOn);
			}
			return Flags;
		}

		// Counts since SetUp, not since the last tick, so a test with a second notice expects 2.
		int32 Shown() const { return Provider->FindEvents(TEXT("social_reply_recieved")).Num(); }

		TSharedPtr<FAnalyticsProviderRecording> Provider;
	};
}

TEST_F(FSocialGhostRepliesTest, RepliesBeforeTheRewardsUnlockAreNeverShown)
{
	Receive(1, ECorpseReplyType::Avenge);
	UnlockRewards();
	Receive(2, ECorpseReplyType::Avenge);
	// One tick settles both: reply 1 is marked without a notice, and reply 2 gets the first notice
	// with no cooldown to wait for.
	Ghosts->TickGhostReplyNotifications(0.1f);
	EXPECT_EQ(ActedOn(), TArray<bool>({true, true}));
	ASSERT_EQ(Shown(), 1);
	// Both flags are true by now, so the corpse id is what shows that the single event belongs to
	// the later reply.
	EXPECT_EQ(Provider->FindEvents(TEXT("social_reply_recieved"))[0]->GetAttribute(TEXT("corpse_id")), TEXT("2"));
}

TEST_F(FSocialGhostRepliesTest, LootIsPassedOverSilentlyAndAnAvengeWaitsForNoticesAndItsName)
{
	UnlockRewards();
	Receive(1, ECorpseReplyType::Loot);
	Receive(2, ECorpseReplyType::Avenge, TEXT("stranger"));
	// This sender's name is known, yet the reply has to wait behind the stranger's: replies are
	// taken in the order received.
	Receive(3, ECorpseReplyType::Avenge);
	SetNotificationsAllowed(false);
	Ghosts->TickGhostReplyNotifications(0.1f);
	EXPECT_EQ(ActedOn(), TArray<bool>({true, false, false})) << "loot before the avenge is still passed over";
	EXPECT_EQ(Shown(), 0);

	SetNotificationsAllowed(true);
	Ghosts->TickGhostReplyNotifications(0.1f);
	EXPECT_EQ(ActedOn(), TArray<bool>({true, false, false})) << "a sender without a name yet holds the line";
	Social->KnowUsername(TEXT("stranger"), TEXT("Stranger"));
	Ghosts->TickGhostReplyNotifications(0.1f);
	EXPECT_EQ(ActedOn(), TArray<bool>({true, true, false})) << "one a tick";
	ASSERT_EQ(Shown(), 1);
	const FAnalyticsProviderRecording::FRecordedEvent& Event = *Provider->FindEvents(TEXT("social_reply_recieved"))[0];
	EXPECT_EQ(Event.GetAttribute(TEXT("reply_type")), TEXT("Avenge"));
	EXPECT_EQ(Event.GetAttribute(TEXT("source_user")), TEXT("Stranger"));
	EXPECT_EQ(Event.GetAttribute(TEXT("source_user_accountid")), TEXT("stranger"));

	// 9.9 s after the first notice is still too soon; the next 0.2 s make it 10.1 s, and the
	// second avenge is shown.
	Ghosts->TickGhostReplyNotifications(9.9f);
	EXPECT_EQ(ActedOn().Last(), false) << "the cooldown between notices";
	Ghosts->TickGhostReplyNotifications(0.2f);
	EXPECT_EQ(ActedOn().Last(), true);
	EXPECT_EQ(Shown(), 2) << "a loot reply sends no event";
}

TEST_F(FSocialGhostRepliesTest, AListingIsTakenOnlyForOwnCorpsesWithinTheCaps)
{
	FSocialPlayerState& State = Social->GetPlayerState();
	for (int32 Id = 10; Id <= 14; ++Id)
	{
		State.AddUploadedCorpseId(Id);
	}
	// Answers corpse 14 before the listing comes, which makes the listing's own reply to 14 a
	// duplicate.
	Receive(14, ECorpseReplyType::Avenge, TEXT("earlier"));
	// Settled: stored or answered already, so its message may leave the service; the rest stays.
	struct FCase
	{
		int32 CorpseID;
		ECorpseReplyType Type;
		const TCHAR* From;
		bool bStored;
		bool bSettled;
	};
	const FCase Cases[] = {
		{99, ECorpseReplyType::Avenge, TEXT("a"), false, false},  // not one of the player's corpses
		{10, ECorpseReplyType::Avenge, TEXT("a"), true, true},
		{10, ECorpseReplyType::Loot, TEXT("b"), false, true},     // answered already, of another type
		{14, ECorpseReplyType::Loot, TEXT("b"), false, true},     // answered in an earlier gathering
		{11, ECorpseReplyType::Loot, TEXT("A"), true, true},
		{12, ECorpseReplyType::Loot, TEXT("a"), false, false},    // the sender's fourth
		{13, ECorpseReplyType::Avenge, TEXT("c"), true, true},
	};
	TArray<FSocialCorpseReplyData> Listed;
	TArray<FString> WantSettled;
	for (const FCase& Case : Cases)
	{
		FSocialCorpseReplyData& Reply = Listed.AddDefaulted_GetRef();
		Reply.CorpseID = Case.CorpseID;
		Reply.ReplyType = Case.Type;
		Reply.LastModifiedAccountId = Case.From;
		// The slot is the place in the listing counted from 0, so the first case gets slot 0 and
		// "message-0".
		Reply.Slot = static_cast<uint8>(Listed.Num() - 1);
		Reply.MessageId = FString::Printf(TEXT("message-%d"), Reply.Slot);
		if (Case.bSettled)
		{
			// Filled in listing order, because the array comparison below also compares the order.
			WantSettled.Add(Reply.MessageId);
		}
	}
	TArray<FString> Settled;
	// Corpses 10, 11 and 13 are stored. Sender "a" has used up three places by corpse 12: the
	// refused 99 counts, and so does 11 from "A", as account ids are matched without regard to
	// case. The settled messages are 1, 2, 3, 4 and 6.
	EXPECT_EQ(Ghosts->StoreListedReplies(Listed, Settled), 3);
	EXPECT_EQ(Settled, WantSettled);
	TArray<int32> StoredIds;
	for (const FSocialCorpseReplyData& Reply : State.CorpseReplyList)
	{
		StoredIds.Add(Reply.CorpseID);
	}
	// 14 leads because it was stored before the listing; the others follow in listing order.
	EXPECT_EQ(StoredIds, TArray<int32>({14, 10, 11, 13}));
	EXPECT_EQ(State.CorpseReplyList[1].ReplyType, ECorpseReplyType::Avenge) << "the first answer stands";
	// Corpse 99 and the sender's fourth reply. The two duplicates are settled without counting as
	// refused.
	EXPECT_EQ(Ghosts->RefusedReplyCount, 2);

	// Past a hundred in one listing the rest is not taken.
	TArray<FSocialCorpseReplyData> Flood;
	// 101 replies, one over the cap, each from a sender of its own so that the limit per sender
	// plays no part.
	for (int32 Index = 0; Index < 101; ++Index)
	{
		FSocialCorpseReplyData& Reply = Flood.AddDefaulted_GetRef();
		Reply.CorpseID = 1000 + Index;
		Reply.Slot = static_cast<uint8>(Index);
		Reply.LastModifiedAccountId = FString::Printf(TEXT("sender%d"), Index);
		Reply.MessageId = FString::Printf(TEXT("flood-%d"), Index);
	}
	// All 101 corpses, 1000 to 1100, belong to the player, which leaves the listing cap as the one
	// reason to turn a reply away.
	for (int32 Id = 1000; Id <= 1100; ++Id)
	{
		State.AddUploadedCorpseId(Id);
	}
	// Emptied so that the count of 100 below cannot include the five messages of the first
	// listing.
	Settled.Reset();
	EXPECT_EQ(Ghosts->StoreListedReplies(Flood, Settled), 100);
	EXPECT_FALSE(State.HasCorpseReply(1100));
	ASSERT_EQ(Settled.Num(), 100);
	EXPECT_EQ(Settled.Last(), TEXT("flood-99")) << "the one past the cap stays for the next listing";
}

TEST_F(FSocialGhostRepliesTest, QueuedRepliesGoOutInOrderAtLeastTenSecondsApart)
{
	// All three are queued before the first tick, so the spacing seen below comes from the
	// submission step and not from when they were asked for.
	for (int32 Id = 1; Id <= 3; ++Id)
	{
		FSocialCorpseReplyData Reply;
		Reply.CorpseID = Id;
		Ghosts->SendGhostReply(TEXT("owner"), Reply);
	}
	TArray<float> SentAt;
	// 80 steps of half a second. Three sends ten seconds apart need a little over 20 s, so 40 s
	// leaves room to spare.
	for (float Time = 0.f; Time < 40.f; Time += 0.5f)
	{
		Ghosts->TickGhostReplySubmission(0.5f);
		PollRequests();
		// Notes the step at which each new reply turned up; SentAt stays parallel to SentReplies,
		// one time for each reply.
		while (SentAt.Num() < Social->SentReplies.Num())
		{
			SentAt.Add(Time);
		}
	}
	ASSERT_EQ(Social->SentReplies.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Social->SentReplies[Index].CorpseID, Index + 1);
		if (Index > 0)
		{
			// Multiples of 0.5 are exact in a float, so a gap of exactly 10 s passes without a
			// tolerance.
			EXPECT_GE(SentAt[Index] - SentAt[Index - 1], 10.f);
		}
	}
	EXPECT_EQ(Provider->FindEvents(TEXT("social_post_reply")).Num(), 3);
	EXPECT_EQ(Provider->FindEvents(TEXT("social_post_reply"))[0]->GetAttribute(TEXT("target_user_accountid")), TEXT("owner"));
}
