/*
 * Tests the setters of the save game through reflection, then a few setters and the discovery
 * widget's position by direct call. SetterCases pairs setters with their fields and a changed
 * value as text; FSetterCall finds both by name, holds the argument in a parameter buffer and runs
 * the setter through ProcessEvent. NewRecordedSave gives a fresh save whose dirty event fills a
 * recorder, so a test can compare the stored field and the list of recorded priorities. The main
 * test passes the stored value first, then the changed value, then the same again, and just the
 * middle call may mark the save.
 */
#include "CorvainSaveGame.h"
#include "SaveGameTestTypes.h"

#include "UObject/FieldIterator.h"
#include "UObject/Function.h"
#include "UObject/NumericProperty.h"
#include "UObject/Package.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
	// One setter, the field it sets and a value that differs from the field's default (as text);
	// no value: a first-run latch without an argument.
	struct FSetterCase
	{
		const TCHAR* Setter;
		// Given separately because it does not follow from the setter's name:
		// SetAutoControllerPreset writes AutochangeControllerPreset, SetHDREnabled writes
		// bHDREnabled and SetDLSS writes DLSS.
		const TCHAR* Field;
		// Parsed by the parameter's ImportText, so its form follows the property type: 1.5 for a
		// float, False for a bool, (X=1280,Y=720) for a record.
		const TCHAR* Changed;
	};

	// A new setter needs a row here to be covered by the two table tests. The values have to
	// differ from the defaults but need not lie in the range allowed on loading: SetVolumeMaster
	// must store 100.5 as given, although Validate limits a loaded VolumeMaster to 100.
	const FSetterCase SetterCases[] = {
		{TEXT("SetADSMouseSensitivity"), TEXT("ADSMouseSensitivity"), TEXT("1.5")},
		{TEXT("SetAimAssistStrengthType"), TEXT("AimAssistStrengthType"), TEXT("1")},
		{TEXT("SetAimAxisHelper"), TEXT("AimAxisHelper"), TEXT("1.5")},
		{TEXT("SetAimInputXDir"), TEXT("AimInputXDir"), TEXT("1.5")},
		{TEXT("SetAimInputXSensitivity"), TEXT("AimInputXSensitivity"), TEXT("1.5")},
		{TEXT("SetAimInputYDir"), TEXT("AimInputYDir"), TEXT("1.5")},
		{TEXT("SetAimInputYSensitivity"), TEXT("AimInputYSensitivity"), TEXT("1.5")},
		{TEXT("SetAltFireInTrigger"), TEXT("bAltFireInTrigger"), TEXT("False")},
		{TEXT("SetAltFireIndicatorSettings"), TEXT("AltFireIndicatorSettings"), TEXT("True")},
		{TEXT("SetAudioLanguageCode"), TEXT("AudioLanguageCode"), TEXT("xx-YY")},
		{TEXT("SetAudioOutput"), TEXT("AudioOutput"), TEXT("1")},
		{TEXT("SetAudioOutputIndex"), TEXT("AudioOutputIndex"), TEXT("1")},
		{TEXT("SetAudioRegion"), TEXT("AudioRegion"), TEXT("1")},
		{TEXT("SetAutoControllerPreset"), TEXT("AutochangeControllerPreset"), TEXT("False")},
		{TEXT("SetBackgroundOpacity"), TEXT("BackgroundOpacity"), TEXT("1")},
		{TEXT("SetBassTuning"), TEXT("BassTuning"), TEXT("4")},
		{TEXT("SetBenchmarkCPU"), TEXT("BenchmarkCPU"), TEXT("0.5")},
		{TEXT("SetBenchmarkFPS"), TEXT("BenchmarkFPS"), TEXT("0.5")},
		{TEXT("SetBenchmarkGPU"), TEXT("BenchmarkGPU"), TEXT("0.5")},
		{TEXT("SetBenchmarkResults"), TEXT("BenchmarkResults"), TEXT("True")},
		{TEXT("SetBloomDisabled"), TEXT("bBloomDisabled"), TEXT("True")},
		{TEXT("SetCameraShakeModifier"), TEXT("CameraShakeModifier"), TEXT("1.5")},
		{TEXT("SetClosedCaptionsEnabled"), TEXT("bClosedCaptionsEnabled"), TEXT("True")},
		{TEXT("SetCollectibleColourTone"), TEXT("CollectibleColourTone"), TEXT("1")},
		{TEXT("SetContrast"), TEXT("Contrast"), TEXT("1")},
		{TEXT("SetControllerRotated"), TEXT("bControllerRotated"), TEXT("True")},
		{TEXT("SetControllerSchemaIndex"), TEXT("ControllerSchemaIndex"), TEXT("1")},
		{TEXT("SetControllerVendor"), TEXT("ControllerVendor"), TEXT("2")},
		{TEXT("SetCorrectColorDefficiency"), TEXT("bCorrectColorDefficiency"), TEXT("False")},
		{TEXT("SetCrosshairLineThickness"), TEXT("CrosshairLineThickness"), TEXT("1")},
		{TEXT("SetCrosshairScale"), TEXT("CrosshairScale"), TEXT("1")},
		{TEXT("SetCurrentAspectRatioIndex"), TEXT("CurrentAspectRatioIndex"), TEXT("1")},
		{TEXT("SetCurrentColorBlindness"), TEXT("CurrentColorBlindness"), TEXT("1")},
		{TEXT("SetCurrentColorBlindnessStrength"), TEXT("CurrentColorBlindnessStrength"), TEXT("1.5")},
		{TEXT("SetCurrentMonitorID"), TEXT("CurrentMonitorID"), TEXT("xx-YY")},
		{TEXT("SetCurrentResolution"), TEXT("CurrentResolution"), TEXT("(X=1280,Y=720)")},
		{TEXT("SetCurrentWindowMode"), TEXT("CurrentWindowMode"), TEXT("1")},
		{TEXT("SetDLSS"), TEXT("DLSS"), TEXT("1")},
		{TEXT("SetDLSSSharpness"), TEXT("DLSSSharpness"), TEXT("0.5")},
		{TEXT("SetDamageNumbers"), TEXT("DamageNumbers"), TEXT("False")},
		{TEXT("SetDefaultQualityPreset"), TEXT("DefaultQualityPreset"), TEXT("1")},
		{TEXT("SetDefaultResolutionScale"), TEXT("DefaultResolutionScale"), TEXT("100.5")},
		{TEXT("SetDefaultScreenOptimisation"), TEXT("DefaultScreenOptimisation"), TEXT("1")},
		{TEXT("SetDepthOfField"), TEXT("DepthOfField"), TEXT("2")},
		{TEXT("SetDisallowAltFireModeIfCantFire"), TEXT("bDisallowAltFireModeIfCantFire"), TEXT("True")},
		{TEXT("SetDisplayGamma"), TEXT("DisplayGamma"), TEXT("-0.5")},
		{TEXT("SetDisplaySDR"), TEXT("DisplaySDR"), TEXT("0.5")},
		{TEXT("SetVibrelloDone"), TEXT("bVibrelloDone"), nullptr},
		{TEXT("SetDynResMinScaling"), TEXT("DynResMinScaling"), TEXT("1.5")},
		{TEXT("SetDynamicHUD"), TEXT("bDynamicHUD"), TEXT("True")},
		{TEXT("SetDynamicRange"), TEXT("DynamicRange"), TEXT("2")},
		{TEXT("SetEmissiveIntensity"), TEXT("EmissiveIntensity"), TEXT("1.5")},
		{TEXT("SetEnvironmentVolume"), TEXT("EnvironmentVolume"), TEXT("1")},
		{TEXT("SetFOVModifier"), TEXT("FOVModifier"), TEXT("1")},
		{TEXT("SetFSR"), TEXT("FSR"), TEXT("1")},
		{TEXT("SetFilmGrainSettings"), TEXT("FilmGrainSettings"), TEXT("1.5")},
		{TEXT("SetFirstChallengeScreenUIEnter"), TEXT("bFirstChallengeScreenUIEnter"), TEXT("False")},
		{TEXT("SetFirstRayTracingScreenOptimisationNudge"), TEXT("bFirstRayTracingScreenOptimisationNudge"), TEXT("False")},
		{TEXT("SetFirstShipUIEnter"), TEXT("bFirstShipUIEnter"), TEXT("False")},
		{TEXT("SetFirstSuitUIEnter"), TEXT("bFirstSuitUIEnter"), TEXT("False")},
		{TEXT("SetFocusDialogue"), TEXT("FocusDialogue"), TEXT("1")},
		{TEXT("SetFocusPartyChat"), TEXT("FocusPartyChat"), TEXT("1")},
		{TEXT("SetFocusSFX"), TEXT("FocusSFX"), TEXT("1")},
		{TEXT("SetFramesPerSecLimit"), TEXT("FramesPerSecLimit"), TEXT("0.5")},
		{TEXT("SetGameDataCategory"), TEXT("GameDataCategory"), TEXT("0")},
		{TEXT("SetGameDataDone"), TEXT("bGameDataDone"), nullptr},
		{TEXT("SetGameLanguage"), TEXT("GameLanguage"), TEXT("xx-YY")},
		{TEXT("SetGameResumeHelpDone"), TEXT("bGameResumeHelpDone"), nullptr},
		{TEXT("SetGamepadAltFireInTrigger"), TEXT("bGamepadAltFireInTrigger"), TEXT("False")},
		{TEXT("SetGraphicSettingsDone"), TEXT("bGraphicSettingsDone"), nullptr},
		{TEXT("SetHDREnabled"), TEXT("bHDREnabled"), TEXT("True")},
		{TEXT("SetHearingImpairedMode"), TEXT("bHearingImpairedMode"), TEXT("True")},
		{TEXT("SetHorizontalSafeZonePadding"), TEXT("HorizontalSafeZonePadding"), TEXT("0.5")},
		{TEXT("SetInitialDisplayGammaDone"), TEXT("bInitialDisplayGammaDone"), nullptr},
		{TEXT("SetInitialGameToPlayerConsentDone"), TEXT("bInitialGameToPlayerConsentDone"), nullptr},
		{TEXT("SetInitialSettingsDone"), TEXT("bInitialSettingsDone"), nullptr},
		{TEXT("SetInteractPress"), TEXT("bInteractPress"), TEXT("True")},
		{TEXT("SetIsCheckpointActive"), TEXT("IsCheckpointActive"), TEXT("True")},
		{TEXT("SetIsControllerUsed"), TEXT("bIsControllerUsed"), TEXT("False")},
		{TEXT("SetIsTavonixControllerUsed"), TEXT("bIsTavonixControllerUsed"), TEXT("False")},
		{TEXT("SetKeyboardBaseIndex"), TEXT("KeyboardBaseIndex"), TEXT("1")},
		{TEXT("SetKeyboardSchemaIndex"), TEXT("KeyboardSchemaIndex"), TEXT("1")},
		{TEXT("SetLeftDeadzoneLimit"), TEXT("LeftDeadzoneLimit"), TEXT("0.65")},
		{TEXT("SetLeftOuterDeadzoneLimit"), TEXT("LeftOuterDeadzoneLimit"), TEXT("1.46")},
		{TEXT("SetLockOnType"), TEXT("LockOnType"), TEXT("1")},
		{TEXT("SetLookAxisHelper"), TEXT("LookAxisHelper"), TEXT("1.5")},
		{TEXT("SetLookInputXSensitivity"), TEXT("LookInputXSensitivity"), TEXT("1.5")},
		{TEXT("SetLookInputYSensitivity"), TEXT("LookInputYSensitivity"), TEXT("1.5")},
		{TEXT("SetMidnightMode"), TEXT("MidnightMode"), TEXT("True")},
		{TEXT("SetMinimapDistance"), TEXT("MinimapDistance"), TEXT("1")},
		{TEXT("SetMonoMix"), TEXT("MonoMix"), TEXT("True")},
		{TEXT("SetMotionBlurDisabled"), TEXT("bMotionBlurDisabled"), TEXT("True")},
		{TEXT("SetMouseInputXDir"), TEXT("MouseInputXDir"), TEXT("1.5")},
		{TEXT("SetMouseInputYDir"), TEXT("MouseInputYDir"), TEXT("-0.5")},
		{TEXT("SetMouseSensitivity"), TEXT("MouseSensitivity"), TEXT("1.5")},
		{TEXT("SetMouseSize"), TEXT("MouseSize"), TEXT("1.5")},
		{TEXT("SetNIS"), TEXT("NIS"), TEXT("1")},
		{TEXT("SetPauseOnFocusLost"), TEXT("PauseOnFocusLost"), TEXT("False")},
		{TEXT("SetPerformanceAspectRatioPadding"), TEXT("PerformanceAspectRatioPadding"), TEXT("0.5")},
		{TEXT("SetPerformanceHUDSettings"), TEXT("PerformanceHUDSettings"), TEXT("1")},
		{TEXT("SetPlaybackVolume"), TEXT("PlaybackVolume"), TEXT("2")},
		{TEXT("SetPoppiesCollected"), TEXT("PoppiesCollected"), TEXT("1")},
		{TEXT("SetPrecompilationDone"), TEXT("bPrecompilationDone"), nullptr},
		{TEXT("SetKlnDone"), TEXT("bKlnDone"), nullptr},
		{TEXT("SetQualityPreset"), TEXT("QualityPreset"), TEXT("1")},
		{TEXT("SetRayTracedReflectionQuality"), TEXT("RayTracedReflectionQuality"), TEXT("1")},
		{TEXT("SetRayTracedShadowQuality"), TEXT("RayTracedShadowQuality"), TEXT("1")},
		{TEXT("SetRaytracedAudioEnabled"), TEXT("bRaytracedAudioEnabled"), TEXT("True")},
		{TEXT("SetRaytracedReflectionsEnabled"), TEXT("bRaytracedReflectionsEnabled"), TEXT("True")},
		{TEXT("SetRaytracedShadowsEnabled"), TEXT("bRaytracedShadowsEnabled"), TEXT("True")},
		{TEXT("SetRenderAspectRatioPadding"), TEXT("RenderAspectRatioPadding"), TEXT("0.5")},
		{TEXT("SetResolutionQualityNormalized"), TEXT("ResolutionQualityNormalized"), TEXT("1.5")},
		{TEXT("SetRightDeadzoneLimit"), TEXT("RightDeadzoneLimit"), TEXT("0.65")},
		{TEXT("SetRightOuterDeadzoneLimit"), TEXT("RightOuterDeadzoneLimit"), TEXT("1.46")},
		{TEXT("SetRiskyInteract"), TEXT("RiskyInteract"), TEXT("1")},
		{TEXT("SetRumbleEnabled"), TEXT("bRumbleEnabled"), TEXT("False")},
		{TEXT("SetScreenOptimisation"), TEXT("ScreenOptimisation"), TEXT("1")},
		{TEXT("SetScreenReader"), TEXT("bScreenReader"), TEXT("True")},
		{TEXT("SetScreenSpaceReflectionEnabled"), TEXT("bScreenSpaceReflectionEnabled"), TEXT("False")},
		{TEXT("SetShowControllerWarning"), TEXT("ShowControllerWarning"), TEXT("False")},
		{TEXT("SetShowWindowsPerformance"), TEXT("ShowWindowsPerformance"), TEXT("(bShowFPS=True)")},
		{TEXT("SetSpeakerColour"), TEXT("SpeakerColour"), TEXT("2")},
		{TEXT("SetSpeakerNameEnabled"), TEXT("SpeakerNameEnabled"), TEXT("False")},
		{TEXT("SetSprintInputType"), TEXT("SprintInputType"), TEXT("1")},
		{TEXT("SetStartOnline"), TEXT("bStartOnline"), TEXT("False")},
		{TEXT("SetSticksSwapped"), TEXT("bSticksSwapped"), TEXT("True")},
		{TEXT("SetSubtitlesColour"), TEXT("SubtitlesColour"), TEXT("1")},
		{TEXT("SetSubtitlesEnabled"), TEXT("bSubtitlesEnabled"), TEXT("False")},
		{TEXT("SetSubtitlesMode"), TEXT("SubtitlesMode"), TEXT("xx-YY")},
		{TEXT("SetSubtitlesSize"), TEXT("SubtitlesSize"), TEXT("1")},
		{TEXT("SetTestAgreementDone"), TEXT("bTestAgreementDone"), nullptr},
		{TEXT("SetToggleAltFire"), TEXT("ToggleAltFire"), TEXT("False")},
		{TEXT("SetTrebleTuning"), TEXT("TrebleTuning"), TEXT("4")},
		{TEXT("SetTriggersSwapped"), TEXT("bTriggersSwapped"), TEXT("True")},
		{TEXT("SetTutorialsEnabled"), TEXT("bTutorialsEnabled"), TEXT("False")},
		{TEXT("SetUIAspectRatioPadding"), TEXT("UIAspectRatioPadding"), TEXT("0.5")},
		{TEXT("SetUIColorPreset"), TEXT("UIColorPreset"), TEXT("1")},
		{TEXT("SetUIContrast"), TEXT("UIContrast"), TEXT("1")},
		{TEXT("SetUIHidableElements"), TEXT("UIHidableElements"), TEXT("(bHideMinimap=True)")},
		{TEXT("SetUIVFXDisabled"), TEXT("bUIVFXDisabled"), TEXT("True")},
		{TEXT("SetUltrawideCinematicVideoSettings"), TEXT("UltrawideCinematicVideoSettings"), TEXT("1")},
		{TEXT("SetUltrawideHUDSettings"), TEXT("UltrawideHUDSettings"), TEXT("1")},
		{TEXT("SetUltrawideVideoSettings"), TEXT("UltrawideVideoSettings"), TEXT("1")},
		{TEXT("SetVSyncEnabled"), TEXT("bVSyncEnabled"), TEXT("False")},
		{TEXT("SetVerticalSafeZonePadding"), TEXT("VerticalSafeZonePadding"), TEXT("0.5")},
		{TEXT("SetVolumeController"), TEXT("VolumeController"), TEXT("100.5")},
		{TEXT("SetVolumeEffects"), TEXT("VolumeEffects"), TEXT("100.5")},
		{TEXT("SetVolumeHaptics"), TEXT("VolumeHaptics"), TEXT("100.5")},
		{TEXT("SetVolumeMaster"), TEXT("VolumeMaster"), TEXT("100.5")},
		{TEXT("SetVolumeMusic"), TEXT("VolumeMusic"), TEXT("100.5")},
		{TEXT("SetVolumePartyChat"), TEXT("VolumePartyChat"), TEXT("100.5")},
		{TEXT("SetVolumeVO"), TEXT("VolumeVO"), TEXT("100.5")},
		{TEXT("SetVrsMode"), TEXT("VrsMode"), TEXT("2")},
		{TEXT("SetWindowsPerformanceFontSize"), TEXT("WindowsPerformanceFontSize"), TEXT("2")},
		{TEXT("SetXeSS"), TEXT("XeSS"), TEXT("1")},
	};

	// Calls a reflected setter with its argument given as text, as content calls it.
	class FSetterCall
	{
	public:
		// Finds the setter and the field by name and, when there is a setter, builds the parameter
		// buffer that ProcessEvent reads. A name that finds nothing leaves a null pointer for
		// IsValid to report, and a setter without parameters leaves Param null.
		FSetterCall(UCorvainSaveGame* InSave, const FSetterCase& Case)
			: Save(InSave)
			, Function(InSave->FindFunction(FName(Case.Setter)))
			, Field(InSave->GetClass()->FindPropertyByName(FName(Case.Field)))
		{
			if (Function)
			{
				// A latch has no parameters, so its size can be 0; the minimum of 1 keeps GetData
				// pointing at allocated memory.
				Parms.SetNumZeroed(FMath::Max<int32>(Function->ParmsSize, 1));
				// Constructs the parameters in place. A string argument has to be a live FString
				// before ImportText assigns to it; the destructor makes the matching DestroyParms
				// call.
				Function->InitializeParms(Parms.GetData());
				TFieldIterator<FProperty> It(Function);
				Param = It ? *It : nullptr;
			}
		}
		// Parms is an array of raw bytes and frees just its own memory, so an FString argument has
		// to be destroyed here or its text would leak.
		~FSetterCall()
		{
			if (Function)
			{
				Function->DestroyParms(Parms.GetData());
			}
		}

		// Has to be true before the field is read or the setter called, since those follow Field
		// and Function; the members that touch the argument's value need HasArgument as well.
		bool IsValid() const { return Function && Field; }
		// Both sides must be float because the test for non-finite numbers reads and writes them
		// through raw float pointers. CastField passes a null Param on as null, so a latch gives
		// false.
		bool IsFloatSetter() const { return CastField<FFloatProperty>(Param) && CastField<FFloatProperty>(Field); }
		bool HasArgument() const { return Param != nullptr; }
		void* FieldValue() const { return Field->ContainerPtrToValuePtr<void>(Save); }
		void* ArgumentValue() { return Param->ContainerPtrToValuePtr<void>(Parms.GetData()); }

		// The argument becomes the field's current value.
		void ArgumentFromField()
		{
			// Copies by way of text, the same path ArgumentFromText takes, since field and
			// parameter are separate property objects with their own offsets.
			FString Text;
			Field->ExportText_Direct(Text, FieldValue(), nullptr, nullptr, 0);
			Param->ImportText(*Text, ArgumentValue(), 0);
		}
		// ImportText returns null when the text does not fit the property, so a mistyped table
		// value is reported at the assertion instead of confusing the checks after it.
		bool ArgumentFromText(const TCHAR* Text) { return Param->ImportText(Text, ArgumentValue(), 0) != nullptr; }
		// The buffer stays filled after the call, so calling again repeats the setter with the
		// same argument.
		void Call() { Save->ProcessEvent(Function, Parms.GetData()); }
		bool FieldEqualsArgument() { return Field->Identical(FieldValue(), ArgumentValue()); }

	private:
		UCorvainSaveGame* Save;
		UFunction* Function;
		FProperty* Field;
		FProperty* Param = nullptr;
		TArray<uint8> Parms;
	};

	// The new save holds the class defaults, which the table's changed values are measured
	// against. The recorder is bound here, before a setter can run, so no mark is missed. Neither
	// object is rooted, so no garbage collection may run while a test still uses them.
	UCorvainSaveGame* NewRecordedSave(USaveGameEventRecorder*& OutRecorder)
	{
		UCorvainSaveGame* Save = NewObject<UCorvainSaveGame>(GetTransientPackage());
		OutRecorder = NewObject<USaveGameEventRecorder>(GetTransientPackage());
		Save->OnSaveGameDirty.AddDynamic(OutRecorder, &USaveGameEventRecorder::OnDirty);
		return Save;
	}
}

// Traced for SetMouseSensitivity with 1.5: the default passed back in marks nothing, 1.5 is stored
// and marks once, and 1.5 again finds the field equal and marks nothing, so the recorder ends with
// the single entry 3. A fresh save for each row keeps the marks of one setter out of the next.
TEST(CorvainSaveGameSettings, EverySetterStoresOnlyAChangedValueAndMarksTheSaveDirtyAtPriorityThree)
{
	const TArray<uint8> OneMark = {3};
	for (const FSetterCase& Case : SetterCases)
	{
		USaveGameEventRecorder* Recorder = nullptr;
		UCorvainSaveGame* Save = NewRecordedSave(Recorder);
		FSetterCall Setter(Save, Case);
		ASSERT_TRUE(Setter.IsValid()) << Case.Setter;
		if (!Case.Changed)
		{
			ASSERT_FALSE(Setter.HasArgument()) << Case.Setter;
			Setter.Call();
			Setter.Call();
			bool bFlag = false;
			// Copies a whole bool out of the object, so a latch field must be a plain bool and not
			// a bit that shares its byte with others.
			std::memcpy(&bFlag, Setter.FieldValue(), sizeof(bool));
			EXPECT_TRUE(bFlag) << Case.Setter;
			EXPECT_EQ(Recorder->DirtyPriorities, OneMark) << Case.Setter << ": a latch marks once";
			continue;
		}
		ASSERT_TRUE(Setter.HasArgument()) << Case.Setter;
		// Starting from the field's own value also fills the members that a partly named record
		// such as (bShowFPS=True) leaves alone in the next step.
		Setter.ArgumentFromField();
		Setter.Call();
		EXPECT_TRUE(Recorder->DirtyPriorities.IsEmpty()) << Case.Setter << ": the stored value marks nothing";

		ASSERT_TRUE(Setter.ArgumentFromText(Case.Changed)) << Case.Setter;
		ASSERT_FALSE(Setter.FieldEqualsArgument()) << Case.Setter << ": the case's value must differ from the default";
		Setter.Call();
		EXPECT_TRUE(Setter.FieldEqualsArgument()) << Case.Setter << " stores the value in " << Case.Field;
		Setter.Call();
		EXPECT_EQ(Recorder->DirtyPriorities, OneMark) << Case.Setter << ": one mark for one change";
	}
}

// A plain comparison cannot keep these values out: NaN is unequal to every number, itself
// included, so it would count as a change each time. The setter has to test for a finite number as
// well.
TEST(CorvainSaveGameSettings, ANumberThatIsNotFiniteKeepsTheOldValueAndMarksNothing)
{
	int32 FloatSetters = 0;
	for (const FSetterCase& Case : SetterCases)
	{
		USaveGameEventRecorder* Recorder = nullptr;
		UCorvainSaveGame* Save = NewRecordedSave(Recorder);
		FSetterCall Setter(Save, Case);
		// The table mixes types, so rows are chosen by reflection rather than by a second list. An
		// invalid row is passed over here, as the test above reports it.
		if (!Setter.IsValid() || !Setter.HasArgument() || !Setter.IsFloatSetter())
		{
			continue;
		}
		++FloatSetters;
		// The save is new, so this is the default. The checks come after all three values, when a
		// single stored one or a single mark would still show.
		const float Before = *static_cast<float*>(Setter.FieldValue());
		for (const float NotFinite : {NAN, INFINITY, -INFINITY})
		{
			*static_cast<float*>(Setter.ArgumentValue()) = NotFinite;
			Setter.Call();
		}
		EXPECT_EQ(*static_cast<float*>(Setter.FieldValue()), Before) << Case.Setter;
		EXPECT_TRUE(Recorder->DirtyPriorities.IsEmpty()) << Case.Setter;
	}
	// A lower bound on the rows that got through the filter, so the loop cannot pass by skipping
	// nearly all of them.
	EXPECT_GE(FloatSetters, 40) << "every float setter of the table";
}

TEST(CorvainSaveGameSettings, NamesAndCodesIgnoreLetterCaseOtherValuesCompareExactly)
{
	USaveGameEventRecorder* Recorder = nullptr;
	UCorvainSaveGame* Save = NewRecordedSave(Recorder);
	// These three differ from the defaults EnglishUS, en-US and NONE in letter case alone, so none
	// is stored and none marks.
	Save->SetSubtitlesMode(TEXT("englishus"));
	Save->SetAudioLanguageCode(TEXT("EN-us"));
	Save->SetCurrentMonitorID(TEXT("none"));
	EXPECT_EQ(Save->SubtitlesMode, FString(TEXT("EnglishUS")));
	// FString's == ignores letter case, so a case-sensitive Equals is needed to show which
	// spelling was kept.
	EXPECT_TRUE(Save->AudioLanguageCode.Equals(TEXT("en-US"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Save->CurrentMonitorID.Equals(TEXT("NONE"), ESearchCase::CaseSensitive));
	Save->SetGameLanguage(TEXT("fr"));
	Save->SetGameLanguage(TEXT("FR"));
	EXPECT_TRUE(Save->GameLanguage.Equals(TEXT("fr"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<uint8>{3}));

	// Records compare member by member and are stored whole.
	FSettingHideUIElements Hidden = Save->UIHidableElements;
	Save->SetUIHidableElements(Hidden);
	Hidden.bHideMultiplayerName = true;
	Save->SetUIHidableElements(Hidden);
	EXPECT_TRUE(Save->UIHidableElements.bHideMultiplayerName);
	Save->SetCurrentResolution(FIntPoint(0, 0));
	Save->SetCurrentResolution(FIntPoint(0, 1));
	EXPECT_EQ(Save->CurrentResolution, FIntPoint(0, 1));
	// One mark each for fr, the record with a flipped member and (0,1), where a difference in Y is
	// enough. The unchanged record, the default (0,0) and the second spelling FR add none.
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<uint8>{3, 3, 3}));
}

// A quarter of the 1920 view is 480, so positions from 480 to 1440 stay put. Beyond that the push
// grows with the distance: at 100 it is 380/480 of the 100 wide widget, 79.17, giving 179.17; at
// 1900 it is 460/480, 95.83, giving 1804.17. A 4:3 HUD is 1080 * 4/3 = 1440 wide and leaves 240 on
// either side, so 179.17 - 240 gives -60.83; the result may be negative.
TEST(CorvainSaveGameSettings, ADiscoveryWidgetIsPushedInwardsNearTheEdgesAndShiftedForANarrowerHUD)
{
	const UCorvainSaveGame* Save = GetDefault<UCorvainSaveGame>();
	struct FCase
	{
		float PosX;
		float UIAspectRatio;
		float Expected;
	};
	// A 1920 x 1080 view at 16:9, the mid point at 960, a widget 100 wide.
	const FCase Cases[] = {
		{960.0f, 1.7777778f, 960.0f},      // the middle half of the view: not moved
		{100.0f, 1.7777778f, 179.16667f},  // left: pushed right by 380/480 of a widget
		{1900.0f, 1.7777778f, 1804.1667f}, // right: pushed left by 460/480 of a widget
		{100.0f, 1.3333334f, -60.83333f},  // a 4:3 HUD: less the 240 of its side bar
	};
	for (const FCase& Case : Cases)
	{
		// The expected values are rounded from endless fractions such as 179.1666..., hence the
		// tolerance.
		EXPECT_NEAR(Save->GetCollectibleDiscoveryHorizontalPosition(Case.PosX, 1920.0f, 1080.0f, 1.7777778f, Case.UIAspectRatio, 960.0f, 100.0f),
			Case.Expected, 0.01f)
			<< Case.PosX << " " << Case.UIAspectRatio;
	}
}
