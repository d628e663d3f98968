#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"

struct FGuid;

// The game controllers attached to this machine. Each one is listed by its product identifier,
// packed the way the Windows device layer packs it so saved caches stay comparable: the first word
// holds the USB product id in its high and the vendor id in its low 16 bits, the other words are 0.
// The devices are read at the moment of the call (never cached), so callers must not ask per frame.
// Game thread only.
struct CORE_API FPlatformInputDevices
{
	// Appends the product identifier of every attached game controller, in device order. A device
	// that cannot be opened (no permission, unplugged meanwhile) is skipped. False when the device
	// list itself cannot be read; what was listed before the failure stays in OutProductIds.
	static bool EnumerateGameControllers(TArray<FGuid>& OutProductIds);

	// The packed identifier of a vendor and product pair.
	static FGuid MakeProductId(uint16 VendorId, uint16 ProductId);

	// Tests: the machine's devices are replaced by this list, then (with bFailAfterList) the
	// enumeration reports a failure. ClearFixture goes back to the machine's devices.
	static void SetFixture(const TArray<FGuid>& ProductIds, bool bFailAfterList = false);
	static void ClearFixture();
};
