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
	FirstPersonPossessed,
	ThirdPersonPossessed,
	FirstPersonPawnDestroyed,
	HasFirstPersonPawn,
	PossessedPawnOfClass,
};

/*
 * A latent node of the player controller: checked once a frame by the world's latent action
 * manager, it fires its output link once, when its condition holds (a switch when the
 * controller possesses the pawn it switched to). A controller that is gone ends it unfired.
 */
class QUILLARK_API FPlayerControllerLatentAction : public FPendingLatentAction
{
public:
	FPlayerControllerLatentAction(ACorvainPlayerController* InController, EPlayerControllerWait InWait, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> InPawnClass = nullptr);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	// Adds the node's action to the controller's world unless the node already waits.
	static bool Start(ACorvainPlayerController* Controller, EPlayerControllerWait Wait, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> PawnClass = nullptr);

private:
	bool IsConditionMet(const ACorvainPlayerController& Controller) const;

	TWeakObjectPtr<ACorvainPlayerController> Controller;
	EPlayerControllerWait Wait;
	TSubclassOf<APawn> PawnClass;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;
};
