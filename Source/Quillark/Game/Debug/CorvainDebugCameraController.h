#pragma once

#include "CoreMinimal.h"
#include "Engine/DebugCameraController.h"
#include "CorvainDebugCameraController.generated.h"

// The game's free-flying debug camera, the one the cheat manager switches to: the sticks get a
// fixed dead zone while it flies, room activation hears of it, it flies at real speed whatever
// the world's time dilation, one button hops it from enemy to enemy, and the player can be put
// where it is.
UCLASS(Config = Game)
class QUILLARK_API ACorvainDebugCameraController : public ADebugCameraController
{
	GENERATED_BODY()

public:
	ACorvainDebugCameraController();
	explicit ACorvainDebugCameraController(const FObjectInitializer& ObjectInitializer);
	virtual ~ACorvainDebugCameraController() override;

	virtual void SetSpectatorPawn(ASpectatorPawn* NewSpectatorPawn) override;
	virtual void OnActivate(APlayerController* OriginalPC) override;
	virtual void OnDeactivate(APlayerController* RestoredPC) override;

	// Where AxisKeyName stands among the four gamepad stick axes (0 to 3); -1 for any other key.
	static int32 GetDeadzoneIndex(FName AxisKeyName);

	// Puts the camera 600 above the next live enemy the enemy manager tracks, turned as it is;
	// one press, one enemy, round and round.
	void SnapCameraToEnemyInRoom();
	// Puts the replaced controller's pawn where the camera is, turned as it is.
	void TeleportPlayerToCamera();

	int32 GetEnemyCycleIndex() const { return EnemyCycleIndex; }

protected:
	virtual void SetupInputComponent() override;

private:
	// The stick axes' dead zones as they were at activation, by GetDeadzoneIndex.
	float SavedAxisDeadZones[4] = {0.f, 0.f, 0.f, 0.f};
	int32 EnemyCycleIndex = 0;
};
