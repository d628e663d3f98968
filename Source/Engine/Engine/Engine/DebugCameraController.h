#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "DebugCameraController.generated.h"

class ASpectatorPawn;

/**
 * The free-flying debug camera. The cheat manager's EnableDebugCamera spawns one (or reuses the
 * one it made before), calls OnActivate with the player's controller and hands the local
 * player to it; the camera possesses a spectator pawn placed at the replaced controller's view
 * point. The replaced controller keeps its pawn and state, it only stops getting the player's
 * input. DisableDebugCamera (this controller's own cheat manager: the console talks to it while
 * it is active) gives the player back and calls OnDeactivate. The camera has no player state:
 * it is not a player of the game.
 */
UCLASS(Config = Game)
class ENGINE_API ADebugCameraController : public APlayerController
{
	GENERATED_BODY()

public:
	ADebugCameraController();
	explicit ADebugCameraController(const FObjectInitializer& ObjectInitializer);

	// The controller the camera replaced and the player it took from it, while active.
	UPROPERTY(Transient)
	APlayerController* OriginalControllerRef = nullptr;

	UPROPERTY(Transient)
	UPlayer* OriginalPlayer = nullptr;

	virtual void PostInitializeComponents() override;
	virtual void InitPlayerState() override {}

	// Before the player is handed over: remembers the controller and player, puts the spectator
	// at the controller's view point and possesses it.
	virtual void OnActivate(APlayerController* OriginalPC);
	// After the player went back to RestoredPC (null when that controller was gone).
	virtual void OnDeactivate(APlayerController* RestoredPC);
	bool IsActive() const { return bActive; }

	ASpectatorPawn* GetSpectatorPawn() const { return SpectatorPawn; }
	virtual void SetSpectatorPawn(ASpectatorPawn* NewSpectatorPawn);

protected:
	virtual void SetupInputComponent() override;

private:
	void MoveForward(float Value);
	void MoveRight(float Value);
	void MoveUp(float Value);
	void AddMove(const FVector& Direction, float Value);
	ASpectatorPawn* SpawnSpectatorPawnAt(const FVector& Location, const FRotator& Rotation);

	UPROPERTY(Transient)
	ASpectatorPawn* SpectatorPawn = nullptr;

	bool bActive = false;
};
