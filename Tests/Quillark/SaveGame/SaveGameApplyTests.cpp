/*
 * Checks how a save game hands its stored settings to the engine, and how settings read back from
 * bytes are repaired. The fixture swaps in its own engine as GEngine; a test then fills fields of
 * Save directly, runs an apply method and compares the recorded calls, console variables, Slate
 * renderer or HUD parameters. ApplyGraphics works through the game user settings, while
 * ApplySettings works through console variables, the renderer and script events. GEngine, the
 * console variables and the renderer are shared by the process, so SetUp and TearDown between them
 * bring them to known values.
 */
#include "CorvainSaveGame.h"
#include "SaveGameTestTypes.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Engine/GameEngine.h"
#include "Engine/UnrealClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "UObject/Package.h"

#include <cmath>
#include <gtest/gtest.h>

// A save game with an engine whose game user settings record what they are asked, a world with
// the HUD's parameter collection, and the renderer's console variables at known values.
class FSaveGameApplyTest : public ::testing::Test
{
protected:
	// The recordings are cleared after the objects exist, so a test sees just the calls its own
	// applies make.
	virtual void SetUp() override
	{
		Engine = NewObject<UGameEngine>(GetTransientPackage());
		// The fixture's pointers are plain members that the garbage collector does not see, so the
		// root set keeps the object alive until TearDown.
		Engine->AddToRoot();
		PreviousEngine = GEngine;
		GEngine = Engine;
		Settings = Engine->GetGameUserSettings();
		Settings->ResetRecording();
		Save = NewObject<UCorvainSaveGame>(GetTransientPackage());
		Save->AddToRoot();
		Analytics = MakeShared<FAnalyticsProviderRecording>();
		FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
		// Starting values other than 0, so a test can tell a variable that was forced to 0 from
		// one left alone or restored.
		SetVariable(TEXT("r.BloomQuality"), TEXT("5"));
		SetVariable(TEXT("r.MotionBlurQuality"), TEXT("4"));
		FSlateApplication::Get().GetRenderer()->ResetRecording();
	}

	// Undoes SetUp in an order that matters: GEngine goes back to the previous engine before this
	// one loses its root, and the garbage collection runs last, when GEngine no longer points at
	// an object it may free.
	virtual void TearDown() override
	{
		SetVariable(TEXT("Corvain.SaveGame.MotionBlurAllowed"), TEXT("0"));
		FAnalytics::Get().ResetDefaultConfiguredProvider();
		if (World)
		{
			World->DestroyWorld(false);
		}
		if (Collection)
		{
			Collection->RemoveFromRoot();
			Collection->MarkAsGarbage();
		}
		Save->RemoveFromRoot();
		GEngine = PreviousEngine;
		Engine->RemoveFromRoot();
		CollectGarbage(RF_NoFlags);
	}

	static void SetVariable(const TCHAR* Name, const TCHAR* Value)
	{
		// Console priority is the highest in Unreal, so the value takes effect whatever set the
		// variable before; the name must already be registered.
		IConsoleManager::Get().FindConsoleVariable(Name)->Set(Value, ECVF_SetByConsole);
	}

	static int32 IntVariable(const TCHAR* Name) { return IConsoleManager::Get().FindConsoleVariable(Name)->GetInt(); }

	// The HUD's collection where content keeps it, and a world to hold its values.
	void MakeHUDCollection()
	{
		UPackage* Package = CreatePackage(TEXT("/Game/UI/Materials/MPC_HUD"));
		Collection = NewObject<UMaterialParameterCollection>(Package, TEXT("MPC_HUD"));
		Collection->AddToRoot();
		for (const TCHAR* Name : {TEXT("Crosshair_LineThickness"), TEXT("SimplifiedUI")})
		{
			FCollectionScalarParameter& Parameter = Collection->ScalarParameters.AddDefaulted_GetRef();
			Parameter.ParameterName = FName(Name);
			// No test expects -1, so reading 1 or 3 proves that the apply wrote the parameter.
			Parameter.DefaultValue = -1.0f;
		}
		World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("ApplyWorld")));
	}

	float HUDParameter(const TCHAR* Name) const
	{
		return UKismetMaterialLibrary::GetScalarParameterValue(World, Collection, FName(Name));
	}

	UGameEngine* Engine = nullptr;
	UEngine* PreviousEngine = nullptr;
	UGameUserSettings* Settings = nullptr;
	UCorvainSaveGame* Save = nullptr;
	UWorld* World = nullptr;
	UMaterialParameterCollection* Collection = nullptr;
	TSharedPtr<FAnalyticsProviderRecording> Analytics;
};

TEST_F(FSaveGameApplyTest, ApplyGraphicsHandsTheCustomPresetAndEverySettingToTheEngineInOrder)
{
	Save->QualityPreset = EQualityPreset::Custom;
	FGraphicsPreset& Custom = Save->CustomPreset;
	// Different levels for the different fields, so a level handed to the wrong setter changes the
	// recorded list.
	Custom.AntiAliasQuality = 1;
	Custom.ShadowQuality = 2;
	Custom.TextureQuality = 3;
	Custom.LODQuality = 4;
	Custom.VolumetricFog = 5;
	Custom.ReflectionQuality = 6;
	Custom.LightingQuality = 7;
	Custom.AmbientOcclusion = 8;
	Custom.ParticleQuality = 9;
	Save->ScreenOptimisation = EScreenOptimisation::DLSS;
	Save->DLSS = EDLSSMode::Balanced;
	Save->FramesPerSecLimit = 90.0f;
	Save->bRaytracedShadowsEnabled = true;
	// Stored as a fraction: ApplyGraphics turns 0.5 into the 50 percent of
	// SetDynamicResMinScreenPercentage(50,0).
	Save->DynResMinScaling = 0.5f;

	Save->ApplyGraphics(true);

	const TArray<FString> Expected = {
		TEXT("SetQualityPreset(0)"), TEXT("SetAntiAliasingQuality(1)"), TEXT("SetShadowQuality(2)"), TEXT("SetVisualEffectQuality(3)"),
		TEXT("SetTextureQuality(3)"), TEXT("SetLODQuality(4)"), TEXT("SetVolumetricFogQuality(5)"), TEXT("SetLightingQuality(7)"),
		TEXT("SetAmbientOcclusionQuality(8)"), TEXT("SetCorvainEffectsQuality(9)"), TEXT("SetFrameRateLimit(90)"), TEXT("SetVSyncEnabled(1)"),
		TEXT("SetRaytracedReflectionsEnabled(0)"), TEXT("SetRaytracedShadowsEnabled(1)"), TEXT("SetScreenOptimisation(3)"),
		TEXT("SetDynamicResolutionEnabled(0)"), TEXT("SetDynamicResMinScreenPercentage(50,0)"), TEXT("SetDynamicResTargetFramerate(90)"),
		TEXT("SetVariableRateShadingMode(0)"), TEXT("SetColorContrast(0.5)"), TEXT("SetUIContrast(0.5)"), TEXT("SetResolutionScaleNormalized(1,0)"),
		TEXT("SetDLSSMode(2)"), TEXT("SetDLSSSharpness(0)"), TEXT("SetXeSSMode(0)"), TEXT("SetFSRMode(0)"), TEXT("SetNISMode(0)"),
		TEXT("SetUltrawideVideoSettings(0)"), TEXT("SetUltrawideCinematicVideoSettings(2)"), TEXT("SetUltrawideHUDSettings(2)"),
		TEXT("SetPerformanceHUDSettings(2)"), TEXT("SetFilmGrainSettings(1)"), TEXT("SetAltFireIndicatorSettings(0)"), TEXT("SetEmissiveIntensity(1)"),
		TEXT("SetRaytracedAudioEnabled(0)"), TEXT("SetScreenSpaceReflectionEnabled(1)"), TEXT("SetDepthOfFieldQuality(1)"),
		TEXT("SetRayTracingShadowQuality(0)"), TEXT("SetRayTracingReflectionQuality(0)"), TEXT("ApplyNonResolutionSettings()"), TEXT("SaveSettings()")};
	// Comparing whole arrays fixes the order and also fails on an extra or a missing call. The
	// limit of 90 shows up twice, as frame rate limit and as dynamic resolution target, and DLSS
	// is the one upscaler with a mode other than 0.
	EXPECT_EQ(Settings->GetRecordedCalls(), Expected);
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Events = Analytics->FindEvents(TEXT("raytracing_enabled"));
	ASSERT_EQ(Events.Num(), 1);
	ASSERT_GE(Events[0]->Attributes.Num(), 3);
	EXPECT_EQ(Events[0]->Attributes[1].AttrName, FString(TEXT("bool:shadows")));
	EXPECT_TRUE(Events[0]->Attributes[1].AttrValueBool);
}

TEST_F(FSaveGameApplyTest, OnlyTheUpscalerTheScreenOptimisationNamesIsOnAndAPresetSkipsTheCustomLevels)
{
	struct FCase
	{
		EScreenOptimisation Optimisation;
		const TCHAR* FrameRateLimit;
		// With no frame limit saved the target is 240; the test above, with a limit of 90, gets
		// 90.
		const TCHAR* Target;
		// The saved 0.75 shows up in the ResolutionScaling row; the other rows expect full scale,
		// 1.
		const TCHAR* Scale;
		// One digit for each upscaler, in the order DLSS, XeSS, FSR, NIS. For example 0300 means
		// SetXeSSMode(3) with FSR and NIS at 0. The first digit is 0 in each row, as the test
		// above covers DLSS.
		const TCHAR* Upscalers;
		const TCHAR* Vrs;
	};
	const FCase Cases[] = {
		{EScreenOptimisation::None, TEXT("SetFrameRateLimit(0)"), TEXT("SetDynamicResTargetFramerate(240)"), TEXT("SetResolutionScaleNormalized(1,0)"),
			TEXT("0000"), TEXT("SetVariableRateShadingMode(0)")},
		{EScreenOptimisation::ResolutionScaling, TEXT("SetFrameRateLimit(0)"), TEXT("SetDynamicResTargetFramerate(240)"),
			TEXT("SetResolutionScaleNormalized(0.75,0)"), TEXT("0000"), TEXT("SetVariableRateShadingMode(0)")},
		{EScreenOptimisation::DynamicResolution, TEXT("SetFrameRateLimit(0)"), TEXT("SetDynamicResTargetFramerate(240)"),
			TEXT("SetResolutionScaleNormalized(1,0)"), TEXT("0000"), TEXT("SetVariableRateShadingMode(0)")},
		{EScreenOptimisation::XeSS, TEXT("SetFrameRateLimit(0)"), TEXT("SetDynamicResTargetFramerate(240)"), TEXT("SetResolutionScaleNormalized(1,0)"),
			TEXT("0300"), TEXT("SetVariableRateShadingMode(0)")},
		{EScreenOptimisation::FSR, TEXT("SetFrameRateLimit(0)"), TEXT("SetDynamicResTargetFramerate(240)"), TEXT("SetResolutionScaleNormalized(1,0)"),
			TEXT("0030"), TEXT("SetVariableRateShadingMode(0)")},
		{EScreenOptimisation::NIS, TEXT("SetFrameRateLimit(0)"), TEXT("SetDynamicResTargetFramerate(240)"), TEXT("SetResolutionScaleNormalized(1,0)"),
			TEXT("0003"), TEXT("SetVariableRateShadingMode(0)")},
		{EScreenOptimisation::VariableRateShading, TEXT("SetFrameRateLimit(0)"), TEXT("SetDynamicResTargetFramerate(240)"),
			TEXT("SetResolutionScaleNormalized(1,0)"), TEXT("0000"), TEXT("SetVariableRateShadingMode(1)")},
	};
	Save->ResolutionQualityNormalized = 0.75f;
	for (const FCase& Case : Cases)
	{
		Save->ScreenOptimisation = Case.Optimisation;
		// The recording grows with each apply, so without this Calls[0] would still belong to the
		// first case.
		Settings->ResetRecording();
		Save->ApplyGraphics(false);
		const TArray<FString>& Calls = Settings->GetRecordedCalls();
		const int32 Label = static_cast<int32>(Case.Optimisation);
		ASSERT_GT(Calls.Num(), 1) << Label;
		// 4 is the save's untouched default preset, while Custom is 0. Custom would put nine level
		// calls between this one and SetFrameRateLimit.
		EXPECT_EQ(Calls[0], FString(TEXT("SetQualityPreset(4)"))) << Label;
		EXPECT_TRUE(Calls[1].StartsWith(TEXT("SetFrameRateLimit"))) << Label << ": a preset leaves the custom levels alone";
		for (const TCHAR* Wanted : {Case.FrameRateLimit, Case.Target, Case.Scale, Case.Vrs})
		{
			EXPECT_TRUE(Calls.Contains(FString(Wanted))) << Label << " " << TCHAR_TO_UTF8(Wanted);
		}
		const FString Upscalers(Case.Upscalers);
		EXPECT_TRUE(Calls.Contains(FString::Printf(TEXT("SetXeSSMode(%c)"), Upscalers[1]))) << Label;
		EXPECT_TRUE(Calls.Contains(FString::Printf(TEXT("SetFSRMode(%c)"), Upscalers[2]))) << Label;
		EXPECT_TRUE(Calls.Contains(FString::Printf(TEXT("SetNISMode(%c)"), Upscalers[3]))) << Label;
		EXPECT_TRUE(Calls.Contains(FString(TEXT("SetDLSSMode(0)")))) << Label;
		EXPECT_FALSE(Calls.Contains(FString(TEXT("SaveSettings()")))) << Label;
		EXPECT_TRUE(Calls.Contains(FString::Printf(TEXT("SetDynamicResolutionEnabled(%d)"), Case.Optimisation == EScreenOptimisation::DynamicResolution ? 1 : 0)));
	}
	EXPECT_TRUE(Analytics->FindEvents(TEXT("raytracing_enabled")).IsEmpty());
}

// Applies three times: before the boot values are cached, after that, and with bloom back on and
// motion blur allowed. The same Save is used throughout, so each apply starts from what the one
// before left behind.
TEST_F(FSaveGameApplyTest, ApplySettingsRunsTheColourFilterColoursMotionBlurBloomAndHUDParametersInOrder)
{
	MakeHUDCollection();
	TArray<FString> Steps;
	UClass* Class = UCorvainSaveGame::StaticClass();
	for (const TCHAR* Event : {TEXT("ApplyUIColour"), TEXT("ApplyCollectibleColour"), TEXT("CacheBootUIColours")})
	{
		const FString Name(Event);
		// The override sits on the class, not on Save, and its lambda holds a reference to the
		// local Steps, so it has to be cleared before this function ends.
		Class->SetScriptOverride(FName(Event), [&Steps, Name](UObject*, void*) { Steps.Add(Name); });
	}
	Save->CurrentColorBlindness = 2;
	Save->CurrentColorBlindnessStrength = 0.55f;
	Save->bBloomDisabled = true;
	Save->bUIVFXDisabled = true;
	Save->CrosshairLineThickness = 3;
	Save->InputActions.AddDefaulted_GetRef().KeyName = TEXT("Gamepad_FaceButton_Bottom");

	Save->ApplySettings(World);
	EXPECT_EQ(Steps, (TArray<FString>{TEXT("ApplyUIColour"), TEXT("ApplyCollectibleColour")}));
	EXPECT_EQ(IntVariable(TEXT("r.BloomQuality")), 5) << "nothing is re-enabled before the boot values are cached";
	EXPECT_EQ(IntVariable(TEXT("r.MotionBlurQuality")), 0) << "motion blur is not allowed";

	// The boot values are the engine's own, cached before anything was applied: put back the
	// value the apply above forced off, as a fresh start would find it.
	SetVariable(TEXT("r.MotionBlurQuality"), TEXT("4"));
	Save->CacheBootValues();
	Save->ApplySettings(World);
	EXPECT_EQ(Steps.Last(), FString(TEXT("ApplyCollectibleColour")));
	EXPECT_EQ(IntVariable(TEXT("r.BloomQuality")), 0);
	const FSlateRenderer* Renderer = FSlateApplication::Get().GetRenderer();
	EXPECT_EQ(Renderer->GetColorVisionDeficiencyType(), EColorVisionDeficiency::Protanope);
	// A strength of 0.55 is 5.5 tenths, cut down to 5.
	EXPECT_EQ(Renderer->GetColorVisionDeficiencySeverity(), 5);
	EXPECT_TRUE(Renderer->IsCorrectingDeficiency());
	EXPECT_FALSE(Renderer->IsShowingCorrectionWithDeficiency());
	EXPECT_EQ(HUDParameter(TEXT("SimplifiedUI")), 1.0f);
	EXPECT_EQ(HUDParameter(TEXT("Crosshair_LineThickness")), 3.0f);
	// Just KeyName was filled in above; the apply derives Key from it.
	EXPECT_EQ(Save->InputActions[0].Key, FKey(TEXT("Gamepad_FaceButton_Bottom")));
	EXPECT_TRUE(Settings->GetRecordedCalls().IsEmpty()) << "the game user settings are not touched";

	// Switching bloom back on restores exactly the engine's own boot value; motion blur follows
	// the saved choice only while it is allowed.
	Save->bBloomDisabled = false;
	// bMotionBlurDisabled still has its default of false, so this permission is what brings back
	// the cached 4. TearDown sets the variable to 0 again for the tests that follow.
	SetVariable(TEXT("Corvain.SaveGame.MotionBlurAllowed"), TEXT("1"));
	Save->ApplySettings(World);
	EXPECT_EQ(IntVariable(TEXT("r.BloomQuality")), 5);
	EXPECT_EQ(IntVariable(TEXT("r.MotionBlurQuality")), 4);
	for (const TCHAR* Event : {TEXT("ApplyUIColour"), TEXT("ApplyCollectibleColour"), TEXT("CacheBootUIColours")})
	{
		Class->ClearScriptOverride(FName(Event));
	}
}

// Severity is the strength times ten, cut to a whole number and held between 0 and 10: 0.55 gives
// 5, 2.0 gives 10, -0.5 and NaN give 0. An unknown type such as 7 or -1 becomes normal vision
// instead of keeping the previous type, and its strength is still passed on, as 0.3 giving 3
// shows.
TEST_F(FSaveGameApplyTest, TheColourFilterTakesOnlyKnownTypesAndAStrengthInTenths)
{
	struct FCase
	{
		int32 Type;
		float Strength;
		EColorVisionDeficiency ExpectedType;
		int32 ExpectedSeverity;
	};
	const FCase Cases[] = {
		{1, 1.0f, EColorVisionDeficiency::Deuteranope, 10}, {3, 0.55f, EColorVisionDeficiency::Tritanope, 5},
		{7, 0.3f, EColorVisionDeficiency::NormalVision, 3}, {-1, 2.0f, EColorVisionDeficiency::NormalVision, 10},
		{2, -0.5f, EColorVisionDeficiency::Protanope, 0}, {2, NAN, EColorVisionDeficiency::Protanope, 0},
	};
	for (const FCase& Case : Cases)
	{
		Save->CurrentColorBlindness = Case.Type;
		Save->CurrentColorBlindnessStrength = Case.Strength;
		Save->ApplyColourBlindFilter();
		const FSlateRenderer* Renderer = FSlateApplication::Get().GetRenderer();
		EXPECT_EQ(Renderer->GetColorVisionDeficiencyType(), Case.ExpectedType) << Case.Type << " " << Case.Strength;
		EXPECT_EQ(Renderer->GetColorVisionDeficiencySeverity(), Case.ExpectedSeverity) << Case.Type << " " << Case.Strength;
	}
}

TEST_F(FSaveGameApplyTest, EachSingleApplySetsItsValueThenAppliesIt)
{
	Save->DynResMinScaling = 0.5f;
	Save->ApplyDynResMinScaling();
	Save->ApplyMaxFPS();
	Save->ApplyColorContrast();
	// Starts from a preset other than Custom, so ApplyGraphicsCustom has to replace it before it
	// applies; that is why Calls[6] is SetQualityPreset(0).
	Save->QualityPreset = EQualityPreset::High;
	USaveGameEventRecorder* Recorder = NewObject<USaveGameEventRecorder>(GetTransientPackage());
	// Bound after the three applies above, so the two marks of priority 3 come from
	// ApplyGraphicsCustom.
	Save->OnSaveGameDirty.AddDynamic(Recorder, &USaveGameEventRecorder::OnDirty);
	Save->ApplyGraphicsCustom(false);
	EXPECT_EQ(Save->QualityPreset, EQualityPreset::Custom);
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<uint8>{3, 3}));
	const TArray<FString>& Calls = Settings->GetRecordedCalls();
	ASSERT_GE(Calls.Num(), 7);
	EXPECT_EQ(Calls[0], FString(TEXT("SetDynamicResMinScreenPercentage(0.5,0)"))) << "the stored value, not a percentage";
	EXPECT_EQ(Calls[1], FString(TEXT("ApplyDynResMinScaling()")));
	EXPECT_EQ(Calls[2], FString(TEXT("SetFrameRateLimit(0)")));
	EXPECT_EQ(Calls[3], FString(TEXT("ApplyMaxFramerateSetting()")));
	EXPECT_EQ(Calls[4], FString(TEXT("SetColorContrast(0.5)")));
	EXPECT_EQ(Calls[5], FString(TEXT("ApplyContrastSetting()")));
	EXPECT_EQ(Calls[6], FString(TEXT("SetQualityPreset(0)")));
}

TEST(CorvainSaveGameSurface, AResizedViewportIsAnnouncedToEverySaveGameAndNoTowerScoreIsSubmittedYet)
{
	UCorvainSaveGame* Save = NewObject<UCorvainSaveGame>(GetTransientPackage());
	Save->AddToRoot();
	USaveGameEventRecorder* Recorder = NewObject<USaveGameEventRecorder>(GetTransientPackage());
	Recorder->AddToRoot();
	Save->ViewportResized.AddDynamic(Recorder, &USaveGameEventRecorder::OnNotify);
	FViewport Viewport;
	Viewport.SetSizeXY(FIntPoint(1280, 720));
	Viewport.SetSizeXY(FIntPoint(1280, 720));
	EXPECT_EQ(Recorder->Notifications, 1) << "only a change of size is a resize";
	EXPECT_EQ(Save->SocialPlayerState.TimelessTowerSubmission.ChallengeId, -1);

	// A save game that is gone no longer hears the event.
	Save->RemoveFromRoot();
	// Leaving the root set merely allows collection; the garbage collection has to run before the
	// next resize for Save to be really gone. Recorder keeps its own root so that it could still
	// count a late event.
	Save->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	Viewport.SetSizeXY(FIntPoint(1920, 1080));
	EXPECT_EQ(Recorder->Notifications, 1);
	Recorder->RemoveFromRoot();
}

// Validate repairs in two ways. A finite number outside its range moves to the nearest bound: 500
// becomes 100, -1 becomes 0, and the resolution (-5, 99999) becomes (0, 16384), component by
// component. An enumeration value without an enumerator and a NaN or infinite number have no
// nearest bound and go back to the class default.
TEST(CorvainSaveGameLoadChecks, SettingsFromDiskAreClampedToTheirEnumerationsAndRanges)
{
	UCorvainSaveGame* Written = NewObject<UCorvainSaveGame>(GetTransientPackage());
	Written->VolumeMaster = 500.0f;
	Written->LeftDeadzoneLimit = -1.0f;
	Written->ScreenOptimisation = static_cast<EScreenOptimisation>(200);
	Written->CurrentWindowMode = static_cast<ECorvainWindowedMode>(9);
	// Written directly to the field, since a setter would refuse NaN or infinity before it reached
	// the bytes.
	Written->DLSSSharpness = NAN;
	Written->Contrast = INFINITY;
	Written->CurrentResolution = FIntPoint(-5, 99999);
	Written->VolumeMusic = 40.0f;
	TArray<uint8> Bytes;
	ASSERT_TRUE(Written->WriteToMemory(Bytes));

	UCorvainSaveGame* Read = Cast<UCorvainSaveGame>(UZRNSaveGame::ReadFromMemory(Bytes, GetTransientPackage()));
	ASSERT_NE(Read, nullptr);
	Read->Validate();
	const UCorvainSaveGame* Defaults = GetDefault<UCorvainSaveGame>();
	EXPECT_EQ(Read->VolumeMaster, 100.0f);
	EXPECT_EQ(Read->LeftDeadzoneLimit, 0.0f);
	EXPECT_EQ(Read->ScreenOptimisation, Defaults->ScreenOptimisation);
	EXPECT_EQ(Read->CurrentWindowMode, Defaults->CurrentWindowMode);
	EXPECT_EQ(Read->DLSSSharpness, Defaults->DLSSSharpness);
	EXPECT_EQ(Read->Contrast, Defaults->Contrast);
	EXPECT_EQ(Read->CurrentResolution, FIntPoint(0, 16384));
	EXPECT_EQ(Read->VolumeMusic, 40.0f) << "a value in range stays";
	EXPECT_EQ(Read->ClampLoadedSettings(), 0) << "a repaired save needs no second repair";
}
