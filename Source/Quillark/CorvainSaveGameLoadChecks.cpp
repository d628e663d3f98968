// The save game's checks of what it loaded.
#include "CorvainSaveGame.h"

#include "UObject/EnumProperty.h"
#include "UObject/NumericProperty.h"
#include "UObject/UnrealType.h"

// A save comes from disk: before anything of it reaches the engine, every enumeration holds one
// of its values, every number is finite and the settings with a range lie inside it.

namespace
{
	// One row of the range check in ClampLoadedSettings. Both bounds are allowed values.
	struct FSettingRange
	{
		// Looked up by name through reflection, so a renamed property needs its row renamed too; a
		// name that finds no float property is passed over silently.
		const TCHAR* Field;
		float Min;
		float Max;
	};

	// The two scales start at 0.01 and not 0, which keeps a loaded save from asking for an image
	// of no size. FramesPerSecLimit may be 0, because that means no cap.
	const FSettingRange SettingRanges[] = {
		{TEXT("VolumeMaster"), 0.0f, 100.0f}, {TEXT("VolumePartyChat"), 0.0f, 100.0f}, {TEXT("VolumeEffects"), 0.0f, 100.0f},
		{TEXT("VolumeMusic"), 0.0f, 100.0f}, {TEXT("VolumeVO"), 0.0f, 100.0f}, {TEXT("VolumeController"), 0.0f, 100.0f},
		{TEXT("VolumeHaptics"), 0.0f, 100.0f}, {TEXT("LeftDeadzoneLimit"), 0.0f, 1.0f}, {TEXT("RightDeadzoneLimit"), 0.0f, 1.0f},
		{TEXT("LeftOuterDeadzoneLimit"), 0.0f, 1.0f}, {TEXT("RightOuterDeadzoneLimit"), 0.0f, 1.0f},
		{TEXT("CurrentColorBlindnessStrength"), 0.0f, 1.0f}, {TEXT("ResolutionQualityNormalized"), 0.01f, 1.0f},
		{TEXT("DynResMinScaling"), 0.01f, 1.0f}, {TEXT("FramesPerSecLimit"), 0.0f, 1000.0f}, {TEXT("MinimapDistance"), 0.0f, 1.0f},
	};

	// The largest window or screen a request may name.
	constexpr int32 MaxStoredResolution = 16384;

	// Returns true only if it replaced the value, which lets the caller count repairs. An unknown
	// number gives way to the class default, not to the nearest valid value.
	bool RestoreEnum(const FEnumProperty& Property, void* Value, const void* Default)
	{
		const FNumericProperty* Underlying = Property.GetUnderlyingProperty();
		const UEnum* Enum = Property.GetEnum();
		if (!Underlying || !Enum || Enum->IsValidEnumValue(Underlying->GetSignedIntPropertyValue(Value)))
		{
			return false;
		}
		Underlying->SetIntPropertyValue(Value, Underlying->GetSignedIntPropertyValue(Default));
		return true;
	}

	bool RestoreNonFinite(const FNumericProperty& Property, void* Value, const void* Default)
	{
		// Integers end here, as they cannot be infinite or NaN. The test is made in float, so a
		// double such as 1e300 also counts as not finite.
		if (!Property.IsFloatingPoint() || FMath::IsFinite(static_cast<float>(Property.GetFloatingPointPropertyValue(Value))))
		{
			return false;
		}
		Property.SetFloatingPointPropertyValue(Value, Property.GetFloatingPointPropertyValue(Default));
		return true;
	}
}

// Repairs this object in place and returns how many repairs were counted; 0 means that nothing
// counted had to change.
int32 UCorvainSaveGame::ClampLoadedSettings()
{
	// The class default object supplies the replacement values, so a subclass falls back to its
	// own defaults.
	const UCorvainSaveGame* Defaults = GetClass()->GetDefaultObject<UCorvainSaveGame>();
	int32 Repaired = 0;
	// The iterator also walks the properties inherited from parent classes.
	for (TFieldIterator<FProperty> It(GetClass()); It; ++It)
	{
		const FProperty* Property = *It;
		void* Value = Property->ContainerPtrToValuePtr<void>(this);
		const void* Default = Property->ContainerPtrToValuePtr<void>(Defaults);
		if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
		{
			Repaired += RestoreEnum(*EnumProperty, Value, Default) ? 1 : 0;
		}
		else if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			Repaired += RestoreNonFinite(*Numeric, Value, Default) ? 1 : 0;
		}
	}
	// Must follow the loop above: a NaN is neither below Min nor above Max, so it would slip
	// through this test if it had not been replaced already.
	for (const FSettingRange& Range : SettingRanges)
	{
		FFloatProperty* Property = CastField<FFloatProperty>(GetClass()->FindPropertyByName(FName(Range.Field)));
		float* Value = Property ? Property->ContainerPtrToValuePtr<float>(this) : nullptr;
		if (Value && (*Value < Range.Min || *Value > Range.Max))
		{
			*Value = FMath::Clamp(*Value, Range.Min, Range.Max);
			++Repaired;
		}
	}
	// The old size is kept for comparison, so a bad width and height count as one repair: (-5,
	// 20000) becomes (0, 16384) and adds 1.
	const FIntPoint Resolution = CurrentResolution;
	CurrentResolution.X = FMath::Clamp(CurrentResolution.X, 0, MaxStoredResolution);
	CurrentResolution.Y = FMath::Clamp(CurrentResolution.Y, 0, MaxStoredResolution);
	// -1 is the lowest index kept; anything below it is raised to -1.
	CurrentAspectRatioIndex = FMath::Max(CurrentAspectRatioIndex, -1);
	Repaired += Resolution != CurrentResolution ? 1 : 0;
	return Repaired;
}
