#include "Game/Bullets/BulletQuota.h"

FBulletQuota::FBulletQuota()
{
	// A few frames of groups cover every steady state; more only after a long hitch.
	Groups.Reserve(16);
	Allowances.Reserve(16);
}

void FBulletQuota::Reset(int32 Total)
{
	Allowances.Reset();
	NewestAllowedFrame = 0;
	for (const FEntry& Group : Groups)
	{
		if (Total <= 0)
		{
			break;
		}
		if (Group.Count == 0)
		{
			continue;
		}
		const int32 Granted = FMath::Min(Total, Group.Count);
		Allowances.Add({Group.Frame, Granted});
		NewestAllowedFrame = FMath::Max(NewestAllowedFrame, Group.Frame);
		Total -= Granted;
	}
}

int32 FBulletQuota::FindEntry(const TArray<FEntry>& List, uint32 Frame)
{
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		if (List[Index].Frame == Frame)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void FBulletQuota::Decrement(TArray<FEntry>& List, uint32 Frame)
{
	const int32 Index = FindEntry(List, Frame);
	if (Index == INDEX_NONE)
	{
		return;
	}
	if (--List[Index].Count <= 0)
	{
		// Keeps the order: the groups must stay oldest first.
		List.RemoveAt(Index);
	}
}

void FBulletQuota::Consume(uint32 Frame, bool bDying, uint32 CurrentFrame)
{
	Decrement(Allowances, Frame);
	if (bDying)
	{
		return;
	}
	Decrement(Groups, Frame);
	Register(CurrentFrame);
}

void FBulletQuota::Register(uint32 CurrentFrame)
{
	// The groups run oldest first and the current frame's, when there is one, is the newest: the
	// last. Frames are unique among the groups, so the search from the back finds the same one.
	for (int32 Index = Groups.Num() - 1; Index >= 0; --Index)
	{
		if (Groups[Index].Frame == CurrentFrame)
		{
			++Groups[Index].Count;
			return;
		}
	}
	Groups.Add({CurrentFrame, 1});
}

void FBulletQuota::Leave(uint32 Frame)
{
	Decrement(Groups, Frame);
}

void FBulletQuota::Empty()
{
	Groups.Reset();
	Allowances.Reset();
	NewestAllowedFrame = 0;
}
