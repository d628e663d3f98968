#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "RadudRoomActivationComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FRoomActivationEvent, int32, RoomIndex, ERoomActivationEventType, ActivationEventType);

// Lets its actor hear when the actor's room is activated or deactivated. The room is never
// stored: it is always the owner's current room.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URadudRoomActivationComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// The owner's room, -1 when it has none.
	int32 GetRoomIndex() const;
	void NotifyRoomActivated(ERoomActivationEventType ActivationEventType);
	// Deactivation reaches the component as PlayerActivation (0).
	void NotifyRoomDeactivated();

	UPROPERTY(BlueprintAssignable, Category = "Activation")
	FRoomActivationEvent OnRoomActivated;

	UPROPERTY(BlueprintAssignable, Category = "Activation")
	FRoomActivationEvent OnRoomDeactivated;
};
