/*
 * Follows a generated map from the host's game state to a client's: size request, announced size,
 * chunks of bytes, and the rebuilt map in the client's level generation actor. Some tests put a
 * map or altered bytes on the server, spawn a client actor to set off the fetch and step until the
 * request state changes. Others send sizes and chunks through the relay themselves, or read the
 * bytes back on the server without a transfer. A fetch ends in Complete whether it worked or not,
 * so the failure flag and the actor's map tell the outcomes apart.
 */
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/PlayerController.h"
#include "GameStateTestFixture.h"
#include "Math/TranslationMatrix.h"
#include "Misc/Compression.h"
#include "UObject/Package.h"

namespace
{
class FMapTransferTest : public FGameStateCoopTest
{
protected:
	virtual void SetUp() override
	{
		FGameStateCoopTest::SetUp();
		// A fatal failure in the base SetUp only leaves that function, so it has to be asked for
		// here.
		if (HasFatalFailure())
		{
			return;
		}
		for (int32 Index = 0; Index < 3; ++Index)
		{
			// Room records name only content rooms: these live under "/Game/" without a file.
			const FString Name = FString::Printf(TEXT("MapTransferRoom%d"), Index);
			UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Tests/%s"), *Name));
			// SetUp runs for each test, and rooms rooted by an earlier one in the same process are
			// still there, so they are reused.
			ULevelGenRoomInfo* Info = FindObject<ULevelGenRoomInfo>(Package, *Name);
			if (Info == nullptr)
			{
				Info = NewObject<ULevelGenRoomInfo>(Package, FName(*Name));
				Info->AddToRoot();
			}
			Info->RoomName = Name;
			RoomInfos.Add(Info);
		}
	}

	// A generated map of three rooms, running on the server as the current biome's map.
	ULevelGenMap* RunMapOnServer()
	{
		ULevelGenMapIngame* Ingame = NewObject<ULevelGenMapIngame>(Server());
		ULevelGenMap* Map = NewObject<ULevelGenMap>(Ingame);
		Ingame->MapData = Map;
		Map->MapBounds = FBox(FVector(-10.f, -20.f, 0.f), FVector(3000.f, 2000.f, 400.f));
		for (int32 Index = 0; Index < RoomInfos.Num(); ++Index)
		{
			// Values differ from room to room so that a mix-up shows: room 2 stands at x = 2000,
			// has parent 1, carries Tag2 and has red 20. Room 0 gets parent -1, which means none.
			FLevelGenMapRoomInstance Room;
			Room.Room = RoomInfos[Index];
			Room.RoomTrn = FTranslationMatrix(FVector(1000.f * Index, 50.f, 0.f));
			Room.ParentRoom = Index - 1;
			Room.GenerationTags = {FName(*FString::Printf(TEXT("Tag%d"), Index)), FName(TEXT("Common"))};
			Room.DebugColor = FColor(10 * Index, 20, 30, 255);
			Map->Rooms.Add(Room);
		}
		UBiomeManager* Biomes = Server()->GetBiomeManager();
		Biomes->SetCurrentBiomeMap(Ingame, nullptr);
		Biomes->SetCurrentBiome(EBiome::AlienForest);
		// After this the server already holds the map's serialized bytes. A test that changes the
		// returned map has to call SerializeGeneratedMap again, or the client gets the old state.
		Biomes->SetCurrentBiomeState(EBiomeState::Running);
		return Map;
	}

	ARadudLevelGenActor* SpawnClientLevelGen() { return ClientWorld->SpawnActor<ARadudLevelGenActor>(); }

	bool ClientMapArrived(const ARadudLevelGenActor* LevelGen) const { return LevelGen->FinishedMap && LevelGen->FinishedMap->MapData; }

	// The server's relay for the client, as a host sends through it.
	AServerRelay* HostSideRelay() const { return AServerRelay::GetPlayerControllerServerRelay(ServerSidePC()); }

	// Waits until the client asks for the size; the server has no map, so it keeps asking.
	void WaitForSizeRequest()
	{
		SpawnClientLevelGen();
		// ASSERT_TRUE returns from this helper only, not from the calling test, and needs it to
		// return void.
		ASSERT_TRUE(StepUntil([&] { return Client()->GetClientMapDataRequestState() == EClientMapDataRequestState::RequestingSize; }, 400));
	}

	TArray<ULevelGenRoomInfo*> RoomInfos;
};

TEST_F(FMapTransferTest, ClientFetchesAMapOverTwoChunksAndRebuildsIt)
{
	const ULevelGenMap* Original = RunMapOnServer();
	TArray<uint8> Buffer = Server()->GetGeneratedMapData();
	// The header takes nine bytes: a marker, four for the raw size and four for the packed size.
	// Anything beyond is payload.
	ASSERT_GT(Buffer.Num(), 9);
	ASSERT_EQ(Buffer[0], 2);
	// Bytes after the compressed payload are carried along but not read.
	Buffer.SetNumZeroed(0xC000 + 1);
	Server()->SetGeneratedMapData(Buffer);

	ARadudLevelGenActor* LevelGen = SpawnClientLevelGen();
	ASSERT_TRUE(StepUntil([&] { return Client()->GetGeneratedMapData().Num() > 0; }, 600));
	// Waiting for the first bytes stops between the two chunks, where exactly one full chunk must
	// be there.
	EXPECT_EQ(Client()->GetGeneratedMapData().Num(), 0xC000);
	ASSERT_TRUE(StepUntil([&] { return ClientMapArrived(LevelGen); }, 600));

	EXPECT_EQ(Client()->GetClientMapDataRequestState(), EClientMapDataRequestState::Complete);
	// The padding counts here too, so this checks the second chunk, which the rebuilt map alone
	// would not show.
	EXPECT_EQ(Client()->GetGeneratedMapData(), Buffer);
	EXPECT_FALSE(Client()->HasGeneratedMapTransferFailed());
	const ULevelGenMap* Rebuilt = LevelGen->FinishedMap->MapData;
	EXPECT_EQ(Rebuilt->MapBounds, Original->MapBounds);
	ASSERT_EQ(Rebuilt->Rooms.Num(), Original->Rooms.Num());
	for (int32 Index = 0; Index < Original->Rooms.Num(); ++Index)
	{
		const FLevelGenMapRoomInstance& Want = Original->Rooms[Index];
		const FLevelGenMapRoomInstance& Got = Rebuilt->Rooms[Index];
		EXPECT_EQ(Got.Room, Want.Room) << Index;
		EXPECT_EQ(Got.RoomTrn, Want.RoomTrn) << Index;
		EXPECT_EQ(Got.ParentRoom, Want.ParentRoom) << Index;
		// Equal counts plus the Contains checks below compare the tags without asking for an
		// order.
		EXPECT_EQ(Got.GenerationTags.Num(), Want.GenerationTags.Num()) << Index;
		for (const FName& Tag : Want.GenerationTags)
		{
			EXPECT_TRUE(Got.GenerationTags.Contains(Tag)) << Index;
		}
		EXPECT_EQ(Got.DebugColor, Want.DebugColor) << Index;
		// RunMapOnServer sets only RoomTrn, so the rebuilt Transform is held against that matrix
		// and not against the original's Transform.
		EXPECT_TRUE(Got.Transform.Equals(FTransform(Want.RoomTrn))) << Index;
	}
	// The host never fetches.
	EXPECT_EQ(Server()->GetClientMapDataRequestState(), EClientMapDataRequestState::Complete);
}

TEST_F(FMapTransferTest, AnnouncedSizesOutsideTheBoundAreRefusedWithoutAllocating)
{
	// The largest int, one byte over the bound, nothing at all and a negative size.
	const int32 Sizes[] = {MAX_int32, ACorvainGameState::MaxGeneratedMapDataBytes + 1, 0, -4};
	for (const int32 Size : Sizes)
	{
		// A fresh fetch for each announcement.
		Client()->OnBiomeChanged(EBiome::NoBiome);
		WaitForSizeRequest();
		HostSideRelay()->ClientSetGeneratedMapDataSize(Size);
		// The state was RequestingSize just before, so Complete comes from this announcement and
		// not from the previous one.
		ASSERT_TRUE(StepUntil([&] { return Client()->GetClientMapDataRequestState() == EClientMapDataRequestState::Complete; })) << Size;
		EXPECT_TRUE(Client()->HasGeneratedMapTransferFailed()) << Size;
		// Capacity is checked because memory reserved for the announced size would not show in the
		// element count.
		EXPECT_LT(Client()->GetGeneratedMapDataCapacity(), 1024) << Size;
	}
}

TEST_F(FMapTransferTest, ChunksThatDoNotContinueTheAnnouncedBytesAreDropped)
{
	WaitForSizeRequest();
	HostSideRelay()->ClientSetGeneratedMapDataSize(10);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetClientMapDataRequestState() == EClientMapDataRequestState::ReceivingBytes; }));

	struct FChunk
	{
		const TCHAR* Name;
		int32 StartOffset;
		int32 NumBytes;
	};
	// Nothing has been received, so only a chunk at offset 0 would continue the bytes. The second
	// one would fit, as 4 + 2 is within 10, but leaves a gap; the first is one byte too long.
	const FChunk Chunks[] = {
		{TEXT("overruns the announced size"), 0, 11},
		{TEXT("starts past the received bytes"), 4, 2},
		{TEXT("starts before them"), -1, 2},
	};
	for (const FChunk& Chunk : Chunks)
	{
		TArray<uint8> Bytes;
		Bytes.SetNumZeroed(Chunk.NumBytes);
		HostSideRelay()->ClientSetGeneratedMapDataBytes(Chunk.StartOffset, Bytes);
		// No change is expected, so there is nothing to wait for and a fixed number of steps has
		// to do.
		Step(3);
		EXPECT_EQ(Client()->GetGeneratedMapData().Num(), 0) << Chunk.Name;
		// A dropped chunk does not end the fetch, which is why one announcement serves the whole
		// table.
		EXPECT_EQ(Client()->GetClientMapDataRequestState(), EClientMapDataRequestState::ReceivingBytes) << Chunk.Name;
	}
}

TEST_F(FMapTransferTest, AMapThatCannotBeReadEndsTheWaitWithAFailure)
{
	RunMapOnServer();
	// A well-formed container whose payload is no map.
	TArray<uint8> Payload;
	Payload.Init(0xAB, 300);
	TArray<uint8> Buffer;
	ASSERT_TRUE(UCorvainHelperLibrary::CompressBuffer(Payload, Buffer));
	// Replaces the marker of a plain compressed buffer with that of a map, so the read gets past
	// the container and fails on the payload.
	Buffer[0] = 2;
	Server()->SetGeneratedMapData(Buffer);

	ARadudLevelGenActor* LevelGen = SpawnClientLevelGen();
	ASSERT_TRUE(StepUntil([&] { return Client()->GetClientMapDataRequestState() == EClientMapDataRequestState::Complete; }, 900));

	EXPECT_TRUE(Client()->HasGeneratedMapTransferFailed());
	EXPECT_FALSE(ClientMapArrived(LevelGen));
	// It does not start over on its own.
	AdvanceTime(5.f);
	EXPECT_EQ(Client()->GetClientMapDataRequestState(), EClientMapDataRequestState::Complete);
}

TEST_F(FMapTransferTest, MalformedBuffersAreNotRead)
{
	RunMapOnServer();
	const TArray<uint8> Good = Server()->GetGeneratedMapData();
	// Returns a changed copy, so each case differs from the good bytes in just one respect.
	auto With = [&Good](TFunction<void(TArray<uint8>&)> Change) {
		TArray<uint8> Bytes = Good;
		Change(Bytes);
		return Bytes;
	};
	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Bytes;
	};
	// Sizes are stored high byte first: the raw size in bytes 1 to 4, the packed size in 5 to 8.
	// So 0x40 followed by three zeros is 0x40000000, or 1 GiB, and eight bytes cut the header one
	// short. Bytes 12 and 13 lie in the payload, which starts at 9.
	const FCase Cases[] = {
		{TEXT("the compressed-buffer marker"), With([](TArray<uint8>& B) { B[0] = 1; })},
		{TEXT("eight bytes"), With([](TArray<uint8>& B) { B.SetNum(8); })},
		{TEXT("top bit of the raw size"), With([](TArray<uint8>& B) { B[1] |= 0x80; })},
		{TEXT("top bit of the packed size"), With([](TArray<uint8>& B) { B[5] |= 0x80; })},
		{TEXT("packed size past the end"), With([](TArray<uint8>& B) { B.SetNum(B.Num() - 1); })},
		{TEXT("a raw size of 1 GiB"), With([](TArray<uint8>& B) { B[1] = 0x40; B[2] = B[3] = B[4] = 0; })},
		{TEXT("a raw size one byte short"), With([](TArray<uint8>& B) { B[4] -= 1; })},
		{TEXT("a damaged stream"), With([](TArray<uint8>& B) { B[12] ^= 0xFF; B[13] ^= 0xFF; })},
	};
	for (const FCase& Case : Cases)
	{
		Server()->SetGeneratedMapData(Case.Bytes);
		EXPECT_FALSE(Server()->DeserializeGeneratedMap(NewObject<ULevelGenMap>())) << Case.Name;
	}
	// The unchanged bytes still read, so the refusals above come from the changes and not from the
	// set-up.
	Server()->SetGeneratedMapData(Good);
	EXPECT_TRUE(Server()->DeserializeGeneratedMap(NewObject<ULevelGenMap>()));
}

TEST_F(FMapTransferTest, ARoomInfoThatCannotBeLoadedFailsTheRead)
{
	RunMapOnServer();
	ULevelGenRoomInfo* Missing = RoomInfos[1];
	// The serialized map still names the old path, and no file stands behind it that could be
	// loaded instead.
	ASSERT_TRUE(Missing->Rename(TEXT("MapTransferRoomElsewhere")));

	EXPECT_FALSE(Server()->DeserializeGeneratedMap(NewObject<ULevelGenMap>()));

	// The same bytes read again once the name is back, without serializing anew. The room is
	// rooted and outlives this test, so the name has to be restored.
	ASSERT_TRUE(Missing->Rename(TEXT("MapTransferRoom1")));
	EXPECT_TRUE(Server()->DeserializeGeneratedMap(NewObject<ULevelGenMap>()));
}

TEST_F(FMapTransferTest, AMapReportedWithoutALevelGenerationActorChangesNothing)
{
	ULevelGenMapIngame* Map = NewObject<ULevelGenMapIngame>(Server());
	// Clears what set-up recorded, so a GameStart event found below could only come from this
	// call.
	Analytics->Events.Reset();

	Server()->OnMapGenerated(Map, FTransform::Identity, nullptr);

	EXPECT_EQ(Server()->GeneratedMap, nullptr);
	EXPECT_FALSE(Server()->HavePlayersStarted());
	EXPECT_TRUE(Analytics->FindEvents(TEXT("GameStart")).IsEmpty());
}
}

// A client's level-generation actor never generates: it waits for the host's map, goes on with
// the first one that arrives and ignores any later one.
TEST_F(FMapTransferTest, AClientGeneratesNothingAndTakesTheHostsMapOnce)
{
	ARadudLevelGenActor* LevelGen = SpawnClientLevelGen();
	ASSERT_TRUE(LevelGen->IsClient());
	// The host has no map yet: the client keeps asking and makes none of its own.
	AdvanceTime(2.f);
	EXPECT_TRUE(LevelGen->IsWaitingMapDataFromServer());
	EXPECT_FALSE(ClientMapArrived(LevelGen));
	EXPECT_TRUE(LevelGen->HasGenerationRunReturned()) << "no pass ever started";

	RunMapOnServer();
	ASSERT_TRUE(StepUntil([&] { return ClientMapArrived(LevelGen); }, 900));
	ULevelGenMap* First = LevelGen->FinishedMap->MapData;
	EXPECT_FALSE(LevelGen->IsWaitingMapDataFromServer());
	// Hands the actor a second map directly, without a transfer; the pointer compared below shows
	// that the first one stays.
	LevelGen->SetMapDataReceivedFromServer(NewObject<ULevelGenMap>(LevelGen));
	EXPECT_EQ(LevelGen->FinishedMap->MapData, First) << "a second map changes nothing";
}

// After a biome transition the client fetches the next biome's map for the generator the
// transition spawned, though the left biome's generator, with its map, still stands first in the
// world (shut down or, as a level's placed one, not).
TEST_F(FMapTransferTest, AfterABiomeChangeTheNextGeneratorFetchesTheNewMap)
{
	ARadudLevelGenActor* First = SpawnClientLevelGen();
	RunMapOnServer();
	ASSERT_TRUE(StepUntil([&] { return ClientMapArrived(First); }, 900));
	Client()->OnBiomeChanged(EBiome::NoBiome);
	// The next biome's map, of two rooms.
	ULevelGenMap* Next = RunMapOnServer();
	// Two rooms tell the new map from the old one of three. Removing the last room leaves the
	// parents valid, since no other room names it.
	Next->Rooms.Pop();
	// The server's bytes still describe three rooms until this call renews them.
	Server()->SerializeGeneratedMap();
	ARadudLevelGenActor* Second = SpawnClientLevelGen();
	ASSERT_TRUE(StepUntil([&] { return ClientMapArrived(Second); }, 900)) << "the next biome's generator never got its map";
	EXPECT_EQ(Second->FinishedMap->MapData->Rooms.Num(), 2);
}

// Bytes that do not read as a whole map, or a map whose indices leave the map, are refused
// before anything indexes with them: the client gives up its wait without a map and without a
// crash.
TEST_F(FMapTransferTest, ATruncatedOrOutOfRangeMapIsRefusedBeforeUse)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(ULevelGenMap&)> Damage;
		// Bytes cut from the end after serializing; the packed size in the header then points past
		// the end.
		int32 DropBytes;
	};
	// The map has rooms 0 to 2, so parent 7, door target 5 and locator room -1 all fall outside
	// it. These three cases damage the map itself and leave its container well formed.
	const FCase Cases[] = {
		{TEXT("truncated"), nullptr, 5},
		{TEXT("a parent outside the map"), [](ULevelGenMap& Map) { Map.Rooms[1].ParentRoom = 7; }, 0},
		{TEXT("a used door to room 5 of 3"), [](ULevelGenMap& Map) { Map.UsedDoors.AddDefaulted_GetRef().RoomIndex = 0; Map.UsedDoors.Last().RoomIndexDest = 5; }, 0},
		{TEXT("a locator of no room"), [](ULevelGenMap& Map) { Map.Locators.AddDefaulted_GetRef().RoomIndex = -1; }, 0},
	};
	for (const FCase& Case : Cases)
	{
		// A new map for each case, so damage does not add up.
		ULevelGenMap* Map = RunMapOnServer();
		// The truncated case has no function, and an empty TFunction tests as false.
		if (Case.Damage)
		{
			Case.Damage(*Map);
			FString Reason;
			EXPECT_FALSE(FLevelGenMapBlob::CheckLayout(Map, Reason)) << Case.Name;
			Server()->SerializeGeneratedMap();
		}
		TArray<uint8> Bytes = Server()->GetGeneratedMapData();
		Bytes.SetNum(Bytes.Num() - Case.DropBytes);
		Server()->SetGeneratedMapData(Bytes);
		// The server refuses the bytes when it reads them itself, before the same bytes go to the
		// client.
		EXPECT_FALSE(Server()->DeserializeGeneratedMap(NewObject<ULevelGenMap>())) << Case.Name;

		// Ends the fetch of the case before, whose state and failure flag would otherwise still
		// stand.
		Client()->OnBiomeChanged(EBiome::NoBiome);
		ARadudLevelGenActor* LevelGen = SpawnClientLevelGen();
		ASSERT_TRUE(StepUntil([&] { return Client()->GetClientMapDataRequestState() == EClientMapDataRequestState::Complete; }, 900)) << Case.Name;
		EXPECT_TRUE(Client()->HasGeneratedMapTransferFailed()) << Case.Name;
		EXPECT_FALSE(ClientMapArrived(LevelGen)) << Case.Name;
		EXPECT_FALSE(LevelGen->IsWaitingMapDataFromServer()) << Case.Name << ": the client gave up its wait";
		// Removes this case's actor before the next case spawns its own.
		LevelGen->Destroy();
	}
}
