// Where ghosts go: the rooms a walk through a generated map offers and why it refuses the others,
// and the ghosts spawned there from the cache or a fit query.
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "Components/SceneComponent.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"
#include "Math/TranslationMatrix.h"

#include <gtest/gtest.h>

namespace
{
	// Ten rooms: 0 to 8 in a row 50,000 units apart along X, 9 off to the side of 4; doors join
	// each to the next and 4 to 9. Every room but 3 holds an avenge spawner.
	class FSocialGhostPlacementTest : public FGhostWorldTest
	{
	protected:
		virtual const TCHAR* MapName() const override { return TEXT("Shelter_GhostPlacementTest"); }

		virtual void SetUp() override
		{
			FGhostWorldTest::SetUp();
			// A fatal failure in SetUp keeps the test body from running, so no test goes on with a
			// map that the game state does not treat as generated.
			ASSERT_TRUE(GameState()->IsGeneratedMap());
			Map = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Map->AddToRoot();
			Map->MapData = NewObject<ULevelGenMap>(Map);
			for (int32 Room = 0; Room < 10; ++Room)
			{
				ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map->MapData);
				// Room 5 alone gets a name of another form; the fit query test relies on it to
				// tell a room with a registered name from one without.
				Info->RoomName = Room == 5 ? TEXT("Hall_Large") : FString::Printf(TEXT("Room%d"), Room);
				FLevelGenMapRoomInstance& Instance = Map->MapData->Rooms.AddDefaulted_GetRef();
				Instance.Room = Info;
				Instance.RoomTrn = FTranslationMatrix(Origin(Room));
				// The rooms share the persistent level, so one spawner in it serves them all. Room
				// 3 gets a null level instead and therefore counts as having no spawners.
				Ghosts->RoomLevels.Add(Room, Room == 3 ? nullptr : World->PersistentLevel);
			}
			// Each door is entered once, from the lower room to the higher. The walk still finds
			// the way back: from room 1 both 0 and 2 are considered.
			for (const TPair<int32, int32>& Door : TArray<TPair<int32, int32>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {4, 9}})
			{
				FLevelGenMapDoorInstance& Used = Map->MapData->UsedDoors.AddDefaulted_GetRef();
				Used.RoomIndex = Door.Key;
				Used.RoomIndexDest = Door.Value;
			}
			GameState()->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
			// The spawners must exist and RoomLevels must be filled before the levels are cached
			// below. The second spawner has another category, so a search that ignored categories
			// would count two.
			World->SpawnActor<ASpawnerSphereActor>()->Category = USocialGhostManager::NAME_AvengeSpawnerCategory;
			World->SpawnActor<ASpawnerSphereActor>()->Category = TEXT("Other");
			Ghosts->CacheLevelsWithValidSpawners();
			Ghosts->GhostActorClass = ASocialGhost::StaticClass();
		}

		virtual void TearDown() override
		{
			// The walk and the zombie test switch this global on; left on, it would lift the
			// visiting and distance limits in later tests.
			SocialGhostTweakables::AlwaysSpawnGhosts.GetMutable() = SocialGhostTweakables::AlwaysSpawnGhosts.GetDefault();
			Map->RemoveFromRoot();
			FGhostWorldTest::TearDown();
		}

		ACorvainGameState* GameState() const { return World->GetGameState<ACorvainGameState>(); }

		static FVector Origin(int32 Room) { return Room == 9 ? FVector(200000.f, 300000.f, 0.f) : FVector(50000.f * Room, 0.f, 0.f); }

		// The player steps into the room: the room tracking and one streaming tick see it.
		void Enter(int32 Room)
		{
			// The player is moved first and the tracked room set next, because the streaming tick
			// that follows reads the state both leave. Its zero length lets no cooldown run down.
			Player->SetActorLocation(Origin(Room) + FVector(0.f, 0.f, 200.f));
			URadudRoomActivationManager::Get(World)->SetLocalPlayerRoom(World, Room);
			Ghosts->TickGhostStreaming(0.f);
		}

		// A ghost's bookkeeping in the room, as a spawn leaves it.
		void MarkSpawned(int32 Room)
		{
			// Both lists are filled together: the index refuses the room itself, the location
			// refuses rooms too near to it.
			Ghosts->SpawnedGhostRoomIndices.Add(Room);
			Ghosts->GhostSpawnLocations.Add(Origin(Room));
		}

		ULevelGenMapIngame* Map = nullptr;
	};
}

TEST_F(FSocialGhostPlacementTest, AWalkThroughTheMapOffersTheRoomsAheadAndNamesWhyItRefusesTheOthers)
{
	// The trend points along the row, so from room 4 the offer must list room 5 before room 9,
	// which lies mostly to the side.
	Ghosts->TrendingDirection = FVector(1.f, 0.f, 0.f);
	struct FStep
	{
		// Before changes the manager ahead of the step, Offered is the expected answer in order,
		// and Refused maps each rejected neighbour to the text of its reason.
		const char* Name;
		int32 Room;
		TFunction<void()> Before;
		TArray<int32> Offered;
		TMap<int32, FString> Refused;
	};
	// Rooms 2 and 3 are 50,000 apart, under the 80,000 required. Room 4 is 100,000 from room 2 and
	// passes, as does room 9, about 316,000 away.
	const FString TooClose = TEXT("Too close to previous ghost spawn (50000.0 / 80000.0).");
	// The steps build on each other: blacklist, ghost, limit and tweakable stay in force once set.
	// Rooms with several faults pin down the order of the checks. Room 1 is blacklisted and
	// visited, and the blacklist is named; room 2 holds a ghost and is visited, and the ghost is
	// named; room 3 has no spawners but is first refused for distance; and the biome limit is
	// named even for the visited room 3.
	const FStep Steps[] = {
		{"the first room", 0, [] {}, {1}, {}},
		{"the way back is visited", 1, [] {}, {2}, {{0, TEXT("Room has already been visited by player.")}}},
		{"a blacklisted room, a room near a ghost", 2, [this] { Ghosts->RoomBlacklist.Add(1, 1); MarkSpawned(2); }, {},
			{{1, TEXT("Room blacklisted (no ghosts available).")}, {3, TooClose}}},
		{"a room with a ghost, one far enough", 3, [] {}, {4}, {{2, TEXT("Already spawned ghosts in room.")}}},
		{"straight ahead before the side room", 4, [] {}, {5, 9}, {{3, TEXT("Room has already been visited by player.")}}},
		{"one ghost a biome", 4, [this] { Ghosts->MaxGhostsPerBiome = 1; }, {},
			{{3, TEXT("Max ghosts per biome spawned.")}, {5, TEXT("Max ghosts per biome spawned.")}, {9, TEXT("Max ghosts per biome spawned.")}}},
		{"always spawning: no limits, still spawners", 4, [] { SocialGhostTweakables::AlwaysSpawnGhosts.GetMutable() = true; }, {5, 9},
			{{3, TEXT("Room has no valid enemy spawners.")}}},
		{"always spawning: still the blacklist and the ghosts", 2, [] {}, {},
			{{1, TEXT("Room blacklisted (no ghosts available).")}, {3, TEXT("Room has no valid enemy spawners.")}}},
	};
	for (const FStep& Step : Steps)
	{
		// The change comes before the player enters, so the streaming tick inside Enter already
		// sees it.
		Step.Before();
		Enter(Step.Room);
		// This call also fills RoomRejectionReasons, so it has to precede the checks below.
		// Comparing arrays checks the order of the rooms as well.
		EXPECT_EQ(Ghosts->GetPotentialRooms(false), Step.Offered) << Step.Name;
		// Equal counts rule out extra reasons; the loop then only has to look up the expected
		// ones.
		EXPECT_EQ(Ghosts->RoomRejectionReasons.Num(), Step.Refused.Num()) << Step.Name;
		for (const TPair<int32, FString>& Refused : Step.Refused)
		{
			const FString* Reason = Ghosts->RoomRejectionReasons.Find(Refused.Key);
			// A room with no recorded reason shows up as "(kept)" in the failure text instead of
			// dereferencing null.
			EXPECT_EQ(Reason != nullptr ? *Reason : FString(TEXT("(kept)")), Refused.Value) << Step.Name << ", room " << Refused.Key;
		}
	}
	// Rooms 4 and 2 were entered more than once during the steps and still appear once.
	EXPECT_EQ(Ghosts->VisitedRoomIndices, TArray<int32>({0, 1, 2, 3, 4})) << "each room entered once";
	// Every room of the map: the ghosts' rooms and the spawnerless one still go.
	EXPECT_EQ(Ghosts->GetPotentialRooms(true).Num(), 7);
}

TEST_F(FSocialGhostPlacementTest, TheRoomsUsableForGhostsAreThoseWithAvengeSpawners)
{
	Enter(4);
	EXPECT_TRUE(Ghosts->IsRoomUsableForGhosts(4));
	EXPECT_FALSE(Ghosts->IsRoomUsableForGhosts(3)) << "a room without a level";
	EXPECT_FALSE(Ghosts->IsRoomUsableForGhosts(10)) << "outside the map";
	EXPECT_TRUE(Ghosts->IsCurrentRoomUsableForGhosts());
	EXPECT_EQ(Ghosts->GetSocialSpawnersInCurrentRoom().Num(), 1) << "only the avenge category";
	Enter(3);
	EXPECT_FALSE(Ghosts->IsCurrentRoomUsableForGhosts());
	EXPECT_TRUE(Ghosts->GetSocialSpawnersInCurrentRoom().IsEmpty());
	// The player still stands in the world; clearing the manager's own pointer is enough for the
	// answer to become no.
	Ghosts->RegisteredPlayer = nullptr;
	EXPECT_FALSE(Ghosts->IsCurrentRoomUsableForGhosts()) << "no player";
}

namespace
{
	class FSocialGhostSpawningTest : public FSocialGhostPlacementTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialGhostPlacementTest::SetUp();
			// The level counts as ready only with a biome set and running here. The assert stops
			// each test early if that no longer holds, rather than letting spawns fail for an
			// unrelated reason.
			GameState()->GetBiomeManager()->SetCurrentBiome(EBiome::Swamp);
			GameState()->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Running);
			ASSERT_TRUE(Social->IsLevelReady());
			// Two snapshots one second apart make a small replay that decodes. It is serialised
			// once and its bytes are shared by the retrieved corpses of these tests.
			FSocialGhostReplay Replay;
			Replay.Snapshots.AddDefaulted(2);
			Replay.Snapshots[1].Timestamp = 1.0;
			Bytes = Replay.GetSerializedData();
		}

		FSocialCorpse Corpse(const TCHAR* Id, bool bRetrieved) const
		{
			FSocialCorpse Made;
			Made.Id = Id;
			Made.AccountId = TEXT("other");
			Made.PayloadId = FString(Id) + TEXT("-payload");
			// The ghost is on offer in both forms. Without bRetrieved the bytes are empty, so the
			// manager has to request them before it can spawn anything.
			Made.GhostAvailable = true;
			Made.GhostRetrieved = bRetrieved;
			Made.GhostReplay = bRetrieved ? Bytes : TArray<uint8>();
			return Made;
		}

		FSocialRoomCorpseData& CachedRoom(int32 Room) const
		{
			// The cache is keyed by the id the social manager gives the room, not by the room's
			// index. FindOrAdd creates a missing entry, so an emptiness check through this helper
			// passes both for a room that was emptied and for one that was never there. The
			// reference points into the map and should not be kept across a call that may add a
			// room.
			const int64 Id = Social->GetRoomId(Room);
			FSocialRoomCorpseData& Data = Social->GetPlayerState().RemoteCorpseCache.Rooms.FindOrAdd(Id);
			Data.RoomId = Id;
			return Data;
		}

		TArray<ASocialGhost*> Spawned() const
		{
			TArray<ASocialGhost*> Out;
			for (TActorIterator<ASocialGhost> It(World); It; ++It)
			{
				Out.Add(*It);
			}
			return Out;
		}

		TArray<uint8> Bytes;
	};
}

TEST_F(FSocialGhostSpawningTest, ARetrievedCorpseIsAlwaysChosenAndTheFirstGhostIsMarkedAndSaved)
{
	// The held corpse sits in the middle, so taking the first or the last would fail. An even pick
	// among the three would hit it twelve times running with a chance of 1 in 531,441, so twelve
	// tries tell preference from luck.
	CachedRoom(5).Corpses = {Corpse(TEXT("fetch-me"), false), Corpse(TEXT("held"), true), Corpse(TEXT("fetch-me-too"), false)};
	for (int32 Try = 0; Try < 12; ++Try)
	{
		Ghosts->SpawnGhostsInRoom(5);
	}
	const TArray<ASocialGhost*> Ghosts12 = Spawned();
	// Twelve direct calls give twelve ghosts: SpawnGhostsInRoom is held back neither by the spawn
	// cooldown nor by the ghosts already in the room.
	ASSERT_EQ(Ghosts12.Num(), 12);
	for (const ASocialGhost* Ghost : Ghosts12)
	{
		EXPECT_EQ(Ghost->CorpseId, TEXT("held"));
		EXPECT_EQ(Ghost->ReplayData, Bytes);
		EXPECT_EQ(Ghost->ReplayDataLength, static_cast<uint32>(Bytes.Num()));
		EXPECT_EQ(Ghost->RoomIndex, 5);
		// The replay is recorded relative to its room, so the ghost needs the room's transform as
		// its root to play in the right place.
		EXPECT_TRUE(Ghost->ReplayRootTransform.GetTranslation().Equals(Origin(5)));
		EXPECT_FALSE(Ghost->bPreviewPlayback);
	}
	EXPECT_TRUE(Social->DataRequests.IsEmpty()) << "held bytes need no request";
	EXPECT_EQ(Ghosts12.FilterByPredicate([](const ASocialGhost* Ghost) { return Ghost->bFirstGhost; }).Num(), 1) << "only the very first";
	EXPECT_TRUE(Social->GetPlayerState().bHasSeenGhost);
	EXPECT_EQ(Ghosts->GetGhostSpawnCooldown(), 60.f);

	// Seen, it is offered no more; the unretrieved ones are asked for, and the failed request
	// purges them.
	Ghosts->MarkGhostAsSeen(TEXT("HELD"));
	// The id was marked as seen in capitals and must still match "held", so ids are compared
	// without regard to case.
	Ghosts->SpawnGhostsInRoom(5);
	EXPECT_EQ(Spawned().Num(), 12);
	ASSERT_EQ(Social->DataRequests.Num(), 1);
	// The prefix fits both unretrieved ids, so the check holds whichever of them leads the
	// request.
	EXPECT_TRUE(Social->DataRequests[0].StartsWith(TEXT("fetch-me")));
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 1);
	// The request is answered only on polling. No data was prepared for it, so it fails, and the
	// count of open requests has to return to zero all the same.
	PollRequests();
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 0);
	ASSERT_EQ(CachedRoom(5).Corpses.Num(), 1) << "the purge keeps the shown one";
	EXPECT_EQ(CachedRoom(5).Corpses[0].Id, TEXT("held"));
}

TEST_F(FSocialGhostSpawningTest, BytesThatDoNotDecodeMarkTheCorpseOnceAndSpawnNothing)
{
	// Bytes of another form version, and bytes that are no container at all.
	TArray<uint8> Raw;
	// The container is inflated, changed and compressed again, so that it still unpacks and only
	// the version inside it is wrong.
	ASSERT_TRUE(UCorvainHelperLibrary::UncompressBuffer(Bytes, Raw, FSocialGhostReplay::MaxInflatedBytes));
	// The first inflated byte is read as the version: the value 10 written here comes back below
	// as the unsupported version.
	Raw[0] = 10;
	TArray<uint8> Version10;
	ASSERT_TRUE(UCorvainHelperLibrary::CompressBufferFast(Raw, Version10));
	FSocialCorpse Older = Corpse(TEXT("older"), true);
	Older.GhostReplay = Version10;
	CachedRoom(7).Corpses = {Older};
	Ghosts->SpawnGhostsInRoom(7);
	EXPECT_TRUE(CachedRoom(7).Corpses[0].UnsupportedReplay);
	EXPECT_EQ(CachedRoom(7).Corpses[0].UnsupportedReplayVersion, 10);
	FSocialCorpse Broken = Corpse(TEXT("broken"), true);
	Broken.GhostReplay = {1, 2, 3, 4, 5};
	CachedRoom(6).Corpses = {Broken};
	Ghosts->SpawnGhostsInRoom(6);
	EXPECT_TRUE(Spawned().IsEmpty());
	const FSocialCorpse& Marked = CachedRoom(6).Corpses[0];
	EXPECT_TRUE(Marked.UnsupportedReplay);
	EXPECT_EQ(Marked.UnsupportedReplayVersion, 11) << "no version could be read";
	// The useless bytes are dropped, which leaves the corpse looking unretrieved. The unsupported
	// mark is then what keeps the next spawn from requesting it again.
	EXPECT_TRUE(Marked.GhostReplay.IsEmpty());
	Ghosts->SpawnGhostsInRoom(6);
	EXPECT_TRUE(Social->DataRequests.IsEmpty()) << "never offered again";
	// Failed spawns leave no bookkeeping, so neither room counts as holding a ghost.
	EXPECT_TRUE(Ghosts->SpawnedGhostRoomIndices.IsEmpty());
}

TEST_F(FSocialGhostSpawningTest, AnInvalidPlacementFreesItsRoomButNotTheCooldown)
{
	CachedRoom(7).Corpses = {Corpse(TEXT("one"), true)};
	CachedRoom(5).Corpses = {Corpse(TEXT("two"), true)};
	// Room 4 has nothing cached and is passed over, room 7 supplies the ghost, and room 5 is not
	// reached although it has one too: one call spawns in one room.
	EXPECT_TRUE(Ghosts->TrySpawnGhostsInPotentitalRooms({4, 7, 5})) << "the first room with an unshown ghost";
	ASSERT_EQ(Spawned().Num(), 1);
	EXPECT_EQ(Ghosts->SpawnedGhostRoomIndices, TArray<int32>({7}));
	// Index and location must both go. A location left behind would go on refusing the
	// neighbouring rooms for distance.
	Ghosts->NotifyGhostInvalidPlacement(Spawned()[0]);
	EXPECT_TRUE(Ghosts->SpawnedGhostRoomIndices.IsEmpty());
	EXPECT_TRUE(Ghosts->GhostSpawnLocations.IsEmpty());
	EXPECT_EQ(Ghosts->GetGhostSpawnCooldown(), 60.f);
	// Neither room has a cached corpse, so the attempt reports that nothing was spawned.
	EXPECT_FALSE(Ghosts->TrySpawnGhostsInPotentitalRooms({4, 8}));
}

TEST_F(FSocialGhostSpawningTest, AFitQueryAsksForTheRoomsNameHalvesSpawnsItsCorpseOrBlacklistsTheRoom)
{
	// With this name registered, room 5 asks with the halves "Swamp" and "Hall_Large", joined by a
	// bar in the recorded query. The biome half matches the one set in SetUp. "Room6" is not
	// registered, so room 6 later asks with "|" alone.
	Social->BuildRoomNames({TEXT("Hall_Large")});
	Social->FitAnswer = Corpse(TEXT("fit"), true);
	// Two rooms are passed but one query goes out, for the first of them.
	Ghosts->TryRetrieveAndSpawnFitGhostInPotentitalRooms({5, 6});
	EXPECT_EQ(Social->FitQueries, TArray<FString>({TEXT("Swamp|Hall_Large")}));
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 1);
	EXPECT_EQ(Ghosts->GetGhostQueryCooldown(), 300.f);
	PollRequests();
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 0);
	ASSERT_EQ(Spawned().Num(), 1);
	EXPECT_EQ(Spawned()[0]->CorpseId, TEXT("fit"));
	EXPECT_TRUE(Social->GetPlayerState().RemoteCorpseCache.Rooms.IsEmpty()) << "kept as it is told: a fit corpse stays out of the cache";

	// A room whose name has no "." asks with both halves empty; its failure blacklists it.
	Social->FitAnswer.Reset();
	// The 300 s query cooldown is still running, yet the query is sent: this method does not check
	// it, so the caller has to.
	Ghosts->TryRetrieveAndSpawnFitGhostInPotentitalRooms({6});
	EXPECT_EQ(Social->FitQueries.Last(), TEXT("|"));
	PollRequests();
	// FindRef gives 0 for a missing key, so 1 shows that the failure really added the room.
	EXPECT_EQ(Ghosts->RoomBlacklist.FindRef(6), 1);
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 0);
	Ghosts->TryRetrieveAndSpawnFitGhostInPotentitalRooms({});
	EXPECT_EQ(Social->FitQueries.Num(), 2) << "no rooms, no query";
}

TEST_F(FSocialGhostSpawningTest, TheUnlocksAndTheTrendFollowTheSaveAndThePlayersTravel)
{
	// The history is cut to three entries so that a few moves are enough to push the oldest out.
	Ghosts->PlayDirectionTrendHistory = 3;
	Player->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	Ghosts->TickTrendingDirection();
	EXPECT_TRUE(Ghosts->TrendingDirection.Equals(FVector(0.f, 1.f, 0.f), 1e-4f)) << "standing: the way it faces";
	// A ring of three: three steps east, then two north still lean east; a third turns it north.
	USceneComponent* Body = Player->GetRootComponent();
	// The last three moves are one east and two north. Each counts as a unit direction whatever
	// its speed, giving (1, 2, 0) before normalising, about (0.45, 0.89). Weighted by speed it
	// would be (300, 100), which still points mostly east.
	const FVector Moves[] = {FVector(300.f, 0.f, 0.f), FVector(300.f, 0.f, 0.f), FVector(300.f, 0.f, 0.f), FVector(0.f, 50.f, 0.f), FVector(0.f, 50.f, 0.f)};
	for (const FVector& Move : Moves)
	{
		Body->ComponentVelocity = Move;
		Ghosts->TickTrendingDirection();
	}
	EXPECT_TRUE(Ghosts->TrendingDirection.Equals(FVector(1.f, 2.f, 0.f).GetSafeNormal(), 1e-4f));
	Body->ComponentVelocity = FVector(0.f, 50.f, 0.f);
	Ghosts->TickTrendingDirection();
	EXPECT_TRUE(Ghosts->TrendingDirection.Equals(FVector(0.f, 1.f, 0.f), 1e-4f));
	Body->ComponentVelocity = FVector::ZeroVector;
	Ghosts->TickTrendingDirection();
	EXPECT_TRUE(Ghosts->TrendingDirection.Equals(FVector(0.f, 1.f, 0.f), 1e-4f)) << "standing still keeps the mean";
	// Two unhandled replies are put in place beforehand, to show that unlocking the rewards marks
	// each of them as acted on.
	Social->GetPlayerState().CorpseReplyList.AddDefaulted(2);
	UCorvainSaveGame::Get(World)->SetFlag(USocialGhostManager::NAME_RewardsUnlockFlag);
	Ghosts->Tick(0.f);
	EXPECT_FALSE(Ghosts->AreRewardsUnlocked()) << "nothing runs unconnected";
	Ghosts->OnConnected();
	// The first connected tick already reads the unlock flags, though it stops before any
	// streaming.
	Ghosts->Tick(0.f);
	EXPECT_TRUE(Ghosts->AreRewardsUnlocked());
	EXPECT_TRUE(Social->GetPlayerState().CorpseReplyList[0].HasBeenActedOn && Social->GetPlayerState().CorpseReplyList[1].HasBeenActedOn);
	// The two flags are separate: unlocking the rewards does not unlock the ghosts.
	EXPECT_FALSE(Ghosts->AreGhostsUnlocked());
	UCorvainSaveGame::Get(World)->SetFlag(USocialGhostManager::NAME_GhostsUnlockFlag);
	// Called directly, the check picks up the new flag without waiting for a tick.
	Ghosts->CheckUnlockState();
	EXPECT_TRUE(Ghosts->AreGhostsUnlocked());
}

TEST_F(FSocialGhostSpawningTest, TheStreamingTickCullsAndAsksForTheRoomAheadOnlyWithNothingOutstanding)
{
	UCorvainSaveGame::Get(World)->SetFlag(USocialGhostManager::NAME_GhostsUnlockFlag);
	Ghosts->CheckUnlockState();
	// The trend along the row decides which neighbour is asked for first: 4 from room 3, then 5
	// before 9 from room 4.
	Ghosts->TrendingDirection = FVector(1.f, 0.f, 0.f);
	FSocialPlayerState& State = Social->GetPlayerState();
	State.LocalCorpseList.AddDefaulted(2);
	State.LocalCorpseList[0].Version = 10;
	State.LocalCorpseList[1].Version = FSocialGhostReplay::CurrentVersion;
	FSocialCorpse Expired = Corpse(TEXT("expired"), true);
	// One second after the clock's epoch is far enough back to count as expired under any real
	// date.
	Expired.RetrievedTimestamp = 1.0;
	CachedRoom(8).Corpses = {Expired};
	// Entering room 3 sends the query for room 4. Entering room 4 ticks again while that query is
	// open, so the count stays at one. No fit answer is set, so polling makes the query fail.
	Enter(3);
	Enter(4);
	ASSERT_EQ(Social->FitQueries.Num(), 1) << "entering room 3 asked for room 4, ahead";
	PollRequests();
	EXPECT_EQ(Ghosts->RoomBlacklist.FindRef(4), 1);
	EXPECT_TRUE(CachedRoom(8).Corpses.IsEmpty()) << "retrieved three hours ago and more";
	ASSERT_EQ(State.LocalCorpseList.Num(), 1) << "a replay of version 10 is dropped";
	EXPECT_EQ(State.LocalCorpseList[0].Version, FSocialGhostReplay::CurrentVersion);

	// The query cooldown holds while the failed query's 300 s run down.
	Ghosts->TickGhostStreaming(299.f);
	EXPECT_EQ(Social->FitQueries.Num(), 1);
	// 299 s left one second of the cooldown; this tick uses it up and asks within the same call.
	Ghosts->TickGhostStreaming(1.f);
	ASSERT_EQ(Social->FitQueries.Num(), 2) << "room 5, straight ahead of room 4";
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 1);
	// An outstanding request stops the query clock and any further ask.
	Ghosts->TickGhostStreaming(1000.f);
	EXPECT_EQ(Social->FitQueries.Num(), 2);
	// 1,000 s passed with the request open and the full 300 s are still left: the clock starts to
	// run only once the answer is in.
	EXPECT_EQ(Ghosts->GetGhostQueryCooldown(), 300.f);
	PollRequests();
	// The second failure blacklisted room 5, and room 3 was visited, so room 9 is the neighbour
	// left to ask for.
	Ghosts->TickGhostStreaming(300.f);
	EXPECT_EQ(Social->FitQueries.Num(), 3) << "then room 9, the side room";
}

TEST_F(FSocialGhostSpawningTest, ZombiesGrowLikelierWithTimeAndGhostsNeedTheUnlockAndNoChallenge)
{
	FSocialPlayerState& State = Social->GetPlayerState();
	struct FCase
	{
		// Override 0 computes the chance, 1 forces it to zero and 2 forces it to one.
		const char* Name;
		int32 Override;
		float Elapsed;
		float MaxTime;
		float Chance;
	};
	// The chance is elapsed time over maximum time, held between 0 and 1: 1800 / 3600 gives 0.5,
	// and 7200 / 3600 would give 2 but stays at 1. The row with both times zero makes sure 0 / 0
	// does not come out as NaN.
	const FCase Cases[] = {
		{"half the time", 0, 1800.f, 3600.f, 0.5f},
		{"past the time", 0, 7200.f, 3600.f, 1.f},
		{"no time allowed, none passed", 0, 0.f, 0.f, 0.f},
		{"a clock gone negative", 0, -5.f, 3600.f, 0.f},
		{"never", 1, 7200.f, 3600.f, 0.f},
		{"always", 2, 0.f, 3600.f, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		Ghosts->ZombieSpawnOverride = Case.Override;
		Ghosts->MaxTimeBetweenZombieSpawns = Case.MaxTime;
		State.TimeSinceLastZombieSpawn = Case.Elapsed;
		EXPECT_FLOAT_EQ(Ghosts->GetProbabilityOfZombieSpawn(), Case.Chance) << Case.Name;
	}
	Ghosts->ZombieSpawnOverride = 2;
	State.TimeSinceLastZombieSpawn = 50.f;
	EXPECT_TRUE(Ghosts->DetermineZombieSpawn());
	EXPECT_EQ(State.TimeSinceLastZombieSpawn, 0.f) << "a zombie restarts the clock";

	EXPECT_FALSE(Ghosts->CanSpawnGhosts(false)) << "locked";
	// The argument stands in for the unlock only. The checks below show that a challenge or
	// disabled streaming refuses even when it is true.
	EXPECT_TRUE(Ghosts->CanSpawnGhosts(true));
	SocialGhostTweakables::AlwaysSpawnGhosts.GetMutable() = true;
	EXPECT_TRUE(Ghosts->CanSpawnGhosts(false));
	// Always spawning is still on here, so the challenge is shown to outrank it as well.
	Social->GetChallengeManager()->SetForcedChallengeMode(true);
	EXPECT_FALSE(Ghosts->CanSpawnGhosts(true)) << "a challenge run";
	Social->GetChallengeManager()->SetForcedChallengeMode(false);
	SocialGhostTweakables::EnableStreaming.GetMutable() = false;
	EXPECT_FALSE(Ghosts->CanSpawnGhosts(true)) << "streaming off";
	// Put back by hand, since TearDown restores only AlwaysSpawnGhosts.
	SocialGhostTweakables::EnableStreaming.GetMutable() = SocialGhostTweakables::EnableStreaming.GetDefault();
}

namespace
{
	class FSocialGhostPlainLevelTest : public FGhostWorldTest
	{
	};
}

TEST_F(FSocialGhostPlainLevelTest, OnAPlainLevelTheOnlyCandidateIsThePlayersOwnRoomUnsorted)
{
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(World);
	// The expected room is whatever the activation manager reports, -1 if there is none, so the
	// test does not depend on where the player starts.
	const int32 Room = Activation != nullptr ? Activation->GetLocalPlayerRoom() : -1;
	EXPECT_EQ(Ghosts->GetPotentialRooms(false), TArray<int32>({Room})) << "whatever its index, the limits ignored";
	// A visited room, a limit of one and a recorded spawn location would be grounds for refusal on
	// a generated map; here none of them counts.
	Ghosts->VisitedRoomIndices.Add(Room);
	Ghosts->MaxGhostsPerBiome = 1;
	Ghosts->GhostSpawnLocations.Add(FVector::ZeroVector);
	EXPECT_EQ(Ghosts->GetPotentialRooms(false), TArray<int32>({Room}));
	// Only the index of a spawned ghost's room removes the player's own room from the offer.
	Ghosts->SpawnedGhostRoomIndices.Add(Room);
	EXPECT_TRUE(Ghosts->GetPotentialRooms(false).IsEmpty());
	EXPECT_EQ(Ghosts->RoomRejectionReasons.FindRef(Room), TEXT("Already spawned ghosts in room."));
	EXPECT_TRUE(Ghosts->GetPotentialRooms(true).IsEmpty()) << "no map, no rooms";
	EXPECT_TRUE(Ghosts->IsRoomUsableForGhosts(12));
}

TEST_F(FSocialGhostSpawningTest, OnAGeneratedMapADeathIsCapturedOnlyInARoomWithSpawnersAndABiome)
{
	UGivenReplayRecorder* Recorder = NewObject<UGivenReplayRecorder>(Player);
	// The recorder is attached to the player itself, and the test hands it a finished recording
	// instead of letting it record.
	Recorder->RegisterComponent();
	// The biome at the death is the bound biome manager's.
	Ghosts->RegisteredBiomeManager = GameState()->GetBiomeManager();
	struct FCase
	{
		const char* Name;
		int32 Room;
		bool bDiedInABiome;
		bool bUploaded;
	};
	const FCase Cases[] = {
		{"a room with an avenge spawner", 5, true, true},
		{"a room without one", 3, true, false},
		{"no biome at the death", 5, false, false},
	};
	for (const FCase& Case : Cases)
	{
		// The room's floor, the body on it; the recording is relative to the room.
		SpawnBlock(Origin(Case.Room), FVector(3000.f, 3000.f, 50.f));
		Enter(Case.Room);
		// The mesh does not sit at the actor's origin. Subtracting its offset puts the mesh, not
		// the actor, 2 units above the room's origin.
		const FVector MeshOffset = Player->GetMesh()->GetComponentLocation() - Player->GetActorLocation();
		Player->SetActorLocation(Origin(Case.Room) + FVector(0.f, 0.f, 2.f) - MeshOffset);
		GameState()->GetBiomeManager()->SetCurrentBiome(Case.bDiedInABiome ? EBiome::Swamp : EBiome::NoBiome);
		Ghosts->OnPlayerDeath(Player, FCorvainDamageEvent());
		// The biome is back to Swamp before the capture. If the capture read the current biome,
		// the third case would upload; it must use the one noted at the death.
		GameState()->GetBiomeManager()->SetCurrentBiome(EBiome::Swamp);
		Social->Submitted.Reset();
		Recorder->Give(FGhostTestDeath().Make(), Player->GetMesh());
		// Called directly, so neither the countdown nor a connection takes part in this test.
		Ghosts->CaptureReplay();
		ASSERT_EQ(Social->Submitted.Num(), Case.bUploaded ? 1 : 0) << Case.Name;
		if (Case.bUploaded)
		{
			EXPECT_EQ(Social->Submitted[0].Biome, EBiome::Swamp) << Case.Name;
			// Room 5 lies at X = 250,000, so a start given in world coordinates would far exceed
			// the 3,000 allowed here.
			EXPECT_LT(Social->Submitted[0].GetStartTransform().GetTranslation().X, 3000.f) << Case.Name << ": still room-relative";
		}
	}
}
