/*
 * Supplies the one-byte choices that the setters of UGameUserSettings take for quality, screen
 * optimisation, upscalers, shading rate and ultra-wide display.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameUserSettingsTypes.generated.h"

// Graphics settings of the engine build beyond the engine's common ones. The game stores and
// compares their numeric values; 0 is always "off" or "custom".

UENUM(BlueprintType)
enum class EQualityPreset : uint8
{
	Custom = 0,
	Low = 1,
	Medium = 2,
	High = 3,
	Epic = 4,
	Cinematic = 5,
};

UENUM(BlueprintType)
enum class EScreenOptimisation : uint8
{
	None = 0,
	ResolutionScaling = 1,
	DynamicResolution = 2,
	DLSS = 3,
	XeSS = 4,
	FSR = 5,
	NIS = 6,
	VariableRateShading = 7,
};

// The numbers identify modes and do not rank them: UltraPerformance (4) follows Quality (3). In
// the XeSS, FSR and NIS enumerations 4 is UltraQuality, so a number carried over from here changes
// its meaning.
UENUM(BlueprintType)
enum class EDLSSMode : uint8
{
	Off = 0,
	Performance = 1,
	Balanced = 2,
	Quality = 3,
	UltraPerformance = 4,
	DLAA = 5,
};

UENUM(BlueprintType)
enum class EXeSSMode : uint8
{
	Off = 0,
	Performance = 1,
	Balanced = 2,
	Quality = 3,
	UltraQuality = 4,
};

UENUM(BlueprintType)
enum class EFSRMode : uint8
{
	Off = 0,
	Performance = 1,
	Balanced = 2,
	Quality = 3,
	UltraQuality = 4,
};

UENUM(BlueprintType)
enum class ENISMode : uint8
{
	Off = 0,
	Performance = 1,
	Balanced = 2,
	Quality = 3,
	UltraQuality = 4,
};

UENUM(BlueprintType)
enum class EVRSMode : uint8
{
	Off = 0,
	Performance = 1,
	Balanced = 2,
	Quality = 3,
};

UENUM(BlueprintType)
enum class EUltrawideVideoSettings : uint8
{
	Off = 0,
	Pillarbox = 1,
	Fill = 2,
};

// Shared by SetUltrawideHUDSettings and SetPerformanceHUDSettings, so a new value reaches both.
UENUM(BlueprintType)
enum class EUltrawideHUDSettings : uint8
{
	Off = 0,
	Centered = 1,
	Full = 2,
};
