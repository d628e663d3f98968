// The painter's room meshes: rebuilt from the rooms' minimap triangles on a worker, announced on
// the game thread; the bounds of all rooms and of the revealed ones.
#include "Async/TaskGraphInterfaces.h"
#include "Components/SceneComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	const FName SpecialLevelBlockerTag(TEXT("SpecialLevelBlocker"));
	const FName MinimapIgnoreTag(TEXT("MinimapIgnore"));

	bool IsExcludedRoom(const FLevelGenMapRoomInstance& Room)
	{
		return Room.GenerationTags.Contains(SpecialLevelBlockerTag) || Room.GenerationTags.Contains(MinimapIgnoreTag);
	}

	// The alpha channel says in which biomes a vertex belongs to the map.
	bool IsVertexKept(const FLinearColor& Color, EBiome Biome)
	{
		if (Color.A > 0.4f && Color.A < 0.6f)
		{
			return Biome == EBiome::AlienForest || Biome == EBiome::CrimsonDesert;
		}
		if (Color.A > 0.9f)
		{
			return Biome == EBiome::Swamp || Biome == EBiome::IceComplex;
		}
		return true;
	}

	bool IsOutlineVertex(const FLinearColor& Color)
	{
		return Color.G < 0.1f;
	}

	// One list of a room's section: each source vertex stored once.
	struct FSectionList
	{
		TArray<FVector> Positions;
		TArray<FVector> Normals;
		TArray<int32> Indices;
		TArray<int32> ListIndexOfSource;

		void Start(int32 SourceVertices)
		{
			Positions.Reset();
			Normals.Reset();
			Indices.Reset();
			ListIndexOfSource.Init(INDEX_NONE, SourceVertices);
		}

		// The list index of source vertex G; true when it was new.
		bool AddVertex(int32 G, const FVector& Position, const FVector& Normal)
		{
			int32& ListIndex = ListIndexOfSource[G];
			const bool bNew = ListIndex == INDEX_NONE;
			if (bNew)
			{
				ListIndex = Positions.Add(Position);
				Normals.Add(Normal);
			}
			Indices.Add(ListIndex);
			return bNew;
		}
	};

	// Whether every corner of the triangle at Indices[First] is a vertex the biome keeps.
	bool IsTriangleKept(const FMinimapMeshData& Mesh, int32 First, int32 VertexCount, EBiome Biome)
	{
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			const int32 G = Mesh.Indices[First + Corner];
			if (G < 0 || G >= VertexCount || !IsVertexKept(Mesh.Color[G], Biome))
			{
				return false;
			}
		}
		return true;
	}

	int32 VertexCountOf(const FMinimapMeshData& Mesh)
	{
		return FMath::Min3(Mesh.Color.Num(), Mesh.Pos.Num(), Mesh.Normal.Num());
	}

	FBoxSphereBounds BoundsOfBox(const FBox& Box)
	{
		if (!Box.IsValid)
		{
			return FBoxSphereBounds(FVector::ZeroVector, FVector::ZeroVector, 0.f);
		}
		const FVector Size = Box.Max - Box.Min;
		return FBoxSphereBounds(Box.Min + Size * 0.5f, Size * 0.5f, FMath::Sqrt(Size.SizeSquared() * 0.25f));
	}
}

int32 AMinimapPainter::GetRoomSection(int32 RoomIndex) const
{
	const int32* Section = RoomSections.Find(RoomIndex);
	return Section != nullptr ? *Section : INDEX_NONE;
}

void AMinimapPainter::RebuildMinimapGeometry()
{
	if (GenerationTask.IsValid())
	{
		// The wait runs the old job's game-thread completion, which announces it.
		const FGraphEventRef OldJob = GenerationTask;
		OldJob->Wait(ENamedThreads::GameThread);
		GenerationTask.Reset();
	}
	WaitForRenderTask();
	RoomBounds = FBoxSphereBounds(FVector::ZeroVector, FVector::ZeroVector, 0.f);
	bMeshesRegenerated = true;
	FloorMesh.Destroy();
	OutlineMesh.Destroy();
	RoomSections.Empty();
	RevealedRooms.Empty();
	ClearedRooms.Empty();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const int32 RoomCount = Map != nullptr && Map->MapData != nullptr ? Map->MapData->Rooms.Num() : MAX_int32;
	for (const int32 Room : PendingRevealedRooms)
	{
		if (Room >= 0 && Room < RoomCount)
		{
			RevealedRooms.Add(Room);
		}
	}
	PendingRevealedRooms.Empty();

	TWeakObjectPtr<AMinimapPainter> WeakPainter(this);
	const FGraphEventRef Job = FFunctionGraphTask::CreateAndDispatchWhenReady(
		[WeakPainter]() {
			if (AMinimapPainter* Painter = WeakPainter.Get())
			{
				Painter->BuildGeometry();
			}
		},
		TStatId(), nullptr, ENamedThreads::AnyBackgroundThreadNormalTask);
	// The job's end reaches the game thread as a task of its own, never as a direct call; the
	// painter waits on that task, so a wait on the game thread also sees the announcement.
	GenerationTask = FFunctionGraphTask::CreateAndDispatchWhenReady(
		[WeakPainter]() {
			if (AMinimapPainter* Painter = WeakPainter.Get())
			{
				Painter->FinishGeometryJob();
			}
		},
		TStatId(), Job, ENamedThreads::GameThread);
}

void AMinimapPainter::FinishGeometryJob()
{
	MinimapGenerated.Broadcast();
	MinimapUpdated.Broadcast();
	GenerationTask.Reset();
}

void AMinimapPainter::BuildGeometry()
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes == nullptr)
	{
		return;
	}
	const EBiome Biome = Biomes->GetCurrentBiome();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const TArray<FLevelGenMapRoomInstance>* Rooms = Map != nullptr && Map->MapData != nullptr ? &Map->MapData->Rooms : nullptr;
	FBox FloorBox(ForceInit);
	FSectionList Floor;
	FSectionList Outline;
	for (int32 RoomIndex = 0; Rooms != nullptr && RoomIndex < Rooms->Num(); ++RoomIndex)
	{
		const FLevelGenMapRoomInstance& Room = (*Rooms)[RoomIndex];
		const FMinimapMeshData& Mesh = Room.MinimapMesh;
		if (IsExcludedRoom(Room) || Mesh.Indices.Num() == 0)
		{
			continue;
		}
		const int32 VertexCount = VertexCountOf(Mesh);
		Floor.Start(VertexCount);
		Outline.Start(VertexCount);
		// Triangles are taken whole: one with a corner outside the vertex lists, or one the
		// biome does not keep, is dropped; a trailing group under three is no triangle.
		for (int32 First = 0; First + 2 < Mesh.Indices.Num(); First += 3)
		{
			if (!IsTriangleKept(Mesh, First, VertexCount, Biome))
			{
				continue;
			}
			const bool bOutline = IsOutlineVertex(Mesh.Color[Mesh.Indices[First]]) && IsOutlineVertex(Mesh.Color[Mesh.Indices[First + 1]]) && IsOutlineVertex(Mesh.Color[Mesh.Indices[First + 2]]);
			FSectionList& List = bOutline ? Outline : Floor;
			for (int32 Corner = 0; Corner < 3; ++Corner)
			{
				const int32 G = Mesh.Indices[First + Corner];
				const FVector Position = MapWorldToMinimap3d(Mesh.Pos[G]);
				if (List.AddVertex(G, Position, Mesh.Normal[G]) && !bOutline)
				{
					FloorBox += Position;
				}
			}
		}
		const int32 Section = FloorMesh.GetNumSections();
		RoomSections.Add(RoomIndex, Section);
		FloorMesh.UpdateSection(Section, Floor.Positions, Floor.Normals, Floor.Indices, true);
		OutlineMesh.UpdateSection(Section, Outline.Positions, Outline.Normals, Outline.Indices, true);
		const bool bRevealed = RevealedRooms.Contains(RoomIndex);
		FloorMesh.SetVisibility(Section, bRevealed);
		OutlineMesh.SetVisibility(Section, bRevealed);
	}
	const FMatrix ToWorld = IsValid(MinimapAttachmentComponent) ? MinimapAttachmentComponent->GetComponentTransform().ToMatrixWithScale() : FMatrix::Identity;
	RoomBounds = BoundsOfBox(FloorBox).TransformBy(ToWorld);
	ApplyForcedHiddenRooms();
}

FBoxSphereBounds AMinimapPainter::GetVisibleRoomBounds() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes == nullptr)
	{
		return FBoxSphereBounds(FVector::ZeroVector, FVector::ZeroVector, 0.f);
	}
	const EBiome Biome = Biomes->GetCurrentBiome();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	FBox Box(ForceInit);
	for (int32 RoomIndex = 0; Map != nullptr && Map->MapData != nullptr && RoomIndex < Map->MapData->Rooms.Num(); ++RoomIndex)
	{
		const FLevelGenMapRoomInstance& Room = Map->MapData->Rooms[RoomIndex];
		if (!RevealedRooms.Contains(RoomIndex) || IsExcludedRoom(Room))
		{
			continue;
		}
		const FMinimapMeshData& Mesh = Room.MinimapMesh;
		const int32 VertexCount = VertexCountOf(Mesh);
		for (int32 First = 0; First + 2 < Mesh.Indices.Num(); First += 3)
		{
			if (!IsTriangleKept(Mesh, First, VertexCount, Biome))
			{
				continue;
			}
			for (int32 Corner = 0; Corner < 3; ++Corner)
			{
				const int32 G = Mesh.Indices[First + Corner];
				if (Mesh.Color[G].G > 0.9f)
				{
					Box += MapWorldToMinimap3d(Mesh.Pos[G]);
				}
			}
		}
	}
	const FMatrix ToWorld = IsValid(MinimapAttachmentComponent) ? MinimapAttachmentComponent->GetComponentTransform().ToMatrixWithScale() : FMatrix::Identity;
	return BoundsOfBox(Box).TransformBy(ToWorld);
}
