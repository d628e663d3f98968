/*
 * Chooses a flag's colour, with a mapped colour taking precedence over the lock state.
 */
#include "Game/Progression/ProgressionLockSettings.h"

FLinearColor UProgressionLockSettings::ConvertFlagToColor(FName Flag, bool bLocked) const
{
	if (const FLinearColor* Color = FlagToColors.Find(Flag))
	{
		return *Color;
	}
	return bLocked ? FLinearColor(1.f, 0.f, 0.f, 1.f) : FLinearColor(0.f, 1.f, 0.f, 1.f);
}
