#pragma once

#include "CoreMinimal.h"
#include "Delegates/IDelegateInstance.h"
#include "Engine/EngineBaseTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"
#include "AkSpatialAudioSubsystem.generated.h"

class UAkLateReverbComponent;
class UAkRoomComponent;

// The acoustic rooms of one world. After the world's actors tick each frame it finds the
// spatial-audio listener's room again.
UCLASS()
class AKAUDIO_API UAkSpatialAudioSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize() override;
	virtual void Deinitialize() override;

	void AddRoom(UAkRoomComponent* Room);
	void RemoveRoom(UAkRoomComponent* Room);
	int32 GetNumRooms() const { return Rooms.Num(); }

	// The highest-priority room whose volume's accelerated point test (with the location
	// providers' data for the point) holds the point; the first registered of equal priorities.
	// Null outside every room.
	UAkRoomComponent* FindRoomAt(const FVector& Point) const;
	// The enabled late reverbs of the volumes that hold the point, highest priority first.
	void FindLateReverbsAt(const FVector& Point, TArray<TWeakObjectPtr<UAkLateReverbComponent>>& OutLateReverbs) const;

private:
	void UpdateListenerRoom(UWorld* TickedWorld, ELevelTick TickType, float DeltaSeconds);

	TArray<TWeakObjectPtr<UAkRoomComponent>> Rooms;
	FDelegateHandle PostActorTickHandle;
};
