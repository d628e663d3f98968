/*
 * Gives a new inventory save eight zeroed entries in both key arrays.
 */
#include "InventorySaveData.h"

namespace
{
	constexpr int32 KeySlots = 8;
}

FInventorySaveData::FInventorySaveData()
{
	Keys.Init(0, KeySlots);
	KeysBank.Init(0, KeySlots);
}
