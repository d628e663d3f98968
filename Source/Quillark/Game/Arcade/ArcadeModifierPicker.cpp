/*
 * Builds the selection in rounds: PickModifiers settles a count, PickModifierCount chooses a side,
 * and AddModifier draws a name and then recurses for its companion. The rounds share Selected and
 * its two per-sign lists, which conflict checks, preferences and the side choice read back.
 * FillPool has to run first, since companions are looked up in Pool alone. Results depend on
 * candidate order and on the number of stream draws, so changing either changes what a seed
 * yields.
 */
#include "Game/Arcade/ArcadeModifierPicker.h"

#include "CorvainGameplayStatics.h"

namespace
{
	// The largest difference of counts taken as a range; a larger one is Max below Min.
	constexpr uint32 MaxCountRange = 2147483646u;
}

const FChallengeModifierSpawnInfo& FArcadeModifierPicker::InfoOf(FName Name) const
{
	static const FChallengeModifierSpawnInfo NoInfo;
	const FChallengeModifierSpawnInfo* Info = Infos.Find(Name);
	return Info != nullptr ? *Info : NoInfo;
}

bool FArcadeModifierPicker::AnyTagShared(const TSet<FName>& A, const TSet<FName>& B)
{
	for (const FName& Tag : B)
	{
		if (A.Contains(Tag))
		{
			return true;
		}
	}
	return false;
}

void FArcadeModifierPicker::FillPool()
{
	for (const FName& Name : NegativeCandidates)
	{
		Pool.Add(Name);
	}
	for (const FName& Name : PositiveCandidates)
	{
		Pool.Add(Name);
	}
}

bool FArcadeModifierPicker::ConflictsWithSelection(FName Name) const
{
	const FChallengeModifierSpawnInfo& Candidate = InfoOf(Name);
	for (const FName& Chosen : Selected)
	{
		const FChallengeModifierSpawnInfo& Other = InfoOf(Chosen);
		if (AnyTagShared(Other.ModBlockedTags, Candidate.ModTags) || AnyTagShared(Candidate.ModBlockedTags, Other.ModTags))
		{
			return true;
		}
	}
	return false;
}

void FArcadeModifierPicker::RemoveConflicts(TArray<FName>& Names) const
{
	Names.RemoveAll([this](const FName& Name) { return ConflictsWithSelection(Name); });
}

TArray<FName> FArcadeModifierPicker::FindModifiersWithTag(FName Tag) const
{
	TArray<FName> Found;
	for (const FName& Name : Pool)
	{
		if (InfoOf(Name).ModTags.Contains(Tag))
		{
			Found.Add(Name);
		}
	}
	return Found;
}

void FArcadeModifierPicker::PickModifiers(int32 Min, int32 Max)
{
	// Unsigned subtraction avoids signed overflow and exposes reversed bounds: 2 and 5 give 3,
	// while 5 and 2 give 4294967293, above the limit, so Min is used.
	const uint32 Range = static_cast<uint32>(Max) - static_cast<uint32>(Min);
	PickModifierCount(Range > MaxCountRange ? Min : Stream.RandRange(Min, Max));
}

void FArcadeModifierPicker::PickModifierCount(int32 Count)
{
	// Every round selects at least one more name or stops, and the pool is finite.
	while (Selected.Num() < Count)
	{
		// Counts of 0 negative and 0 positive pick a negative, 1 and 0 a positive, 1 and 1 a
		// negative again; companions shift this balance too.
		const bool bPositive = (SelectedPositive.Num() < SelectedNegative.Num() && !PositiveCandidates.IsEmpty()) || NegativeCandidates.IsEmpty();
		TArray<FName> Candidates = bPositive ? PositiveCandidates : NegativeCandidates;
		RemoveConflicts(Candidates);
		if (!AddModifier(Candidates))
		{
			return;
		}
	}
}

bool FArcadeModifierPicker::PickOneModifier(const TArray<FName>& Candidates, FName& OutName)
{
	TArray<FName> Allowed;
	TArray<FName> Preferred;
	for (const FName& Name : Candidates)
	{
		if (Selected.Contains(Name) || ConflictsWithSelection(Name))
		{
			continue;
		}
		Allowed.Add(Name);
		const TSet<FName>& Tags = InfoOf(Name).ModTags;
		if (Selected.ContainsByPredicate([this, &Tags](const FName& Chosen) { return AnyTagShared(Tags, InfoOf(Chosen).ModPreferPairWithTags); }))
		{
			Preferred.Add(Name);
		}
	}
	if (Allowed.IsEmpty())
	{
		return false;
	}
	// The coin is tossed only when a preferred name exists. Preferred names stay in Allowed as
	// well, so one preferred among four allowed is drawn with chance 0.5 + 0.5 / 4 = 0.625.
	const bool bFromPreferred = !Preferred.IsEmpty() && Stream.FRand() < 0.5f;
	const TArray<FName>& From = bFromPreferred ? Preferred : Allowed;
	OutName = From[Stream.RandHelper(From.Num())];
	return true;
}

bool FArcadeModifierPicker::AddModifier(const TArray<FName>& Candidates)
{
	FName Name;
	if (!PickOneModifier(Candidates, Name))
	{
		return false;
	}
	// Recorded before the companion search, so that companions are checked against this name and
	// it cannot be drawn as its own.
	Selected.Add(Name);
	(UCorvainGameplayStatics::IsPositiveModifier(Name) ? SelectedPositive : SelectedNegative).Add(Name);
	const TSet<FName>& PairTags = InfoOf(Name).ModAlwaysPairWithTags;
	if (PairTags.IsEmpty())
	{
		return true;
	}
	TArray<FName> Companions;
	for (const FName& Tag : PairTags)
	{
		for (const FName& Companion : FindModifiersWithTag(Tag))
		{
			// A name carrying several of the tags is listed once, which keeps its odds equal to
			// the others'.
			Companions.AddUnique(Companion);
		}
	}
	RemoveConflicts(Companions);
	// A companion not to be had leaves the modifier alone; the selected ones are never picked
	// again, so a ring of companions ends.
	AddModifier(Companions);
	return true;
}
