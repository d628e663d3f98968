#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainCharacter.h"
#include "BasePlayerCharacter.generated.h"

class ACorvainPlayerController;

// Base of the player's characters: remembers the game's controller that possesses it.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ABasePlayerCharacter : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	ABasePlayerCharacter();
	explicit ABasePlayerCharacter(const FObjectInitializer& ObjectInitializer);

	virtual void PossessedBy(AController* NewController) override;
	virtual void UnPossessed() override;
	virtual void OnRep_Controller() override;

	ACorvainPlayerController* GetCachedController() const { return CachedController; }

	// Every player pawn is a player: its hits are decided by the machine that controls it.
	virtual bool IsPlayer() const override { return true; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player")
	ACorvainPlayerController* CachedController = nullptr;
};
