#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

// The renderer's console variables that game code reads and writes. Nothing is rendered here, so
// they only hold their values, with the renderer's defaults.
namespace
{
	TAutoConsoleVariable<int32> CVarBloomQuality(TEXT("r.BloomQuality"), 5,
		TEXT("0: off, 1: cheapest ... 5: best quality"), ECVF_Scalability);
	TAutoConsoleVariable<int32> CVarMotionBlurQuality(TEXT("r.MotionBlurQuality"), 4,
		TEXT("0: off, 1: low, 2: medium, 3: high, 4: very high"), ECVF_Scalability);
	TAutoConsoleVariable<float> CVarScreenPercentage(TEXT("r.ScreenPercentage"), 100.0f,
		TEXT("Screen percentage of the primary view"), ECVF_Scalability);
}
