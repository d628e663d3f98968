#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/MinimapMeshData.h"
#include "Game/LevelGen/Radud/RadudRoomInfo.h"
#include "LevelGenRoomInfo.generated.h"

class UWorld;

// The description of one room the generator can place (primary asset type "LevelGenRoomInfo").
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenRoomInfo : public URadudRoomInfo
{
	GENERATED_BODY()

public:
	/**
	 * Fills the description from a loaded room level: its name and stream, then copies owned by
	 * the description of what the level's markers carry (attributes and selector, doors and
	 * locators at their markers' transforms, volumes, object data, minimap, landscape
	 * modifiers). False, with only name and stream filled, when no attribute marker supplies
	 * attributes. Packages on disk are not searched: LODs and sublevels stay empty and the long
	 * package name unknown. Meant for a fresh description: most lists are appended to.
	 */
	UFUNCTION()
	bool ExtractFromWorld(UWorld* World);

	// Whether some door of the room is of DoorType.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "LevelGen")
	bool ContainsDoorOfType(FName DoorType) const;

	// The minimap mesh with indices, normals and colours completed where the room leaves them out.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "LevelGen")
	FMinimapMeshData GetMinimapTriangles() const;
};
