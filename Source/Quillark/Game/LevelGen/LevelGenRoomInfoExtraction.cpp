// The room description's extraction from a loaded world.
#include "Game/LevelGen/LevelGenRoomInfo.h"

#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMinimapDataActor.h"
#include "Game/LevelGen/LevelGenMinimapVolume.h"
#include "Game/LevelGen/LevelGenObjectGatherer.h"
#include "Game/LevelGen/LevelGenRoomAttributeActor.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomDoorActor.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomLocatorActor.h"
#include "Game/LevelGen/LevelGenRoomLocatorArrayActor.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/LevelGen/LevelGenRoomVolume.h"
#include "Game/LevelGen/Radud/RadudLandscapeModifierActor.h"
#include "Misc/Paths.h"
#include "UObject/ObjectDuplication.h"
#include "UObject/Package.h"

namespace
{
	// A marker's world transform; the identity for a marker without a root component.
	FTransform MarkerTransform(const AActor* Actor)
	{
		return Actor->GetRootComponent() ? Actor->GetActorTransform() : FTransform::Identity;
	}

	void AppendVolumeShapes(FLevelGenRoomVolumes& To, const FLevelGenRoomVolumes& From)
	{
		To.BoxVolumes.Append(From.BoxVolumes);
		To.SphereVolumes.Append(From.SphereVolumes);
		To.CapsuleVolumes.Append(From.CapsuleVolumes);
		To.ConvexVolumes.Append(From.ConvexVolumes);
	}

	void AppendPlacedTriangles(TArray<FVector>& To, const ALevelGenVolumeBase& Volume)
	{
		const FTransform Transform = MarkerTransform(&Volume);
		for (const FVector& Vertex : Volume.TriPositions)
		{
			To.Add(Transform.TransformPosition(Vertex));
		}
	}
}

bool ULevelGenRoomInfo::ExtractFromWorld(UWorld* World)
{
	if (World == nullptr)
	{
		return false;
	}
	RoomName = World->GetName();
	StreamInfo.StreamName = World->GetOutermost()->GetName();
	StreamInfo.BaseFileName = FPaths::GetBaseFilename(StreamInfo.StreamName);
	LODInfos.Empty();

	for (ALevelGenRoomAttributeActor* Actor : GetObjectsOfClassInWorld<ALevelGenRoomAttributeActor>(World))
	{
		if (Attributes != nullptr)
		{
			break;
		}
		if (Actor->Attributes == nullptr)
		{
			// Without attributes the marker has nothing to give.
			continue;
		}
		Attributes = DuplicateObject(Actor->Attributes, this);
		if (Actor->Attributes->LevelSelector)
		{
			LevelSelector = DuplicateObject(Actor->Attributes->LevelSelector, this);
		}
		else if (Actor->LevelSelector)
		{
			LevelSelector = DuplicateObject(Actor->LevelSelector, this);
		}
		else
		{
			LevelSelector = NewObject<ULevelGenRoomSublevelSelector>(GetTransientPackage());
		}
		if (Attributes->bOverrideFogActorLocation)
		{
			Attributes->FogActorLocation = MarkerTransform(Actor).GetLocation();
		}
	}
	if (Attributes == nullptr)
	{
		return false;
	}

	for (ALevelGenRoomDoorActor* Actor : GetObjectsOfClassInWorld<ALevelGenRoomDoorActor>(World))
	{
		if (ULevelGenRoomDoor* Door = DuplicateObject(Actor->Info, this))
		{
			Door->SetDoorTransform(MarkerTransform(Actor));
			Doors.Add(Door);
		}
	}
	for (ALevelGenRoomLocatorActor* Actor : GetObjectsOfClassInWorld<ALevelGenRoomLocatorActor>(World))
	{
		if (ULevelGenRoomLocator* Locator = DuplicateObject(Actor->Info, this))
		{
			Locator->SetLocatorTransform(MarkerTransform(Actor));
			const ULevel* Level = Actor->GetLevel();
			Locator->LevelName = Level && Level->OwningWorld ? Level->OwningWorld->GetName() : FString(TEXT("None"));
			Locators.Add(Locator);
		}
	}
	for (ALevelGenRoomLocatorArrayActor* Actor : GetObjectsOfClassInWorld<ALevelGenRoomLocatorArrayActor>(World))
	{
		for (const FTransform& Transform : Actor->WorldTransforms)
		{
			if (ULevelGenRoomLocator* Locator = DuplicateObject(Actor->Info, this))
			{
				Locator->SetLocatorTransform(Transform);
				Locators.Add(Locator);
			}
		}
	}
	for (ALevelGenRoomVolume* Volume : GetObjectsOfClassInWorld<ALevelGenRoomVolume>(World))
	{
		// One volume may count for both.
		if (Volume->bIsGeometryVolume)
		{
			AppendPlacedTriangles(Triangles, *Volume);
			AppendVolumeShapes(Volumes, Volume->Volumes);
		}
		if (Volume->bIsTraversalVolume)
		{
			AppendPlacedTriangles(TraversalTriangles, *Volume);
			AppendVolumeShapes(TraversalVolumes, Volume->Volumes);
		}
	}
	for (ULevelGenRoomObjectDataComponent* Component : GetObjectsOfClassInWorld<ULevelGenRoomObjectDataComponent>(World))
	{
		if (ULevelGenRoomObjectData* Data = Component->CreateObjectData(this))
		{
			ObjectDatas.Add(Data);
		}
	}

	MinimapTriangles.Empty();
	MinimapTrianglesNormals.Empty();
	MinimapTrianglesColors.Empty();
	MinimapTrianglesIndices.Empty();
	for (ALevelGenMinimapVolume* Volume : GetObjectsOfClassInWorld<ALevelGenMinimapVolume>(World))
	{
		AppendPlacedTriangles(MinimapTriangles, *Volume);
	}
	// A finished mesh replaces the volumes' triangles; the last such actor wins.
	for (ALevelGenMinimapDataActor* Actor : GetObjectsOfClassInWorld<ALevelGenMinimapDataActor>(World))
	{
		MinimapTriangles = Actor->VertPos;
		MinimapTrianglesNormals = Actor->VertNormal;
		MinimapTrianglesColors = Actor->VertColor;
		MinimapTrianglesIndices = Actor->TriIndices;
	}
	for (ARadudLandscapeModifierActor* Actor : GetObjectsOfClassInWorld<ARadudLandscapeModifierActor>(World))
	{
		LandscapeVertexCounts.Add(0);
		LandscapeProperties.Add(Actor->Properties);
	}
	// Streaming sublevels are not modelled by the engine layer: there is nothing to list.
	SubLevelInfos.Empty();
	NeverLODSubLevelInfos.Empty();
	return true;
}
