#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenRoomObjectData.generated.h"

// The data of one persistent object of a room, in room space.
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomObjectData : public UObject
{
	GENERATED_BODY()

public:
	// The owning actor's transform.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	FTransform Transform;

	// The identifier of the object's data component.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	FGuid Guid;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	TMap<FName, FString> Parameters;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	TArray<FName> ActorTags;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	TArray<FName> ComponentTags;
};
