#pragma once

#include "CoreMinimal.h"
#include "LevelChunk.generated.h"

class ULevelStreamingDynamic;
class ULevelStreamingEventProxy;

// One level instance of a room: its streamed level (with the proxy that relays its events), the
// distant level-of-detail level standing in for it, and whether it is always present.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelChunk
{
	GENERATED_BODY()

	// The level's base file name, without path or extension.
	UPROPERTY(BlueprintReadOnly, Category = "Streaming")
	FString LevelName;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	ULevelStreamingDynamic* FullLevel = nullptr;

	UPROPERTY(Transient)
	ULevelStreamingEventProxy* FullLevelEventProxy = nullptr;

	// Shown in place of the full level at a distance; null without one.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	ULevelStreamingDynamic* HLODLevel = nullptr;

	// An always-present sublevel: part of the room's long-range presence, not its load cycle.
	UPROPERTY(BlueprintReadOnly, Category = "Streaming")
	bool NeverLODs = false;

	// Waits for the room's main level to be visible before it is shown.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	bool bPendingVisibility = false;
};
