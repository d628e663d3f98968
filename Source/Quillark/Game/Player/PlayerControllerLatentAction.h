#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "UObject/WeakObjectPtr.h"

class ACorvainPlayerController;

/*
 * The base of the player controller's latent nodes: checked once a frame by the world's latent
 * action manager, a node fires its output link once, when its condition holds. A controller
 * that is gone ends it and fires it too. Every start adds an action of its own.
 */
class QUILLARK_API FPlayerControllerLatentAction : public FPendingLatentAction
{
public:
	FPlayerControllerLatentAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	// Adds the node's action to the controller's world; false without a controller (the node
	// then never fires, and the action is not made).
	template <typename ActionType, typename... ArgTypes>
	static bool Start(ACorvainPlayerController* Controller, const FLatentActionInfo& LatentInfo, ArgTypes... Args)
	{
		FLatentActionManager* Manager = GetLatentActionManager(Controller);
		if (Manager == nullptr)
		{
			return false;
		}
		Manager->AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, new ActionType(Controller, LatentInfo, Args...));
		return true;
	}

protected:
	virtual bool IsConditionMet(ACorvainPlayerController& Controller) = 0;

private:
	static FLatentActionManager* GetLatentActionManager(ACorvainPlayerController* Controller);

	TWeakObjectPtr<ACorvainPlayerController> Controller;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;
};
