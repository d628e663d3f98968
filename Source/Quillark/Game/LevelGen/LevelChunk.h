#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "LevelChunk.generated.h"

// One streamed sublevel of a room: its full level (with its event proxy), its simplified level
// of detail, and whether the room keeps it at full detail at any distance.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelChunk
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Streaming")
	FName LevelName;

	// The loaded level, null while the sublevel is not loaded.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	ULevel* FullLevel = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	ULevel* FullLevelEventProxy = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	ULevel* HLODLevel = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Streaming")
	bool NeverLODs = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	bool bPendingVisibility = false;
};
