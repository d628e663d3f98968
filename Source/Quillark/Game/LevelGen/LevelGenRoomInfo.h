#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/MinimapMeshData.h"
#include "Game/LevelGen/Radud/RadudRoomInfo.h"
#include "LevelGenRoomInfo.generated.h"

// The description of one room the generator can place (primary asset type "LevelGenRoomInfo").
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenRoomInfo : public URadudRoomInfo
{
	GENERATED_BODY()

public:
	// Whether some door of the room is of DoorType.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "LevelGen")
	bool ContainsDoorOfType(FName DoorType) const;

	// The minimap mesh with indices, normals and colours completed where the room leaves them out.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "LevelGen")
	FMinimapMeshData GetMinimapTriangles() const;
};
