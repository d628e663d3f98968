#pragma once

#include "CoreMinimal.h"
#include "LevelDressing.generated.h"

// One dressing sublevel of a room, which may vary the room's look and contents.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelDressing
{
	GENERATED_BODY()

	// Identifies the dressing, compared ignoring case.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen")
	FString LevelName;

	// No dressing: the empty name stands for "none chosen".
	bool IsEmpty() const { return LevelName.IsEmpty(); }
};
