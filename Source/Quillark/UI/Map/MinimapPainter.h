#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UI/Map/MinimapObject.h"
#include "MinimapPainter.generated.h"

class AMinimapIcon;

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

	// Counted requests per object type (sanity states make them): a rise by one (bAdd, up to the
	// largest int32) or a fall by one (never below 0); the new count. A type outside the table
	// changes nothing and answers its own value.
	int32 ModifyHiddenTypeRequest(EMinimapObjectType Type, bool bAdd) { return ModifyTypeRequest(HiddenTypeRequests, Type, bAdd); }
	int32 ModifyCurrentRoomVisibleOnlyTypeRequest(EMinimapObjectType Type, bool bAdd) { return ModifyTypeRequest(CurrentRoomVisibleOnlyTypeRequests, Type, bAdd); }
	int32 GetHiddenTypeRequests(EMinimapObjectType Type) const { return RequestsOf(HiddenTypeRequests, Type); }
	int32 GetCurrentRoomVisibleOnlyTypeRequests(EMinimapObjectType Type) const { return RequestsOf(CurrentRoomVisibleOnlyTypeRequests, Type); }

	// The rooms the map shows (a remote player's, as its host's map shows them).
	void SetShownRooms(const TArray<int32>& Rooms) { ShownRooms = Rooms; }
	const TArray<int32>& GetShownRooms() const { return ShownRooms; }

	// The icons on the map, in the world's order.
	void GetIcons(TArray<AMinimapIcon*>& OutIcons) const;

	// Rooms whose generation tags share one of these tags form a cluster on the map.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	TArray<FName> RoomGroupTags;

private:
	static constexpr int32 TypeRequestSlots = 24;
	static int32 ModifyTypeRequest(int32 (&Requests)[TypeRequestSlots], EMinimapObjectType Type, bool bAdd);
	static int32 RequestsOf(const int32 (&Requests)[TypeRequestSlots], EMinimapObjectType Type);

	TArray<int32> RevealedRooms;
	int32 HiddenTypeRequests[TypeRequestSlots] = {};
	int32 CurrentRoomVisibleOnlyTypeRequests[TypeRequestSlots] = {};
	TArray<int32> ShownRooms;
};
