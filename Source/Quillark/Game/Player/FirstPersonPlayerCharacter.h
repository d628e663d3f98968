#pragma once

#include "CoreMinimal.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "FirstPersonPlayerCharacter.generated.h"

// The character a player steers through first-person sequences.
UCLASS(Blueprintable)
class QUILLARK_API AFirstPersonPlayerCharacter : public ABasePlayerCharacter
{
	GENERATED_BODY()

public:
	AFirstPersonPlayerCharacter();
	explicit AFirstPersonPlayerCharacter(const FObjectInitializer& ObjectInitializer);

	// Shows or hides the pawn in the game.
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetVisibility(bool bVisible) { SetActorHiddenInGame(!bVisible); }

	// Counted locks of the movement: each false needs its true before the character moves again.
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetMovementEnabledCounted(bool bEnabled);
	// No lock is held and the controller, if any, takes move input.
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsMovementEnabled() const;

private:
	int32 MovementLockCount = 0;
};
