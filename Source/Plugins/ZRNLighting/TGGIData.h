#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TGGIData.generated.h"

class UTGGIDataComponent;

// A room level's global-illumination data: the diffuse and the reflection set, either of which a
// level may leave out.
UCLASS()
class ZRNLIGHTING_API ATGGIData : public AActor
{
	GENERATED_BODY()

public:
	ATGGIData();

	// Tags both sets with the generated room they light.
	void SetRoomId(int32 RoomId);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ZRN|Lighting")
	UTGGIDataComponent* DiffuseData = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "ZRN|Lighting")
	UTGGIDataComponent* ReflectionData = nullptr;
};
