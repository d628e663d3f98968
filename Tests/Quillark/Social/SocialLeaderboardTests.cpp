/*
 * Follows leaderboard calls from the run record a player submits to the entries that come back.
 * The attachment test needs no service: it packs a record, unpacks it and tries damaged ones. The
 * other tests await a call on the social manager and check its result, several also checking the
 * recorded requests for board, ranks and ids. The fake service keeps accounts and entries, so a
 * submitted score can be read back, while UseCannedServer switches to fixed replies used in the
 * order queued. Friends come from a platform registered under the name held in USocialConfig,
 * which is put back after each test.
 */
#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
#include "Game/Social/SocialConfig.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Misc/Base64.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemModule.h"
#include "SocialServicesTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace
{
	// The friend ids, the registration and USocialConfig share this name; the friends are found
	// through it.
	const FName FriendsPlatform(TEXT("SocialLeaderboardTest"));

	// The numbers all differ, so a field left out or two swapped would make the records unequal.
	// The fractions 7.5 and 12.25 are exact in binary, so comparing for equality works.
	FSocialChallengeScoreData RunRecord()
	{
		FSocialChallengeScoreData Data;
		Data.MoneyObtained = 1;
		Data.ChallengeTime = 2;
		Data.TimeRemaining = 3;
		Data.PeakAdrenaline = 4;
		Data.EnemiesKilled = 5;
		Data.RoomsExplored = 6;
		Data.DamageTaken = 7.5f;
		Data.CorpseLocation = FVector(8.f, 9.f, 10.f);
		Data.CorpseRoomId = 11;
		Data.FinishType = EChallengeFinishType::GotToEnd;
		Data.TimeOfCompletion = 12.25;
		Data.TTPhase = 13;
		Data.TTRoom = 14;
		return Data;
	}

	class FLeaderboardFriend final : public FOnlineFriend
	{
	public:
		FLeaderboardFriend(const FString& InPlatformId, const FString& InAccountId)
			: Id(MakeShared<FUniqueNetId>(InPlatformId, FriendsPlatform))
			, AccountId(InAccountId)
		{
		}
		virtual FUniqueNetIdRef GetUserId() const override { return Id; }
		virtual FString GetRealName() const override { return FString(); }
		virtual FString GetDisplayName(const FString& Platform) const override { return FString(); }
		// Knows a single attribute, and only when the friend was given an account id. OutAttrValue
		// is written even when the answer is false, so the return value is what counts.
		virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const override
		{
			OutAttrValue = AccountId;
			return AttrName == TEXT("AccountId") && !AccountId.IsEmpty();
		}
		virtual EInviteStatus::Type GetInviteStatus() const override { return EInviteStatus::Accepted; }
		virtual const FOnlineUserPresence& GetPresence() const override { return Presence; }

		FUniqueNetIdRef Id;
		FString AccountId;
		FOnlineUserPresence Presence;
	};

	class FLeaderboardFriends final : public IOnlineFriends
	{
	public:
		virtual bool ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate) override { return true; }
		// Succeeds for local user 0 and the list "default" alone, so asking for another user or
		// list would fail the request.
		virtual bool GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends) override
		{
			OutFriends = Friends;
			return LocalUserNum == 0 && ListName == TEXT("default");
		}
		virtual TSharedPtr<FOnlineFriend> GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName) override { return nullptr; }

		TArray<TSharedRef<FOnlineFriend>> Friends;
	};

	class FLeaderboardFriendsSubsystem final : public FOnlineSubsystemImpl
	{
	public:
		FLeaderboardFriendsSubsystem()
			: FOnlineSubsystemImpl(FriendsPlatform, TEXT("0"))
		{
		}
		virtual TSharedPtr<IOnlineFriends> GetFriendsInterface() const override { return Friends; }

		TSharedPtr<FLeaderboardFriends> Friends = MakeShared<FLeaderboardFriends>();
	};

	// The friends come from a platform of the test's own, named where the layer looks.
	class FSocialLeaderboardTest : public FSocialServicesTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialServicesTest::SetUp();
			// The name is a static setting that outlives the test, so it is saved here and put
			// back in TearDown.
			SavedPlatformName = USocialConfig::OnlineSubSystemName;
			USocialConfig::OnlineSubSystemName = FriendsPlatform;
			// The lambda holds its own reference to the platform and does not capture the fixture.
			FOnlineSubsystemModule::Get().RegisterPlatformService(FriendsPlatform, [Platform = Platform](FName) -> IOnlineSubsystemPtr { return Platform; });
		}

		virtual void TearDown() override
		{
			// Undoes SetUp in reverse order, the base class last.
			FOnlineSubsystemModule::Get().UnregisterPlatformService(FriendsPlatform);
			USocialConfig::OnlineSubSystemName = SavedPlatformName;
			FSocialServicesTest::TearDown();
		}

		TSharedRef<FLeaderboardFriendsSubsystem> Platform = MakeShared<FLeaderboardFriendsSubsystem>();
		FName SavedPlatformName;
	};
}

TEST(SocialScoreAttachment, ARunRecordTravelsWholeAndOnlyAWholeOneIsTaken)
{
	FSocialChallengeScoreData Back;
	ASSERT_TRUE(UCorvainSocialManager::UnpackScoreData(UCorvainSocialManager::PackScoreData(RunRecord()), Back));
	EXPECT_EQ(Back, RunRecord()) << "all 14 values";
	FSocialChallengeScoreData Old = RunRecord();
	// Version is the one field that does not travel: the record is written in the current layout
	// whatever it holds, so 8 comes back as 9.
	Old.Version = 8;
	ASSERT_TRUE(UCorvainSocialManager::UnpackScoreData(UCorvainSocialManager::PackScoreData(Old), Back));
	EXPECT_EQ(Back.Version, 9) << "always written at version 9";

	// Wraps raw bytes as an attachment, compressed and then in Base64, so a case can be wrong
	// inside the record while its wrapping is right.
	auto Pack = [](const TArray<uint8>& Bytes)
	{
		TArray<uint8> Packed;
		UCorvainHelperLibrary::CompressBuffer(Bytes, Packed);
		return FBase64::Encode(Packed);
	};
	TArray<uint8> Whole = RunRecord().WriteToBytes();
	TArray<uint8> Truncated = Whole;
	Truncated.SetNum(40);
	TArray<uint8> Version7 = Whole;
	// The record begins with its version, so this turns 9 into 7 and leaves the rest intact.
	Version7[0] = 7;
	TArray<uint8> Large = Whole;
	// The record at the front stays whole; the zeros behind it push the inflated size over the
	// limit. Zeros compress to very little, so the length of the attachment would not give it
	// away.
	Large.AddZeroed(UCorvainSocialManager::MaxScoreDataBytes);
	TArray<uint8> Container;
	UCorvainHelperLibrary::CompressBuffer(Whole, Container);
	TArray<uint8> Claims = Container;
	// Changes the size the container claims, not its data: 0x10 as the top byte of a 32-bit size
	// makes 0x10000000, which is 256 MiB.
	Claims[1] = 0x10;
	struct FCase
	{
		const TCHAR* Name;
		FString Attachment;
	};
	const FCase Cases[] = {
		{TEXT("empty"), FString()},
		{TEXT("not Base64"), TEXT("#not base64#")},
		{TEXT("a truncated record"), Pack(Truncated)},
		{TEXT("version 7"), Pack(Version7)},
		{TEXT("inflating past 1 KiB"), Pack(Large)},
		{TEXT("claiming 256 MiB"), FBase64::Encode(Claims)},
		{TEXT("no container"), FBase64::Encode(Whole)},
	};
	for (const FCase& Case : Cases)
	{
		// A new record for each case, because a refused attachment must leave the output at its
		// defaults with nothing half read.
		FSocialChallengeScoreData Read;
		EXPECT_FALSE(UCorvainSocialManager::UnpackScoreData(Case.Attachment, Read)) << Case.Name;
		EXPECT_EQ(Read, FSocialChallengeScoreData()) << Case.Name;
	}
}

TEST_F(FSocialLeaderboardTest, ATowerScoreGoesToBoard44ProvisionalAndReadsBackInRangeAndAsThePlayers)
{
	Services.AddAccount("player-1", "Pilot", "76561");
	// The rival's 2000 points put the player's 1234 at rank 2 and give the range read a second
	// entry, one without run data.
	Services.AddEntry("44", "rival-1", 2000, "");
	const auto Submitted = Await(Social()->SubmitTimelessTowerScore(1234, RunRecord()));
	ASSERT_EQ(Submitted.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_TRUE(Submitted.Result.Score.Provisional);
	EXPECT_EQ(Submitted.Result.Score.Score, 1234);
	EXPECT_EQ(Submitted.Result.Score.Rank, 2);
	// Request 0 is the submit, 1 the player's own score and 2 the range read, hence the index 2
	// further down.
	const FRecordedHttpRequest Submit = Services.GetRequests()[0];
	EXPECT_EQ(Submit.Path(), "/gs-quillark/leaderboards/v1/ns/main/boards/44:submit");
	const nlohmann::json Body = nlohmann::json::parse(Submit.Body);
	EXPECT_EQ(Body["board"]["order"], "DESCENDING_SCORE");
	EXPECT_EQ(Body["allow_missing"], true);
	EXPECT_EQ(Body["score"], 1234);

	const auto Mine = Await(Social()->RequestTimelessTowerPlayerScore());
	ASSERT_EQ(Mine.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_TRUE(Mine.Result.bHasScore);
	EXPECT_FALSE(Mine.Result.Score.Provisional) << "read back, no longer provisional";
	EXPECT_EQ(Mine.Result.Score.AdditionaData, RunRecord());

	const auto Range = Await(Social()->RequestTimelessTowerScoresInRange(0, 10));
	ASSERT_EQ(Range.Outcome, ESocialTestOutcome::Succeeded);
	const FRecordedHttpRequest Asked = Services.GetRequests()[2];
	EXPECT_EQ(Asked.Path(), "/gs-quillark/leaderboards/v1/ns/main/boards/44/entries:range");
	// Positions counted from 0 become ranks counted from 1, and both end ranks are included. Start
	// 0 and count 10 ask for 1 to 11, one entry more than the count.
	const std::vector<std::pair<std::string, std::string>> Ranks = {{"start_rank", "1"}, {"end_rank", "11"}};
	EXPECT_EQ(Asked.Query(), Ranks);
	EXPECT_EQ(Range.Result.BoardSize, 2);
	// The highest score comes first, so the rival is at index 0 and the player at 1.
	ASSERT_EQ(Range.Result.Scores.Num(), 2);
	EXPECT_EQ(Range.Result.Scores[0].AccountId, TEXT("rival-1"));
	EXPECT_EQ(Range.Result.Scores[0].AdditionaData, FSocialChallengeScoreData()) << "an empty attachment decodes to defaults";
	EXPECT_EQ(Range.Result.Scores[1].Username, TEXT("Pilot")) << "named before it is decoded";
	EXPECT_EQ(Range.Result.Scores[1].AdditionaData, RunRecord());
}

TEST_F(FSocialLeaderboardTest, AChallengeNamesTheBoardOfItsIdAtTheTimeItWasQueued)
{
	// Day 6, a Wednesday, tier index 5: the last of the 42 challenge boards.
	const int64 Challenge = USocialConfig::MakeDailyChallengeId(6, 5);
	EXPECT_EQ(Await(Social()->SubmitChallengeScore(Challenge, 10, RunRecord())).Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Await(Social()->RequestChallengeScoresByRange(Challenge, 5, 2)).Outcome, ESocialTestOutcome::Succeeded);
	const auto Requests = Services.GetRequests();
	EXPECT_EQ(Requests[0].Path(), "/gs-quillark/leaderboards/v1/ns/main/boards/42:submit");
	EXPECT_EQ(Requests[1].Path(), "/gs-quillark/leaderboards/v1/ns/main/boards/42/entries:range");
	// Start 5 gives rank 6, and 5 + 2 + 1 gives the end rank 8.
	const std::vector<std::pair<std::string, std::string>> Ranks = {{"start_rank", "6"}, {"end_rank", "8"}};
	EXPECT_EQ(Requests[1].Query(), Ranks);
}

TEST_F(FSocialLeaderboardTest, FriendsAreLookedUpByTheirAccountIdAttributeElseTheirPlatformId)
{
	Services.AddAccount("acc-a", "Ada", "plat-a");
	Services.AddAccount("acc-b", "Bo", "plat-b");
	// This name is one byte past the limit for the cache, yet its account is still a valid look-up
	// result.
	Services.AddAccount("acc-c", std::string(129, 'n'), "plat-c");
	// By score the stranger is rank 1 with 90, acc-a rank 2 with 70 and acc-b rank 3 with 50; the
	// order of adding does not matter.
	Services.AddEntry("44", "acc-b", 50, "");
	Services.AddEntry("44", "acc-a", 70, "");
	Services.AddEntry("44", "stranger", 90, "");

	const auto None = Await(Social()->RequestTimelessTowerFriendScores());
	ASSERT_EQ(None.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(None.Result.Count, 0);
	auto Requests = Services.GetRequests();
	ASSERT_EQ(Requests.size(), 2u) << "no friends: an empty look-up, then an empty batch read";
	EXPECT_EQ(Requests[0].Path(), "/gs-quillark/accounts/v1/ns/main/accounts:origin");
	EXPECT_EQ(Requests[0].Query(), (std::vector<std::pair<std::string, std::string>>{{"platform", "STEAM"}}));
	EXPECT_EQ(Requests[1].Path(), "/gs-quillark/leaderboards/v1/ns/main/boards/44/entries:batchGet");

	// The first friend is known by platform id alone. The second has the attribute, so acc-a is
	// asked for and plat-x is not. The third has characters an id may not hold and is left out.
	// The fourth has an account but no entry on the board.
	Platform->Friends->Friends = {MakeShared<FLeaderboardFriend>(TEXT("plat-b"), FString()), MakeShared<FLeaderboardFriend>(TEXT("plat-x"), TEXT("acc-a")),
		MakeShared<FLeaderboardFriend>(TEXT("bad id!"), FString()), MakeShared<FLeaderboardFriend>(TEXT("plat-c"), FString())};
	const auto Two = Await(Social()->RequestTimelessTowerFriendScores());
	ASSERT_EQ(Two.Outcome, ESocialTestOutcome::Succeeded);
	Requests = Services.GetRequests();
	// Requests 0 and 1 belong to the call without friends, so this look-up is number 2.
	EXPECT_EQ(Requests[2].Query(), (std::vector<std::pair<std::string, std::string>>{{"platform", "STEAM"}, {"ids", "plat-b"}, {"ids", "acc-a"}, {"ids", "plat-c"}}));
	// Three ids were asked for, but plat-c's account has no score, and the stranger on the board
	// is no friend.
	ASSERT_EQ(Two.Result.Count, 2);
	EXPECT_EQ(Two.Result.Scores[0].AccountId, TEXT("acc-b"));
	EXPECT_EQ(Two.Result.Scores[0].SerialRank, 1) << "numbered in the reply's order";
	EXPECT_EQ(Two.Result.Scores[0].Rank, 3) << "its board rank stays";
	EXPECT_EQ(Two.Result.Scores[0].Username, TEXT("Bo"));
	EXPECT_EQ(Two.Result.Scores[1].SerialRank, 2);
	EXPECT_EQ(Social()->GetResolvedUsernames().FindRef(TEXT("acc-a")), TEXT("Ada"));
	EXPECT_FALSE(Social()->GetResolvedUsernames().Contains(TEXT("acc-c"))) << "a name over 128 bytes is not cached";
}

TEST_F(FSocialLeaderboardTest, NothingStoredIsAnEmptySuccessAndOtherFailuresFail)
{
	UseCannedServer();
	// Code 2 in the body marks this 404 as "nothing stored"; Down is a real failure and must not
	// look like an empty board.
	const FCannedHttpResponse Nothing{404, "{\"code\": 2, \"message\": \"none\"}"};
	const FCannedHttpResponse Down{503, "{\"code\": 503, \"message\": \"down\"}"};
	const FCannedHttpResponse NoFriends{200, "{\"accounts\": []}"};
	Canned.Enqueue(Nothing);
	const auto Mine = Await(Social()->RequestTimelessTowerPlayerScore());
	EXPECT_EQ(Mine.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_FALSE(Mine.Result.bHasScore);
	Canned.Enqueue(Nothing);
	EXPECT_EQ(Await(Social()->RequestTimelessTowerScoresInRange(0, 10)).Outcome, ESocialTestOutcome::Succeeded);
	Canned.Enqueue(Nothing);
	EXPECT_EQ(Await(Social()->RequestTimelessTowerFriendScores()).Outcome, ESocialTestOutcome::Succeeded) << "no accounts";
	// Two replies, because a friends read first looks up the accounts and then reads their
	// entries. Here the look-up succeeds with an empty list and the board has nothing.
	Canned.Enqueue(NoFriends);
	Canned.Enqueue(Nothing);
	EXPECT_EQ(Await(Social()->RequestTimelessTowerFriendScores()).Outcome, ESocialTestOutcome::Succeeded) << "no entries";

	Canned.Enqueue(Down);
	EXPECT_EQ(Await(Social()->RequestTimelessTowerPlayerScore()).Outcome, ESocialTestOutcome::Failed);
	Canned.Enqueue(Down);
	EXPECT_EQ(Await(Social()->RequestTimelessTowerScoresInRange(0, 10)).Outcome, ESocialTestOutcome::Failed);
	// The look-up succeeds again, so the failure can only come from the second step.
	Canned.Enqueue(NoFriends);
	Canned.Enqueue(Down);
	EXPECT_EQ(Await(Social()->RequestTimelessTowerFriendScores()).Outcome, ESocialTestOutcome::Failed) << "a failed batch read is no empty list";
	Canned.Enqueue(Down);
	EXPECT_EQ(Await(Social()->SubmitTimelessTowerScore(1, RunRecord())).Outcome, ESocialTestOutcome::Failed);
}

TEST_F(FSocialLeaderboardTest, EntriesOfOtherPlayersAreBoundedAndTheirIdsChecked)
{
	UseCannedServer();
	std::string Entries;
	// Twenty entries answer a request for far fewer. Entry 3 has an id with path characters, each
	// score is too large for 32 bits, and no attachment is valid Base64, which must not fail the
	// read.
	for (int Index = 0; Index < 20; ++Index)
	{
		Entries += (Index ? "," : "") + nlohmann::json{{"id", Index == 3 ? "../x" : "p" + std::to_string(Index)}, {"score", 5000000000LL}, {"rank", Index + 1}, {"attachment", "%%%"}}.dump();
	}
	Canned.Enqueue({200, "{\"board\": {\"size\": 4294967295}, \"entries\": [" + Entries + "]}"});
	// Whatever is asked after the board read gets an empty account list, so no names are found.
	Canned.SetDefault({200, "{\"accounts\": []}"});
	const auto Range = Await(Social()->RequestTimelessTowerScoresInRange(0, 4));
	ASSERT_EQ(Range.Outcome, ESocialTestOutcome::Succeeded);
	// The size sent is the largest unsigned 32-bit number; it is capped to the signed maximum and
	// does not turn negative.
	EXPECT_EQ(Range.Result.BoardSize, MAX_int32);
	ASSERT_EQ(Range.Result.Scores.Num(), 5) << "one more than asked, the bad id left out";
	// With the bad id gone, p0, p1, p2, p4 and p5 remain, so index 3 holds p4.
	EXPECT_EQ(Range.Result.Scores[3].AccountId, TEXT("p4"));
	// Unlike the board size, a score is not capped but keeps its low 32 bits: 5000000000 -
	// 4294967296 = 705032704.
	EXPECT_EQ(Range.Result.Scores[0].Score, static_cast<int32>(5000000000LL)) << "scores come back in 32 bits";
	// A negative start and a count one above the maximum both fail the request, and neither is
	// trimmed to fit.
	EXPECT_EQ(Await(Social()->RequestTimelessTowerScoresInRange(-1, 4)).Outcome, ESocialTestOutcome::Failed);
	EXPECT_EQ(Await(Social()->RequestTimelessTowerScoresInRange(0, UCorvainSocialManager::MaxRangeCount + 1)).Outcome, ESocialTestOutcome::Failed);
	SignIn(FString());
	EXPECT_EQ(Await(Social()->RequestTimelessTowerPlayerScore()).Outcome, ESocialTestOutcome::Failed) << "no account to ask for";
}
