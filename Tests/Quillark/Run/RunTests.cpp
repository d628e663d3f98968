// The test biome's run played in process as the host plays it: the map, the game's modules and
// config, seed 5 (seed 4's stored layout: four junctions, whose overseers may bring an elite
// in through its portal, and rooms the auto-pilot crosses again once cleared), the player's
// auto-pilot on, the engine ticked at 60 frames a second until the run referee says the run is over. What the run reports is held against the game's own events
// as the referee recorded them, and against the world.
#include "CoreMinimal.h"
#include "Async/GameThreadTasks.h"
#include "CorvainGameState.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/RunReferee.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;
	// Seed 5's run ends in about 5,100 frames; the rest is room for a slower walk.
	constexpr int32 MaxFrames = 12000;
}

TEST(Run, TheAutoPilotClearsTheTestBiomeAndEveryCountedEventHasItsCause)
{
	FApp::SetProjectName(TEXT("Quillark"));
	// The test biome alone: the run would go on to the Swamp once it is cleared.
	FCommandLine::Set(TEXT("Shelter_TestBiome -seed=5 -RunBiomes=1"));
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
	FPaths::SetProjectSavedDir(FString::Printf(TEXT("%s/RunTestSaved/"), QUILLARK_BIN_DIR));
	FConfigCacheIni::InitializeConfigSystem();
	FModuleManager::Get().SetModulesDirectory(QUILLARK_BIN_DIR);
	for (const TCHAR* Module : {TEXT("Nimbrel"), TEXT("NavigationSystem"), TEXT("Quillark")})
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(FName(Module)), nullptr) << Module;
	}
	const bool bAutoPilotBefore = APlayerCharacter::IsAutoPilotEnabled();
	APlayerCharacter::SetAutoPilotEnabled(true);

	UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass(), TEXT("GameEngine"));
	Engine->AddToRoot();
	GEngine = Engine;
	Engine->Init();
	Engine->Start();

	ARunReferee* Referee = nullptr;
	UWorld* World = nullptr;
	int32 Frames = 0;
	for (; Frames < MaxFrames && (Referee == nullptr || !Referee->HasRunEnded()); ++Frames)
	{
		// As the host's loop: the frame's clock, the game thread's posted work, then the engine.
		FApp::SetDeltaTime(FrameSeconds);
		FApp::SetCurrentTime((Frames + 1) * double(FrameSeconds));
		FGameThreadTasks::Pump();
		Engine->Tick(FrameSeconds);
		++GFrameCounter;
		++GFrameNumber;
		World = Engine->GetGameInstance()->GetWorld();
		ASSERT_NE(World, nullptr);
		for (TActorIterator<ARunReferee> It(World); Referee == nullptr && It; ++It)
		{
			Referee = *It;
		}
	}
	ASSERT_NE(Referee, nullptr);
	ASSERT_TRUE(Referee->HasRunEnded()) << "the run did not end in " << MaxFrames << " frames";
	EXPECT_GT(Referee->GetReachableCombatRooms(), 0);
	EXPECT_EQ(Referee->GetClearedCombatRooms(), Referee->GetReachableCombatRooms());
	EXPECT_GT(Referee->GetKills(), 0);

	// Every kill came from a hit the victim took, and the victim is dead in the world too.
	int32 Killed = 0;
	for (const ARunReferee::FEnemyRecord& Enemy : Referee->GetEnemies())
	{
		if (!Enemy.bKilled)
		{
			continue;
		}
		++Killed;
		EXPECT_GT(Enemy.HitsTaken, 0) << *Enemy.Name << " was killed without a hit";
		const UHealthComponent* Health = Enemy.Enemy.IsValid() ? Enemy.Enemy->GetHealthComponent() : nullptr;
		EXPECT_TRUE(Health == nullptr || !Health->IsAlive()) << *Enemy.Name << " counted killed is alive";
	}
	EXPECT_EQ(Killed, Referee->GetKills());

	// The run's elites (the junctions' overseers may each bring one) came in through their rooms'
	// portals, counted as their rooms', and died.
	const TArray<ARunReferee::FEnemyRecord> Elites = Referee->GetEnemies().FilterByPredicate([](const ARunReferee::FEnemyRecord& Enemy) { return Enemy.bElite; });
	EXPECT_GE(Elites.Num(), 1);
	for (const ARunReferee::FEnemyRecord& Elite : Elites)
	{
		EXPECT_TRUE(Elite.bKilled) << *Elite.Name << " lives";
		ASSERT_TRUE(Referee->GetRooms().IsValidIndex(Elite.Room)) << *Elite.Name << " belongs to no room";
		EXPECT_TRUE(Referee->GetRooms()[Elite.Room].Spawned.Contains(Elite.Enemy)) << *Elite.Name << " is not counted as its room's";
	}

	// Every pickup collected was dropped by a kill or placed in a room of the map.
	const ACorvainGameState* GameState = World->GetGameState<ACorvainGameState>();
	ASSERT_NE(GameState, nullptr);
	ASSERT_NE(GameState->GeneratedMap, nullptr);
	EXPECT_GT(Referee->GetPickups().Num(), 0) << "the kills' loot was not collected";
	for (const ARunReferee::FPickupRecord& Pickup : Referee->GetPickups())
	{
		if (Pickup.DroppedBy.IsEmpty())
		{
			EXPECT_GE(GameState->GeneratedMap->GetPositionRoomIndex(Pickup.Location, -1), 0) << *Pickup.ClassName << " collected outside every room";
			continue;
		}
		const ARunReferee::FEnemyRecord* Source = Referee->GetEnemies().FindByPredicate([&Pickup](const ARunReferee::FEnemyRecord& Enemy) { return Enemy.Name == Pickup.DroppedBy; });
		EXPECT_TRUE(Source != nullptr && Source->bKilled) << *Pickup.ClassName << " dropped by " << *Pickup.DroppedBy << ", who was not killed";
	}

	// Every room counted cleared had its enemies die; one entered again after its clearing
	// spawned nothing.
	int32 ClearedRooms = 0;
	int32 ReEntered = 0;
	for (int32 Index = 0; Index < Referee->GetRooms().Num(); ++Index)
	{
		const ARunReferee::FRoomRecord& Room = Referee->GetRooms()[Index];
		EXPECT_EQ(Room.SpawnedAfterClear, 0) << *Room.Name << " spawned again after its clearing";
		if (!Room.bCleared)
		{
			continue;
		}
		++ClearedRooms;
		ReEntered += Room.EntriesAfterClear > 0 ? 1 : 0;
		EXPECT_TRUE(GameState->IsRoomCleared(Index)) << *Room.Name;
		EXPECT_GT(Room.Spawned.Num(), 0) << *Room.Name << " cleared without enemies";
		EXPECT_EQ(Room.Killed, Room.Spawned.Num()) << *Room.Name;
		for (const TWeakObjectPtr<AEnemyBase>& Spawned : Room.Spawned)
		{
			const ARunReferee::FEnemyRecord* Record = Referee->GetEnemies().FindByPredicate([&Spawned](const ARunReferee::FEnemyRecord& Enemy) { return Enemy.Enemy == Spawned; });
			EXPECT_TRUE(Record == nullptr ? !Spawned.IsValid() : Record->bKilled) << *Room.Name << ": an enemy of a cleared room lives";
		}
	}
	EXPECT_EQ(ClearedRooms, Referee->GetClearedCombatRooms());
	EXPECT_GT(ReEntered, 0) << "no cleared room was entered again";

	APlayerCharacter::SetAutoPilotEnabled(bAutoPilotBefore);
	Engine->PreExit();
	for (int32 Round = 0; Round < 16 && FGameThreadTasks::NumPending() > 0; ++Round)
	{
		FGameThreadTasks::Pump();
	}
	GEngine = nullptr;
	Engine->RemoveFromRoot();
	Engine->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
}
