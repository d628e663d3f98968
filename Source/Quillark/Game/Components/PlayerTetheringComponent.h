#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Logging/LogRateLimiter.h"
#include "PlayerTetheringComponent.generated.h"

// Why a co-op player is brought to the partner; values are bits so reasons can be masked.
UENUM(BlueprintType)
enum class EPlayerTetheringReason : uint8
{
	Unknown = 0,
	TooFar = 1,
	TooFarDowned = 2,
	RoomLockdown = 4,
	FromTeleportPad = 8,
	RabbitHole = 16,
};

/*
 * The co-op tether of one player controller: brings the controller's player to the partner the
 * controller was tethered to (ACorvainPlayerController::InitTethering). The move runs on the
 * server, which owns both characters' positions.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerTetheringComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPlayerTetheringComponent();

	// Teleports this controller's pawn onto the partner's pawn (its location and rotation);
	// nothing without a partner or either pawn, and for a client's player only while the biome
	// runs, as the tether of the host's own would (a refusal is logged once a second).
	UFUNCTION(Server, Reliable, BlueprintCallable, Category = "Tethering")
	void ServerTetherToOtherPlayer(EPlayerTetheringReason Reason);
	void ServerTetherToOtherPlayer_Implementation(EPlayerTetheringReason Reason);

	// The reason of the last tether the server carried out, Unknown before any.
	EPlayerTetheringReason GetLastReason() const { return LastReason; }

private:
	EPlayerTetheringReason LastReason = EPlayerTetheringReason::Unknown;
	FLogRateLimiter RefusedTetherWarning;
};
