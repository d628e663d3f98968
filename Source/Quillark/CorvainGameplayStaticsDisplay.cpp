// Which build this is, how the display is set up and how the frame performs.
#include "CorvainGameplayStatics.h"

#include "CorvainConsoleVariables.h"
#include "Engine/Engine.h"
#include "GeneralProjectSettings.h"
#include "Game/Player/ProgressManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMemory.h"
#include "HAL/PlatformTime.h"
#include "RenderCore.h"

namespace
{
// The texture pool's figures; the renderer here has no pool, and nothing sets them.
int32 TextureStreamingPoolSize = -1;
int32 TextureStreamingPoolSizeLowPeak = -1;

// The result is null when no variable of that name is registered, so each caller tests it before
// reading or writing.
IConsoleVariable* FindVariable(const TCHAR* Name)
{
	return IConsoleManager::Get().FindConsoleVariable(Name);
}

// Looked up once; the variables are registered with the engine and live as long as the process.
IConsoleVariable* SDRCalibrationMin()
{
	// The function-local static runs the search on the first call and keeps whatever it found,
	// null included. A variable registered after that call would not be noticed.
	static IConsoleVariable* Variable = FindVariable(TEXT("r.SDR.SDRCalibrationMin"));
	return Variable;
}

// Used for output device 10 alone, the one device whose label depends on the transfer value.
// Transfers 1 and 3 share a label, and an unlisted value still gets a readable one.
const TCHAR* SDRPipelineLabel(int32 OutputTransfer)
{
	switch (OutputTransfer)
	{
	case 0:
		return TEXT("SDR (TV)");
	case 1:
	case 3:
		return TEXT("SDR (PC)");
	case 2:
		return TEXT("SDR (sRGB)");
	default:
		return TEXT("SDR (?)");
	}
}

// Device 5 gives "HDR (UE4 1000 nits)" whatever the transfer is, while device 10 with transfer 2
// goes on to SDRPipelineLabel and gives "SDR (sRGB)".
const TCHAR* OutputDeviceLabel(int32 OutputDevice, int32 OutputTransfer)
{
	switch (OutputDevice)
	{
	case 0:
		return TEXT("SDR (UE4 sRGB)");
	case 1:
		return TEXT("SDR (UE4 Rec709)");
	case 2:
		return TEXT("SDR (UE4 gamma)");
	case 3:
	case 5:
		return TEXT("HDR (UE4 1000 nits)");
	case 4:
	case 6:
		return TEXT("HDR (UE4 2000 nits)");
	case 7:
	case 8:
	case 9:
		return TEXT("Linear Debug");
	case 10:
		return SDRPipelineLabel(OutputTransfer);
	case 11:
		return TEXT("HDR (New)");
	default:
		return TEXT("Unknown");
	}
}
}

FString UCorvainGameplayStatics::GetProjectVersion()
{
	return GetDefault<UGeneralProjectSettings>()->ProjectVersion;
}

FString UCorvainGameplayStatics::GetBuildExtraInfo(const UObject* WorldContextObject)
{
	static const FString BuildExtraInfo;
	return BuildExtraInfo;
}

bool UCorvainGameplayStatics::IsBetaBuild(const UObject* WorldContextObject)
{
	// A console variable keeps separate values for the game and render threads, so the accessor
	// must match the calling thread. Any caller off the game thread is treated as the render
	// thread, and any nonzero value means beta.
	const TAutoConsoleVariable<int32>& Beta = CorvainConsoleVariables::CVarBetaBuild;
	return (IsInGameThread() ? Beta.GetValueOnGameThread() : Beta.GetValueOnRenderThread()) != 0;
}

float UCorvainGameplayStatics::GetDisplayGamma()
{
	// Without an engine object the result is 0, which callers should read as "no value".
	return GEngine != nullptr ? GEngine->DisplayGamma : 0.f;
}

void UCorvainGameplayStatics::SetDisplayGamma(float DisplayGamma)
{
	if (GEngine != nullptr)
	{
		GEngine->DisplayGamma = DisplayGamma;
	}
}

float UCorvainGameplayStatics::GetSDRMinLum()
{
	const IConsoleVariable* Variable = SDRCalibrationMin();
	return Variable != nullptr ? Variable->GetFloat() : 0.f;
}

void UCorvainGameplayStatics::SetSDRMinLum(float SDRMinLum)
{
	if (IConsoleVariable* Variable = SDRCalibrationMin())
	{
		// The variable takes its value as text, and %g keeps up to six significant digits, so
		// 0.0005 is passed as "0.0005". Console priority outranks values from config files or
		// scalability settings, and later writes at a lower priority are ignored.
		Variable->Set(*FString::Printf(TEXT("%g"), SDRMinLum), ECVF_SetByConsole);
	}
}

FString UCorvainGameplayStatics::GetDisplayOutputDeviceName()
{
	static IConsoleVariable* const OutputDevice = FindVariable(TEXT("r.HDR.Display.OutputDevice"));
	static IConsoleVariable* const OutputTransfer = FindVariable(TEXT("r.SDR.OutputTransfer"));
	// A missing variable counts as 0, so with neither registered the label is "SDR (UE4 sRGB)".
	const int32 Device = OutputDevice != nullptr ? OutputDevice->GetInt() : 0;
	const int32 Transfer = OutputTransfer != nullptr ? OutputTransfer->GetInt() : 0;
	return OutputDeviceLabel(Device, Transfer);
}

bool UCorvainGameplayStatics::IsRayTracingSupported(const UObject* WorldContextObject)
{
	return GRHISupportsRayTracing;
}

float UCorvainGameplayStatics::GetGPUFrameTime(const UObject* WorldContextObject)
{
	// The engine keeps this time in CPU clock cycles, as it does the two thread times below, so
	// each getter converts to milliseconds.
	return static_cast<float>(FPlatformTime::ToMilliseconds(GGPUFrameTime));
}

float UCorvainGameplayStatics::GetGameThreadFrameTime(const UObject* WorldContextObject)
{
	return static_cast<float>(FPlatformTime::ToMilliseconds(GGameThreadTime));
}

float UCorvainGameplayStatics::GetRenderThreadFrameTime(const UObject* WorldContextObject)
{
	return static_cast<float>(FPlatformTime::ToMilliseconds(GRenderThreadTime));
}

int32 UCorvainGameplayStatics::GetPeakDirectMemoryUsedMB(const UObject* WorldContextObject)
{
	// Shifting by 20 bits turns bytes into whole mebibytes, rounding down: 3,221,225,472 bytes
	// gives 3072. The source is the peak physical memory of the process.
	return static_cast<int32>(FPlatformMemory::GetStats().PeakUsedPhysical >> 20);
}

int32 UCorvainGameplayStatics::GetHackedTextureStreamingPoolSize(const UObject* WorldContextObject)
{
	return TextureStreamingPoolSize;
}

int32 UCorvainGameplayStatics::GetHackedTextureStreamingPoolSizeLowPeak(const UObject* WorldContextObject)
{
	return TextureStreamingPoolSizeLowPeak;
}

float UCorvainGameplayStatics::GetGameplayTime(const UObject* WorldContextObject)
{
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	// Zero is also the answer when the context has no progress manager.
	return Progress != nullptr ? Progress->GetGameplayTime() : 0.f;
}
