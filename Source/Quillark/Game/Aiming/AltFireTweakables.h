#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The alternate-fire mode's camera tuning, registered when the module loads; the alternate-fire
// camera modifier reads them at each use.
namespace AltFireTweakables
{
	extern QUILLARK_API TZRNTweakable<float> CameraAlphaInDuration;
	extern QUILLARK_API TZRNTweakable<float> CameraAlphaOutDuration;
	extern QUILLARK_API TZRNTweakable<float> CameraAlphaOutDurationButton;
	extern QUILLARK_API TZRNTweakable<float> CameraAlphaOutEasingExp;
	extern QUILLARK_API TZRNTweakable<float> CameraAlphaOutEasingExpButton;
}
