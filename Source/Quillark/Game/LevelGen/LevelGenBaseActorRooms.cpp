// The rooms of the level-generation actor: their streaming actors, the end of loading, the
// rooms' shutdown, and where players stand.
#include "Game/LevelGen/LevelGenBaseActor.h"

#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Pawn.h"
#include "KismetProceduralMeshLibrary.h"
#include "ProceduralMeshComponent.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"

// Answers questions about the finished map's rooms, ends the loading phase and takes the rooms
// down again. Loading ends in FinishedLoading, which the streaming callbacks call once no initial
// room or locator is pending; it shows rooms that players already hold, then tells listeners and
// runs the boot callback. Shutdown counts the valid rooms, asks each to shut down and completes
// when the last one has reported. ShutdownState ties the two together: 0 while running, 1 from the
// start of a shutdown and 2 once it is complete, and FinishedLoading does nothing unless it is 0.
ULevelGenRoomInfo* ALevelGenBaseActor::FindRoomInfo(const FString& RoomName) const
{
	const ULevelGenMap* Map = FinishedMap ? FinishedMap->MapData : nullptr;
	if (Map == nullptr)
	{
		return nullptr;
	}
	for (const FLevelGenMapRoomInstance& Instance : Map->Rooms)
	{
		// Case matters, and when several instances share a name, the first in map order wins.
		if (Instance.Room != nullptr && Instance.Room->RoomName.Equals(RoomName, ESearchCase::CaseSensitive))
		{
			return Instance.Room;
		}
	}
	return nullptr;
}

void ALevelGenBaseActor::FinishedLoading()
{
	if (ShutdownState != 0)
	{
		return;
	}
	if (GEngine != nullptr)
	{
		GEngine->SetShouldCommitPendingMapChange(GetWorld(), false);
	}
	// Set before the steps below, so code they call finds loading already over.
	bFinished.exchange(true);
	int32 Levels = 0;
	for (const ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		Levels += IsValid(Room) ? Room->GetNumLevelsStreamed() : 0;
	}
	UE_LOG(Streaming, Log, TEXT("%d levels of %d rooms streamed in, initial rooms shown at frame %llu"), Levels, RoomActors.Num(), (unsigned long long)GFrameCounter);
	if (StreamingHeuristic != EStreamingHeuristic::Everything)
	{
		AddLODMapsAfterLoading();
	}
	if (LevelRuntimeConsoleVariables::CVarStreamingLoadAllAfterInitial.GetValueOnGameThread() != 0)
	{
		for (ALevelGenRoomStreamingActor* Room : RoomActors)
		{
			if (IsValid(Room) && Room->GetRoomState() != ERoomState::Visible)
			{
				// Held in the actor's own name, so no player leaving a room gives these counts
				// back.
				AddRoomCounts(Room, this, true, TEXT("ALevelGenBaseActor load all after initial"));
			}
		}
	}
	ShowRoomsHeldBeforeLoading();
	// Checked again because the steps above call out of this method: if a shutdown has begun
	// meanwhile, nobody is told that the level is ready.
	if (ShutdownState == 0)
	{
		OnRoomStreamingInitialRoomsShown.Broadcast(this);
		GenerationDone();
		if (BootCallback)
		{
			BootCallback();
		}
	}
	// Cleared whether or not it ran, so a later FinishedLoading can't run the same callback again.
	BootCallback = nullptr;
}

// Writes a line only when a player's room differs from the last one seen, so it can run on every
// position update.
void ALevelGenBaseActor::LogPlayerRooms()
{
	const UWorld* World = GetWorld();
	const AGameStateBase* GameState = World ? World->GetGameState() : nullptr;
	if (!IsFinished() || GameState == nullptr || FinishedMap == nullptr)
	{
		return;
	}
	for (int32 Player = 0; Player < GameState->PlayerArray.Num(); ++Player)
	{
		APlayerState* PlayerState = GameState->PlayerArray[Player];
		const APawn* Pawn = IsValid(PlayerState) ? PlayerState->GetPawn() : nullptr;
		if (Pawn == nullptr)
		{
			continue;
		}
		// A player not seen before starts at -1, so the first real room is logged but a lookup
		// that yields -1 is not. The reference points into the map, so nothing may add to
		// PlayerRooms before it is written.
		int32& LastRoom = PlayerRooms.FindOrAdd(PlayerState, -1);
		const int32 Room = ARoomOverseer::GetActorRoomIndex(Pawn, LastRoom);
		if (Room != LastRoom)
		{
			LastRoom = Room;
			UE_LOG(Streaming, Log, TEXT("Player %d in room %d (%s)"), Player, Room, *FinishedMap->GetRoomName(Room));
		}
	}
}

void ALevelGenBaseActor::Shutdown()
{
	// An unbound delegate has no target, so the overload below stores nothing to call.
	Shutdown(FLevelGenShutdownComplete());
}

// Everything the completion needs, the state, the delegate and the totals, is in place before the
// first room is asked to shut down, because a room may report back within that call.
void ALevelGenBaseActor::Shutdown(FLevelGenShutdownComplete OnComplete)
{
	ULevelGenCache::SetLastLoadStatus(TEXT("Shutting down Generator"));
	ShutdownState = 1;
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.RemoveDynamic(this, &ALevelGenBaseActor::OnPlayerRoomChanged);
	}
	const UObject* Target = OnComplete.GetUObject();
	// A delegate whose object is gone or lacks the named function is dropped; the shutdown itself
	// still goes ahead.
	if (IsValid(Target) && Target->FindFunction(OnComplete.GetFunctionName()) != nullptr)
	{
		OnShutdownComplete.Add(OnComplete);
	}
	NumRoomsShutDown.store(0);
	RoomsToShutDown = 0;
	// Totalled in a loop of its own: with three rooms counted while they shut down, a first room
	// reporting at once would make 1 of 1 and complete too early.
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		RoomsToShutDown += IsValid(Room) ? 1 : 0;
	}
	// Without rooms nobody reports: the shutdown is complete now.
	if (RoomsToShutDown == 0)
	{
		CompleteShutdown();
		return;
	}
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (IsValid(Room))
		{
			Room->Shutdown();
		}
	}
}

void ALevelGenBaseActor::OnRoomShutdown(ALevelGenRoomStreamingActor* Room)
{
	// fetch_add returns the value before the addition: with three rooms the last report reads 2,
	// and 2 + 1 matches the total. Testing for equality lets just one report complete the
	// shutdown.
	if (NumRoomsShutDown.fetch_add(1) + 1 == RoomsToShutDown)
	{
		CompleteShutdown();
	}
}

void ALevelGenBaseActor::CompleteShutdown()
{
	// Set before the delegates run, so they see a completed shutdown.
	ShutdownState = 2;
	// A delegate may start the next shutdown, which gathers its own list.
	TArray<FLevelGenShutdownComplete> Delegates = MoveTemp(OnShutdownComplete);
	OnShutdownComplete.Reset();
	for (FLevelGenShutdownComplete& Delegate : Delegates)
	{
		Delegate.ExecuteIfBound(this);
	}
}

// Averages X and Y over all triangle corners and sits 100 units above the highest one: (0,0,0),
// (300,0,0) and (0,300,50) give (100,100,150). A missing map, a bad index or a room without
// triangles gives the origin, which also keeps the division away from zero.
FVector ALevelGenBaseActor::GetRoomInstanceDebugPosition(int32 RoomIndex) const
{
	const ULevelGenMap* Map = FinishedMap ? FinishedMap->MapData : nullptr;
	if (Map == nullptr || !Map->Rooms.IsValidIndex(RoomIndex) || Map->Rooms[RoomIndex].Collision.Tris.Num() == 0)
	{
		return FVector::ZeroVector;
	}
	const TArray<FVector>& Vertices = Map->Rooms[RoomIndex].Collision.Tris;
	FVector Sum = FVector::ZeroVector;
	float Top = -BIG_NUMBER;
	for (const FVector& Vertex : Vertices)
	{
		Sum += Vertex;
		Top = FMath::Max(Top, Vertex.Z);
	}
	return FVector(Sum.X / Vertices.Num(), Sum.Y / Vertices.Num(), Top + 100.f);
}

// Needs a finished map. Each room becomes one mesh section numbered like the room, with a random
// colour to tell neighbours apart.
void ALevelGenBaseActor::GenerateSceneDebugElements()
{
	UProceduralMeshComponent* Mesh = NewObject<UProceduralMeshComponent>(this, TEXT("DebugCollisionMesh"));
	Mesh->RegisterComponent();
	if (USceneComponent* Root = GetRootComponent())
	{
		Mesh->AttachToComponent(Root, FAttachmentTransformRules::KeepWorldTransform);
	}
	// The rooms' collision is in world space.
	Mesh->SetWorldTransform(FTransform::Identity);
	const ULevelGenMap* Map = FinishedMap->MapData;
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		const TArray<FVector>& Vertices = Map->Rooms[Index].Collision.Tris;
		TArray<int32> Triangles;
		Triangles.Reserve(Vertices.Num());
		for (int32 Vertex = 0; Vertex < Vertices.Num(); ++Vertex)
		{
			// The collision list holds three corners per triangle with no sharing, so the index
			// list is simply 0, 1, 2 and so on.
			Triangles.Add(Vertex);
		}
		// Three separate statements fix the order of the draws; as arguments of one call their
		// order would be unspecified.
		const float Red = Random.GetFraction();
		const float Green = Random.GetFraction();
		const float Blue = Random.GetFraction();
		TArray<FLinearColor> Colors;
		Colors.Init(FLinearColor(Red, Green, Blue), Vertices.Num());
		TArray<FVector> Normals;
		TArray<FProcMeshTangent> Tangents;
		UKismetProceduralMeshLibrary::CalculateTangentsForMesh(Vertices, Triangles, TArray<FVector2D>(), Normals, Tangents);
		// The last argument turns collision off: the mesh is there to be seen, not to block
		// anything.
		Mesh->CreateMeshSection_LinearColor(Index, Vertices, Triangles, Normals, TArray<FVector2D>(), Colors, Tangents, false);
		Mesh->SetMaterial(Index, DebugCollisionVisualizationMaterial);
	}
}
