#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "RoomConnectorFinder.generated.h"

/**
 * Joins the two rooms on either side of its owner, along the owner's facing, for a passage the
 * level generator does not model as a door: the room behind it and the first other room ahead
 * are declared connected to the room activation manager. It looks once a second until it finds
 * the pair, then stops for good.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomConnectorFinder : public UActorComponent
{
	GENERATED_BODY()

public:
	URoomConnectorFinder();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void Deactivate() override;

	int32 GetConnectedRoom() const { return ConnectedRoom; }
	int32 GetMyRoomIndex() const { return MyRoomIndex; }

protected:
	UFUNCTION(BlueprintPure, Category = "Rooms")
	bool HasConnectedRooms() const { return ConnectedRoom != -1; }

	// The room ahead, or -1 (the search repeats on the next tick).
	int32 TryFindConnectingRoom();
	void HandleConnectingRoomFound();

	UPROPERTY(VisibleAnywhere, Category = "Rooms")
	int32 ConnectedRoom = -1;

	UPROPERTY(VisibleAnywhere, Category = "Rooms")
	int32 MyRoomIndex = -1;
};
