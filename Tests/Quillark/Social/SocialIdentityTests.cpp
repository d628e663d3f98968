// Player identity: names asked and cached, the batch look-up against a loopback account service,
// avatars (the platform's picture or the initial letter, checked on the pixels), friends of a
// platform, the fixed outcomes of the identity requests, and the group bucket.
#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Game/Social/SocialFriend.h"
#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpModule.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlineUserInterface.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemModule.h"
#include "Misc/ConfigCacheIni.h"
#include "NimbrelSettings.h"
#include "SocialNetTest.h"
#include "SocialOnlineTestTypes.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	// A platform user with a display name and, when given, a picture.
	class FTestOnlineUser final : public FOnlineUser
	{
	public:
		// Id and name are separate, so a test can give an empty name together with a usable id.
		// The type part of the id is fixed to "Test".
		FTestOnlineUser(const FString& InId, const FString& InName)
			: Id(MakeShared<FUniqueNetId>(InId, FName(TEXT("Test"))))
			, Name(InName)
		{
		}

		virtual FUniqueNetIdRef GetUserId() const override { return Id; }
		virtual FString GetRealName() const override { return Name; }
		virtual FString GetDisplayName(const FString& Platform) const override { return Name; }
		virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const override { return false; }
		// Copies the fields out whatever they hold, even when there is no picture, so a test can
		// announce a size that does not match the bytes. The return value alone says whether a
		// picture exists.
		virtual bool GetAvatar(int32& OutWidth, int32& OutHeight, TArray<uint8>& OutRGBA) const override
		{
			OutWidth = Width;
			OutHeight = Height;
			OutRGBA = Rgba;
			return bHasAvatar;
		}

		FUniqueNetIdRef Id;
		FString Name;
		// Set by the test after construction. Left as they are, these fields describe a user
		// without a picture.
		bool bHasAvatar = false;
		int32 Width = 0;
		int32 Height = 0;
		TArray<uint8> Rgba;
	};

	// Gives each test its own loopback server and game instance. Server is a member, so it exists
	// before SetUp asks for its address and is destroyed only after TearDown has ticked the last
	// requests.
	class FSocialIdentityTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// GConfig keeps settings per file name, so the write below and the later reads need
			// one. A name is supplied only when none is set yet.
			if (GEngineIni.IsEmpty())
			{
				GEngineIni = TEXT("SocialTestsEngine.ini");
			}
			// The address belongs to this test's server, so it is written anew each time, and
			// before Init so that it is in place for everything Init starts.
			GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Server.GetBaseUrl()), GEngineIni);
			Instance = NewObject<USocialTestGameInstance>(GetTransientPackage());
			// The fixture holds a raw pointer the garbage collector does not see, so the instance
			// is rooted until TearDown.
			Instance->AddToRoot();
			Instance->Init();
		}

		virtual void TearDown() override
		{
			// Gives replies still under way a few frames to arrive while the instance and the
			// server both exist.
			TickHttpFrames(5);
			Instance->RemoveFromRoot();
		}

		USocialTestManager* Social() const { return Instance->Social(); }

		// The batch look-up of Count ids "id1".."idCount"; true when its completion ran.
		struct FLookUp
		{
			// A count instead of a flag, so a completion that ran twice would show as 2.
			int32 Completions = 0;
			bool bResult = false;
		};
		// Starts the look-up and returns at once; the caller ticks HTTP until Completions leaves
		// 0. The result is shared with the lambda, so a completion that comes after the test has
		// returned still writes to live memory.
		TSharedRef<FLookUp> StartLookUp(int32 Count)
		{
			TSharedPtr<TArray<FString>> Ids = MakeShared<TArray<FString>>();
			// Ids run upward from id1, so with Count 65 the last element is id65. Range lists ids
			// downward, which is the order the batches are expected in.
			for (int32 Index = 1; Index <= Count; ++Index)
			{
				Ids->Add(FString::Printf(TEXT("id%d"), Index));
			}
			TSharedRef<FLookUp> LookUp = MakeShared<FLookUp>();
			ResolveUsernames(Social(), Ids, FSocialResolveUsernamesComplete::CreateLambda([LookUp](bool bSuccess) {
				++LookUp->Completions;
				LookUp->bResult = bSuccess;
			}));
			return LookUp;
		}

		// Builds the reply without escaping, so ids and prefix must hold no quotes or backslashes.
		// The id "id30" with the default prefix gives one account named "Name of id30"; an empty
		// Ids gives an empty account list.
		static std::string AccountsReply(const std::vector<std::string>& Ids, const std::string& Prefix = "Name of ")
		{
			std::string Body = "{\"accounts\":[";
			for (size_t Index = 0; Index < Ids.size(); ++Index)
			{
				// The conditional yields a plain character pointer; the std::string to its right
				// is what makes the + a concatenation.
				Body += (Index > 0 ? "," : "") + std::string("{\"id\":\"") + Ids[Index] + "\",\"displayName\":\"" + Prefix + Ids[Index] + "\"}";
			}
			return Body + "]}";
		}

		// The "ids" of each request the service received.
		std::vector<std::vector<std::string>> SentBatches() const
		{
			// One entry per request, even for a request without ids, so the size of the result is
			// the number of requests. The key "ids" repeats within a query and its values keep the
			// order they were sent in.
			std::vector<std::vector<std::string>> Batches;
			for (const FRecordedHttpRequest& Request : Server.GetRequests())
			{
				std::vector<std::string>& Ids = Batches.emplace_back();
				for (const auto& [Key, Value] : Request.Query())
				{
					if (Key == "ids")
					{
						Ids.push_back(Value);
					}
				}
			}
			return Batches;
		}

		// Both ends are included and the ids run downward: Range(5, 1) gives id5, id4, id3, id2,
		// id1. A DownTo above From gives an empty list.
		static std::vector<std::string> Range(int32 From, int32 DownTo)
		{
			std::vector<std::string> Ids;
			for (int32 Index = From; Index >= DownTo; --Index)
			{
				Ids.push_back("id" + std::to_string(Index));
			}
			return Ids;
		}

		FLoopbackHttpServer Server;
		USocialTestGameInstance* Instance = nullptr;
	};
}

TEST_F(FSocialIdentityTest, NamesAreAskedOnceAndCached)
{
	// The first call has no name to give yet, so it returns an empty string and queues a request.
	// Nothing polls the tasks in this test, so that request stays pending and the count shows
	// whether the second call added another.
	EXPECT_EQ(Social()->ResolveUsername(TEXT("7")), TEXT(""));
	EXPECT_EQ(Social()->ResolveUsername(TEXT("7")), TEXT(""));
	EXPECT_EQ(Social()->GetNumPendingTasks(), 1) << "two calls for one unresolved id queue one request";

	// A name can be cached without any earlier request for its id. The count of 1 below is still
	// the request for id 7.
	Social()->CacheResolvedUsername(TEXT("8"), TEXT("Ana"));
	EXPECT_EQ(Social()->ResolveUsername(TEXT("8")), TEXT("Ana"));
	EXPECT_EQ(Social()->GetNumPendingTasks(), 1) << "a cached name asks nothing";
	Social()->CacheResolvedUsername(TEXT("8"), TEXT("Bea"));
	EXPECT_EQ(Social()->ResolveUsername(TEXT("8")), TEXT("Bea")) << "a later name replaces it";
}

TEST_F(FSocialIdentityTest, AFailedNameRequestFreesItsSlotAndWaitsAMinute)
{
	Social()->ResolveUsername(TEXT("7"));
	// ResolveUsername only queues; this poll starts the task, which also ends within it.
	Social()->PollTasks(0.0f);
	EXPECT_EQ(Social()->GetNumActiveTasks(), 0) << "no back-end answers it: it fails as it starts, holding no slot";
	EXPECT_FALSE(Social()->GetResolvedUsernames().Contains(TEXT("7"))) << "the failure removes the empty entry";
	Social()->ResolveUsername(TEXT("7"));
	// The count is 0 because the failed request has left the queue and the second call added none.
	// Only the start of the wait is checked; no step here moves the clock on.
	EXPECT_EQ(Social()->GetNumPendingTasks(), 0) << "a failed id is not asked again at once";

	// A cancelled request (a disconnect) is no failure: the next call asks again.
	Social()->ResolveUsername(TEXT("9"));
	// Id 9 is used because 7 is held back by its failure. It is cancelled while still pending,
	// before any poll has started it.
	Social()->CancelAllTasks();
	Social()->PollTasks(0.0f);
	EXPECT_FALSE(Social()->GetResolvedUsernames().Contains(TEXT("9")));
	Social()->ResolveUsername(TEXT("9"));
	// The one pending request is the new one for id 9; the cancelled one no longer counts.
	EXPECT_EQ(Social()->GetNumPendingTasks(), 1);
}

TEST_F(FSocialIdentityTest, TheBatchLookUpAsksThirtyAtATimeFromTheEnd)
{
	// Replies are given out in the order queued, so each must fit the batch asked at that point.
	// 65 ids taken 30 at a time from the end give 65 to 36, 35 to 6 and a short last batch of 5 to
	// 1.
	Server.Enqueue({200, AccountsReply(Range(65, 36))});
	Server.Enqueue({200, AccountsReply(Range(35, 6))});
	Server.Enqueue({200, AccountsReply(Range(5, 1))});
	TSharedRef<FLookUp> LookUp = StartLookUp(65);
	ASSERT_TRUE(TickHttpUntil([&] { return LookUp->Completions > 0; }));
	// Ticks on past the completion, so that a second completion or a fourth request would show in
	// the checks below.
	TickHttpFrames(10);
	EXPECT_EQ(LookUp->Completions, 1);
	EXPECT_TRUE(LookUp->bResult);
	const std::vector<std::vector<std::string>> Batches = SentBatches();
	ASSERT_EQ(Batches.size(), 3u);
	EXPECT_EQ(Batches[0], Range(65, 36)) << "the 65th id down to the 36th";
	EXPECT_EQ(Batches[1], Range(35, 6));
	EXPECT_EQ(Batches[2], Range(5, 1));
	// One id from the first batch and the very last id of the third, so both a full reply and the
	// short one are seen to reach the cache.
	EXPECT_EQ(Social()->ResolveUsername(TEXT("id40")), TEXT("Name of id40"));
	EXPECT_EQ(Social()->ResolveUsername(TEXT("id1")), TEXT("Name of id1"));
}

TEST_F(FSocialIdentityTest, AFailedOrOversizedBatchEndsTheLookUp)
{
	// Second answers the batch of ids 35 to 6; the first batch succeeds in each case.
	struct FCase
	{
		const char* Name;
		FCannedHttpResponse Second;
	};
	// Range(40, 5) is 36 accounts for a batch of 30. An id of 129 bytes is the first length past
	// the limit, and the long name is 129 letters followed by "id30", 133 bytes in all.
	const FCase Cases[] = {
		{"the service refuses", {500, "{}"}},
		{"more accounts than asked", {200, AccountsReply(Range(40, 5))}},
		{"an id over 128 bytes", {200, AccountsReply({std::string(129, 'a')})}},
		{"a name over 128 bytes", {200, AccountsReply({"id30"}, std::string(129, 'n'))}},
	};
	for (const FCase& Case : Cases)
	{
		Server.Enqueue({200, AccountsReply(Range(65, 36))});
		Server.Enqueue(Case.Second);
		// The server counts requests across all the cases, so each case is measured by the
		// difference: the first batch and the refused second one make 2.
		const size_t Before = Server.GetRequestCount();
		TSharedRef<FLookUp> LookUp = StartLookUp(65);
		ASSERT_TRUE(TickHttpUntil([&] { return LookUp->Completions > 0; })) << Case.Name;
		TickHttpFrames(10);
		EXPECT_EQ(LookUp->Completions, 1) << Case.Name;
		EXPECT_FALSE(LookUp->bResult) << Case.Name;
		EXPECT_EQ(Server.GetRequestCount() - Before, 2u) << "the third batch is never sent: " << Case.Name;
		EXPECT_EQ(Social()->ResolveUsername(TEXT("id50")), TEXT("Name of id50")) << "the first batch's names stay: " << Case.Name;
		EXPECT_NE(Social()->ResolveUsername(TEXT("id30")), FString(std::string(129, 'n').c_str())) << Case.Name;
	}
}

TEST_F(FSocialIdentityTest, NoIdsCompleteAtOnceAndIdsThatWouldChangeTheQueryAreNotSent)
{
	// Count 0 passes an empty array and -1 leaves the pointer null. Both mean there is nothing to
	// look up, which counts as success.
	for (const int32 Count : {0, -1})
	{
		int32 Completions = 0;
		bool bResult = false;
		TSharedPtr<TArray<FString>> Ids;
		if (Count == 0)
		{
			Ids = MakeShared<TArray<FString>>();
		}
		// The completion is expected to run inside this call, which is why the checks follow
		// without a tick and the locals can be captured by reference.
		ResolveUsernames(Social(), Ids, FSocialResolveUsernamesComplete::CreateLambda([&](bool bSuccess) {
			++Completions;
			bResult = bSuccess;
		}));
		EXPECT_EQ(Completions, 1);
		EXPECT_TRUE(bResult);
	}
	EXPECT_EQ(Server.GetRequestCount(), 0u);

	Server.Enqueue({200, AccountsReply({"ok-1"})});
	// Put into the query as they are, the second id would add another "ids" parameter and the
	// third a space. Such ids are left out and the look-up goes on with the rest, so one of the
	// three is asked for.
	TSharedPtr<TArray<FString>> Ids = MakeShared<TArray<FString>>(TArray<FString>({TEXT("ok-1"), TEXT("x&ids=evil"), TEXT("a b")}));
	int32 Completions = 0;
	ResolveUsernames(Social(), Ids, FSocialResolveUsernamesComplete::CreateLambda([&](bool) { ++Completions; }));
	ASSERT_TRUE(TickHttpUntil([&] { return Completions > 0; }));
	ASSERT_EQ(SentBatches().size(), 1u);
	EXPECT_EQ(SentBatches()[0], std::vector<std::string>({"ok-1"}));
}

TEST_F(FSocialIdentityTest, AnAvatarIsMadeOncePerUser)
{
	FTestOnlineUser User(TEXT("steam-1"), TEXT("bob"));
	UTexture2D* First = Social()->GetUserAvatarTexture2D(User);
	ASSERT_NE(First, nullptr);
	// The same pointer comes back, so the second call found the first texture instead of making
	// another.
	EXPECT_EQ(Social()->GetUserAvatarTexture2D(User), First);
	// The texture's object name is built from the user's id, not from the display name "bob".
	EXPECT_EQ(First->GetName(), TEXT("steam-1_online_avatar"));
	// A single resource update shows that the second call did not upload the pixels again either.
	EXPECT_EQ(First->GetResourceUpdateCount(), 1);
}

TEST_F(FSocialIdentityTest, AUserWithoutAPictureGetsTheCapitalInitial)
{
	// The reference: the capital letter drawn as the avatar draws it.
	auto Draw = [](const FString& Text) {
		// Size, font, position, scale and colours must match the avatar's own drawing, because the
		// pixels are compared exactly. A change to how the avatar is drawn has to be repeated
		// here.
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		Target->ClearColor = FLinearColor::Black;
		Target->InitAutoFormat(64, 64);
		UCanvas* Canvas = NewObject<UCanvas>(GetTransientPackage());
		Canvas->SetRenderTarget(Target);
		Canvas->DrawText(UFont::GetMediumFont(), Text, FVector2D(32, 32), 30, FLinearColor::White, true, true);
		return Target->GetPixels();
	};
	const TArray<FColor> CapitalB = Draw(TEXT("B"));
	ASSERT_NE(CapitalB, Draw(TEXT("b"))) << "the letters must differ for the check to mean anything";

	FTestOnlineUser User(TEXT("u-2"), TEXT("bob"));
	UTexture2D* Avatar = Social()->GetUserAvatarTexture2D(User);
	ASSERT_NE(Avatar, nullptr);
	EXPECT_EQ(Avatar->GetPixelFormat(), PF_B8G8R8A8);
	ASSERT_EQ(Avatar->GetSizeX(), 64);
	// The image is read as four tightly packed bytes a pixel, so pixel n begins at byte n * 4.
	const uint8* Bytes = static_cast<const uint8*>(Avatar->GetPlatformData()->Mips[0].BulkData.LockReadOnly());
	// Counts the bright pixels of the reference. Without it, two blank images would compare equal
	// and pass.
	int32 Ink = 0;
	for (int32 Index = 0; Index < CapitalB.Num(); ++Index)
	{
		// This format stores blue first, while the FColor constructor takes red, green, blue,
		// alpha; hence the offsets 2, 1, 0, 3. Pixel 10 is bytes 40 to 43, with its red at 42.
		ASSERT_EQ(FColor(Bytes[Index * 4 + 2], Bytes[Index * 4 + 1], Bytes[Index * 4 + 0], Bytes[Index * 4 + 3]), CapitalB[Index]) << "pixel " << Index;
		Ink += CapitalB[Index].R > 128 ? 1 : 0;
	}
	EXPECT_GT(Ink, 30) << "white ink on black";

	// There is no first letter to draw here, yet an avatar is still made, with nothing drawn on
	// it.
	FTestOnlineUser Nameless(TEXT("u-3"), TEXT(""));
	const UTexture2D* Black = Social()->GetUserAvatarTexture2D(Nameless);
	const uint8* BlackBytes = static_cast<const uint8*>(Black->GetPlatformData()->Mips[0].BulkData.LockReadOnly());
	for (int32 Index = 0; Index < 64 * 64; ++Index)
	{
		// Offset 2 is the red byte, which white ink would lift above 0.
		ASSERT_EQ(BlackBytes[Index * 4 + 2], 0) << "an empty name gives a black image";
	}
}

TEST_F(FSocialIdentityTest, APlatformPictureIsTakenOnlyWithASaneSize)
{
	// Bytes is the length of the picture data, kept apart from Width and Height so that the two
	// can disagree.
	struct FCase
	{
		const TCHAR* Name;
		int32 Width;
		int32 Height;
		int32 Bytes;
		bool bTaken;
	};
	// 2 x 3 pixels of four bytes need 24 bytes, so 23 is one short. The 513 x 1 picture brings all
	// its 2052 bytes, so its width alone rules it out. With no width, 0 bytes is even the matching
	// length, and the size is still refused.
	const FCase Cases[] = {
		{TEXT("2 x 3"), 2, 3, 24, true},
		{TEXT("bytes short of the size"), 2, 3, 23, false},
		{TEXT("larger than 512"), 513, 1, 513 * 4, false},
		{TEXT("no width"), 0, 3, 0, false},
	};
	int32 UserIndex = 0;
	for (const FCase& Case : Cases)
	{
		// Each case gets a new id, p-0 to p-3. An avatar is made once per user, so with a repeated
		// id a case could be handed the texture of an earlier one.
		FTestOnlineUser User(FString::Printf(TEXT("p-%d"), UserIndex++), TEXT("Zed"));
		User.bHasAvatar = true;
		User.Width = Case.Width;
		User.Height = Case.Height;
		for (int32 Index = 0; Index < Case.Bytes; ++Index)
		{
			// For the 24 bytes of the accepted picture this gives 0, 7, 14 and so on up to 161,
			// all different, so swapped channels or shifted rows would show in the comparison.
			User.Rgba.Add(static_cast<uint8>(Index * 7));
		}
		const UTexture2D* Avatar = Social()->GetUserAvatarTexture2D(User);
		ASSERT_NE(Avatar, nullptr) << Case.Name;
		if (Case.bTaken)
		{
			// The platform's picture is kept in RGBA order while the drawn letter is BGRA, so the
			// pixel format tells which of the two was used.
			EXPECT_EQ(Avatar->GetPixelFormat(), PF_R8G8B8A8) << Case.Name;
			EXPECT_EQ(Avatar->GetSizeX(), Case.Width);
			const uint8* Bytes = static_cast<const uint8*>(Avatar->GetPlatformData()->Mips[0].BulkData.LockReadOnly());
			EXPECT_EQ(TArray<uint8>(Bytes, Case.Bytes), User.Rgba) << Case.Name;
		}
		else
		{
			EXPECT_EQ(Avatar->GetPixelFormat(), PF_B8G8R8A8) << "the initial letter instead: " << Case.Name;
			EXPECT_EQ(Avatar->GetSizeX(), 64) << Case.Name;
		}
	}
}

TEST_F(FSocialIdentityTest, TheIdentityRequestsEndAsTheirTasksSay)
{
	// Counts instead of flags, so a callback that ran twice would not pass as one.
	struct FOutcome
	{
		int32 Succeeded = 0;
		int32 Failed = 0;
	};
	FOutcome Profile;
	FOutcome Restrictions;
	FOutcome BlockList;
	FOutcome Friends;
	// Starts from the opposite of the expected answer, so the check after the polls can only pass
	// if the answer was really stored.
	Social()->SetIsPlayerCommunicationRestricted(true);
	// Here and in the next two requests Succeeded grows by the truth of a condition. A success
	// with an unexpected result adds 0 and so fails the check for 1.
	Social()->RetrieveAdvancedProfile()
		.OnSuccess([&](const FSocialGetAdvancedProfileResult& Result) { Profile.Succeeded += Result.Confidence == 0 && Result.PercentileRank == 0; })
		.OnFailure([&] { ++Profile.Failed; });
	Social()->RetrieveCommunicationRestrictions()
		.OnSuccess([&](const FSocialGetCommunicationRestrictionsResult& Result) { Restrictions.Succeeded += !Result.bRestricted; })
		.OnFailure([&] { ++Restrictions.Failed; });
	Social()->RetrieveBlockList()
		.OnSuccess([&](const FSocialGetBlockListResult& Result) { BlockList.Succeeded += Result.BlockList.Num() == 0; })
		.OnFailure([&] { ++BlockList.Failed; });
	Social()->RetrieveFriendsList()
		.OnSuccess([&](const FSocialGetFriendsListResult&) { ++Friends.Succeeded; })
		.OnFailure([&] { ++Friends.Failed; });
	// All four requests are made before the first poll and must have ended after the third.
	for (int32 Poll = 0; Poll < 3; ++Poll)
	{
		Social()->PollTasks(0.0f);
	}
	EXPECT_EQ(Profile.Succeeded, 1);
	EXPECT_EQ(Restrictions.Succeeded, 1);
	EXPECT_FALSE(Social()->IsPlayerCommunicationRestricted()) << "the restriction answer is stored";
	EXPECT_EQ(BlockList.Succeeded, 1);
	EXPECT_EQ(Friends.Failed, 1) << "the friends list has no service here";
	EXPECT_EQ(Profile.Failed + Restrictions.Failed + BlockList.Failed + Friends.Succeeded, 0);
}

TEST_F(FSocialIdentityTest, TheGroupBucketNeedsAStoredConfidentHighRankingProfile)
{
	struct FCase
	{
		bool bStored;
		int32 Confidence;
		int32 PercentileRank;
		int32 Bucket;
	};
	// Bucket 1 takes a stored profile, a confidence of at least 75 and a rank of at least 90. The
	// second row sits exactly on both limits, the third and fourth miss one of them by 1, and the
	// first has full marks but is not stored.
	const FCase Cases[] = {{false, 100, 100, 0}, {true, 75, 90, 1}, {true, 74, 100, 0}, {true, 100, 89, 0}, {true, 0, 0, 0}};
	for (const FCase& Case : Cases)
	{
		FSocialGetAdvancedProfileResult Profile;
		Profile.Confidence = Case.Confidence;
		Profile.PercentileRank = Case.PercentileRank;
		Social()->SetAdvancedProfile(Profile, Case.bStored);
		EXPECT_EQ(Social()->GetGroupBucket(), Case.Bucket) << Case.bStored << " " << Case.Confidence << " " << Case.PercentileRank;
	}
}

namespace
{
	// The name doubles as the unique id, and the presence stays at its defaults.
	class FTestFriend final : public FOnlineFriend
	{
	public:
		explicit FTestFriend(const FString& InName)
			: Id(MakeShared<FUniqueNetId>(InName, FName(TEXT("Test"))))
			, Name(InName)
		{
		}
		virtual FUniqueNetIdRef GetUserId() const override { return Id; }
		virtual FString GetRealName() const override { return Name; }
		virtual FString GetDisplayName(const FString& Platform) const override { return Name; }
		virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const override { return false; }
		virtual EInviteStatus::Type GetInviteStatus() const override { return EInviteStatus::Accepted; }
		virtual const FOnlineUserPresence& GetPresence() const override { return Presence; }

		FUniqueNetIdRef Id;
		FString Name;
		FOnlineUserPresence Presence;
	};

	// The friends lists of a test platform: one list read, the user and list each read asked for.
	class FTestFriends final : public IOnlineFriends
	{
	public:
		// Reports a started read but never calls the delegate; bRead alone decides whether a list
		// is there.
		virtual bool ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate) override { return true; }
		// Notes the user and list name before looking at bRead, so a refused read leaves its trace
		// in Asked too. On success the caller's array is replaced, not extended; on failure it is
		// left alone.
		virtual bool GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends) override
		{
			Asked.Add(FString::Printf(TEXT("%d %s"), LocalUserNum, *ListName));
			if (!bRead)
			{
				return false;
			}
			OutFriends = Friends;
			return true;
		}
		virtual TSharedPtr<FOnlineFriend> GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName) override { return nullptr; }

		bool bRead = false;
		TArray<TSharedRef<FOnlineFriend>> Friends;
		TArray<FString> Asked;
	};

	class FTestFriendsSubsystem final : public FOnlineSubsystemImpl
	{
	public:
		FTestFriendsSubsystem()
			: FOnlineSubsystemImpl(FName(TEXT("SocialFriendsTest")), TEXT("0"))
		{
		}
		virtual TSharedPtr<IOnlineFriends> GetFriendsInterface() const override { return Friends; }

		// Held by its concrete type so a test can set bRead and Friends, while GetFriendsInterface
		// hands out the same object.
		TSharedPtr<FTestFriends> Friends = MakeShared<FTestFriends>();
	};

	class FSocialFriendsTest : public FSocialNetTest
	{
	protected:
		// Also runs after a failed ASSERT, so the registered factory and the platform it holds do
		// not stay behind for later tests.
		virtual void TearDown() override
		{
			FOnlineSubsystemModule::Get().UnregisterPlatformService(TEXT("SocialFriendsTest"));
			FSocialNetTest::TearDown();
		}
	};
}

TEST_F(FSocialFriendsTest, APlatformsDefaultFriendsOfTheFirstControllerAreAppended)
{
	TArray<FSocialFriend> Friends;
	EXPECT_FALSE(HostSocial()->GetGamePlatformFriends(EGamePlatform::Steam, TEXT("NoSuchPlatform"), Friends));

	TSharedPtr<FTestFriendsSubsystem, ESPMode::ThreadSafe> Platform = MakeShared<FTestFriendsSubsystem, ESPMode::ThreadSafe>();
	// The factory hands out this one object each time, so the test can read Asked and change the
	// list after the registration.
	FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("SocialFriendsTest"), [Platform](FName) -> IOnlineSubsystemPtr { return Platform; });
	// A user other than 0, so that code that simply used the first local user would be caught.
	ServerWorld->GetFirstPlayerController()->NetPlayerIndex = 2;
	EXPECT_FALSE(HostSocial()->GetGamePlatformFriends(EGamePlatform::Steam, TEXT("SocialFriendsTest"), Friends)) << "a list not read";
	EXPECT_EQ(Platform->Friends->Asked, TArray<FString>({TEXT("2 default")})) << "the first controller's user, the default list";

	Platform->Friends->bRead = true;
	Platform->Friends->Friends = {MakeShared<FTestFriend>(TEXT("Ana")), MakeShared<FTestFriend>(TEXT("Bo"))};
	// An entry of another platform goes in first: it must keep index 0, with Ana and Bo added
	// after it.
	Friends.Emplace(EGamePlatform::Epic, MakeShared<FTestFriend>(TEXT("Earlier")));
	ASSERT_TRUE(HostSocial()->GetGamePlatformFriends(EGamePlatform::Steam, TEXT("SocialFriendsTest"), Friends));
	ASSERT_EQ(Friends.Num(), 3) << "appended, not cleared";
	EXPECT_EQ(Friends[0].Friend->GetDisplayName(), TEXT("Earlier"));
	EXPECT_EQ(Friends[1].Friend->GetDisplayName(), TEXT("Ana")) << "in the list's order";
	EXPECT_EQ(Friends[2].Friend->GetDisplayName(), TEXT("Bo"));
	EXPECT_EQ(Friends[2].Platform, EGamePlatform::Steam);
}
