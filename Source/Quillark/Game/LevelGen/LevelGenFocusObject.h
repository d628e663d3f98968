#pragma once

#include "CoreMinimal.h"
#include "LevelGenFocusObject.generated.h"

class USpatialGridObject;

// How the streaming follows a player's focus: normally, reduced while a teleport streams the
// destination, or snapped back to the player once (Reset, then Normal).
UENUM(BlueprintType)
enum class EStreamerFocusMode : uint8
{
	Normal = 0,
	ReducedTeleportMode = 1,
	Reset = 2,
};

// One streaming focus of the level: a box in the level-generation actor's spatial grid whose
// rooms stay loaded and shown.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenFocusObject
{
	GENERATED_BODY()

	// Its owner is the focus actor; for a player, the player state.
	UPROPERTY(Transient)
	USpatialGridObject* GridObject = nullptr;

	// The smoothed centre of a player's biased box.
	UPROPERTY(Transient)
	FVector CurrentCentre = FVector::ZeroVector;

	// Where the centre was last snapped to the player.
	UPROPERTY(Transient)
	FVector LastPlayerPos = FVector::ZeroVector;

	UPROPERTY(Transient)
	FName Description;

	UPROPERTY(Transient)
	EStreamerFocusMode CurrMode = EStreamerFocusMode::Normal;

	// Applied at the next update.
	UPROPERTY(Transient)
	EStreamerFocusMode NextMode = EStreamerFocusMode::Normal;

	UPROPERTY(Transient)
	bool bPlayerObject = false;
};
