#include "CorvainGameInstance.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "LevelBootTest.h"
#include "ProfilingDebugging/CsvProfiler.h"
#include "TGGIData.h"
#include "TGGIDataComponent.h"

using namespace LevelBootTest;

namespace
{
	const FName InitialLoadReason(TEXT("ALevelGenBaseActor initial load room"));
	const FName RootRoomReason(TEXT("ALevelGenBaseActor root room debug initial loaded"));

	/*
	 * Six rooms in a row, each joined to the next by a door: the start room (an initial room) at
	 * the origin and five corridors, Spacing apart, streamed from the shipped room levels.
	 */
	class FStreamingHeuristicTest : public FLevelBootTest
	{
	protected:
		virtual void TearDown() override
		{
			SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), TEXT("2"));
			SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_TreatRootRoomsAsInitial"), TEXT("0"));
			FLevelBootTest::TearDown();
		}

		ALevelBootTestGenerator* SpawnRow(const TCHAR* Heuristic, float Spacing = 2000.f, int32 NotInitialLoadedRoom = -1)
		{
			SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), Heuristic);
			return Spawn<ALevelBootTestGenerator>([=](ALevelBootTestGenerator* Actor) {
				Actor->RoomsPerMap = 6;
				Actor->Room = LoadObject<ULevelGenRoomInfo>(nullptr, TEXT("/Game/LevelGen/Rooms/Start_Pod.Start_Pod"));
				Actor->OtherRoom = LoadObject<ULevelGenRoomInfo>(nullptr, TEXT("/Game/LevelGen/Rooms/Corridor_Small.Corridor_Small"));
				Actor->Spacing = Spacing;
				Actor->NotInitialLoadedRoom = NotInitialLoadedRoom;
			});
		}

		static TArray<int32> Active(const ALevelGenBaseActor* Actor)
		{
			TArray<int32> Counts;
			for (const ALevelGenRoomStreamingActor* Room : Actor->RoomActors)
			{
				Counts.Add(Room->GetActiveCount());
			}
			return Counts;
		}

		static TArray<int32> Visible(const ALevelGenBaseActor* Actor)
		{
			TArray<int32> Counts;
			for (const ALevelGenRoomStreamingActor* Room : Actor->RoomActors)
			{
				Counts.Add(Room->GetVisibleCount());
			}
			return Counts;
		}

		APlayerState* Player() const { return Host->PlayerState; }
	};
}

// What each heuristic streams at boot: Everything every room (shown after the last one
// loaded), the other two only the initial room; each reports loading done once.
TEST_F(FStreamingHeuristicTest, EachHeuristicStreamsItsInitialRoomsAndReportsOnce)
{
	struct FCase
	{
		const TCHAR* Heuristic;
		TArray<int32> Counts;
	};
	for (const FCase& Case : {FCase{TEXT("0"), {1, 1, 1, 1, 1, 1}}, FCase{TEXT("1"), {1, 0, 0, 0, 0, 0}}, FCase{TEXT("2"), {1, 0, 0, 0, 0, 0}}})
	{
		ALevelBootTestGenerator* Actor = SpawnRow(Case.Heuristic, 30000.f);
		ULevelBootRecorder* Recorder = Record(Actor);
		ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0) << Case.Heuristic;
		EXPECT_EQ(Active(Actor), Case.Counts) << Case.Heuristic;
		EXPECT_EQ(Visible(Actor), Case.Counts) << Case.Heuristic;
		for (int32 Index = 0; Index < Case.Counts.Num(); ++Index)
		{
			EXPECT_EQ(Actor->RoomActors[Index]->IsShown(), Case.Counts[Index] > 0) << Case.Heuristic << " room " << Index;
		}
		Frame();
		EXPECT_EQ(Recorder->InitialRoomsShown, 1) << Case.Heuristic;
		Actor->Destroy();
		Frame();
	}
}

// Two doors deep, one count per path; a move there and back leaves every count as it was, also
// when it happens before loading ended (which once added only active counts and released visible
// ones, so counts went negative and the player's room could stay hidden).
TEST_F(FStreamingHeuristicTest, TwoDeepConnectionsCountsPerPathAndComesBackEven)
{
	ALevelBootTestGenerator* Actor = SpawnRow(TEXT("1"));
	ASSERT_GE(FramesUntil([Actor] { return Actor->RoomActors.Num() == 6; }), 0);
	ASSERT_FALSE(Actor->IsFinished());
	Actor->OnPlayerRoomChanged(Player(), 2, -1);
	const TArray<int32> AtTwo = {2, 2, 1, 2, 1, 0};
	EXPECT_EQ(Active(Actor), AtTwo) << "the start room's own count and one per path";
	Actor->OnPlayerRoomChanged(Player(), 3, 2);
	EXPECT_EQ(Active(Actor), TArray<int32>({1, 1, 2, 1, 2, 1})) << "rooms around both keep theirs";
	Actor->OnPlayerRoomChanged(Player(), 2, 3);
	EXPECT_EQ(Active(Actor), AtTwo);
	for (const int32 Count : Visible(Actor))
	{
		EXPECT_GE(Count, 0);
	}

	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	const TArray<int32> VisibleAtTwo = Visible(Actor);
	EXPECT_EQ(VisibleAtTwo, AtTwo) << "what the player held before the end of loading is shown, once";
	ASSERT_GE(FramesUntil([Actor] { return Actor->RoomActors[2]->IsShown(); }), 0) << "the player's room is shown";
	Actor->OnPlayerRoomChanged(Player(), 3, 2);
	Actor->OnPlayerRoomChanged(Player(), 2, 3);
	EXPECT_EQ(Active(Actor), AtTwo);
	EXPECT_EQ(Visible(Actor), VisibleAtTwo);
	Actor->OnPlayerRoomChanged(Player(), -1, 2);
	EXPECT_EQ(Active(Actor), TArray<int32>({1, 0, 0, 0, 0, 0})) << "leaving gives back all; the initial room's count stays";
	EXPECT_EQ(Visible(Actor), TArray<int32>({1, 0, 0, 0, 0, 0}));
}

// A player's room change marks the frame graph with the room it entered; a loaded room's lighting
// data learns whose it is.
TEST_F(FStreamingHeuristicTest, ARoomChangeIsMarkedForTheProfilerAndALoadedRoomTagsItsLighting)
{
	ALevelBootTestGenerator* Actor = SpawnRow(TEXT("1"));
	ASSERT_GE(FramesUntil([Actor] { return Actor->RoomActors.Num() == 6 && Actor->RoomActors[0]->GetMainLevel() != nullptr; }), 0);
	FCsvProfiler::Get()->ResetEvents();
	Actor->OnPlayerRoomChanged(Player(), 1, -1);
	Actor->OnPlayerRoomChanged(Player(), 7, 1);
	TArray<FString> Marks;
	for (const FCsvProfiler::FEvent& Event : FCsvProfiler::Get()->GetRecentEvents())
	{
		Marks.Add(Event.Text);
	}
	EXPECT_EQ(Marks, TArray<FString>({TEXT("[Room] Corridor_Small"), TEXT("[Room] [Unknown]")}));

	ALevelGenRoomStreamingActor* Room = Actor->RoomActors[0];
	FActorSpawnParameters Parameters;
	Parameters.OverrideLevel = Room->GetMainLevel();
	ATGGIData* Lighting = World->SpawnActor<ATGGIData>(Parameters);
	ATGGIData* Elsewhere = World->SpawnActor<ATGGIData>();
	ATGGIData* HalfSet = World->SpawnActor<ATGGIData>(Parameters);
	HalfSet->ReflectionData = nullptr;
	Room->OnRoomLoaded.Broadcast(Room);
	EXPECT_EQ(Lighting->DiffuseData->GetRoomId(), 0);
	EXPECT_EQ(Lighting->ReflectionData->GetRoomId(), 0);
	EXPECT_EQ(HalfSet->DiffuseData->GetRoomId(), 0) << "a level may leave a set out";
	EXPECT_EQ(Elsewhere->DiffuseData->GetRoomId(), -1) << "only the room's own levels";
}

// With root rooms treated as initial, every parentless room is, except one tagged
// "NotInitialLoaded"; a later reason overwrites an earlier one.
TEST_F(FStreamingHeuristicTest, RootRoomsAreInitialUnlessMarkedNotInitialLoaded)
{
	SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_TreatRootRoomsAsInitial"), TEXT("1"));
	ALevelBootTestGenerator* Actor = SpawnRow(TEXT("1"), 2000.f, 3);
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	const TArray<FName> Want = {InitialLoadReason, RootRoomReason, RootRoomReason, NAME_None, RootRoomReason, RootRoomReason};
	for (int32 Index = 0; Index < Want.Num(); ++Index)
	{
		EXPECT_EQ(Actor->RoomActors[Index]->InitialLoadReason, Want[Index]) << Index;
	}
	EXPECT_GT(Actor->RoomActors[3]->GetActiveCount(), 0) << "its neighbours' activation still reaches it";
}

// Under Distance the initial room's counts are held until the first player focus exists, then
// released once; the focus holds the room from then on.
TEST_F(FStreamingHeuristicTest, DistanceReleasesTheInitialCountsOnceAtTheFirstFocus)
{
	ALevelBootTestGenerator* Actor = SpawnRow(TEXT("2"), 30000.f);
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	EXPECT_TRUE(Actor->bInitialRoomCountsHeld);
	// The player's first box, 200 wide at the origin, covers the start room in four grid cells.
	const TArray<int32> FocusCounts = {4, 0, 0, 0, 0, 0};
	Actor->OnPlayerRoomChanged(Player(), 0, -1);
	EXPECT_FALSE(Actor->bInitialRoomCountsHeld);
	EXPECT_EQ(Active(Actor), FocusCounts) << "the focus's counts in place of the initial one";
	Actor->OnPlayerRoomChanged(Player(), 1, 0);
	EXPECT_EQ(Active(Actor), FocusCounts) << "released once";
	EXPECT_EQ(Visible(Actor), FocusCounts);
}

// Adding every room's levels to the world needs a generation pass of this actor: a map from the
// layout cache never had one.
TEST_F(FStreamingHeuristicTest, AddAllRoomsToWorldWaitsForAGenerationPass)
{
	SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), TEXT("0"));
	ARadudRecipeLevelGenActor* Cached = SpawnRecipe();
	ASSERT_GE(FramesUntil([Cached] { return Cached->IsFinished(); }), 0);
	Cached->AddAllRoomsToWorld();
	EXPECT_FALSE(Cached->RoomActors[0]->AreLODMapsAdded()) << "a cached map";
	Cached->Destroy();
	Frame();

	ALevelBootTestGenerator* Live = SpawnRow(TEXT("0"));
	ASSERT_GE(FramesUntil([Live] { return Live->IsFinished(); }), 0);
	Live->AddAllRoomsToWorld();
	EXPECT_TRUE(Live->RoomActors[0]->AreLODMapsAdded()) << "a generated map";
}

// A resumed run's rooms take back the dressing choices kept with the resume point, by room index.
TEST_F(FStreamingHeuristicTest, AResumedRunsRoomsTakeBackTheirDressingChoices)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(World);
	ASSERT_NE(Instance, nullptr);
	Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
	USusResSaveGame* Resume = USusResSaveGame::Get(World);
	ASSERT_NE(Resume, nullptr);
	Resume->SuspendAndResumeData.SublevelSelectorData.Add(3).SavedSelectedLevels = {TEXT("Corridor_Small"), TEXT("Kept_Dressing")};
	USuspendAndResume::Get(World)->ResumeStarted();
	ALevelBootTestGenerator* Actor = SpawnRow(TEXT("1"));
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	USuspendAndResume::Get(World)->ResumeCompleted();
	EXPECT_EQ(Actor->RoomActors[3]->GetSelector()->LastSelectedLevels.Array(), TArray<FString>({TEXT("Corridor_Small")}))
		<< "the room's own level, and no name the room does not have";
	EXPECT_TRUE(Actor->RoomActors[2]->GetSelector()->LastSelectedLevels.IsEmpty()) << "a room of the same level takes no other room's record";
	Instance->SusResSaveGame = nullptr;
}
