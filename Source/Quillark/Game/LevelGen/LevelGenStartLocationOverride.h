/*
 * Plain editable data that pairs a room's name with a position, which is the zero vector unless it
 * is set.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenStartLocationOverride.generated.h"

// A start position inside a named room.
UCLASS(BlueprintType, EditInlineNew)
class QUILLARK_API ULevelGenStartLocationOverride : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	FString RoomName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	FVector RelativePosition = FVector::ZeroVector;
};
