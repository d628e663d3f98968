#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"

/** Process-wide notifications. The host broadcasts the lifecycle ones; the platform ones never fire headless unless a test raises them. */
class CORE_API FCoreDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnSystemResolutionChanged, uint32, uint32);
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnUserControllerConnectionChange, bool, int32, int32);
	DECLARE_MULTICAST_DELEGATE_FourParams(FOnUserControllerConnectionChangeWithInterfaceName, bool, int32, int32, const FString&);
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnUserControllerUsageChange, int32, const FString&);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnInputDeviceConnectionChange, bool);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnExternalUIChange, bool);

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
	/** (connected, user id, controller id, name of the input interface the pad came through) */
	static FOnUserControllerConnectionChangeWithInterfaceName OnControllerConnectionChangeWithInterfaceName;
	/** (controller id, input interface name): a pad was used */
	static FOnUserControllerUsageChange OnControllerUsageChange;
	/** (connected) */
	static FOnInputDeviceConnectionChange OnKeyboardConnectionChange;
	static FOnInputDeviceConnectionChange OnMouseConnectionChange;
	/** (open): a platform overlay opened or closed over the game */
	static FOnExternalUIChange OnExternalUIChange;
};
