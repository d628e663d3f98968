// Suspend and resume's application callbacks.
#include "Game/SuspendAndResume/SuspendAndResume.h"

#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResumeConsoleVariables.h"
#include "Misc/CoreDelegates.h"

using namespace SuspendAndResumeConsoleVariables;

// Crash protection: a process the system kills while it is away must not resume a point the
// player has moved on from, so leaving the foreground invalidates the point on disk at once and
// returning revalidates it.

void USuspendAndResume::UpdateSystemCallbacks()
{
	// Removing the old handlers first makes the call repeatable: a pair still switched on is not
	// registered twice, and one switched off since the last call goes away.
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Remove(WillEnterBackgroundHandle);
	FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Remove(HasEnteredForegroundHandle);
	FCoreDelegates::ApplicationWillDeactivateDelegate.Remove(WillDeactivateHandle);
	FCoreDelegates::ApplicationHasReactivatedDelegate.Remove(HasReactivatedHandle);
	WillEnterBackgroundHandle.Reset();
	HasEnteredForegroundHandle.Reset();
	WillDeactivateHandle.Reset();
	HasReactivatedHandle.Reset();
	// Leaving and returning share one switch, since the leave handler sets a flag that its partner
	// clears.
	if (Read(CVarInvalidateOnBackground))
	{
		WillEnterBackgroundHandle = FCoreDelegates::ApplicationWillEnterBackgroundDelegate.AddUObject(this, &USuspendAndResume::HandleApplicationWillEnterBackground);
		HasEnteredForegroundHandle = FCoreDelegates::ApplicationHasEnteredForegroundDelegate.AddUObject(this, &USuspendAndResume::HandleApplicationHasEnteredForeground);
	}
	if (Read(CVarInvalidateOnDeactivate))
	{
		WillDeactivateHandle = FCoreDelegates::ApplicationWillDeactivateDelegate.AddUObject(this, &USuspendAndResume::HandleApplicationWillDeactivate);
		HasReactivatedHandle = FCoreDelegates::ApplicationHasReactivatedDelegate.AddUObject(this, &USuspendAndResume::HandleApplicationHasReactivated);
	}
}

void USuspendAndResume::HandleApplicationWillEnterBackground()
{
	bInBackground = true;
	Invalidate();
}

void USuspendAndResume::HandleApplicationWillDeactivate()
{
	bDeactivated = true;
	Invalidate();
}

void USuspendAndResume::HandleApplicationHasEnteredForeground()
{
	bInBackground = false;
	// Both flags must be clear before the point is restored. After deactivation and then
	// background, returning to the foreground clears bInBackground but finds bDeactivated set and
	// waits; the reactivation that follows revalidates.
	if (!bDeactivated)
	{
		Revalidate();
	}
}

void USuspendAndResume::HandleApplicationHasReactivated()
{
	bDeactivated = false;
	if (!bInBackground)
	{
		Revalidate();
	}
}

void USuspendAndResume::Invalidate()
{
	// A permitted quit keeps the point valid on leaving, though the callers have already recorded
	// that the application is away.
	if (!bQuitWithSuspendAllowed)
	{
		InvalidateSuspendData();
	}
}

void USuspendAndResume::InvalidateSuspendData()
{
	USusResValidSaveGame* Marker = GetMarker();
	// A marker that is already invalid returns before the flag is set, so a point that was not
	// valid on leaving is not made valid on return. A resume in progress keeps its point too.
	if (bSuspendDataInvalidated || bResumingRestorePoint || Marker == nullptr || !Marker->bSuspendAndResumeDataValid)
	{
		return;
	}
	bSuspendDataInvalidated = true;
	Marker->bSuspendAndResumeDataValid = false;
	Marker->MarkAsDirty(ESavePriority::Immediate);
}

// Withdrawing the permission invalidates at once, even in the foreground; granting it does not
// restore a point already invalidated.
void USuspendAndResume::PCQuitWithSuspendAllowed(bool bAllowed)
{
	bQuitWithSuspendAllowed = bAllowed;
	if (!bAllowed)
	{
		InvalidateSuspendData();
	}
}

void USuspendAndResume::TryRevalidateSuspendData()
{
	if (!bInBackground && !bDeactivated)
	{
		Revalidate();
	}
}

void USuspendAndResume::Revalidate()
{
	USusResValidSaveGame* Marker = GetMarker();
	if (Marker == nullptr)
	{
		return;
	}
	if (!Marker->bSuspendAndResumeDataValid)
	{
		// The marker is invalid for some other reason than a withdrawal by InvalidateSuspendData,
		// so it stays that way.
		if (!bSuspendDataInvalidated)
		{
			return;
		}
		if (Read(CVarAllowRevalidate))
		{
			Marker->bSuspendAndResumeDataValid = true;
			// High is enough here: if the process dies before this write, the stored marker still
			// says invalid and the point is merely not resumed.
			Marker->MarkAsDirty(ESavePriority::High);
		}
	}
	// Cleared even when revalidation is switched off, so later returns leave that point invalid.
	// It is also cleared when the marker was found valid again.
	bSuspendDataInvalidated = false;
}
