#include "BiomeWorldTest.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Environment/CorvainEnvironmentManager.h"
#include "Game/Environment/CorvainFogManagerComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "ZRNFogModifierComponent.h"

#include <gtest/gtest.h>

namespace
{
	// A shelter world with an environment manager whose fog manager follows the host's player
	// in the swamp (PlayerAndDoors, 100 above) and the forest (Player); other biomes have no mode.
	class FFogManagerTest : public FBiomeWorldTest
	{
	protected:
		const TCHAR* MapName() const override { return TEXT("Shelter_FogTest"); }

		void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			Ingame = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
			Ingame->AddToRoot();
			Rooted.Add(Ingame);
			Biomes()->SetCurrentBiomeMap(Ingame, nullptr);

			AEnvironmentManager* Manager = World->SpawnActor<ACorvainEnvironmentManager>();
			Fog = NewObject<UCorvainFogManagerComponent>(Manager, TEXT("FogManager"));
			Fog->BiomeMode.Add(EBiome::Swamp, ECorvainFogManagerMode::PlayerAndDoors);
			Fog->BiomeMode.Add(EBiome::AlienForest, ECorvainFogManagerMode::Player);
			Fog->BiomePlayerOffset.Add(EBiome::Swamp, 100.f);
			Fog->RegisterComponent();
			Biomes()->SetCurrentBiome(EBiome::Swamp);
			MovePlayer(FVector(10.f, 20.f, 200.f));
		}

		// The player stands there, and it is the last safe location too.
		void MovePlayer(const FVector& Location)
		{
			Player()->SetActorLocation(Location);
			Player()->FindComponentByClass<USafeLocationComponent>()->SetSafeLocationAndRotation(Location, FRotator::ZeroRotator);
		}

		APlayerCharacter* Player() const { return Cast<APlayerCharacter>(Host->GetPawn()); }

		// A room at Location with doors at the given room-local heights.
		ULevelGenRoomInfo* AddRoom(const FVector& Location, const TArray<float>& DoorHeights)
		{
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Ingame);
			Info->Attributes = NewObject<ULevelGenRoomAttributes>(Info);
			for (float Height : DoorHeights)
			{
				ULevelGenRoomDoor* Door = NewObject<ULevelGenRoomDoor>(Info);
				Door->Tranform = FTransform(FVector(Height, -Height, Height));
				Info->Doors.Add(Door);
			}
			FLevelGenMapRoomInstance& Room = Ingame->MapData->Rooms.AddDefaulted_GetRef();
			Room.Room = Info;
			Room.Transform = FTransform(Location);
			Room.RoomTrn = Room.Transform.ToMatrixWithScale();
			return Info;
		}

		void EnterRoom(int32 RoomIndex) { GameState()->GetProgressManager()->OnPlayerRoomChanged.Broadcast(Host->PlayerState, RoomIndex, -1); }

		void Airborne()
		{
			Player()->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
			Player()->GetRootComponent()->ComponentVelocity = FVector(0.f, 0.f, -50.f);
		}

		UZRNFogModifierComponent* Modifier() const { return Fog->GetFogModifier(); }
		FVector Tracked() const { return Modifier()->GetTrackedLocation(); }

		ULevelGenMapIngame* Ingame = nullptr;
		UCorvainFogManagerComponent* Fog = nullptr;
	};
}

TEST_F(FFogManagerTest, IsFoundOnTheEnvironmentManager)
{
	EXPECT_EQ(UCorvainGameplayStatics::GetCorvainFogManager(World), Fog);
}

TEST_F(FFogManagerTest, ABiomeWithoutAModeSwitchesTrackingOff)
{
	EnterRoom(-1);
	ASSERT_NE(Modifier(), nullptr);
	EXPECT_TRUE(Modifier()->IsPointTracking());

	Biomes()->SetCurrentBiome(EBiome::Citadel);
	EnterRoom(-1);
	EXPECT_FALSE(Modifier()->IsPointTracking());
}

TEST_F(FFogManagerTest, PlayerModeTracksTheRootWithTheBiomesOffset)
{
	Biomes()->SetCurrentBiome(EBiome::AlienForest);
	Fog->BiomePlayerOffset.Add(EBiome::AlienForest, 40.f);
	EnterRoom(-1);
	EXPECT_EQ(Tracked(), Player()->GetActorLocation() + FVector(0.f, 0.f, 40.f));
	EXPECT_TRUE(Modifier()->IsPointTracking());
}

TEST_F(FFogManagerTest, AirborneWithDoorsTakesTheLowestDoorAboveAndWithoutOneHeightZero)
{
	struct FCase
	{
		const TCHAR* Name;
		TArray<float> DoorHeights;
		FVector Expected;
	};
	// The player stands at 200 and the swamp adds 100: doors from 300 up count; the room sits
	// at (1000, 0, 0).
	const FCase Cases[] = {
	    {TEXT("lowest above"), {50.f, 500.f, 350.f, 300.f}, FVector(1300.f, -300.f, 300.f)},
	    {TEXT("none above"), {50.f, 250.f}, FVector(0.f, 0.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Ingame->MapData->Rooms.Reset();
		AddRoom(FVector(1000.f, 0.f, 0.f), Case.DoorHeights);
		Airborne();
		EnterRoom(0);
		EXPECT_EQ(Tracked(), Case.Expected) << Case.Name;
	}
}

TEST_F(FFogManagerTest, OnTheGroundWithDoorsFollowsThePlayer)
{
	AddRoom(FVector(1000.f, 0.f, 0.f), {300.f});
	EnterRoom(0);
	EXPECT_EQ(Tracked(), Player()->GetActorLocation() + FVector(0.f, 0.f, 100.f));
}

TEST_F(FFogManagerTest, ARoomsFogAnchorBeatsEvenTheOverride)
{
	ULevelGenRoomInfo* Info = AddRoom(FVector(1000.f, 0.f, 0.f), {300.f});
	Info->Attributes->bOverrideFogActorLocation = true;
	Info->Attributes->FogActorLocation = FVector(10.f, 20.f, 30.f);
	Fog->SetPlayerLocationOverride(FVector(5.f, 5.f, 5.f));
	EnterRoom(0);
	EXPECT_EQ(Tracked(), FVector(1010.f, 20.f, 30.f));
}

TEST_F(FFogManagerTest, TheOverrideHoldsUntilClearedOrTheBiomeRuns)
{
	const FVector Held(7.f, 8.f, 9.f);
	Fog->SetPlayerLocationOverride(Held);
	EnterRoom(-1);
	MovePlayer(FVector(500.f, 0.f, 200.f));
	Step(10);
	EXPECT_EQ(Tracked(), Held) << "no height offset either";

	Fog->ClearPlayerLocationOverride();
	Step(10);
	EXPECT_EQ(Tracked(), FVector(500.f, 0.f, 300.f));

	Fog->SetPlayerLocationOverride(Held);
	Biomes()->OnBiomeStateChanged.Broadcast(EBiome::Swamp, EBiomeState::Running);
	EXPECT_FALSE(Fog->HasPlayerLocationOverride());
}

TEST_F(FFogManagerTest, DuringATransitionTheDestinationsModeApplies)
{
	Biomes()->SetCurrentBiome(EBiome::Citadel);
	UBiomeTransitionManager* Transitions = Biomes()->GetBiomeTransitionManager();
	Transitions->EnterBiome_Async(MakeConfig(EBiome::AlienForest), EBiomeTransitionType::Teleport, NAME_None);
	ASSERT_TRUE(Transitions->IsTransitionLocked());
	EnterRoom(-1);
	ASSERT_NE(Modifier(), nullptr);
	EXPECT_TRUE(Modifier()->IsPointTracking());
	EXPECT_EQ(Tracked(), Player()->GetActorLocation());
}

TEST_F(FFogManagerTest, BootingShowsTheFogAtOnceAndRunningBlendsByTheSettings)
{
	EnterRoom(-1);
	Modifier()->BlendDuration = 3.f;
	Modifier()->ExponentialHeightFog.FogDensity = {true, 0.5f};
	Biomes()->OnBiomeStateChanged.Broadcast(EBiome::Swamp, EBiomeState::Booting);
	EXPECT_EQ(Modifier()->BlendDuration, 0.f);
	EXPECT_EQ(Modifier()->InterpSpeed, 0.f);
	EXPECT_FALSE(Modifier()->ExponentialHeightFog.HasActiveModifiers());
	EXPECT_TRUE(Modifier()->IsActive());

	Biomes()->OnBiomeStateChanged.Broadcast(EBiome::Swamp, EBiomeState::Running);
	EXPECT_FLOAT_EQ(Modifier()->BlendDuration, 0.5f);
	EXPECT_FLOAT_EQ(Modifier()->InterpSpeed, 5.f);
	EXPECT_EQ(Modifier()->GetCalls().Last().Kind, FZRNFogModifierCall::EKind::ResetInterpolation);

	Biomes()->OnBiomeStateChanged.Broadcast(EBiome::Swamp, EBiomeState::Shutdown);
	EXPECT_FALSE(Modifier()->IsActive());
}

TEST(FogManagerDefaults, AFreshFogManagerHasNoEntriesNoOverrideNoRoomAndDoesNotTick)
{
	const UCorvainFogManagerComponent* Fog = NewObject<UCorvainFogManagerComponent>();
	EXPECT_TRUE(Fog->BiomeMode.IsEmpty());
	EXPECT_TRUE(Fog->BiomePlayerOffset.IsEmpty());
	EXPECT_FALSE(Fog->HasPlayerLocationOverride());
	EXPECT_EQ(Fog->GetPlayerRoomIndex(), -1);
	EXPECT_TRUE(Fog->PrimaryComponentTick.bCanEverTick);
	EXPECT_FALSE(Fog->PrimaryComponentTick.bStartWithTickEnabled) << "until something enables it";
	EXPECT_FLOAT_EQ(Fog->PrimaryComponentTick.TickInterval, 1.f / 15.f);
	EXPECT_TRUE(Fog->bAutoActivate);
}
