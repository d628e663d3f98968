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

TEST_F(FSocialGhostRepliesServiceTest, AnAvengeReachesTheOwnerOnceAndAForeignCorpseGivesNothing)
{
	Social()->GetPlayerState().AddUploadedCorpseId(-5);
	SignIn(TEXT("avenger"));
	Ghosts->SendGhostReply(TEXT("owner"), Reply(-5, ECorpseReplyType::Avenge));
	Ghosts->SendGhostReply(TEXT("owner"), Reply(77, ECorpseReplyType::Loot));
	Ghosts->SendGhostReply(TEXT("owner"), Reply(-5, ECorpseReplyType::Loot));
	SendQueued();

	SignIn(TEXT("owner"));
	const TSocialTestOutcome<TArray<FSocialCorpseReplyData>> Listed = Await(Social()->RequestPlayerCorpseReplyData(TEXT("owner"), true));
	ASSERT_EQ(Listed.Outcome, ESocialTestOutcome::Succeeded);
	ASSERT_EQ(Listed.Result.Num(), 3) << "in the order sent";
	EXPECT_EQ(Listed.Result[0].LastModifiedAccountId, TEXT("avenger"));
	EXPECT_EQ(Ghosts->StoreListedReplies(Listed.Result), 1);
	const TArray<FSocialCorpseReplyData>& Stored = Social()->GetPlayerState().CorpseReplyList;
	ASSERT_EQ(Stored.Num(), 1);
	EXPECT_EQ(Stored[0].CorpseID, -5);
	EXPECT_EQ(Stored[0].ReplyType, ECorpseReplyType::Avenge);
	EXPECT_FALSE(Stored[0].HasBeenActedOn);
	EXPECT_EQ(Ghosts->RefusedReplyCount, 1) << "corpse 77 is not the owner's";

	const TSocialTestOutcome<TArray<FSocialCorpseReplyData>> Again = Await(Social()->RequestPlayerCorpseReplyData(TEXT("owner"), true));
	ASSERT_EQ(Again.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_TRUE(Again.Result.IsEmpty()) << "the listing took them off the service";
}
