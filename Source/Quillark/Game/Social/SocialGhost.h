#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SocialGhost.generated.h"

/*
 * Another player's ghost in the world: one downloaded death, played back in the room it
 * happened in. The ghost manager spawns it with the corpse's fields and the replay's bytes; the
 * playback and the encounter that follow are built on this contract.
 */
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhost : public AActor
{
	GENERATED_BODY()

public:
	ASocialGhost();

	// The replay's bytes and the room transform it plays in, at once; bPreview for ghosts that
	// only show a recording (the recorder's debug visualiser).
	void SetReplay(const TArray<uint8>& Bytes, const FTransform& RootTransform, bool bPreview);

	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	FString Username;

	// The dead player's account, whom replies go to.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	FString AccountId;

	// The corpse's service id: the key of its seen mark.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	FString CorpseId;

	// The room that holds the ghost, -1 for none.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	int32 RoomIndex = -1;

	// The local player had never seen a ghost: this one brings no zombie.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	bool bFirstGhost = false;

	UPROPERTY()
	TArray<uint8> ReplayData;

	UPROPERTY()
	uint32 ReplayDataLength = 0;

	UPROPERTY()
	FTransform ReplayRootTransform;

	UPROPERTY()
	bool bPreviewPlayback = false;
};
