#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "TGGIDataComponent.generated.h"

/*
 * One set of a room's baked global-illumination data. The data itself is rendering's and not
 * here; the component knows which generated room it lights, so a room streamed in anywhere on
 * the map still finds its own data.
 */
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ZRNLIGHTING_API UTGGIDataComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "ZRN|Lighting")
	void SetRoomId(int32 InRoomId) { RoomId = InRoomId; }
	UFUNCTION(BlueprintPure, Category = "ZRN|Lighting")
	int32 GetRoomId() const { return RoomId; }

private:
	// The room index of the generated map; -1 until a room takes the data.
	UPROPERTY(VisibleAnywhere, Category = "ZRN|Lighting")
	int32 RoomId = -1;
};
