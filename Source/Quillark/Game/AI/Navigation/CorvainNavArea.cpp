/*
 * Folds the area's flag set into one byte at initialisation and copies it to the engine's
 * AreaFlags.
 */
#include "Game/AI/Navigation/CorvainNavArea.h"

UCorvainNavArea::UCorvainNavArea()
{
	CorvainAreaFlags.Add(ECorvainNavAreaFlags::Traversable);
}

void UCorvainNavArea::InitializeArea()
{
	Super::InitializeArea();
	ApplyFlags();
}

void UCorvainNavArea::ApplyFlags()
{
	// Starts from zero, so initialising again drops flags no longer in the set.
	CombinedFlags = 0;
	for (const ECorvainNavAreaFlags Flag : CorvainAreaFlags)
	{
		CombinedFlags |= uint8(Flag);
	}
	AreaFlags = CombinedFlags;
}
