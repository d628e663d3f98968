#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "Templates/SharedPointer.h"

class UCorvainSocialManager;

/*
 * One state of the social manager's co-op machine. The manager owns one handler a state, asks it
 * whether the state may be entered and calls it on entry, every frame and on leaving. Entries
 * mostly start one online request and chain the next state on its future.
 */
class QUILLARK_API FSocialMultiplayerStateHandler
{
public:
	virtual ~FSocialMultiplayerStateHandler() = default;
	virtual bool CanEnter(UCorvainSocialManager* Manager) { return true; }
	virtual void OnEnter(UCorvainSocialManager* Manager) = 0;
	virtual void OnTick(UCorvainSocialManager* Manager, float DeltaTime) = 0;
	virtual void OnLeave(UCorvainSocialManager* Manager) = 0;
};

using FSocialMultiplayerStateHandlerPtr = TSharedPtr<FSocialMultiplayerStateHandler, ESPMode::ThreadSafe>;

// The handler of a state, or null for Unknown.
QUILLARK_API FSocialMultiplayerStateHandlerPtr MakeSocialMultiplayerStateHandler(ESocialMultiplayerState State);
