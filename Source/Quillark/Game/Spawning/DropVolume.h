#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "DropVolume.generated.h"

class ULevelGenStreamingFocus;

/**
 * Marks a shaft where the player is meant to drop below the room: while the player overlaps it
 * the room kill plane holds off, and while a player is in its room it may keep the levels around
 * it streamed in. Its colliding components come from content.
 */
UCLASS(Blueprintable)
class QUILLARK_API ADropVolume : public AActor
{
	GENERATED_BODY()

public:
	ADropVolume();

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;

	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Streaming")
	ULevelGenStreamingFocus* Streamer = nullptr;

	// Resolved on the first tick that finds a room.
	UPROPERTY(Transient)
	int32 RoomIndex = -1;

	// Entering the room may add the streamer to level streaming.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Streaming")
	bool bCanStreamInLevels = false;

private:
	bool IsAnyPlayerInRoom() const;
};
