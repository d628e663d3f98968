#include "Game/Social/CorvainSocialServerConfig.h"
#include "ZRNTweakable.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

/*
 * A server configuration document as the online services might send it: taken or refused, never
 * a crash, and whatever it writes into a tweakable is a finite number inside the range.
 */
namespace
{
	TZRNTweakable<float> GFuzzFloat(TEXT("fuzz__server_config__float"), 1.0f, true, -1000.0f, 1000.0f);
	TZRNTweakable<FVector> GFuzzVector(TEXT("fuzz__server_config__vector"), FVector(0.0f), true, -1000.0f, 1000.0f);
	TZRNTweakable<int32> GFuzzInt(TEXT("fuzz__server_config__int"), 0, true, -1000.0f, 1000.0f);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static UCorvainSocialServerConfig* Config = [] {
		ProcessNewlyLoadedUObjects();
		UCorvainSocialServerConfig* Made = NewObject<UCorvainSocialServerConfig>(GetTransientPackage());
		Made->AddToRoot();
		return Made;
	}();
	if (Size > 128 * 1024)
	{
		return 0;
	}
	const FString Text(static_cast<int32>(Size), reinterpret_cast<const char*>(Data));
	Config->ReceiveServerConfig(Text);
	Config->GetValue(TEXT("Tweakables.fuzz__server_config__float"));
	Config->GetString(TEXT("A.B.C"), FString());
	const float Written = GFuzzFloat.Get();
	const FVector Vector = GFuzzVector.Get();
	if (!std::isfinite(Written) || Written < -1000.0f || Written > 1000.0f || !std::isfinite(Vector.X) || GFuzzInt.Get() < -1000 || GFuzzInt.Get() > 1000)
	{
		__builtin_trap();
	}
	return 0;
}
