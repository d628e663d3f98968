#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/LevelGen/LevelGenRoomVolumes.h"
#include "Game/LevelGen/Radud/RadudLandscapeModifierProperties.h"
#include "Game/LevelGen/RoomLevelStreamInfo.h"
#include "RadudRoomInfo.generated.h"

class ULevelGenRoomAttributes;
class ULevelGenRoomDoor;
class ULevelGenRoomLocator;
class ULevelGenRoomObjectData;
class ULevelGenRoomSublevelSelector;

// Everything the generator, the overlap test, streaming and the minimap know of one room. The
// room's functions live in ULevelGenRoomInfo, which is what content and code name.
UCLASS(Abstract, BlueprintType)
class QUILLARK_API URadudRoomInfo : public UPrimaryDataAsset
{
	GENERATED_BODY()

public:
	// The name of the room level's world.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FString RoomName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FRoomLevelStreamInfo StreamInfo;

	// LOD levels of the room, LOD 1 upwards.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	TArray<FRoomLevelStreamInfo> LODInfos;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	TArray<FRoomLevelStreamInfo> SubLevelInfos;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	TArray<FRoomLevelStreamInfo> NeverLODSubLevelInfos;

	// Decides which dressing sublevels load.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Room")
	ULevelGenRoomSublevelSelector* LevelSelector = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Room")
	ULevelGenRoomAttributes* Attributes = nullptr;

	// In extraction order: a room door index is an index into this array.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Room")
	TArray<ULevelGenRoomDoor*> Doors;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Room")
	TArray<ULevelGenRoomLocator*> Locators;

	UPROPERTY(EditAnywhere, Instanced, Category = "Room")
	TArray<ULevelGenRoomObjectData*> ObjectDatas;

	// Collision triangle vertices in room space, three per triangle.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	TArray<FVector> Triangles;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	TArray<FVector> TraversalTriangles;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FLevelGenRoomVolumes Volumes;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FLevelGenRoomVolumes TraversalVolumes;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FVector AABBMin = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FVector AABBMax = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<FVector> MinimapTriangles;

	// May be empty: the normals are then computed from the faces.
	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<FVector> MinimapTrianglesNormals;

	// May be shorter than the positions: the rest are white.
	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<FColor> MinimapTrianglesColors;

	// May be empty: consecutive positions then form the triangles.
	UPROPERTY(EditAnywhere, Category = "Minimap")
	TArray<int32> MinimapTrianglesIndices;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	TArray<FVector> LandscapeVertices;

	// Per landscape modifier, its number of vertices in LandscapeVertices.
	UPROPERTY(EditAnywhere, Category = "Landscape")
	TArray<int32> LandscapeVertexCounts;

	UPROPERTY(EditAnywhere, Category = "Landscape")
	TArray<FRadudLandscapeModifierProperties> LandscapeProperties;
};
