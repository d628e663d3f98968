#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "MinimapPainter.generated.h"

// Paints the level's minimap.
UCLASS()
class QUILLARK_API AMinimapPainter : public AActor
{
	GENERATED_BODY()

public:
	// The game state's minimap painter, or null.
	static AMinimapPainter* GetMinimapPainter(const UObject* WorldContextObject);

	// Shows a room the map hides, with the rooms linked to it; the painter keeps the rooms asked for.
	void RevealHiddenRoom(int32 RoomIndex) { RevealedRooms.AddUnique(RoomIndex); }
	const TArray<int32>& GetRevealedRooms() const { return RevealedRooms; }

	// Rooms whose generation tags share one of these tags form a cluster on the map.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TArray<FName> RoomGroupTags;

private:
	TArray<int32> RevealedRooms;
};
