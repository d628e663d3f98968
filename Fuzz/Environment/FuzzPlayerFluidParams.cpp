#include "CoreMinimal.h"
#include "Game/Biomes/PlayerFluidComponent.h"
#include "Misc/OutputDeviceRedirector.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

/*
 * Feeds arbitrary text, lower-cased as the component does, to the player fluid's reading of
 * "ZRN.Fluid.Player.Modify". Whatever the text, an accepted result holds only values within the
 * bounds the simulation takes.
 */
extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FString(static_cast<int32>(Size), reinterpret_cast<const char*>(Data)).ToLower();
	UPlayerFluidComponent::FPlayerFluidParameters Parameters{128, 128, 80, 35.f, 0.f, EFluidObstacleUpScaleFactor::X1};
	if (!UPlayerFluidComponent::ParseParameterText(Text, Parameters))
	{
		return 0;
	}
	const auto InRange = [](int32 Dimension) { return Dimension >= 8 && Dimension <= 256; };
	const uint8 Scale = static_cast<uint8>(Parameters.ObstacleUpScaleFactor);
	if (!InRange(Parameters.DimensionX) || !InRange(Parameters.DimensionY) || !InRange(Parameters.DimensionZ) || (Scale != 1 && Scale != 2 && Scale != 4)
		|| !(Parameters.VoxelSize >= 5.f && Parameters.VoxelSize <= 200.f) || !(Parameters.Vorticity >= 0.f && Parameters.Vorticity <= 50.f))
	{
		std::abort();
	}
	return 0;
}
