/*
 * Defines the enums and plain structs that hold the save game's settings, key mappings and cached
 * progress. The structs whose members carry the SaveGame specifier also have a defaulted equality,
 * which compares every member, so a member added later takes part by itself. Key mappings nest
 * three deep, from the preset through each action or axis to its prioritised inputs, and equality
 * follows the same path down. Member defaults are what a new value starts with, so changing one
 * changes the state of a fresh save. The applied audio settings and the audio event names stand
 * outside this scheme: they have neither the specifier nor an equality.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNInputAction.h"
#include "ZRNInputAxis.h"
#include "SKURegion.h"
#include "CorvainSaveGameTypes.generated.h"

// MAX is one past High and so equals the number of strengths, 4. It is hidden in the editor and is
// no setting to store; a new strength goes before it and moves it up.
UENUM(BlueprintType)
enum class ESettingStrengthType : uint8
{
	Off = 0,
	Low = 1,
	Medium = 2,
	High = 3,
	MAX = 4 UMETA(Hidden),
};

UENUM(BlueprintType)
enum class ELockOnType : uint8
{
	Hold = 0,
	Toggle = 1,
	Hybrid = 2,
};

// The views come in pairs, with the rotating one directly after its fixed one: 0 and 1 are
// isometric, 2 and 3 top-down.
UENUM(BlueprintType)
enum class EMinimapViewType : uint8
{
	MVT_Isometric = 0,
	MVT_IsometricRotating = 1,
	MVT_TopDown = 2,
	MVT_TopDownRotating = 3,
	MVT_Max = 4 UMETA(Hidden),
};

// The headphones take two entries, one with 3D audio and one without, so choosing the output also
// chooses that mode.
UENUM(BlueprintType)
enum class EAudioOutputValues : uint8
{
	TvSpeakers = 0,
	AVReceiver = 1,
	SoundBar = 2,
	Headphones_3D_ON = 3,
	Headphones_3D_OFF = 4,
};

UENUM(BlueprintType)
enum class ESprintInputType : uint8
{
	PressToSprint = 0,
	ToggleSprint = 1,
	HoldToSprint = 2,
	AlwaysSprint = 3,
};

// From the slowest confirmation to none at all.
UENUM(BlueprintType)
enum class EInteractType : uint8
{
	HoldToInteract = 0,
	PressToInteract = 1,
	InstantInteract = 2,
};

// Each remote suit is numbered 3 above its own counterpart: Default 1 and 4, DLC_Prototype 2 and
// 5, DLC_Tactical 3 and 6. None has no remote form.
UENUM(BlueprintType)
enum class ESuitType : uint8
{
	None = 0,
	Default = 1,
	DLC_Prototype = 2,
	DLC_Tactical = 3,
	Default_Remote = 4,
	DLC_Prototype_Remote = 5,
	DLC_Tactical_Remote = 6,
};

// The numbers skip 2, so the three styles cannot be walked or used as a table index as if they ran
// from 0 to 2.
UENUM(BlueprintType)
enum class EMouseCursorStyle : uint8
{
	Meta = 0,
	SuitUI = 1,
	Disabled = 3,
};

// Unidentified (0) and None (6) are separate values, and a zeroed variable reads as Unidentified.
// Code testing for a missing controller must compare with None.
UENUM(BlueprintType)
enum class EControllerVendor : uint8
{
	Unidentified = 0,
	Sandor = 1,
	Sandor_QV4 = 2,
	XBox = 3,
	XBox_360 = 4,
	Switch = 5,
	None = 6,
};

// Numbered as the engine's window modes.
UENUM(BlueprintType)
enum class ECorvainWindowedMode : uint8
{
	Fullscreen = 0,
	WindowedFullscreen = 1,
	Windowed = 2,
};

UENUM(BlueprintType)
enum class EGameDataCategory : uint8
{
	LimitedData = 0,
	FullData = 1,
};

UENUM(BlueprintType)
enum class EKLNLinkState : uint8
{
	UnLinked = 0,
	Linked = 1,
};

UENUM(BlueprintType)
enum class EColourBlindMode : uint8
{
	Off = 0,
	Deuteranopia = 1,
	Protanopia = 2,
	Tritanopia = 3,
};

// The audio settings as last handed to the sound side (a plain copy, never saved).
struct FAppliedAudioSettings
{
	// A fresh copy reads as zero and false throughout, and no member tells that state from
	// settings really applied with those values.
	float VolumeMaster = 0.f;
	float VolumePartyChat = 0.f;
	float VolumeEffects = 0.f;
	float VolumeMusic = 0.f;
	float VolumeVO = 0.f;
	float VolumeController = 0.f;
	float VolumeHaptics = 0.f;
	bool MonoMix = false;
	bool MidnightMode = false;
	int32 BassTuning = 0;
	int32 TrebleTuning = 0;
	int32 DynamicRange = 0;
	int32 PlaybackVolume = 0;
	int32 EnvironmentVolume = 0;
	int32 FocusDialogue = 0;
	int32 FocusPartyChat = 0;
	int32 AudioOutputIndex = 0;
};

// Each list holds sound event names as text, filled in by the editor or a Blueprint; all of them
// start empty, so check an index before using it.
USTRUCT(BlueprintType)
struct QUILLARK_API FAudioSettingsEventNames
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FString> DynRangeEventNames;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FString> MidnightModeEventNames;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FString> SpeakerChannelEventNames;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FString> MonoMixEventName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FString> AudioOutputSystemEventNames;
};

// Every flag has the negative sense: true hides the element. Equality covers all twelve, so a
// single changed flag makes two values differ.
USTRUCT(BlueprintType)
struct QUILLARK_API FSettingHideUIElements
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideMinimap = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideHealth = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideProficiency = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideConsumable = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideAltFire = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideAdrenalineBar = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideCollectibles = false;

	// The one element hidden by default.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideSessionTime = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideBossHealthBar = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideEnemyHealthBar = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideWeaponTrait = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bHideMultiplayerName = false;

	bool operator==(const FSettingHideUIElements& Other) const = default;
};

// The opposite sense to FSettingHideUIElements: here true shows the reading, and all seven start
// off.
USTRUCT(BlueprintType)
struct QUILLARK_API FSettingShowWindowsPerformance
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShowFPS = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShowCPUPercent = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShowGPUPercent = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShowGPUTemp = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShowGPUClock = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShowVRAM = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bShowNetworkLatency = false;

	bool operator==(const FSettingShowWindowsPerformance& Other) const = default;
};

// Nine separate quality levels, each starting at 3. They are plain integers, so nothing in the
// type limits their range.
USTRUCT(BlueprintType)
struct QUILLARK_API FGraphicsPreset
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 AntiAliasQuality = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 ShadowQuality = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 TextureQuality = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 LODQuality = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 VolumetricFog = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 ReflectionQuality = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 LightingQuality = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 AmbientOcclusion = 3;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 ParticleQuality = 3;

	bool operator==(const FGraphicsPreset& Other) const = default;
};

// One input together with its priority. Equality needs both to match, so the same input at another
// priority counts as a change.
USTRUCT(BlueprintType)
struct QUILLARK_API FActionMappingPriority
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 Priority = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FZRNInputAction InputAction;

	bool operator==(const FActionMappingPriority& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FAxisMappingPriority
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 Priority = 0;

	// Holds an axis in spite of its name, which matches the member in FActionMappingPriority.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FZRNInputAxis InputAction;

	bool operator==(const FAxisMappingPriority& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FKeyboardActionPresets
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName Action;

	// Equality of arrays goes by position: the same inputs in another order are unequal, even
	// though each entry carries its own priority.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FActionMappingPriority> InputAction;

	bool operator==(const FKeyboardActionPresets& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FKeyboardAxisPresets
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName Action;

	// Tells the two directions of an axis apart, so an entry is identified by Action and this flag
	// together and not by Action alone.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bIsPositive = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FAxisMappingPriority> InputAction;

	bool operator==(const FKeyboardAxisPresets& Other) const = default;
};

// A whole keyboard layout. Comparing two of them goes down to the single inputs, so one changed
// priority makes the layouts unequal.
USTRUCT(BlueprintType)
struct QUILLARK_API FKeyMappingPresets
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FKeyboardActionPresets> InputActionPriority;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FKeyboardAxisPresets> InputAxisPriority;

	bool operator==(const FKeyMappingPresets& Other) const = default;
};

// The position is relative to the room, so it means nothing without RoomName.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerDeathLocation
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString RoomName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FVector RoomRelativeLocation = FVector::ZeroVector;

	// Room names compare ignoring case, as FString equality does, while the location must match
	// exactly, without a tolerance.
	bool operator==(const FPlayerDeathLocation& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FCachedWeaponTraitData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 UnlockedLevel = 0;

	// Fraction of the kills needed for the next level.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float NextLevelProgress = 0.0f;

	// Progress is compared as an exact float, so even a rounding difference makes two records
	// unequal.
	bool operator==(const FCachedWeaponTraitData& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FCachedWeaponData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName WeaponName;

	// One entry for each cached trait. Equality also depends on their order, so rebuild the list
	// in a steady order if it is compared with an earlier one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FCachedWeaponTraitData> TraitsData;

	bool operator==(const FCachedWeaponData& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FTimelessTowerData
{
	// Room and phase start at -1, so "nothing reached yet" stays apart from index 0.
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 BestRoom = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 BestPhase = -1;

	// 64 bits wide, as a score may pass the 2,147,483,647 that an int32 can hold. Keep that width
	// wherever the value is passed on.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int64 BestScore = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int64 UsedLeaderboardIndex = 0;

	bool operator==(const FTimelessTowerData& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FMultiplayerPersistentData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 Rank = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 RankPoints = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 ClientRewardTier = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 ClientRewardProgress = 0;

	bool operator==(const FMultiplayerPersistentData& Other) const = default;
};

// Nothing here ties LinkState to the ids: whoever links or unlinks must update them together, or
// the state and the ids contradict each other.
USTRUCT(BlueprintType)
struct QUILLARK_API FKLNLinkData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	EKLNLinkState LinkState = EKLNLinkState::UnLinked;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString LinkedAccountId;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString AccountId;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bIsChild = false;

	bool operator==(const FKLNLinkData& Other) const = default;
};
