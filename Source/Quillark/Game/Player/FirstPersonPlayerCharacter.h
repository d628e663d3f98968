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
};
