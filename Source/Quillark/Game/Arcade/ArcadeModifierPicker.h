#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/ChallengeModifierSpawnInfo.h"
#include "Math/RandomStream.h"

/*
 * Draws a daily challenge's modifiers from its candidates with a seeded stream, so that every
 * machine picks the same ones from the same seed and definitions: negative and positive ones in
 * turn, never two that exclude each other, preferring candidates that suit the selection, and
 * completing each modifier that demands a companion with one. One picker a generation.
 */
struct QUILLARK_API FArcadeModifierPicker
{
	// The negative candidates, then the positive ones; a name already in the pool keeps its place.
	void FillPool();
	// Between Min and Max modifiers (one draw); Min when Max is below Min, without a draw.
	void PickModifiers(int32 Min, int32 Max);
	// Until Count are selected or nothing more can be; companions count too.
	void PickModifierCount(int32 Count);
	// One of the candidates and, when it demands one, its companion; false when none could be.
	bool AddModifier(const TArray<FName>& Candidates);
	// One draw, or two when some allowed candidate suits the selection.
	bool PickOneModifier(const TArray<FName>& Candidates, FName& OutName);
	// Either side's blocked tags meet the other's tags.
	bool ConflictsWithSelection(FName Name) const;
	TArray<FName> FindModifiersWithTag(FName Tag) const;
	// Some element of B is in A.
	static bool AnyTagShared(const TSet<FName>& A, const TSet<FName>& B);

	TSet<FName> Pool;
	TArray<FName> NegativeCandidates;
	TArray<FName> PositiveCandidates;
	TArray<FName> Selected;
	TArray<FName> SelectedPositive;
	TArray<FName> SelectedNegative;
	TMap<FName, FChallengeModifierSpawnInfo> Infos;
	FRandomStream Stream;

private:
	const FChallengeModifierSpawnInfo& InfoOf(FName Name) const;
	void RemoveConflicts(TArray<FName>& Names) const;
};
