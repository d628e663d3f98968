/*
 * Takes a player's ghost replay through its life as a corpse on the server: uploaded, stored under
 * a room and biome, fetched by another player and checked. The first test works on a bare social
 * manager and covers the room ids and names that the uploads depend on. The others go through the
 * fixture, where Services holds the stored objects until UseCannedServer puts queued replies from
 * Canned in their place. Await runs a request to its end and yields its outcome and result, so a
 * canned reply has to be queued before the request that takes it.
 */
#include "CoreMinimal.h"
#include "Game/Social/SocialCorpseScore.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Misc/Base64.h"
#include "SocialServicesTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace
{
	class FSocialCorpseRequestTest : public FSocialServicesTest
	{
	protected:
		// One snapshot is the least an upload needs, because the corpse's place is taken from the
		// snapshot's root translation: Start (10, -20, 30) comes back as the relative location. A
		// replay without a snapshot makes the upload fail.
		FSocialGhostReplay Replay(const FVector& Start, int64 RoomId) const
		{
			FSocialGhostReplay Made;
			Made.RoomId = RoomId;
			FSocialGhostReplaySnapshot& Snapshot = Made.Snapshots.AddDefaulted_GetRef();
			Snapshot.RootTransform.SetTranslation(Start);
			return Made;
		}
	};
}

TEST(SocialRoomNames, IdsHashTheNameOverTheBiomeAndNamesSplitAtTheFirstDot)
{
	UCorvainSocialManager* Social = NewObject<UCorvainSocialManager>();
	// The biome sits in the low byte of an id and the hash of the name above it, so an empty name
	// leaves the biome's value alone.
	EXPECT_EQ(Social->GetRoomId(FString(), EBiome::Swamp), static_cast<int64>(EBiome::Swamp)) << "no bytes hashed";
	const int64 Id = Social->GetRoomId(TEXT("Hall_Large"), EBiome::Swamp);
	EXPECT_EQ(Id & 0xFF, static_cast<int64>(EBiome::Swamp));
	EXPECT_GE(Id, 0);
	// Eight bits of biome leave 32 for what lies above them, 40 in all, which keeps the id
	// positive in an int64.
	EXPECT_LT(Id, 1LL << 40);
	// An id the table does not hold gives a placeholder with the number in it. That text has no
	// dot, which is why it turns up again in the split cases below.
	EXPECT_EQ(Social->GetRoomName(5), TEXT("Unknown Id[5]"));
	Social->BuildRoomNames({TEXT("Hall_Large")});
	EXPECT_EQ(Social->GetRoomName(Id), TEXT("Swamp.Hall_Large"));
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Biome;
		const TCHAR* Room;
	};
	// Only the first dot counts: "A.b.c" gives "A" and "b.c". Without a dot both halves come out
	// empty, while a leading dot leaves just the biome empty.
	const FCase Cases[] = {
		{TEXT("Swamp.Hall_Large"), TEXT("Swamp"), TEXT("Hall_Large")},
		{TEXT("A.b.c"), TEXT("A"), TEXT("b.c")},
		{TEXT("Unknown Id[5]"), TEXT(""), TEXT("")},
		{TEXT(".x"), TEXT(""), TEXT("x")},
	};
	for (const FCase& Case : Cases)
	{
		// The old text in both outputs shows that SplitRoomName overwrites them even when a half
		// is empty.
		FString Biome = TEXT("old");
		FString Room = TEXT("old");
		UCorvainSocialManager::SplitRoomName(Case.Name, Biome, Room);
		EXPECT_EQ(Biome, Case.Biome) << Case.Name;
		EXPECT_EQ(Room, Case.Room) << Case.Name;
	}
}

TEST_F(FSocialCorpseRequestTest, AnUploadedReplayComesBackForItsRoomAsItsUploadersCorpse)
{
	// The replay carries a room id, not a name. The table turns that id into the biome and room of
	// the address, and without an entry both would be stored empty.
	Social()->BuildRoomNames({TEXT("Hall_Large")});
	const int64 RoomId = Social()->GetRoomId(TEXT("Hall_Large"), EBiome::Swamp);
	FSocialGhostReplay Uploaded = Replay(FVector(10.f, -20.f, 30.f), RoomId);
	ASSERT_EQ(Await(Social()->SubmitCorpseData({Uploaded})).Outcome, ESocialTestOutcome::Succeeded);
	ASSERT_EQ(Services.GetObjects().size(), 1u);
	EXPECT_EQ(Services.GetObjects()[0].Biome, "Swamp");
	EXPECT_EQ(Services.GetObjects()[0].Room, "Hall_Large");
	EXPECT_EQ(Services.GetObjects()[0].Y, -20.f);

	// The fetch is made by someone other than the uploader, so finding player-1 in the result
	// proves that the account comes from the stored object and not from whoever is signed in.
	SignIn(TEXT("player-2"));
	const auto Fetched = Await(Social()->RequestFitCorpseData(TEXT("Hall_Large"), TEXT("Swamp")));
	ASSERT_EQ(Fetched.Outcome, ESocialTestOutcome::Succeeded);
	EXPECT_EQ(Fetched.Result.AccountId, TEXT("player-1"));
	EXPECT_EQ(Fetched.Result.RoomId, RoomId);
	EXPECT_EQ(Fetched.Result.RelativeLocation, FVector(10.f, -20.f, 30.f));
	EXPECT_EQ(Fetched.Result.GhostReplay, Uploaded.GetSerializedData());
	// This is compared as a list of pairs, so the order of the parameters matters as well as their
	// values.
	const std::vector<std::pair<std::string, std::string>> Query = {{"address.room", "Hall_Large"}, {"address.biome", "Swamp"}, {"type", "corpse_replay"}, {"dataFormat", "7"}};
	// Searching one local copy keeps begin, end and the found iterator in the same container.
	const auto Requests = Services.GetRequests();
	const auto Random = std::find_if(Requests.begin(), Requests.end(), [](const FRecordedHttpRequest& Request) { return Request.Path() == "/gs-quillark/objects/v1/ns/main/objects:random"; });
	ASSERT_NE(Random, Requests.end());
	EXPECT_EQ(Random->Query(), Query);
	EXPECT_EQ(Requests.back().Query(), (std::vector<std::pair<std::string, std::string>>{{"ids", "player-1"}})) << "the owner's name is looked up";
	EXPECT_EQ(Await(Social()->RequestFitCorpseData(TEXT("Other"), TEXT("Swamp"))).Outcome, ESocialTestOutcome::Failed) << "none stored there";
}

TEST_F(FSocialCorpseRequestTest, AnUploadSucceedsOnlyWhenEveryReplayWasStored)
{
	EXPECT_EQ(Await(Social()->SubmitCorpseData({})).Outcome, ESocialTestOutcome::Succeeded) << "nothing to send";
	EXPECT_EQ(Services.GetRequestCount(), 0u);
	FSocialGhostReplay NoSnapshot;
	EXPECT_EQ(Await(Social()->SubmitCorpseData({Replay(FVector::ZeroVector, 1), NoSnapshot})).Outcome, ESocialTestOutcome::Failed) << "a replay with no place is a failed upload";
	// A failed batch is not rolled back: the outcome is Failed, yet the replay that had a place
	// stays stored.
	EXPECT_EQ(Services.GetObjects().size(), 1u) << "the other is still sent";

	UseCannedServer();
	// The replies are one for each replay, a success and then a server error, so a single stored
	// replay is not enough for the batch to succeed.
	Canned.Enqueue({200, "{\"id\": \"o1\"}"});
	Canned.Enqueue({500, "{\"code\": 500, \"message\": \"down\"}"});
	EXPECT_EQ(Await(Social()->SubmitCorpseData({Replay(FVector::ZeroVector, 1), Replay(FVector::ZeroVector, 2)})).Outcome, ESocialTestOutcome::Failed);
	EXPECT_EQ(Canned.GetRequestCount(), 2u) << "both sent at once";
	// A room the name table does not know files its corpse under no address.
	const nlohmann::json Body = nlohmann::json::parse(Canned.GetRequests()[0].Body);
	EXPECT_EQ(Body["address"]["biome"], "");
	EXPECT_EQ(Body["address"]["room"], "");
}

TEST_F(FSocialCorpseRequestTest, AFetchedObjectIsOtherPlayersDataAndChecked)
{
	UseCannedServer();
	FSocialCorpseScore Container;
	// The container names an account that differs from the creator in the reply, so the good case
	// can tell which of the two reaches the result.
	Container.Corpses.AddDefaulted_GetRef().AccountId = TEXT("written-inside");
	const std::string Data = TCHAR_TO_UTF8(*FBase64::Encode(Container.GetSerializedData(true)));
	struct FCase
	{
		const char* Name;
		std::string Body;
		ESocialTestOutcome Outcome;
	};
	// Each failing row spoils one field of the good object. "AAAA" is valid Base64 for three
	// bytes, so that row gets past decoding and has to be refused when the container is read.
	const FCase Cases[] = {
		{"a good object", "{\"id\": \"o-1\", \"creator\": \"owner_1\", \"data\": \"" + Data + "\"}", ESocialTestOutcome::Succeeded},
		{"a creator that is no service id", "{\"id\": \"o-1\", \"creator\": \"../owner\", \"data\": \"" + Data + "\"}", ESocialTestOutcome::Failed},
		{"an object id that is no service id", "{\"id\": \"o 1\", \"creator\": \"owner_1\", \"data\": \"" + Data + "\"}", ESocialTestOutcome::Failed},
		{"data that is not Base64", "{\"id\": \"o-1\", \"creator\": \"owner_1\", \"data\": \"%%%\"}", ESocialTestOutcome::Failed},
		{"no container", "{\"id\": \"o-1\", \"creator\": \"owner_1\", \"data\": \"AAAA\"}", ESocialTestOutcome::Failed},
	};
	for (const FCase& Case : Cases)
	{
		Canned.Enqueue({200, Case.Body});
		const auto Fetched = Await(Social()->RequestFitCorpseData(FString(), FString()));
		EXPECT_EQ(Fetched.Outcome, Case.Outcome) << Case.Name;
		if (Case.Outcome == ESocialTestOutcome::Succeeded)
		{
			EXPECT_EQ(Fetched.Result.AccountId, TEXT("owner_1")) << "the creator, not what the uploader wrote";
		}
	}
	const std::vector<std::pair<std::string, std::string>> Query = {{"type", "corpse_replay"}, {"dataFormat", "7"}};
	EXPECT_EQ(Canned.GetRequests()[0].Query(), Query) << "empty halves are not asked for";
}
