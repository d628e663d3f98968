#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

/**
 * The lighting module, loaded by name ("ZrnLighting") by whoever needs the room lighting. It
 * holds the process's global-illumination switch: nothing is lit here, but a tester's toggle is
 * kept and read back.
 */
class ZRNLIGHTING_API FZrnLightingModule : public IModuleInterface
{
public:
	static constexpr const TCHAR* ModuleName = TEXT("ZrnLighting");

	// Flips global illumination on or off and returns the new state.
	bool ToggleTGGI();
	bool IsTGGIEnabled() const { return bTGGIEnabled; }

private:
	bool bTGGIEnabled = true;
};
