#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "LevelGenRoomObjectDataComponent.generated.h"

// Marks its actor as a persistent object of the room; extraction records it with its parameters.
UCLASS(ClassGroup = (LevelGen), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULevelGenRoomObjectDataComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	FGuid Guid;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	TMap<FName, FString> Parameters;
};
