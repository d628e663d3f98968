/*
 * Passes construction straight to the engine's cheat manager and adds no state.
 */
#include "ZRNCheatManager.h"

UZRNCheatManager::UZRNCheatManager() = default;

UZRNCheatManager::UZRNCheatManager(const FObjectInitializer& ObjectInitializer)
	: UCheatManager(ObjectInitializer)
{
}
