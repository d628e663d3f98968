#include "BiomeWorldTest.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelectorBase.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "UObject/StrongObjectPtr.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "HAL/IConsoleManager.h"
#include "SpatialGrid.h"

#include <gtest/gtest.h>

namespace
{
	void SetIntVariable(const TCHAR* Name, int32 Value)
	{
		IConsoleManager::Get().FindConsoleVariable(Name)->Set(*FString::FromInt(Value));
	}

	FBox BoxOf(const USpatialGridObject* Object)
	{
		return FBox(Object->GetAABBMin(), Object->GetAABBMax());
	}

	/*
	 * A level-generation actor with its spatial grid, the host's player walking a character, and
	 * room actors placed in the grid as the Distance heuristic places them (no levels: their counts
	 * are what the tests read).
	 */
	class FStreamingFocusTest : public FBiomeWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			LevelGen = World->SpawnActor<ALevelGenBaseActor>();
			Biomes()->m_biomeLevelGen = LevelGen;
			Player = World->SpawnActor<ACharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
			Host->Possess(Player);
		}

		virtual void TearDown() override
		{
			SetIntVariable(TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethod"), 0);
			FBiomeWorldTest::TearDown();
		}

		ALevelGenRoomStreamingActor* AddRoom(const FVector& Min, const FVector& Max)
		{
			ALevelGenRoomStreamingActor* Room = World->SpawnActor<ALevelGenRoomStreamingActor>();
			Room->RoomIndex = Rooms.Num();
			Room->SpatialGridObject = LevelGen->SpatialGrid->RegisterGridObject(Room, FSpatialGridCellsChanged(), Min, Max);
			Rooms.Add(Room);
			return Room;
		}

		// The player's focus, as its first room change under the Distance heuristic makes it.
		const FLevelGenFocusObject& PlayerFocus()
		{
			if (LevelGen->FindPlayerFocus(Host->PlayerState) == nullptr)
			{
				LevelGen->OnPlayerRoomChanged(Host->PlayerState, 0, -1);
			}
			return *LevelGen->FindPlayerFocus(Host->PlayerState);
		}

		FBox PlayerBox() { return BoxOf(PlayerFocus().GridObject); }

		void Update(float DeltaSeconds = 0.f)
		{
			PlayerFocus();
			LevelGen->UpdateStreamerPosition(DeltaSeconds);
		}

		TArray<int32> ActiveCounts() const
		{
			TArray<int32> Counts;
			for (const ALevelGenRoomStreamingActor* Room : Rooms)
			{
				Counts.Add(Room->GetActiveCount());
			}
			return Counts;
		}

		ALevelGenBaseActor* LevelGen = nullptr;
		ACharacter* Player = nullptr;
		TArray<ALevelGenRoomStreamingActor*> Rooms;
	};
}

// The player's box for each method, with the default variables, the player at the origin
// looking along +X.
TEST_F(FStreamingFocusTest, ThePlayersBoxFollowsTheMethodAndTheMode)
{
	struct FCase
	{
		int32 Method;
		EStreamerFocusMode Mode;
		FBox Want;
	};
	const FCase Cases[] = {
		{0, EStreamerFocusMode::Normal, FBox(FVector(-14000.f, -14000.f, -6750.f), FVector(14000.f, 14000.f, 6750.f))},
		// The centred box ignores the teleport mode.
		{0, EStreamerFocusMode::ReducedTeleportMode, FBox(FVector(-14000.f, -14000.f, -6750.f), FVector(14000.f, 14000.f, 6750.f))},
		{1, EStreamerFocusMode::Normal, FBox(FVector(-7000.f, -7000.f, -3375.f), FVector(7000.f, 7000.f, 3375.f))},
		{1, EStreamerFocusMode::ReducedTeleportMode, FBox(FVector(-2100.f, -2100.f, -1012.5f), FVector(2100.f, 2100.f, 1012.5f))},
		{2, EStreamerFocusMode::Normal, FBox(FVector(-3500.f, -5600.f, -3375.f), FVector(10500.f, 5600.f, 3375.f))},
	};
	for (const FCase& Case : Cases)
	{
		SetIntVariable(TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethod"), Case.Method);
		PlayerFocus();
		LevelGen->SetStreamingMode(Host->PlayerState, Case.Mode, true);
		const FBox Box = PlayerBox();
		EXPECT_TRUE(Box.Min.Equals(Case.Want.Min, 0.5f) && Box.Max.Equals(Case.Want.Max, 0.5f))
			<< "method " << Case.Method << " mode " << (int32)Case.Mode << ": " << TCHAR_TO_UTF8(*Box.ToString());
		LevelGen->SetStreamingMode(Host->PlayerState, EStreamerFocusMode::Normal, true);
	}
}

// The biased box drifts towards a point 2625 ahead at 4/3 of the way per second, never past it
// on a long frame, and snaps back to the player beyond 500 units from its anchor.
TEST_F(FStreamingFocusTest, TheBiasedBoxDriftsAheadAndSnapsBack)
{
	SetIntVariable(TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethod"), 1);
	Update();
	EXPECT_TRUE(PlayerFocus().CurrentCentre.Equals(FVector::ZeroVector, 0.01f)) << "the first update resets to the player";
	Update(0.25f);
	EXPECT_NEAR(PlayerFocus().CurrentCentre.X, 2625.f / 3.f, 0.5f);
	Update(5.f);
	EXPECT_NEAR(PlayerFocus().CurrentCentre.X, 2625.f, 0.5f) << "a long frame lands on the target";
	Update(5.f);
	EXPECT_NEAR(PlayerFocus().CurrentCentre.X, 2625.f, 0.5f);

	Player->SetActorLocation(FVector(400.f, 0.f, 0.f));
	Update(0.f);
	EXPECT_NEAR(PlayerFocus().CurrentCentre.X, 2625.f, 0.5f) << "within 500 of the anchor the centre stays";
	Player->SetActorLocation(FVector(600.f, 0.f, 0.f));
	Update(0.f);
	EXPECT_TRUE(PlayerFocus().CurrentCentre.Equals(FVector(600.f, 0.f, 0.f), 0.01f)) << "beyond 500 it snaps";
	EXPECT_TRUE(PlayerFocus().LastPlayerPos.Equals(FVector(600.f, 0.f, 0.f), 0.01f));

	Update(0.5f);
	LevelGen->SetStreamingMode(Host->PlayerState, EStreamerFocusMode::Reset, true);
	EXPECT_TRUE(PlayerFocus().CurrentCentre.Equals(FVector(600.f, 0.f, 0.f), 0.01f)) << "Reset snaps at once";
	EXPECT_EQ(PlayerFocus().NextMode, EStreamerFocusMode::Normal);
	EXPECT_EQ(PlayerFocus().CurrMode, EStreamerFocusMode::Normal);
}

// Rooms in the cells a box covers get one active and one visible count per cell when their
// height band meets the box's; the counts come back exactly when the box leaves, also after it
// moved up or down, and when the focus is removed.
TEST_F(FStreamingFocusTest, CellsEnteredAndLeftAddAndReleaseTheRoomsCounts)
{
	// Each room lies in one cell of the grid, except the wide one, which spans two.
	ALevelGenRoomStreamingActor* Near = AddRoom(FVector(100.f, 100.f, 0.f), FVector(900.f, 900.f, 400.f));
	ALevelGenRoomStreamingActor* Far = AddRoom(FVector(40100.f, 100.f, 0.f), FVector(40900.f, 900.f, 400.f));
	ALevelGenRoomStreamingActor* Above = AddRoom(FVector(100.f, 100.f, 20000.f), FVector(900.f, 900.f, 20400.f));
	AddRoom(FVector(100.f, 2100.f, 0.f), FVector(2900.f, 2900.f, 400.f));
	Update();
	EXPECT_EQ(ActiveCounts(), TArray<int32>({1, 0, 0, 2})) << "the room above the box gains nothing; one count per cell";
	EXPECT_EQ(Near->GetVisibleCount(), 1);

	Player->SetActorLocation(FVector(40000.f, 0.f, 0.f));
	Update();
	EXPECT_EQ(ActiveCounts(), TArray<int32>({0, 1, 0, 0}));
	Player->SetActorLocation(FVector(0.f, 0.f, 3000.f));
	Update();
	Player->SetActorLocation(FVector(0.f, 0.f, 0.f));
	Update();
	EXPECT_EQ(ActiveCounts(), TArray<int32>({1, 0, 0, 2})) << "there and back leaves the counts as they were";
	EXPECT_EQ(Near->GetVisibleCount(), 1);
	EXPECT_EQ(Far->GetVisibleCount(), 0);

	LevelGen->DeregisterStreamingFocusObject(PlayerFocus().GridObject);
	EXPECT_EQ(ActiveCounts(), TArray<int32>({0, 0, 0, 0})) << "a removed focus gives its rooms back";
	EXPECT_EQ(Above->GetVisibleCount(), 0);
	EXPECT_EQ(LevelGen->AllStreamingFocusObjects.Num(), 0);
}

// A player who logs out, and a focus whose owner is destroyed without deregistering, leave the
// grid and the registry with what they held.
TEST_F(FStreamingFocusTest, AFocusGoesWithItsOwner)
{
	ALevelGenRoomStreamingActor* Room = AddRoom(FVector(100.f), FVector(900.f));
	AActor* Camera = World->SpawnActor<ACharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	USpatialGridObject* CameraFocus = LevelGen->RegisterStreamingFocusObject(Camera, TEXT("camera"), 1000.f);
	ASSERT_NE(CameraFocus, nullptr);
	Update();
	EXPECT_EQ(Room->GetActiveCount(), 2);
	LevelGen->OnPlayerLoggedOut(Host->PlayerState);
	EXPECT_EQ(LevelGen->FindPlayerFocus(Host->PlayerState), nullptr);
	EXPECT_EQ(Room->GetActiveCount(), 1);
	Camera->Destroy();
	LevelGen->UpdateStreamerPosition(0.f);
	EXPECT_FALSE(CameraFocus->IsValidInGrid());
	EXPECT_EQ(Room->GetActiveCount(), 0);
	EXPECT_EQ(LevelGen->AllStreamingFocusObjects.Num(), 0);
	EXPECT_EQ(LevelGen->SpatialGrid->GetNumObjects(), 1) << "only the room is left";
}

// The focus component: registered once, the wish surviving the end of play, the override
// applying from the next registration, and the room question.
TEST_F(FStreamingFocusTest, TheFocusComponentRegistersItsOwner)
{
	ALevelGenRoomStreamingActor* Room = AddRoom(FVector(-500.f), FVector(500.f));
	ULevelGenStreamingFocus* Focus = NewObject<ULevelGenStreamingFocus>(Player);
	Focus->RegisterComponent();
	EXPECT_FALSE(Focus->AreAllRoomsShown()) << "not registered";

	Biomes()->m_biomeLevelGen = nullptr;
	EXPECT_FALSE(Focus->AddToStreamer()) << "no level-generation actor yet";
	EXPECT_FALSE(Focus->bAddedToStreamer);
	Biomes()->m_biomeLevelGen = LevelGen;

	Focus->SetPositionDimensionsOverride(FVector(5000.f, 0.f, 0.f), FVector(1000.f));
	EXPECT_TRUE(Focus->AddToStreamer());
	EXPECT_FALSE(Focus->AddToStreamer()) << "once";
	EXPECT_EQ(LevelGen->AllStreamingFocusObjects.Num(), 1);
	EXPECT_TRUE(BoxOf(Focus->GetGridObject()).IsInsideOrOn(FVector(5000.f, 0.f, 0.f)));
	EXPECT_FALSE(Focus->AreAllRoomsShown()) << "no room around the override";

	Focus->SetPositionDimensionsOverride(FVector::ZeroVector, FVector(1000.f));
	EXPECT_TRUE(BoxOf(Focus->GetGridObject()).IsInsideOrOn(FVector(5000.f, 0.f, 0.f))) << "a registered box does not move";
	EXPECT_TRUE(Focus->RemoveFromStreamer());
	EXPECT_TRUE(Focus->AddToStreamer());
	EXPECT_TRUE(BoxOf(Focus->GetGridObject()).IsInsideOrOn(FVector::ZeroVector));
	EXPECT_FALSE(Focus->AreAllRoomsShown()) << "its room is not shown yet";
	Room->SetRoomStateForTesting(ERoomState::Visible);
	EXPECT_TRUE(Focus->AreAllRoomsShown());

	Player->Destroy();
	EXPECT_FALSE(Focus->IsAddedToStreamer()) << "the end of play takes the registration";
	EXPECT_TRUE(Focus->bAddedToStreamer) << "but keeps the wish";
	EXPECT_EQ(LevelGen->AllStreamingFocusObjects.Num(), 0);
	EXPECT_EQ(Room->GetActiveCount(), 0);
}

// In a daily challenge a room's dressing is drawn from its actor's name: every load of the same
// room chooses the same, whatever bRandomDressing says; outside one the draw varies.
TEST_F(FStreamingFocusTest, AChallengeRoomChoosesTheSameDressingEveryTime)
{
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
	ASSERT_NE(Social, nullptr);
	TStrongObjectPtr<ULevelGenMap> Map(NewObject<ULevelGenMap>());
	ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map.Get());
	ULevelGenRoomSublevelSelectorBase* Template = NewObject<ULevelGenRoomSublevelSelectorBase>(Info);
	Template->SublevelDressings = {FLevelDressing(TEXT("A")), FLevelDressing(TEXT("B")), FLevelDressing(TEXT("C"))};
	Template->DressingSelectionMethod = EDressingSelectionMethod::EveryRoomLoad;
	Info->LevelSelector = Template;
	Map->Rooms.AddDefaulted_GetRef().Room = Info;
	ALevelGenRoomStreamingActor* Room = ALevelGenRoomStreamingActor::Spawn(Host, FTransform::Identity, Map.Get(), nullptr, 0, 0, false, false, false, nullptr);
	ULevelGenRoomSublevelSelectorBase* Selector = Cast<ULevelGenRoomSublevelSelectorBase>(Room->GetSelector());
	ASSERT_NE(Selector, nullptr);
	const auto Draws = [Selector] {
		TSet<FString> Chosen;
		for (int32 Load = 0; Load < 30; ++Load)
		{
			Selector->PrepareForLevelLoads();
			Chosen.Add(Selector->SelectedSingleVariationSublevelDressing.LevelName);
		}
		return Chosen.Num();
	};
	EXPECT_GT(Draws(), 1) << "outside a challenge the draw varies";
	Social->GetChallengeManager()->SetForcedChallengeMode(true);
	EXPECT_EQ(Draws(), 1);
	Selector->bRandomDressing = false;
	EXPECT_EQ(Draws(), 1);
	Social->GetChallengeManager()->SetForcedChallengeMode(false);
}
