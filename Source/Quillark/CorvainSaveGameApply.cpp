// The save game's settings applied to the engine: boot values, graphics qualities and filters.
#include "CorvainSaveGame.h"

#include "CorvainAnalytics.h"
#include "CorvainConsoleVariables.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"

// The apply operations: the only way a stored setting reaches the engine.

namespace
{
	// SetHUDParameter loads the collection by this path, so the asset has to stay there for any
	// HUD scalar to be written.
	const TCHAR* const HUDParameterCollectionPath = TEXT("MaterialParameterCollection'/Game/UI/Materials/MPC_HUD.MPC_HUD'");

	// Null while there is no engine object; the callers test for it and then leave the settings
	// untouched.
	UGameUserSettings* GetUserSettings()
	{
		return GEngine ? GEngine->GetGameUserSettings() : nullptr;
	}

	// -1 stands for "no such variable". CacheBootValues stores it as it is, and the bloom and
	// motion blur methods read it as "nothing to restore".
	int32 ReadIntVariable(const TCHAR* Name)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
		return Variable ? Variable->GetInt() : -1;
	}

	// Written as from the console, so that later scalability changes do not override the user's choice.
	void WriteIntVariable(const TCHAR* Name, int32 Value)
	{
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name))
		{
			Variable->Set(*FString::Printf(TEXT("%d"), Value), ECVF_SetByConsole);
		}
	}

	// The HUD's parameter in the context's world; nothing when the world or the collection is missing.
	void SetHUDParameter(UObject* WorldContextObject, const TCHAR* Parameter, float Value)
	{
		// ReturnNull makes a context without a world an ordinary case that ends quietly below,
		// rather than an engine error.
		UWorld* World = GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
		if (!World)
		{
			return;
		}
		// LoadObject returns the collection already in memory when there is one, so repeated calls
		// do not read it from disk again.
		UMaterialParameterCollection* Collection = LoadObject<UMaterialParameterCollection>(nullptr, HUDParameterCollectionPath);
		UKismetMaterialLibrary::SetScalarParameterValue(World, Collection, FName(Parameter), Value);
	}

	// The integer part of the strength in 0..1, in tenths; a NaN is no strength.
	int32 ColourBlindSeverity(float Strength)
	{
		// A NaN fails every ordered comparison, so a clamp cannot be relied on to catch it, and
		// casting it to an integer is undefined. It is therefore sorted out first.
		if (FMath::IsNaN(Strength))
		{
			return 0;
		}
		// The cast cuts and does not round: 0.55 becomes 5.5 and then 5, 1.0 gives 10, and a
		// stored 3.0 is first clamped to 1.0 and also gives 10.
		return static_cast<int32>(FMath::Clamp(Strength, 0.0f, 1.0f) * 10.0f);
	}
}

// Has to run before the first ApplyBloomQuality or ApplyMotionBlurQuality. Those write to the same
// console variables, so a later call could record a 0 written for a disabled effect, and enabling
// the effect again would then bring back 0.
void UCorvainSaveGame::CacheBootValues()
{
	BloomOnBootCached = ReadIntVariable(TEXT("r.BloomQuality"));
	MotionBlurOnBootCached = ReadIntVariable(TEXT("r.MotionBlurQuality"));
	CacheBootUIColours();
}

// Needs the values recorded by CacheBootValues. The world context serves only the two HUD calls;
// without a world they do nothing and the other steps still apply. The graphics qualities are not
// part of this and go through ApplyGraphics.
void UCorvainSaveGame::ApplySettings(UObject* WorldContextObject)
{
	ApplyColourBlindFilter();
	ApplyUIColour();
	ApplyCollectibleColour();
	ApplyMotionBlurQuality();
	ApplyBloomQuality();
	ApplyUIVFXEffects(WorldContextObject);
	ApplyCrosshairThickness(WorldContextObject);
	RebuildMissingInputKeyOnLoad();
}

void UCorvainSaveGame::ApplyBloomQuality()
{
	// With -1 the variable was not found at boot, so there is no value to return to and nothing is
	// written.
	if (BloomOnBootCached != -1)
	{
		// Turning bloom back on writes the boot value, not the current scalability level. If the
		// boot value was 5, the variable goes 5, 0, 5 as the option is switched off and on.
		WriteIntVariable(TEXT("r.BloomQuality"), bBloomDisabled ? 0 : BloomOnBootCached);
	}
}

void UCorvainSaveGame::ApplyMotionBlurQuality()
{
	// The console variable outranks the player's option: while it forbids motion blur, 0 is
	// written whatever bMotionBlurDisabled says, and even when no boot value is known.
	if (!CorvainConsoleVariables::CVarMotionBlurAllowed.GetValueOnAnyThread())
	{
		WriteIntVariable(TEXT("r.MotionBlurQuality"), 0);
		return;
	}
	if (MotionBlurOnBootCached != -1)
	{
		WriteIntVariable(TEXT("r.MotionBlurQuality"), bMotionBlurDisabled ? 0 : MotionBlurOnBootCached);
	}
}

void UCorvainSaveGame::ApplyColourBlindFilter()
{
	// The stored index is checked before the cast because only 0 to 3 name a deficiency type; -1
	// or 4 falls back to normal vision.
	const EColorVisionDeficiency Type = CurrentColorBlindness >= 0 && CurrentColorBlindness <= 3
		? static_cast<EColorVisionDeficiency>(CurrentColorBlindness)
		: EColorVisionDeficiency::NormalVision;
	// Slate must be up by now, since Get() hands out the running application. The last argument
	// turns off the mode that shows the correction together with a simulated deficiency.
	FSlateApplication::Get().GetRenderer()->SetColorVisionDeficiencyType(
		Type, ColourBlindSeverity(CurrentColorBlindnessStrength), bCorrectColorDefficiency, false);
}

void UCorvainSaveGame::ApplyCrosshairThickness(UObject* WorldContextObject)
{
	SetHUDParameter(WorldContextObject, TEXT("Crosshair_LineThickness"), static_cast<float>(CrosshairLineThickness));
}

void UCorvainSaveGame::ApplyUIVFXEffects(UObject* WorldContextObject)
{
	// A material parameter collection holds scalars and vectors but no booleans, so the switch
	// travels as 1 or 0.
	SetHUDParameter(WorldContextObject, TEXT("SimplifiedUI"), bUIVFXDisabled ? 1.0f : 0.0f);
}

// The preset becomes Custom before ApplyGraphics runs, because ApplyQualityLevels sends the single
// levels only for that preset. The save is marked dirty even if the preset was Custom already, as
// one of the levels may have changed.
void UCorvainSaveGame::ApplyGraphicsCustom(bool bSave)
{
	if (QualityPreset != EQualityPreset::Custom)
	{
		QualityPreset = EQualityPreset::Custom;
		MarkAsDirty(ESavePriority::High);
	}
	ApplyGraphics(bSave);
	MarkAsDirty(ESavePriority::High);
}

// Copies the stored graphics values into the engine's settings object, then applies them together.
// With bSave false the values take effect but SaveSettings is not called and no analytics event
// goes out.
void UCorvainSaveGame::ApplyGraphics(bool bSave)
{
	UGameUserSettings* Settings = GetUserSettings();
	if (!Settings)
	{
		return;
	}
	ApplyQualityLevels(*Settings);
	const bool bDynamicResolution = ScreenOptimisation == EScreenOptimisation::DynamicResolution;
	// A limit of 0 means no cap. Under dynamic resolution the player's limit becomes the target
	// rate further down: a stored 60 gives cap 0 and target 60, otherwise cap 60.
	Settings->SetFrameRateLimit(bDynamicResolution ? 0.0f : FramesPerSecLimit);
	Settings->SetVSyncEnabled(bVSyncEnabled);
	Settings->SetRaytracedReflectionsEnabled(bRaytracedReflectionsEnabled);
	Settings->SetRaytracedShadowsEnabled(bRaytracedShadowsEnabled);
	Settings->SetScreenOptimisation(ScreenOptimisation);
	Settings->SetDynamicResolutionEnabled(bDynamicResolution);
	// The stored fraction becomes a percentage, so 0.5 is sent as 50.
	Settings->SetDynamicResMinScreenPercentage(DynResMinScaling * 100.0f, false);
	// "No limit" cannot serve as a target rate, so a stored 0 is replaced with 240.
	Settings->SetDynamicResTargetFramerate(FramesPerSecLimit <= 0.0f ? 240.0f : FramesPerSecLimit);
	Settings->SetVariableRateShadingMode(ScreenOptimisation == EScreenOptimisation::VariableRateShading ? VrsMode : EVRSMode::Off);
	Settings->SetColorContrast(Contrast);
	Settings->SetUIContrast(UIContrast);
	// Any other optimisation gets full scale here, while ResolutionQualityNormalized keeps the
	// player's choice for the next time resolution scaling is selected.
	Settings->SetResolutionScaleNormalized(ScreenOptimisation == EScreenOptimisation::ResolutionScaling ? ResolutionQualityNormalized : 1.0f, false);
	ApplyUpscalers(*Settings);
	ApplyScreenPresentation(*Settings);
	// Comes after all the setters so that it works on the complete set. Window mode and screen
	// resolution are not applied by this call.
	Settings->ApplyNonResolutionSettings();
	UGameUserSettings::RequestUIUpdate();
	if (bSave)
	{
		Settings->SaveSettings();
		SendAnalyticsEvent(TEXT("raytracing_enabled"), TEXT("bool:reflections"), bRaytracedReflectionsEnabled, TEXT("bool:shadows"),
			bRaytracedShadowsEnabled, TEXT("bool:audio"), bRaytracedAudioEnabled);
	}
}

void UCorvainSaveGame::ApplyQualityLevels(UGameUserSettings& Settings) const
{
	// The preset is sent in every case. For one other than Custom the method ends here and
	// CustomPreset stays stored, ready for a return to Custom.
	Settings.SetQualityPreset(QualityPreset);
	if (QualityPreset != EQualityPreset::Custom)
	{
		return;
	}
	// The visual-effect level follows the texture level; reflections have no level of their own here.
	Settings.SetAntiAliasingQuality(CustomPreset.AntiAliasQuality);
	Settings.SetShadowQuality(CustomPreset.ShadowQuality);
	Settings.SetVisualEffectQuality(CustomPreset.TextureQuality);
	Settings.SetTextureQuality(CustomPreset.TextureQuality);
	Settings.SetLODQuality(CustomPreset.LODQuality);
	Settings.SetVolumetricFogQuality(CustomPreset.VolumetricFog);
	Settings.SetLightingQuality(CustomPreset.LightingQuality);
	Settings.SetAmbientOcclusionQuality(CustomPreset.AmbientOcclusion);
	Settings.SetCorvainEffectsQuality(CustomPreset.ParticleQuality);
}

// The stored modes are not changed when another technique takes over, so going back to DLSS, for
// example, brings up the mode chosen earlier.
void UCorvainSaveGame::ApplyUpscalers(UGameUserSettings& Settings) const
{
	// Only the upscaler that the screen optimisation names is on.
	Settings.SetDLSSMode(ScreenOptimisation == EScreenOptimisation::DLSS ? DLSS : EDLSSMode::Off);
	Settings.SetDLSSSharpness(DLSSSharpness);
	Settings.SetXeSSMode(ScreenOptimisation == EScreenOptimisation::XeSS ? XeSS : EXeSSMode::Off);
	Settings.SetFSRMode(ScreenOptimisation == EScreenOptimisation::FSR ? FSR : EFSRMode::Off);
	Settings.SetNISMode(ScreenOptimisation == EScreenOptimisation::NIS ? NIS : ENISMode::Off);
}

void UCorvainSaveGame::ApplyScreenPresentation(UGameUserSettings& Settings) const
{
	Settings.SetUltrawideVideoSettings(UltrawideVideoSettings);
	Settings.SetUltrawideCinematicVideoSettings(UltrawideCinematicVideoSettings);
	Settings.SetUltrawideHUDSettings(UltrawideHUDSettings);
	Settings.SetPerformanceHUDSettings(PerformanceHUDSettings);
	Settings.SetFilmGrainSettings(FilmGrainSettings);
	Settings.SetAltFireIndicatorSettings(AltFireIndicatorSettings);
	Settings.SetEmissiveIntensity(EmissiveIntensity);
	Settings.SetRaytracedAudioEnabled(bRaytracedAudioEnabled);
	Settings.SetScreenSpaceReflectionEnabled(bScreenSpaceReflectionEnabled);
	Settings.SetDepthOfFieldQuality(DepthOfField);
	Settings.SetRayTracingShadowQuality(RayTracedShadowQuality);
	Settings.SetRayTracingReflectionQuality(RayTracedReflectionQuality);
}

// Like the single-setting methods after it, this sets one value and then applies just that one,
// without the full pass of ApplyGraphics. None of them calls SaveSettings or marks the save dirty.
void UCorvainSaveGame::ApplyColorContrast()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		Settings->SetColorContrast(Contrast);
		Settings->ApplyContrastSetting();
	}
}

void UCorvainSaveGame::ApplyUIContrast()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		Settings->SetUIContrast(UIContrast);
		Settings->ApplyUIContrastSetting();
	}
}

void UCorvainSaveGame::ApplyDLSSSharpness()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		Settings->SetDLSSSharpness(DLSSSharpness);
		Settings->ApplyDlssSharpnessSetting();
	}
}

void UCorvainSaveGame::ApplyDepthOfField()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		Settings->SetDepthOfFieldQuality(DepthOfField);
		Settings->ApplyDepthOfField();
	}
}

void UCorvainSaveGame::ApplyDynResMinScaling()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		// The stored value itself: unlike ApplyGraphics, not turned into a percentage.
		Settings->SetDynamicResMinScreenPercentage(DynResMinScaling, false);
		Settings->ApplyDynResMinScaling();
	}
}

void UCorvainSaveGame::ApplyFilmGrain()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		Settings->SetFilmGrainSettings(FilmGrainSettings);
		Settings->ApplyFilmGrainSetting();
	}
}

void UCorvainSaveGame::ApplyMaxFPS()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		// The value is a rate in frames per second, and 0 lifts the cap.
		Settings->SetFrameRateLimit(FramesPerSecLimit);
		Settings->ApplyMaxFramerateSetting();
	}
}

void UCorvainSaveGame::ApplyResolutionScaling()
{
	if (UGameUserSettings* Settings = GetUserSettings())
	{
		Settings->SetResolutionScaleNormalized(ResolutionQualityNormalized, false);
		Settings->ApplyResolutionScale();
	}
}
