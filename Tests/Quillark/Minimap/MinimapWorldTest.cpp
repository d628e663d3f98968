/*
 * Gives minimap tests a world with a painter, synthetic maps to feed it and ways to wait for its
 * work. A test makes a map, runs it through the biome manager, then pumps game-thread tasks until
 * the painter is no longer generating. The static helpers take a world or painter as argument, so
 * they also serve worlds other than the fixture's own; the members work on the shared Painter, Map
 * and MapView.
 */
#include "MinimapWorldTest.h"

#include "Async/GameThreadTasks.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "MinimapTestTypes.h"
#include "UI/Map/MinimapPainter.h"

#include <chrono>
#include <thread>

UClass* FMinimapWorldTest::GameModeClass() const
{
	return AMinimapTestGameMode::StaticClass();
}

// The base call comes first because the painter is looked up in World. A failed assertion leaves
// only this function, so a derived SetUp has to check HasFatalFailure before it uses Painter.
void FMinimapWorldTest::SetUp()
{
	FGameWorldTest::SetUp();
	Painter = AMinimapPainter::GetMinimapPainter(World);
	ASSERT_NE(Painter, nullptr);
	Recorder = NewObject<UMinimapEventRecorder>(GetTransientPackage());
	// The fixture is no UObject and its pointer does not keep the recorder alive, so it is rooted
	// until TearDown.
	Recorder->AddToRoot();
	Recorder->Watch(Painter);
}

void FMinimapWorldTest::TearDown()
{
	if (Painter != nullptr)
	{
		// A test may end with a geometry job or render task still going; both are waited for
		// before the base class takes the world down.
		WaitForGeometry();
		Painter->WaitForRenderTask();
	}
	if (Recorder != nullptr)
	{
		Recorder->RemoveFromRoot();
	}
	FGameWorldTest::TearDown();
}

FMinimapTestRoom FMinimapWorldTest::Room(const FString& Name, FName Type, TArray<FName> Tags)
{
	FMinimapTestRoom Spec;
	Spec.Name = Name;
	Spec.Type = Type;
	Spec.Tags = MoveTemp(Tags);
	return Spec;
}

// Vertices 0-3 are the floor, 4-7 the band's outer ring and 8-11 its inner ring. With Size 1000
// the floor and inner ring lie 450 from the centre on each axis and the outer ring 500. The inner
// ring repeats the floor's positions so that each side keeps its own colour and green does not
// blend across the edge.
FMinimapMeshData FMinimapWorldTest::SquareMesh(const FVector& Centre, float Size, float A)
{
	FMinimapMeshData Mesh;
	const float H = Size * 0.5f;
	const float Band = Size * 0.05f;
	const FVector Corners[4] = {FVector(-1.f, -1.f, 0.f), FVector(1.f, -1.f, 0.f), FVector(1.f, 1.f, 0.f), FVector(-1.f, 1.f, 0.f)};
	for (const FVector& C : Corners)
	{
		Mesh.Pos.Add(Centre + C * (H - Band));
		Mesh.Color.Add(FLinearColor(1.f, 1.f, 1.f, A));
	}
	for (const float Reach : {H, H - Band})
	{
		for (const FVector& C : Corners)
		{
			Mesh.Pos.Add(Centre + C * Reach);
			Mesh.Color.Add(FLinearColor(1.f, 0.f, 1.f, A));
		}
	}
	Mesh.Normal.Init(FVector(0.f, 0.f, 1.f), Mesh.Pos.Num());
	Mesh.Indices = {0, 1, 2, 0, 2, 3};
	for (int32 K = 0; K < 4; ++K)
	{
		const int32 O0 = 4 + K;
		const int32 O1 = 4 + (K + 1) % 4;
		const int32 I0 = 8 + K;
		// The modulo closes the ring: for K = 3 the quad joins 7 and 11 back to 4 and 8.
		const int32 I1 = 8 + (K + 1) % 4;
		Mesh.Indices.Append({O0, O1, I1, O0, I1, I0});
	}
	return Mesh;
}

ULevelGenMapIngame* FMinimapWorldTest::BuildMap(UWorld& InWorld, const TArray<FMinimapTestRoom>& Rooms)
{
	ULevelGenMap* NewMap = NewObject<ULevelGenMap>(&InWorld);
	ULevelGenMapIngame* View = NewObject<ULevelGenMapIngame>(&InWorld);
	View->MapData = NewMap;
	for (int32 Index = 0; Index < Rooms.Num(); ++Index)
	{
		const FMinimapTestRoom& Spec = Rooms[Index];
		ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(&InWorld);
		Info->RoomName = Spec.Name;
		Info->Attributes = NewObject<ULevelGenRoomAttributes>(Info);
		Info->Attributes->RoomType = Spec.Type;
		FLevelGenMapRoomInstance& Instance = NewMap->Rooms.AddDefaulted_GetRef();
		Instance.Room = Info;
		Instance.Transform = FTransform(RoomCentre(Index));
		Instance.RoomTrn = Instance.Transform.ToMatrixWithScale();
		for (const FName& Tag : Spec.Tags)
		{
			Instance.GenerationTags.Add(Tag);
		}
		// The flag decides, not the mesh: a Mesh filled in without bOwnMesh is ignored, and an
		// empty one with it stays empty. Default squares leave a gap of 200 between neighbours,
		// room 0 ending at X 500 and room 1 starting at 700.
		Instance.MinimapMesh = Spec.bOwnMesh ? Spec.Mesh : SquareMesh(RoomCentre(Index), 1000.f);
	}
	return View;
}

void FMinimapWorldTest::MakeMap(const TArray<FMinimapTestRoom>& Rooms)
{
	MapView = BuildMap(*World, Rooms);
	Map = MapView->MapData;
}

TArray<FMinimapTestRoom> FMinimapWorldTest::NumberedRooms(int32 Count)
{
	TArray<FMinimapTestRoom> Rooms;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Rooms.Add(Room(FString::Printf(TEXT("Room%d"), Index)));
	}
	return Rooms;
}

void FMinimapWorldTest::MakeRooms(int32 Count)
{
	MakeMap(NumberedRooms(Count));
}

void FMinimapWorldTest::RunMap(UWorld& InWorld, ULevelGenMapIngame* InMapView, EBiome Biome)
{
	UBiomeManager* Biomes = UBiomeManager::Get(&InWorld);
	ASSERT_NE(Biomes, nullptr);
	ALevelGenBaseActor* LevelGen = InWorld.SpawnActor<ALevelGenBaseActor>();
	LevelGen->FinishedMap = InMapView;
	Biomes->SetCurrentBiome(Biome);
	Biomes->SetCurrentBiomeMap(InMapView, LevelGen);
	if (Biomes->GetCurrentBiomeState() == EBiomeState::Running)
	{
		// A second map in one test: the painter rebuilds as on a level reset.
		if (AMinimapPainter* WorldPainter = AMinimapPainter::GetMinimapPainter(&InWorld))
		{
			WorldPainter->RebuildMinimapGeometry();
		}
		return;
	}
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
}

void FMinimapWorldTest::Run(EBiome Biome)
{
	RunMap(*World, MapView, Biome);
	// A test may have swapped Painter for one the game state does not know, which the rebuild in
	// RunMap does not reach. It is rebuilt here, unless the state change already set it
	// generating.
	if (Painter != AMinimapPainter::GetMinimapPainter(World) && Painter->GetWorld() == World && UBiomeManager::Get(World)->GetCurrentBiomeState() == EBiomeState::Running && !Painter->IsGeneratingGeometry())
	{
		Painter->RebuildMinimapGeometry();
	}
}

void FMinimapWorldTest::Run()
{
	Run(EBiome::AlienForest);
}

// Sleeps only when no task ran, so an idle wait gives up after 5000 sleeps, at least five seconds.
// False means the job was still going then.
bool FMinimapWorldTest::WaitForGeometryOf(AMinimapPainter& OfPainter)
{
	for (int32 Attempt = 0; Attempt < 5000 && OfPainter.IsGeneratingGeometry(); ++Attempt)
	{
		if (FGameThreadTasks::Pump() == 0)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
	return !OfPainter.IsGeneratingGeometry();
}

bool FMinimapWorldTest::WaitForGeometry()
{
	return WaitForGeometryOf(*Painter);
}

void FMinimapWorldTest::Frames(int32 Count, float Delta)
{
	for (int32 Frame = 0; Frame < Count; ++Frame)
	{
		FGameThreadTasks::Pump();
		Step(1, Delta);
	}
}
