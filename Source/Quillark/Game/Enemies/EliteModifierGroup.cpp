/*
 * Picks one entry of a group with a chance proportional to its weight, by rolling within the sum
 * of weights and walking the entries.
 */
#include "Game/Enemies/EliteModifierGroup.h"

#include "Game/Enemies/EliteModifier.h"

float UEliteModifierGroup::SumWeights() const
{
	float Sum = 0.f;
	for (const FEliteModifierGroupEntry& Entry : Modifiers)
	{
		Sum += Entry.Weight;
	}
	return Sum;
}

UEliteModifier* UEliteModifierGroup::GetRandomModifier()
{
	if (Modifiers.Num() == 0)
	{
		return nullptr;
	}
	const float Sum = SumWeights();
	if (Sum == 0.f)
	{
		return nullptr;
	}
	// With weights 1 and 3, a draw of 0.5 gives a roll of 2: the first entry leaves 1, and 3 is
	// greater, so the second is picked.
	float Roll = FMath::FRand() * Sum;
	for (const FEliteModifierGroupEntry& Entry : Modifiers)
	{
		// Strictly greater: an entry of weight 0 is never picked while another remains.
		if (Entry.Weight > Roll)
		{
			return Entry.Modifier;
		}
		Roll -= Entry.Weight;
	}
	// Reached when the draw is exactly 1 or rounding leaves some roll over.
	return Modifiers.Last().Modifier;
}
