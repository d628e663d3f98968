/*
 * Builds a running world for walk and aim tests of the auto-pilot: a map of joined rooms, a biome
 * that runs on it, an armed player and a pickup. SetUp leaves each room unloaded, so a test first
 * calls ShowRoom to stream a level in and then SettleNavigation, which steps frames while
 * navigation is built over it. One room index is shared by the name table, the map's rooms and the
 * streaming actors. The auto-pilot switch and the content directory are process-wide, so SetUp
 * saves both and TearDown puts them back.
 */
#include "AutoPilotFixture.h"

#include "Async/GameThreadTasks.h"
#include "Game/Bullets/BulletManager.h"
#include "CommandScriptManager.h"
#include "CorvainGameState.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/PlayerController.h"
#include "Misc/Paths.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "PlayerTestTypes.h"

namespace AutoPilotFixture
{
	// Indexed by room, in chain order, so it needs NumRooms entries. A name may repeat, since each
	// room gets its own level instance.
	const TCHAR* const RoomNames[] = {TEXT("Start_Pod"), TEXT("Corridor_Small"), TEXT("Corridor_Small"), TEXT("Corner_Small")};

	template <class T>
	UClass* ContentClass(const TCHAR* Path)
	{
		UClass* Class = LoadObject<UClass>(nullptr, Path);
		EXPECT_NE(Class, nullptr) << TCHAR_TO_UTF8(Path);
		// A class that loads but does not derive from T comes back as null too. The expectation
		// above only records a failed load and lets the caller go on.
		return Class != nullptr && Class->IsChildOf(T::StaticClass()) ? Class : nullptr;
	}
}

void FAutoPilotFixture::SetUp()
{
	Rooms.Reset();
	Enemies.Reset();
	NextLevelInstance = 1;
	// Taken once the test project is set: the first test of the process would otherwise pin the
	// working directory's content for every test after it.
	LoadPlayerTestConfig();
	PreviousContentDir = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
	FPlayerWorldTest::SetUp();
	bPreviousAutoPilot = APlayerCharacter::IsAutoPilotEnabled();
	APlayerCharacter::SetAutoPilotEnabled(true);

	// The rooms, joined door to door as the generator joins them: each new room's first door
	// meets the chain's one open door.
	Map = NewObject<ULevelGenMap>(World);
	MapView = NewObject<ULevelGenMapIngame>(World);
	MapView->MapData = Map;
	LevelGen = World->SpawnActor<ALevelGenBaseActor>();
	LevelGen->SetFinishedMap(MapView);
	for (int32 Index = 0; Index < NumRooms; ++Index)
	{
		const FString Name = AutoPilotFixture::RoomNames[Index];
		ULevelGenRoomInfo* Info = LoadObject<ULevelGenRoomInfo>(nullptr, *FString::Printf(TEXT("/Game/LevelGen/Rooms/%s.%s"), *Name, *Name));
		ASSERT_NE(Info, nullptr) << TCHAR_TO_UTF8(*Name);
		// Room 0 is placed at the origin and the others take their place from the door they join.
		// The index returned must match the loop's, because Rooms and RoomNames are looked up with
		// it later.
		const int32 Added = Index == 0 ? Map->AddRoom(Info, FMatrix::Identity) : Map->AddRoom(Info, 0, 0);
		ASSERT_EQ(Added, Index);
		ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
		Streaming->RoomIndex = Index;
		Streaming->SetRoomStateForTesting(ERoomState::Unloaded);
		Rooms.Add(Streaming);
		LevelGen->RoomActors.Add(Streaming);
		MapView->RoomLevels.Add(Streaming);
	}
	MapView->RebuildSpatialStructures();
	UBiomeManager* Biomes = World->GetGameState<ACorvainGameState>()->GetBiomeManager();
	Biomes->SetCurrentBiome(EBiome::AlienForest);
	Biomes->SetCurrentBiomeMap(MapView, LevelGen);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);

	// One volume round the whole chain, with room to spare above and below the floors.
	const FBox Bounds = Map->MapBounds.ExpandBy(FVector(500.f, 500.f, 300.f));
	// The scale is the box's half-size divided by 100, for a volume that is 100 units from centre
	// to face when unscaled: a half-size of 1,500 gives a scale of 15.
	World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, Bounds.GetCenter(), Bounds.GetExtent() / 100.f));
	World->SpawnActor<ABulletManager>();
	World->SpawnActor<ACommandScriptManager>();

	Player = HostCharacter();
	ASSERT_NE(Player, nullptr);
	Player->SetActorLocation(FVector(0.f, 0.f, 100.f));
	Player->CollectWeaponClass(AutoPilotFixture::ContentClass<APlayerWeapon>(TEXT("/Game/Weapons/BP_ArenaRifle.BP_ArenaRifle_C")), true);
	Player->CollectWeaponClass(AutoPilotFixture::ContentClass<APlayerWeapon>(TEXT("/Game/Weapons/BP_ArenaSword.BP_ArenaSword_C")), true);

	UClass* CoinClass = AutoPilotFixture::ContentClass<ACollectibleBase>(TEXT("/Game/Pickups/BP_ArenaCoin.BP_ArenaCoin_C"));
	ASSERT_NE(CoinClass, nullptr);
	Collectible = World->SpawnActor<ACollectibleBase>(CoinClass, FTransform(FVector(CollectibleDistance, 0.f, 50.f)));
	ASSERT_NE(Collectible, nullptr);
	GruntClass = AutoPilotFixture::ContentClass<AEnemyBase>(TEXT("/Game/Spawning/BP_RoomGrunt.BP_RoomGrunt_C"));
	ASSERT_NE(GruntClass, nullptr);
}

void FAutoPilotFixture::TearDown()
{
	APlayerCharacter::SetAutoPilotEnabled(bPreviousAutoPilot);
	FPlayerWorldTest::TearDown();
	// Runs tasks still queued after the world's teardown, before the content directory changes
	// back.
	FGameThreadTasks::Pump();
	FPaths::SetProjectContentDir(PreviousContentDir);
}

void FAutoPilotFixture::ShowRoom(int32 Room)
{
	const FString Name = AutoPilotFixture::RoomNames[Room];
	ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
	// The package name must be unique for each instance, while PackageNameToLoad names the shared
	// level on disk. Showing rooms 0, 1 and 2 in order gives Corridor_Small the suffixes 2 and 3,
	// both loaded from the same package.
	Level->SetWorldAssetByPackageName(FName(*FString::Printf(TEXT("/Game/Rooms/%s_LevelInstance_%d"), *Name, NextLevelInstance++)));
	Level->PackageNameToLoad = FName(*(TEXT("/Game/Rooms/") + Name));
	Level->LevelTransform = Map->Rooms[Room].Transform;
	Level->SetShouldBeLoaded(true);
	Level->SetShouldBeVisible(true);
	World->AddStreamingLevel(Level);
	// Blocks until the level is in, so the check below and the enemy's spawn can follow in the
	// same call.
	World->FlushLevelStreaming();
	ASSERT_TRUE(Level->HasLoadedLevel()) << TCHAR_TO_UTF8(*Name);
	Rooms[Room]->SetRoomStateForTesting(ERoomState::Visible);
	if (Room > 0)
	{
		// As the room's overseer would, once the room is there: beside the middle of the room, so
		// that the way along it stays free. It stands without its controller: these tests are of
		// the auto-pilot's walk and aim, and a grunt that fights back would walk out of its room.
		const FTransform Place(RoomCenter(Room) + FVector(0.f, 120.f, 100.f));
		AEnemyBase* Enemy = World->SpawnActorDeferred<AEnemyBase>(GruntClass, Place);
		ASSERT_NE(Enemy, nullptr);
		// Has to be set before FinishSpawning, which is when the pawn would otherwise get its
		// controller.
		Enemy->AutoPossessAI = EAutoPossessAI::Disabled;
		Enemy->FinishSpawning(Place);
		Enemies.Add(Enemy);
	}
}

void FAutoPilotFixture::HoldBackRoom(int32 Room)
{
	// Changes only the state that the streaming actor reports; no level is streamed in or out
	// here.
	Rooms[Room]->SetRoomStateForTesting(ERoomState::Unloaded);
}

void FAutoPilotFixture::SettleNavigation()
{
	const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	ASSERT_NE(Navigation, nullptr);
	// The first frame always runs, so that a level just shown can register as dirty before the
	// navigation is asked. The wait ends after 60 frames at the latest.
	for (int32 Frames = 0; Frames < 60 && (Frames == 0 || Navigation->IsNavigationDirty() || Navigation->IsNavigationBuildInProgress()); ++Frames)
	{
		Frame();
	}
	ASSERT_FALSE(Navigation->IsNavigationBuildInProgress());
}

void FAutoPilotFixture::Frame()
{
	FGameThreadTasks::Pump();
	Step();
	++GFrameCounter;
}

FVector FAutoPilotFixture::RoomCenter(int32 Room) const
{
	return Map->Rooms[Room].Transform.GetLocation();
}

const APlayerCharacter& FAutoPilotFixture::AutoPilot() const
{
	return *Player;
}

TArray<AEnemyBase*> FAutoPilotFixture::LiveEnemies() const
{
	TArray<AEnemyBase*> Live;
	for (AEnemyBase* Enemy : Enemies)
	{
		// Enemies keeps its entries after a death, so destroyed ones are skipped before their
		// health is read.
		if (IsValid(Enemy) && Enemy->GetHealthComponent()->IsAlive())
		{
			Live.Add(Enemy);
		}
	}
	return Live;
}
