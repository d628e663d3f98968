// The door's locks: lockdowns (set or counted, from the host), the logic lock, the two-person
// rule, and the traversed mark.
#include "Game/LevelObjects/Door.h"

#include "Game/Social/CorvainSocialManager.h"

void ADoor::SetLockdown(bool bEnabled)
{
	// Both setters act on the host alone and only for a door that can lock. A call with the value
	// already held returns early, so listeners aren't told twice.
	if (!HasAuthority() || !bDoorCanLock || bLockdown == bEnabled)
	{
		return;
	}
	bLockdown = bEnabled;
	// Rep-notifies don't run by themselves on the host in C++, so the change is applied here
	// directly; clients reach the same method through OnRep_Lockdown.
	ApplyLockdownChange();
	ForceNetUpdate();
}

void ADoor::SetLockdownCounted(bool bEnabled)
{
	if (!HasAuthority() || !bDoorCanLock || (!bEnabled && LockdownCounter == 0))
	{
		return;
	}
	LockdownCounter = bEnabled ? LockdownCounter + 1 : FMath::Max(0, LockdownCounter - 1);
	// The door reacts only when the count crosses zero: two enables give 0, 1, 2 and one change at
	// 1; two disables give 1, 0 and one change at 0.
	if ((LockdownCounter > 0) != bLockdown)
	{
		bLockdown = LockdownCounter > 0;
		ApplyLockdownChange();
	}
	ForceNetUpdate();
}

void ADoor::ApplyLockdownChange()
{
	TryCloseDoor();
	UpdateMinimapIcon();
	OnDoorLockdownChanged.Broadcast(this);
}

void ADoor::OnRep_Lockdown()
{
	ApplyLockdownChange();
}

void ADoor::SetLogicLocked(bool bLocked)
{
	if (bLogicLocked == bLocked)
	{
		return;
	}
	bLogicLocked = bLocked;
	if (HasAuthority())
	{
		BroadcastLogicChange();
	}
}

// Not a plain getter: it gathers the blocked arguments afresh, stores the result in bLogicLocked
// and, on the host, broadcasts if it differs from the stored flag.
bool ADoor::IsLogicLocked()
{
	FInteractionArgs Args;
	GatherBlockedArgs(Args, false);
	const bool bNew = Args.Mode != EInteractionMode::Blocked;
	if (bNew != bLogicLocked)
	{
		bLogicLocked = bNew;
		if (HasAuthority())
		{
			BroadcastLogicChange();
		}
	}
	return bLogicLocked;
}

void ADoor::BroadcastLogicChange()
{
	UpdateMinimapIcon();
	OnDoorLogicChanged.Broadcast(this);
	ForceNetUpdate();
}

void ADoor::OnRep_LogicLocked()
{
	UpdateMinimapIcon();
	OnDoorLogicChanged.Broadcast(this);
}

void ADoor::Set2PersonDoor(bool bAllPeopleRequired)
{
	if (b2PersonDoor != bAllPeopleRequired)
	{
		b2PersonDoor = bAllPeopleRequired;
		OnRep_2PersonDoor();
	}
}

// Runs as rep-notify, from Set2PersonDoor and on each multiplayer status change once bound, so it
// must bear repeated runs; bSocialBound keeps the binding in step.
void ADoor::OnRep_2PersonDoor()
{
	UpdateMinimapIcon();
	if (!HasAuthority())
	{
		return;
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		if (b2PersonDoor && !bSocialBound)
		{
			Social->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &ADoor::OnRep_2PersonDoor);
			bSocialBound = true;
		}
		else if (!b2PersonDoor && bSocialBound)
		{
			Social->OnMultiplayerStatusChanged.RemoveDynamic(this, &ADoor::OnRep_2PersonDoor);
			bSocialBound = false;
		}
	}
	if (IsValid(TraversalMechanism2PersonIntance))
	{
		TraversalMechanism2PersonIntance->Destroy();
	}
	TraversalMechanism2PersonIntance = nullptr;
}

void ADoor::SetTraversed()
{
	if (!bTraversed)
	{
		bTraversed = true;
		UpdateMinimapIcon();
	}
}
