/*
 * Checks the path of a corpse reply through the message service: its fields are packed into one
 * 64-bit number, written as decimal text, Base64 encoded and sent to the owner's mailbox, then
 * listed, decoded and, on request, deleted. Apart from the packing test, the tests call Social(),
 * wait through Await, and compare the outcome with the messages and requests that Services has
 * recorded. Failure cases switch to Canned, whose answers must be queued in the order in which the
 * requests will use them. Request counts matter as much as results, since they show which calls
 * end before anything is sent.
 */
#include "CoreMinimal.h"
#include "Game/Social/SocialCorpseReplyData.h"
#include "Misc/Base64.h"
#include "SocialServicesTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace
{
	// The std::string copies the bytes before the temporaries from Encode and TCHAR_TO_UTF8 end
	// with the expression; returning the raw pointer would leave it dangling.
	std::string Base64Of(const FString& Text) { return TCHAR_TO_UTF8(*FBase64::Encode(Text)); }
	// The cast makes the argument match %lld whatever type int64 stands for.
	std::string PackedText(int64 Packed) { return Base64Of(FString::Printf(TEXT("%lld"), static_cast<long long>(Packed))); }

	// Adds nothing to the base; it gives these tests a suite name of their own.
	class FSocialCorpseReplyTest : public FSocialServicesTest
	{
	};
}

TEST(FSocialCorpseReplyData, PacksIntoOneNumberAndBack)
{
	struct FCase
	{
		int32 CorpseID;
		ECorpseReplyType Type;
		uint8 Slot;
		int64 Packed;
	};
	// CorpseID fills the upper 32 bits, the type starts at bit 16 and the slot takes the low byte.
	// For the first row, -1 shifted up is -4294967296; adding 2 << 16 (131072) and 255 gives
	// -4294835969. The negative ids show that the sign stays in the upper half without disturbing
	// type or slot.
	const FCase Cases[] = {
		{-1, ECorpseReplyType::Loot, 255, -4294835969LL},
		{0, ECorpseReplyType::None, 0, 0},
		{7, ECorpseReplyType::Avenge, 3, (7LL << 32) | (1 << 16) | 3},
		{MIN_int32, ECorpseReplyType::Avenge, 1, static_cast<int64>(0x8000000000010001ULL)},
	};
	for (const FCase& Case : Cases)
	{
		FSocialCorpseReplyData Reply;
		Reply.CorpseID = Case.CorpseID;
		Reply.ReplyType = Case.Type;
		Reply.Slot = Case.Slot;
		EXPECT_EQ(Reply.ToPackedValue(), Case.Packed) << Case.CorpseID;
		// Unpacks the expected constant rather than the output of ToPackedValue, so matching
		// mistakes in both directions cannot cancel out.
		FSocialCorpseReplyData Back;
		Back.FromPackedValue(Case.Packed);
		EXPECT_EQ(Back.CorpseID, Case.CorpseID);
		EXPECT_EQ(Back.ReplyType, Case.Type);
		EXPECT_EQ(Back.Slot, Case.Slot);
	}
}

TEST_F(FSocialCorpseReplyTest, AReplyIsOneMessageOfItsPackedValueInDecimalAndBase64)
{
	FSocialCorpseReplyData Reply;
	Reply.CorpseID = -1;
	Reply.ReplyType = ECorpseReplyType::Loot;
	Reply.Slot = 255;
	// Set so that the false in the result proves a reset. The flag has no place in the packed
	// value, which is why the text sent is the same number as in the packing test.
	Reply.HasBeenActedOn = true;
	const auto Sent = Await(Social()->SubmitPlayerCorpseReplyData(TEXT("owner-2"), Reply));
	ASSERT_EQ(Sent.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_FALSE(Sent.Result.HasBeenActedOn) << "the copy enters as not acted on";
	EXPECT_EQ(Sent.Result.CorpseID, -1);
	const auto Messages = Services.GetMessages();
	ASSERT_EQ(Messages.size(), 1u);
	EXPECT_EQ(Messages[0].Recipient, "owner-2");
	EXPECT_EQ(Messages[0].Sender, "player-1");
	EXPECT_EQ(Messages[0].Data, Base64Of(TEXT("-4294835969")));
}

TEST_F(FSocialCorpseReplyTest, ListedRepliesTakeTheirPlaceAsSlotAndEveryMessageReadIsDeleted)
{
	// The slots 9 and 200 differ from the places 0 and 2, so a slot taken from the message would
	// show up.
	Services.AddMessage("player-1", "owner-a", PackedText((7LL << 32) | (1 << 16) | 9));
	Services.AddMessage("player-1", "owner-b", "not Base64 at all!");
	Services.AddMessage("player-1", "owner-c", PackedText((5LL << 32) | (2 << 16) | 200));
	Services.AddMessage("someone-else", "owner-a", PackedText(1LL << 32));
	const auto Listed = Await(Social()->RequestPlayerCorpseReplyData(TEXT("player-1"), true));
	ASSERT_EQ(Listed.Outcome, ESocialTestOutcome::Succeeded);
	ASSERT_EQ(Listed.Result.Num(), 2);
	EXPECT_EQ(Listed.Result[0].Slot, 0) << "the packed slot 9 is replaced by the place";
	EXPECT_EQ(Listed.Result[0].CorpseID, 7);
	EXPECT_EQ(Listed.Result[0].ReplyType, ECorpseReplyType::Avenge);
	EXPECT_EQ(Listed.Result[0].LastModifiedAccountId, TEXT("owner-a"));
	EXPECT_EQ(Listed.Result[0].LastModifiedTime, FDateTime(2026, 12, 30));
	// The place counts messages, not decoded replies: the undecodable one held place 1, so the
	// slots run 0, 2 with a gap. Slot is therefore not an index into the result.
	EXPECT_EQ(Listed.Result[1].Slot, 2);
	EXPECT_EQ(Listed.Result[1].CorpseID, 5);
	EXPECT_EQ(Listed.Result[1].ReplyType, ECorpseReplyType::Loot);
	EXPECT_EQ(Listed.Result[0].MessageId, TEXT("message-1")) << "each knows the message it came in";
	EXPECT_EQ(Listed.Result[1].MessageId, TEXT("message-3"));
	// The delete follows the listing, so it is the last request recorded, and a single batch
	// carries all three ids.
	const FRecordedHttpRequest Delete = Services.GetRequests().back();
	EXPECT_EQ(Delete.Path(), "/gs-quillark/messages/v1/ns/main/boxes/player-1/messages:batchDelete");
	EXPECT_EQ(nlohmann::json::parse(Delete.Body)["ids"].size(), 3u) << "the undecodable one too";
	ASSERT_EQ(Services.GetMessages().size(), 1u);
	EXPECT_EQ(Services.GetMessages()[0].Recipient, "someone-else");
}

TEST_F(FSocialCorpseReplyTest, MessagesAreReadTheWayStrtollReadsThemAndUnknownTypesAreSkipped)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bReply;
		int32 CorpseID;
		ECorpseReplyType Type;
	};
	// 8590065664 is (2 << 32) + (2 << 16), so corpse 2 and Loot, with leading spaces and trailing
	// text ignored. 4295032832 is (1 << 32) + (1 << 16). Text without digits reads as 0, which is
	// a valid reply of type None. 196608 is 3 << 16, a type that is not known, and -1 has every
	// bit set, so its type is not known either.
	const FCase Cases[] = {
		{TEXT("  8590065664 and more"), true, 2, ECorpseReplyType::Loot},
		{TEXT("+4295032832"), true, 1, ECorpseReplyType::Avenge},
		{TEXT("no digits"), true, 0, ECorpseReplyType::None},
		{TEXT("196608"), false, 0, ECorpseReplyType::None},
		{TEXT("-1"), false, 0, ECorpseReplyType::None},
	};
	// Each round relies on the one before having emptied the mailbox; a message left behind would
	// add to the next count.
	for (const FCase& Case : Cases)
	{
		Services.AddMessage("player-1", "owner-a", Base64Of(Case.Text));
		const auto Listed = Await(Social()->RequestPlayerCorpseReplyData(TEXT("player-1"), true));
		ASSERT_EQ(Listed.Outcome, ESocialTestOutcome::Succeeded) << Case.Text;
		// A fatal check, because the lines below index the first element.
		ASSERT_EQ(Listed.Result.Num(), Case.bReply ? 1 : 0) << Case.Text;
		if (Case.bReply)
		{
			EXPECT_EQ(Listed.Result[0].CorpseID, Case.CorpseID) << Case.Text;
			EXPECT_EQ(Listed.Result[0].ReplyType, Case.Type) << Case.Text;
		}
		EXPECT_TRUE(Services.GetMessages().empty()) << Case.Text << ": a skipped message is still deleted";
	}
	Services.AddMessage("player-1", "owner-a", PackedText(1LL << 32));
	EXPECT_EQ(Await(Social()->RequestPlayerCorpseReplyData(TEXT("player-1"), false)).Result.Num(), 1);
	EXPECT_EQ(Services.GetMessages().size(), 1u) << "kept without the delete flag";
}

TEST_F(FSocialCorpseReplyTest, IdsOutsideTheServicesAlphabetNeverReachAPathOrAMailbox)
{
	// The last id is made only of a letter that valid ids also use, so its length of 65 alone must
	// get it refused.
	const FString Bad[] = {TEXT(""), TEXT("../boxes/x"), TEXT("a b"), TEXT("a%2Fb"), FString::ChrN(65, 'a')};
	for (const FString& Id : Bad)
	{
		EXPECT_EQ(Await(Social()->SubmitPlayerCorpseReplyData(Id, FSocialCorpseReplyData())).Outcome, ESocialTestOutcome::Failed) << *Id;
		EXPECT_EQ(Await(Social()->RequestPlayerCorpseReplyData(Id, true)).Outcome, ESocialTestOutcome::Failed) << *Id;
		EXPECT_EQ(Await(Social()->DeletePlayerCorpseReplyMessages(Id, {TEXT("m1")})).Outcome, ESocialTestOutcome::Failed) << *Id;
	}
	// Zero requests shows that the ids are refused before a path is built, not turned down by the
	// server.
	EXPECT_EQ(Services.GetRequestCount(), 0u);
	// A sender that is no service id is no reply (its name would be looked up), but is deleted.
	Services.AddMessage("player-1", "../x", PackedText(1LL << 32));
	EXPECT_EQ(Await(Social()->RequestPlayerCorpseReplyData(TEXT("player-1"), true)).Result.Num(), 0);
	EXPECT_TRUE(Services.GetMessages().empty());
}

TEST_F(FSocialCorpseReplyTest, AFailedListingOrDeleteFailsTheRequest)
{
	UseCannedServer();
	Canned.Enqueue({500, "{\"code\": 500, \"message\": \"down\"}"});
	EXPECT_EQ(Await(Social()->RequestPlayerCorpseReplyData(TEXT("player-1"), true)).Outcome, ESocialTestOutcome::Failed);
	// The page holds one valid reply, so the listing succeeds and there is an id to delete. The
	// failure that follows can then come only from the delete.
	const std::string Page = "{\"messages\": [{\"id\": \"m1\", \"sender\": \"owner-a\", \"createTime\": \"2026-12-30T00:00:00Z\", \"data\": \"" + PackedText(1LL << 32) + "\"}]}";
	Canned.Enqueue({200, Page});
	Canned.Enqueue({500, "{\"code\": 500, \"message\": \"down\"}"});
	EXPECT_EQ(Await(Social()->RequestPlayerCorpseReplyData(TEXT("player-1"), true)).Outcome, ESocialTestOutcome::Failed);
	// One request for the failed listing, then a listing and a delete. A failed listing is thus
	// neither retried nor followed by a delete.
	EXPECT_EQ(Canned.GetRequestCount(), 3u);
}

TEST_F(FSocialCorpseReplyTest, ADeleteTakesExactlyTheNamedMessagesAndNoIdOutsideTheAlphabet)
{
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Services.AddMessage("player-1", "owner-a", PackedText(1LL << 32));
	}
	// A bad message id is dropped and the rest still go out, unlike a bad account id, which fails
	// the whole call. The result of 2 leaves out the dropped one.
	const auto Deleted = Await(Social()->DeletePlayerCorpseReplyMessages(TEXT("player-1"), {TEXT("message-1"), TEXT("../message-2"), TEXT("message-3")}));
	ASSERT_EQ(Deleted.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Deleted.Result, 2);
	EXPECT_EQ(nlohmann::json::parse(Services.GetRequests().back().Body)["ids"], nlohmann::json({"message-1", "message-3"}));
	const auto Left = Services.GetMessages();
	ASSERT_EQ(Left.size(), 2u);
	EXPECT_EQ(Left[0].Id, "message-2");
	EXPECT_EQ(Left[1].Id, "message-4");
	const size_t Requests = Services.GetRequestCount();
	EXPECT_EQ(Await(Social()->DeletePlayerCorpseReplyMessages(TEXT("player-1"), {})).Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Services.GetRequestCount(), Requests) << "nothing to delete sends nothing";
	// Switched only after the last check on Services. The id m1 is well formed, so this call does
	// reach the server and fails on its answer.
	UseCannedServer();
	Canned.Enqueue({500, "{\"code\": 500, \"message\": \"down\"}"});
	EXPECT_EQ(Await(Social()->DeletePlayerCorpseReplyMessages(TEXT("player-1"), {TEXT("m1")})).Outcome, ESocialTestOutcome::Failed);
}

TEST_F(FSocialCorpseReplyTest, TheWholeCollectionRequestsFailAtOnce)
{
	EXPECT_EQ(Await(Social()->RequestPlayerCorpseData(TEXT("player-1"))).Outcome, ESocialTestOutcome::Failed);
	EXPECT_EQ(Await(Social()->RequestRecentCorpseData()).Outcome, ESocialTestOutcome::Failed);
	// Both calls fail without sending anything, so the failures do not depend on what the server
	// would answer.
	EXPECT_EQ(Services.GetRequestCount(), 0u);
}
