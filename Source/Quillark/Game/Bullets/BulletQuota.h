#pragma once

#include "CoreMinimal.h"

/*
 * The per-sub-step budget of one service (sweeps, audio culls, travel sounds, lights) handed to
 * the bullets that were served least recently. Groups counts the live bullets by the frame in
 * which each last used the service, oldest frame first; Reset hands the budget to the groups in
 * that order, so a bullet refused now is among the first served next time and none starves.
 * Game thread only; the lists keep their storage, so steady use allocates nothing.
 */
struct QUILLARK_API FBulletQuota
{
	struct FEntry
	{
		uint32 Frame = 0;
		int32 Count = 0;
	};

	FBulletQuota();

	// Hands Total to the groups, oldest first; a group that does not fit whole gets the rest.
	void Reset(int32 Total);
	// The allowance left for bullets last served in Frame; 0 when none. Asked for every bullet
	// in every sub-step, over a handful of groups: kept inline.
	int32 FindAllowance(uint32 Frame) const
	{
		// Most bullets were served after the newest group the budget reaches.
		if (Frame > NewestAllowedFrame)
		{
			return 0;
		}
		for (const FEntry& Entry : Allowances)
		{
			if (Entry.Frame == Frame)
			{
				return Entry.Count;
			}
		}
		return 0;
	}
	bool HasAllowance(uint32 Frame) const { return FindAllowance(Frame) > 0; }
	// Nothing is left to hand out until the next Reset: no bullet has an allowance.
	bool IsSpent() const { return Allowances.Num() == 0; }
	// One bullet of Frame used the service now; a dying one leaves its group instead of moving.
	void Consume(uint32 Frame, bool bDying, uint32 CurrentFrame);
	// A new bullet joins the group of the current frame.
	void Register(uint32 CurrentFrame);
	// A bullet last served in Frame is gone.
	void Leave(uint32 Frame);
	void Empty();

	const TArray<FEntry>& GetGroups() const { return Groups; }
	const TArray<FEntry>& GetAllowances() const { return Allowances; }

private:
	static int32 FindEntry(const TArray<FEntry>& List, uint32 Frame);
	static void Decrement(TArray<FEntry>& List, uint32 Frame);

	TArray<FEntry> Groups;
	TArray<FEntry> Allowances;
	// No allowance is for a later frame than this (Reset sets it; consuming only removes).
	uint32 NewestAllowedFrame = 0;
};
