#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/MeshCollision.h"
#include "Game/LevelGen/MinimapMeshData.h"
#include "Game/LevelGen/Radud/RadudLandscapeModifierProperties.h"
#include "LevelGenMapRoomInstance.generated.h"

class ULevelGenRoomInfo;

// One placed room of a generated map. RoomTrn is the source of every placement field; the
// map's SetupRoomInstance derives the rest from it and the room description.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenMapRoomInstance
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	ULevelGenRoomInfo* Room = nullptr;

	UPROPERTY()
	FMatrix RoomTrn = FMatrix::Identity;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FTransform Transform = FTransform::Identity;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FTransform InvTransform = FTransform::Identity;

	// The room through whose open door this one was attached; -1 for explicit placements.
	UPROPERTY(BlueprintReadOnly, Category = "Room")
	int32 ParentRoom = -1;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	bool bShouldInitialLoad = false;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FMeshCollision Collision;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FMinimapMeshData MinimapMesh;

	// Left empty by the map.
	UPROPERTY()
	TArray<FVector> LandscapeVertices;

	UPROPERTY()
	TArray<int32> LandscapeVertexCounts;

	UPROPERTY()
	TArray<FRadudLandscapeModifierProperties> LandscapeProperties;

	// Names the generator attached to the room when it placed it.
	UPROPERTY(BlueprintReadOnly, Category = "Room")
	TSet<FName> GenerationTags;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FColor DebugColor = FColor::White;
};
