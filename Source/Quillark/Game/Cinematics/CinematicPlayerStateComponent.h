#pragma once

#include "CoreMinimal.h"
#include "Logging/LogRateLimiter.h"
#include "ZRNActorComponent.h"
#include "CinematicPlayerStateComponent.generated.h"

class APlayerCharacter;

/**
 * A player's lock on "hard" cinematics, kept on the player state and replicated to everyone:
 * while any gameplay tag holds it, no hard cinematic may start for that player.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicPlayerStateComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UCinematicPlayerStateComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Adds (disabling) or removes (enabling) the tag through the host.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void SetHardCinematicsEnabled(bool bEnabled, FName Tag);

	// The host takes it only from its own player: a client could otherwise lift every lock a
	// host's gameplay holds, or lock the host out of its cinematics.
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SetHardCinematicsEnabled(bool bEnabled, FName Tag);
	void Server_SetHardCinematicsEnabled_Implementation(bool bEnabled, FName Tag);
	bool Server_SetHardCinematicsEnabled_Validate(bool bEnabled, FName Tag) { return true; }

	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool AreHardCinematicsEnabled() const { return DisableTags.IsEmpty(); }

	// Not in cinematic mode and not locked by its player state.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	static bool IsPlayerReadyForCinematic(const APlayerCharacter* Player);

	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Cinematic")
	TArray<FName> DisableTags;

private:
	// Whether the call came from the host's own player (or a standalone game).
	bool IsCalledByHostPlayer() const;
	void ApplyHardCinematicsEnabled(bool bEnabled, FName Tag);

	FLogRateLimiter RefusedCallWarning;
};
