#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/WeakObjectPtr.h"

class ACorvainPlayerController;
class UCinematicManagerComponent;

// What the player character keeps of this machine's view: the local camera, the photo-mode pause
// of the aim, and the first local controller with its cinematic manager. Never replicated.
struct FPlayerViewState
{
	FVector LocalCameraLocation = FVector::ZeroVector;
	FRotator LocalCameraRotation = FRotator::ZeroRotator;

	// Loaded whenever photo mode changes and counted down by the tick: while above 0 the aim and the
	// body's turn keep their values, so the frame photo mode opens on is not disturbed.
	static constexpr int32 PhotoModeFrameReload = 2;
	int32 PhotoModeFrameCountdown = 0;
	FDelegateHandle PhotoModeChangedHandle;

	// Refreshed at possession.
	TWeakObjectPtr<ACorvainPlayerController> CachedLocalPlayerController;
	TWeakObjectPtr<UCinematicManagerComponent> CachedCinematicManager;
};
