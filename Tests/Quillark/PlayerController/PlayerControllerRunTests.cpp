// The controller's run events on a host: when the level is presentable to its player, co-op room
// readiness, the player's seed and the player's death.
#include "ControllerWorldTest.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/TreeGenerator.h"
#include "World/TreeGeneratorTestAccess.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "ZRNCameraComponent.h"
#include "ZRNCameraManagerComponent.h"
#include "ZRNPlayerCameraManager.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

#include <gtest/gtest.h>

namespace
{
	// Feeds biome, room, tree and death events to a host's controller and reads the outcome from
	// its player state. Rooms and trees are put into the wanted state by test access instead of
	// being generated. The controller looks at the rooms during a tick, whereas the end of the
	// trees and a change of biome state reach it at once, so whether a test ticks before a check
	// is part of what it proves.
	class FControllerRunTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(false);
			State = Controller->GetPlayerState<ACorvainPlayerState>();
			ASSERT_NE(State, nullptr);
			Biomes = ACorvainGameState::Get(World)->GetBiomeManager();
			ASSERT_NE(Biomes, nullptr);
		}

		virtual UClass* GameModeClass() const override { return APlayerStateControllerTestGameMode::StaticClass(); }

		void Tick() { World->Tick(LEVELTICK_All, 1.f / 60.f); }

		// Enters the biome with a configuration naming Names as its presentable rooms and runs it.
		void RunBiome(const TArray<FString>& Names)
		{
			UBiomeConfig* Config = NewObject<UBiomeConfig>(World);
			Config->PresentableRoomNames = Names;
			// The configuration goes in before the Running state, since that state is when the
			// controller starts waiting for the rooms it names.
			Biomes->EnterBiome(EBiome::Swamp, Config, nullptr);
			Biomes->SetCurrentBiomeState(EBiomeState::Running);
		}

		// The room's name matters because it is compared with the configured names. It must be
		// unused in the world, as spawning with a taken name fails. The room starts hidden, so it
		// holds the level back until a test shows it.
		ALevelGenRoomStreamingActor* SpawnRoom(const TCHAR* Name)
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = FName(Name);
			ALevelGenRoomStreamingActor* Room = World->SpawnActor<ALevelGenRoomStreamingActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
			Room->SetRoomStateForTesting(ERoomState::Hidden);
			return Room;
		}

		ACorvainPlayerState* State = nullptr;
		UBiomeManager* Biomes = nullptr;
	};
}

TEST_F(FControllerRunTest, ABiomeWithNoRoomsToWaitForAndNoTreesIsPresentableInItsFirstFrame)
{
	RunBiome({});
	// Entering the state decides nothing yet; the verdict comes with the first tick, even when
	// there is nothing to wait for.
	EXPECT_FALSE(State->GetIsLevelPresentable());
	Tick();
	EXPECT_TRUE(State->GetIsLevelPresentable());
}

// Two conditions have to hold together, and they are met one after the other: first the rooms,
// then the trees.
TEST_F(FControllerRunTest, TheLevelIsPresentableOnceItsNamedRoomsShowAndItsTreesStand)
{
	ALevelGenRoomStreamingActor* Hall = SpawnRoom(TEXT("RoomHall_3"));
	// Hidden for the whole test, but not named in the configuration, so it must not hold the level
	// back.
	SpawnRoom(TEXT("RoomCellar"));
	ATreeGenerator* Trees = World->SpawnActor<ATreeGenerator>();
	// Started for the same biome that RunBiome enters.
	FTreeGeneratorTestAccess::Boot(*Trees, EBiome::Swamp);
	// "Hall" finds RoomHall_3. "Attic" matches no room in the world and must not block the level
	// forever.
	RunBiome({TEXT("Attic"), TEXT("Hall")});
	Tick();
	EXPECT_FALSE(State->GetIsLevelPresentable()) << "the hall (a trailing number not compared) is still hidden";

	Hall->SetRoomStateForTesting(ERoomState::Visible);
	Tick();
	EXPECT_FALSE(State->GetIsLevelPresentable()) << "the trees are still growing";
	FTreeGeneratorTestAccess::Finish(*Trees);
	EXPECT_TRUE(State->GetIsLevelPresentable()) << "told by the trees' end, not by a frame";

	// Leaving the running state forgets it all.
	Biomes->SetCurrentBiomeState(EBiomeState::Shutdown);
	EXPECT_FALSE(State->GetIsLevelPresentable());
	EXPECT_TRUE(Controller->PresentableBiomeRooms.IsEmpty());
	// An empty room list counts as ready while the biome runs, as the test before this one shows,
	// so a frame after the shutdown must not make the level presentable again.
	Tick();
	EXPECT_FALSE(State->GetIsLevelPresentable());
}

TEST_F(FControllerRunTest, ARoomAnnouncedReadyTwiceAndUnreadyOnceIsNotReady)
{
	// The strong pointer keeps the map from garbage collection for the length of the test.
	TStrongObjectPtr<ULevelGenMapIngame> Map(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
	Map->MapData = NewObject<ULevelGenMap>(Map.Get());
	// Makes the indices 0 to 2 valid, so the rooms 1 and 2 used below exist in the map.
	Map->MapData->Rooms.SetNum(3);
	Biomes->SetCurrentBiomeMap(Map.Get(), nullptr);
	EXPECT_FALSE(Controller->IsRoomMPGameReadyByRoomIndex(1)) << "no room announced";
	Controller->OnRoomGameReady(nullptr, 1);
	Controller->OnRoomGameReady(nullptr, 1);
	Controller->OnRoomGameReady(nullptr, 2);
	EXPECT_TRUE(Controller->IsRoomMPGameReadyByRoomIndex(1));
	// One call takes back both announcements, so readiness is a membership and not a count. Room 2
	// is not touched by it.
	Controller->OnRoomGameUnready(1);
	EXPECT_FALSE(Controller->IsRoomMPGameReadyByRoomIndex(1));
	EXPECT_TRUE(Controller->IsRoomMPGameReadyByRoomIndex(2));
	// Takes the map away from the manager before the strong pointer releases it at the end of the
	// scope.
	Biomes->SetCurrentBiomeMap(nullptr, nullptr);
}

// The seed is the draw times 32769, computed in single precision. Near 2^30 such numbers are 64
// apart, so 32766 gives 1073709056 instead of the exact 1073709054, and 32767 would round to
// 1073741824 were it not held at 1073741823.
TEST(ControllerRandomSeed, TheSeedOfADrawNeverPassesItsLargest)
{
	struct FCase
	{
		int32 Rand;
		int32 Seed;
	};
	// 32767 x 32769 is the largest exactly, but single precision rounds the product up past it.
	const FCase Cases[] = {{0, 0}, {1, 32769}, {16384, 536887296}, {32766, 1073709056}, {32767, 1073741823}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ACorvainPlayerController::RandomSeedFromRand(Case.Rand), Case.Seed) << Case.Rand;
	}
}

TEST_F(FControllerRunTest, ADeathStartsTheRunsTotalsOverAndKeepsHowThePlayerDied)
{
	// A place away from the origin, so the death location checked below cannot be a default value.
	APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>(FVector(10.f, 20.f, 30.f), FRotator::ZeroRotator);
	Controller->Possess(Character);
	UProgressManager* Progress = ACorvainGameState::Get(World)->GetProgressManager();
	// Each counter starts above zero, so one that was not reset would show in the sum.
	Progress->TotalExploredRooms = 4;
	Progress->TotalClearedRooms = 3;
	Progress->BiomeExploredRooms = 2;
	Progress->TotalCombatRoomActivations = 1;
	// Any open screen will do; the death has to clear the stack.
	UZRNScreenManager::TryGetInstance(World)->PushScreenByClass(UZRNScreenWidget::StaticClass());
	FCorvainDamageEvent Fall;
	Fall.Descriptor.Damage = 50.f;
	Fall.DamageSource = Character;

	// Called directly with a prepared event, so the source and place that are kept can be compared
	// with known values.
	Controller->HandlePlayerDeath(Character, Fall);
	EXPECT_EQ(Progress->GetTotalExploredRooms() + Progress->GetTotalClearedRooms() + Progress->GetBiomeExploredRooms() + Progress->GetTotalCombatRoomActivations(), 0);
	EXPECT_EQ(UZRNScreenManager::TryGetInstance(World)->GetTopmostScreen().Get(), nullptr);
	EXPECT_EQ(State->GetLastDeathLocation(), FVector(10.f, 20.f, 30.f));
	EXPECT_EQ(State->LastDeathDamageEvent.DamageSource.Get(), Character);

	Controller->OnDismissGameOver(false);
	ASSERT_NE(Controller->PlayerCameraManager, nullptr);
	EXPECT_TRUE(Controller->PlayerCameraManager->IsFading()) << "the screen fades in from black";
	EXPECT_EQ(Controller->PlayerCameraManager->FadeColor, FLinearColor::Black);
	// Three frames last 0.05 seconds, longer than the thirtieth of a second (about 0.033) that the
	// fade may take.
	Tick();
	Tick();
	Tick();
	EXPECT_FALSE(Controller->PlayerCameraManager->IsFading()) << "within a thirtieth of a second";
}

TEST_F(FControllerRunTest, TheCameraManagerRegistersWorldCameras)
{
	// Room modifiers register their cameras with the in-house manager's register.
	const AZRNPlayerCameraManager* Manager = Cast<AZRNPlayerCameraManager>(Controller->PlayerCameraManager);
	ASSERT_NE(Manager, nullptr);
	UZRNCameraManagerComponent* Cameras = Manager->FindComponentByClass<UZRNCameraManagerComponent>();
	// The component found on the actor and the one the getter returns must be the same, or cameras
	// could be registered where nobody looks.
	ASSERT_EQ(Cameras, Manager->GetCameraManagerComponent());
	AActor* Owner = World->SpawnActor<AActor>();
	UZRNCameraComponent* Camera = NewObject<UZRNCameraComponent>(Owner);
	// The component is registered with its world first; the camera register is a separate step
	// that follows.
	Camera->RegisterComponent();
	EXPECT_TRUE(Cameras->RegisterCameraComponent(Camera));
	EXPECT_TRUE(Cameras->IsRegistered(Camera));
}
