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
	// The display pipeline's output: the device (0 sRGB ... 11), its transfer function and the
	// calibrated SDR black level.
	TAutoConsoleVariable<int32> CVarHDROutputDevice(TEXT("r.HDR.Display.OutputDevice"), 0,
		TEXT("Device format of the output display: 0 sRGB, 1 Rec709, 2 explicit gamma, 3-6 ACES, 7-9 linear, 10 SDR pipeline, 11 HDR"), ECVF_Scalability);
	TAutoConsoleVariable<int32> CVarSDROutputTransfer(TEXT("r.SDR.OutputTransfer"), 0,
		TEXT("Transfer function of the SDR pipeline's output: 0 TV, 1 PC, 2 sRGB, 3 PC (linear)"), ECVF_Scalability);
	TAutoConsoleVariable<float> CVarSDRCalibrationMin(TEXT("r.SDR.SDRCalibrationMin"), 0.0f,
		TEXT("Black level of the SDR calibration"), ECVF_Scalability);
}
