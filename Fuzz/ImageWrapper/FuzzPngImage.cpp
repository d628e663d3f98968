/*
 * Decodes the input to RGBA pixels and encodes those afresh; refused input ends the run quietly, a
 * failure after a decode traps.
 */
#include "CoreMinimal.h"
#include "IImageWrapper.h"

#include <cstddef>
#include <cstdint>

// Decodes arbitrary bytes as a PNG; whatever decodes has the size it claims and encodes again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	GLog->SetStdOutEnabled(false);
	TSharedPtr<IImageWrapper> Png = IImageWrapperModule::Get().CreateImageWrapper(EImageFormat::PNG);
	if (!Png->SetCompressed(Data, static_cast<int64>(Size)))
	{
		return 0;
	}
	TArray<uint8> Raw;
	if (!Png->GetRaw(ERGBFormat::RGBA, 8, Raw))
	{
		return 0;
	}
	// Four channels of one byte each: a 3 by 2 image must give 24 bytes.
	if (Raw.Num() != Png->GetWidth() * Png->GetHeight() * 4)
	{
		__builtin_trap();
	}
	TSharedPtr<IImageWrapper> Again = IImageWrapperModule::Get().CreateImageWrapper(EImageFormat::PNG);
	// A new wrapper, so encoding starts from the pixels alone.
	if (!Again->SetRaw(Raw.GetData(), Raw.Num(), Png->GetWidth(), Png->GetHeight(), ERGBFormat::RGBA, 8) || Again->GetCompressed().Num() == 0)
	{
		__builtin_trap();
	}
	return 0;
}
