/*
 * Hands out the one process-wide set of game hooks.
 */
#include "GameDelegates.h"

FGameDelegates& FGameDelegates::Get()
{
	static FGameDelegates Delegates;
	return Delegates;
}
