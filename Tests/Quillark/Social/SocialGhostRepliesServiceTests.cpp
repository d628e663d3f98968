// Replies through the fake services' mailboxes: one account's sends reach the owner of the
// corpse, whose gathering takes only answers to its own uploads.
#include "CoreMinimal.h"
#include "Game/Social/SocialPlayerState.h"
#include "GhostManagerTestTypes.h"
#include "SocialServicesTest.h"

#include <gtest/gtest.h>

namespace
{
	class FSocialGhostRepliesServiceTest : public FSocialServicesTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialServicesTest::SetUp();
			Ghosts = NewObject<UGhostTestManager>(Social());
			Ghosts->AddToRoot();
			Ghosts->Initialize(Social());
		}

		virtual void TearDown() override
		{
			Ghosts->RemoveFromRoot();
			FSocialServicesTest::TearDown();
		}

		// Runs the submission step until the queue has gone out, 11 s a step.
		void SendQueued()
		{
			EXPECT_TRUE(TickHttpUntil([&] {
				Ghosts->TickGhostReplySubmission(11.f);
				Social()->PollTasks(0.f);
				return Ghosts->PendingReplies.IsEmpty() && !Ghosts->bReplySubmissionInFlight;
			}));
		}

		static FSocialCorpseReplyData Reply(int32 CorpseID, ECorpseReplyType Type)
		{
			FSocialCorpseReplyData Made;
			Made.CorpseID = CorpseID;
			Made.ReplyType = Type;
			Made.Slot = 255;
			return Made;
		}

		UGhostTestManager* Ghosts = nullptr;
	};
}

// The owner's listing deletes nothing; once the reply is kept, exactly its message and the
// duplicate's leave the service, and the foreign and unreadable ones stay.
TEST_F(FSocialGhostRepliesServiceTest, AnAvengeReachesTheOwnerOnceAndAForeignCorpseGivesNothing)
{
	Social()->GetPlayerState().AddUploadedCorpseId(-5);
	SignIn(TEXT("avenger"));
	Ghosts->SendGhostReply(TEXT("owner"), Reply(-5, ECorpseReplyType::Avenge));
	Ghosts->SendGhostReply(TEXT("owner"), Reply(77, ECorpseReplyType::Loot));
	Ghosts->SendGhostReply(TEXT("owner"), Reply(-5, ECorpseReplyType::Loot));
	SendQueued();
	Services.AddMessage("owner", "avenger", "not Base64!");

	SignIn(TEXT("owner"));
	const TSocialTestOutcome<TArray<FSocialCorpseReplyData>> Listed = Await(Social()->RequestPlayerCorpseReplyData(TEXT("owner"), false));
	ASSERT_EQ(Listed.Outcome, ESocialTestOutcome::Succeeded);
	ASSERT_EQ(Listed.Result.Num(), 3) << "in the order sent, the unreadable one left out";
	EXPECT_EQ(Listed.Result[0].LastModifiedAccountId, TEXT("avenger"));
	EXPECT_EQ(Services.GetMessages().size(), 4u) << "listing deletes nothing";
	Ghosts->OnRepliesListed(Listed.Result);
	const TArray<FSocialCorpseReplyData>& Stored = Social()->GetPlayerState().CorpseReplyList;
	ASSERT_EQ(Stored.Num(), 1);
	EXPECT_EQ(Stored[0].CorpseID, -5);
	EXPECT_EQ(Stored[0].ReplyType, ECorpseReplyType::Avenge);
	EXPECT_FALSE(Stored[0].HasBeenActedOn);
	EXPECT_EQ(Ghosts->RefusedReplyCount, 1) << "corpse 77 is not the owner's";
	EXPECT_TRUE(TickHttpUntil([&] {
		Social()->PollTasks(0.f);
		return Services.GetMessages().size() == 2;
	})) << "the kept reply's and the duplicate's messages are deleted";
	const std::vector<FFakeOnlineServices::FMessage> Left = Services.GetMessages();
	EXPECT_EQ(Left[1].Data, "not Base64!");

	const TSocialTestOutcome<TArray<FSocialCorpseReplyData>> Again = Await(Social()->RequestPlayerCorpseReplyData(TEXT("owner"), false));
	ASSERT_EQ(Again.Outcome, ESocialTestOutcome::Succeeded);
	ASSERT_EQ(Again.Result.Num(), 1);
	EXPECT_EQ(Again.Result[0].CorpseID, 77) << "the foreign reply stays, and is refused again";
	Ghosts->OnRepliesListed(Again.Result);
	EXPECT_EQ(Stored.Num(), 1);
}
