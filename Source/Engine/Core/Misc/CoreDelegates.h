#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"

/** Process-wide notifications. The host broadcasts the lifecycle ones; the platform ones never fire headless unless a test raises them. */
class CORE_API FCoreDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnSystemResolutionChanged, uint32, uint32);
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnUserControllerConnectionChange, bool, int32, int32);

	/** Before the host starts shutting down, while everything still exists. */
	static FSimpleMulticastDelegate OnPreExit;
	static FSimpleMulticastDelegate OnExit;
	static FSimpleMulticastDelegate OnPostEngineInit;
	static FSimpleMulticastDelegate OnFEngineLoopInitComplete;
	static FSimpleMulticastDelegate OnBeginFrame;
	static FSimpleMulticastDelegate OnEndFrame;

	static FSimpleMulticastDelegate ApplicationWillDeactivateDelegate;
	static FSimpleMulticastDelegate ApplicationHasReactivatedDelegate;
	static FSimpleMulticastDelegate ApplicationWillEnterBackgroundDelegate;
	static FSimpleMulticastDelegate ApplicationHasEnteredForegroundDelegate;
	static FSimpleMulticastDelegate ApplicationWillTerminateDelegate;

	static FOnSystemResolutionChanged OnSystemResolutionChanged;
	/** (connected, user id, controller id) */
	static FOnUserControllerConnectionChange OnControllerConnectionChange;
};
