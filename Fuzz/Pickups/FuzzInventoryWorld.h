#pragma once

#include "CoreMinimal.h"

class UInventory;

// One world with one player, made once per fuzz process, whose inventory the inventory readers
// read into; aborts with a message naming Target when no inventory could be made.
UInventory* MakeFuzzInventory(const TCHAR* Target);

// Destroys the items an input made and empties the inventory's item list, so every input starts
// from an inventory without carried items.
void ClearFuzzInventoryItems(UInventory& Inventory);
