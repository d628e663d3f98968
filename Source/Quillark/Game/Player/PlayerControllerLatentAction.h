#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ACorvainPlayerController;
class APawn;

// What a latent node of the player controller waits for.
enum class EPlayerControllerWait : uint8
{
	// Possesses the first-person pawn once it exists, then waits for a first-person pawn.
	SwitchToFirstPerson,
	// Waits for a player character (the node asked for it when it started).
	SwitchToThirdPerson,
	FirstPersonPawnDestroyed,
	HasFirstPersonPawn,
	PossessedPawnOfClass,
};

/*
 * A latent node of the player controller: checked once a frame by the world's latent action
 * manager, it fires its output link once, when its condition holds. A controller that is gone
 * ends it and fires it too. Every start adds an action of its own.
 */
class QUILLARK_API FPlayerControllerLatentAction : public FPendingLatentAction
{
public:
	FPlayerControllerLatentAction(ACorvainPlayerController* InController, EPlayerControllerWait InWait, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> InPawnClass = nullptr);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	// Adds the node's action to the controller's world; false without a controller (the node
	// then never fires).
	static bool Start(ACorvainPlayerController* Controller, EPlayerControllerWait Wait, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> PawnClass = nullptr);

private:
	bool IsConditionMet(ACorvainPlayerController& Controller);

	TWeakObjectPtr<ACorvainPlayerController> Controller;
	EPlayerControllerWait Wait;
	TSubclassOf<APawn> PawnClass;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;
	// A switch to first person has asked for the possession.
	bool bPossessIssued = false;
};
