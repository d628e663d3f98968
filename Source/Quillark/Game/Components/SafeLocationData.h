#pragma once

#include "CoreMinimal.h"
#include "SafeLocationData.generated.h"

// The player's last safe location as a suspended run keeps it: a resume puts the player there,
// and the room at that place is the run's suspend room.
USTRUCT(BlueprintType)
struct QUILLARK_API FSafeLocationData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "SafeLocation")
	FVector SafeLocation = FVector::ZeroVector;

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "SafeLocation")
	FRotator SafeRotation = FRotator::ZeroRotator;
};
