#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "CheatManager.generated.h"

class ADebugCameraController;
class APlayerController;

/**
 * The debug commands of one local player controller, made by APlayerController::AddCheats with
 * the controller as outer. A controller has one only where cheats are allowed (the game mode's
 * AllowCheats: a standalone game) or where it was forced; a shipping network client has none.
 *
 * The debug camera: EnableDebugCamera (on the player's controller) moves the local player to a
 * debug camera controller of DebugCameraControllerClass, spawned the first time and reused
 * after; DisableDebugCamera (on the camera's own cheat manager, the one the console reaches
 * while the camera is active) gives the player back. ToggleDebugCamera does whichever applies.
 */
UCLASS(Blueprintable)
class ENGINE_API UCheatManager : public UObject
{
	GENERATED_BODY()

public:
	UCheatManager();
	explicit UCheatManager(const FObjectInitializer& ObjectInitializer);

	// Runs once, right after the controller made it.
	virtual void InitCheatManager() {}

	APlayerController* GetPlayerController() const;

	UPROPERTY(EditAnywhere, Category = "Debug Camera")
	TSubclassOf<ADebugCameraController> DebugCameraControllerClass;

	// The camera this cheat manager's controller handed its player to (kept for reuse).
	UPROPERTY(Transient)
	ADebugCameraController* DebugCameraControllerRef = nullptr;

	virtual void EnableDebugCamera();
	virtual void DisableDebugCamera();
	UFUNCTION(Exec)
	virtual void ToggleDebugCamera();
};
