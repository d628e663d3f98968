// The save game's input operations: input and pad types, cursors, first-time screens and input actions.
#include "CorvainSaveGame.h"

#include "CorvainConsoleVariables.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "UI/CorvainHUD.h"

// Input devices, input bindings, persistent flags, progress and the queries of the save game.

namespace
{
// The first local player's HUD, while it lives, tells every game widget of the world.
void TellHUDWidgetsControllerChanged(UObject* WorldContextObject)
{
	// IsValid also turns down a HUD that is already marked for destruction, not just a null one.
	if (IsValid(ACorvainHUD::Get(WorldContextObject)))
	{
		ACorvainHUD::HUDControllerSettingsChanged(WorldContextObject);
	}
}

	// Flags that a borrowed state (a daily challenge, a co-op visit) hands on to the player's own.
	bool SurvivesBorrowedState(FName Flag)
	{
		// Compared as text and without regard to case, just as FName itself compares. The listed
		// words must open the flag's name, so "CoopBossA" matches and "MyCoopBoss" does not, while
		// the two in the last line may stand anywhere.
		const FString Text = Flag.ToString();
		static const TCHAR* const Prefixes[] = {TEXT("SunOrnamentFound"), TEXT("clarity_used"), TEXT("MaxAdrenalineCompleted"), TEXT("FieldMedic"),
			TEXT("CoopBoss"), TEXT("CoopElite"), TEXT("CurseMastery__BP_ColKey_SanityLoss_C"), TEXT("consumable_used__")};
		for (const TCHAR* Prefix : Prefixes)
		{
			if (Text.StartsWith(Prefix, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return Text.Contains(TEXT("cipherglyph"), ESearchCase::IgnoreCase) || Text.Contains(TEXT("BP_ColCur_Clarity_C"), ESearchCase::IgnoreCase);
	}

	// Keeps one entry per name, ignoring case. A match is overwritten where it stands, so the
	// order of the bindings does not change; only a new name goes to the end.
	template <typename BindingType, typename NameOf>
	void AddOrReplaceBinding(TArray<BindingType>& Bindings, const BindingType& Binding, NameOf GetName)
	{
		for (BindingType& Existing : Bindings)
		{
			if (GetName(Existing).Equals(GetName(Binding), ESearchCase::IgnoreCase))
			{
				Existing = Binding;
				return;
			}
		}
		Bindings.Add(Binding);
	}

	// Removes every entry with the name and reports whether there was one, so that the callers
	// mark the save dirty only after a real change.
	template <typename BindingType, typename NameOf>
	bool RemoveBindings(TArray<BindingType>& Bindings, const FString& Name, NameOf GetName)
	{
		return Bindings.RemoveAll([&](const BindingType& Binding) { return GetName(Binding).Equals(Name, ESearchCase::IgnoreCase); }) > 0;
	}

	const FString& ActionNameOf(const FZRNInputAction& Action) { return Action.ActionName; }
	const FString& AxisNameOf(const FZRNInputAxis& Axis) { return Axis.AxisName; }

	template <typename BindingType>
	void RebuildKey(BindingType& Binding)
	{
		// Only an invalid key is rebuilt from its stored name, so running this again leaves good
		// keys as they are.
		if (!Binding.Key.IsValid())
		{
			Binding.Key = FKey(FName(*Binding.KeyName));
		}
	}
}

// ---------------------------------------------------------------------------------------------
// Input devices

void UCorvainSaveGame::SetInputType(UObject* WorldContextObject, FKey InputKey)
{
	// Only notes which device was used last. The switch itself happens in UpdateInputDevice, which
	// compares this note with bIsControllerUsed.
	if (bTrackInputType)
	{
		bLastInputGamepad = InputKey.IsGamepadKey();
	}
}

void UCorvainSaveGame::SetGamepadType(UObject* WorldContextObject, EControllerVendor NewControllerVendor)
{
	// None means no pad is in use. ControllerVendor keeps its old value, so a later call with that
	// same vendor ends at the equality test below.
	if (NewControllerVendor == EControllerVendor::None)
	{
		bIsControllerUsed = false;
		TransmitInputType(WorldContextObject);
		return;
	}
	// The same vendor again is no change, which avoids a needless broadcast and save.
	if (NewControllerVendor == ControllerVendor)
	{
		return;
	}
	ControllerVendor = NewControllerVendor;
	bIsTavonixControllerUsed = NewControllerVendor == EControllerVendor::Unidentified || NewControllerVendor == EControllerVendor::Sandor
		|| NewControllerVendor == EControllerVendor::Sandor_QV4;
	TransmitInputType(WorldContextObject);
}

// The common end of each device change: picks the controller preset or warns about it, then tells
// the HUD widgets and listeners and marks the save dirty. Callers set bIsControllerUsed and
// ControllerVendor beforehand, since everything here reads them.
void UCorvainSaveGame::TransmitInputType(UObject* WorldContextObject)
{
	// Brings the last input in line with the device now in use; otherwise the next
	// UpdateInputDevice would see a difference and switch back.
	bLastInputGamepad = bIsControllerUsed;
	if (bIsControllerUsed)
	{
		if (AutochangeControllerPreset)
		{
			// Only the vendor Sandor itself selects schema 0; every other value selects 1. The
			// index is set first so that UpdateControllerRebindings runs with the new schema in
			// place.
			ControllerSchemaIndex = ControllerVendor == EControllerVendor::Sandor ? 0 : 1;
			UpdateControllerRebindings();
		}
		else if (ShowControllerWarning)
		{
			if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UGameplayStatics::GetPlayerController(WorldContextObject, 0)))
			{
				Controller->WarningNewController(this);
			}
		}
	}
	TellHUDWidgetsControllerChanged(WorldContextObject);
	ControllerChanged.Broadcast();
	MarkAsDirty(ESavePriority::High);
}

void UCorvainSaveGame::UpdateInputDevice(UObject* WorldContextObject)
{
	// Taken before TransmitInputType, which makes the two flags equal; a comparison made later
	// would miss the change.
	const bool bDeviceChanged = bLastInputGamepad != bIsControllerUsed;
	if (bDeviceChanged)
	{
		bIsControllerUsed = bLastInputGamepad;
		TransmitInputType(WorldContextObject);
		// The character is looked up only on a switch to the pad, so the alt-fire toggle exit is
		// not broadcast on a switch to keyboard and mouse.
		APlayerCharacter* Character = bIsControllerUsed ? Cast<APlayerCharacter>(UGameplayStatics::GetPlayerCharacter(WorldContextObject, 0)) : nullptr;
		if (Character)
		{
			Character->TryAltFireToggleExit.Broadcast();
		}
	}
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UGameplayStatics::GetPlayerController(WorldContextObject, 0));
	if (!Controller)
	{
		return;
	}
	// Runs on every call, changed device or not, because the cursor also depends on the game
	// state. On a change the new cursor is set before OnInputTypeChanged reaches its listeners.
	Controller->SelectMouseCursorStyle(ChooseCursorStyle(WorldContextObject));
	if (bDeviceChanged)
	{
		Controller->OnInputTypeChanged.Broadcast();
	}
}

EMouseCursorStyle UCorvainSaveGame::ChooseCursorStyle(const UObject* WorldContextObject) const
{
	// The game-over screen takes no mouse input; no screen manager stands here to show the
	// challenge's game-over screen that would.
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	// A missing game state counts as "not game over", so keyboard and mouse then get their stored
	// style.
	if (bIsControllerUsed || (GameState && GameState->GetCurrentGameState() == EGameState::GameOver))
	{
		return EMouseCursorStyle::Disabled;
	}
	return CursorStyleKBM;
}

void UCorvainSaveGame::ChangeKBMCursorStyle(EMouseCursorStyle NewMouseCursorStyle)
{
	CursorStyleKBM = NewMouseCursorStyle;
}

void UCorvainSaveGame::ResetFirstTimeEnterUIs()
{
	bFirstSuitUIEnter = true;
	bFirstShipUIEnter = true;
	bFirstChallengeScreenUIEnter = true;
}

// ---------------------------------------------------------------------------------------------
// Input bindings

void UCorvainSaveGame::AddInputAction(const FZRNInputAction& InputAction)
{
	AddOrReplaceBinding(InputActions, InputAction, ActionNameOf);
	MarkAsDirty(ESavePriority::High);
}

void UCorvainSaveGame::AddInputAxis(const FZRNInputAxis& InputAxis)
{
	AddOrReplaceBinding(InputAxes, InputAxis, AxisNameOf);
	MarkAsDirty(ESavePriority::High);
}

void UCorvainSaveGame::RemoveInputAction(const FString& InputActionName)
{
	if (RemoveBindings(InputActions, InputActionName, ActionNameOf))
	{
		MarkAsDirty(ESavePriority::High);
	}
}

void UCorvainSaveGame::RemoveInputAxis(const FString& InputAxisName)
{
	if (RemoveBindings(InputAxes, InputAxisName, AxisNameOf))
	{
		MarkAsDirty(ESavePriority::High);
	}
}

// Covers the loaded actions and axes as well as both lists of the custom keyboard preset.
// ApplySettings calls it last. It does not mark the save dirty, since the keys come from names
// that are already stored.
void UCorvainSaveGame::RebuildMissingInputKeyOnLoad()
{
	for (FZRNInputAction& Action : InputActions)
	{
		RebuildKey(Action);
	}
	for (FZRNInputAxis& Axis : InputAxes)
	{
		RebuildKey(Axis);
	}
	for (FKeyboardActionPresets& Preset : CustomKeyboardPreset.InputActionPriority)
	{
		for (FActionMappingPriority& Mapping : Preset.InputAction)
		{
			RebuildKey(Mapping.InputAction);
		}
	}
	for (FKeyboardAxisPresets& Preset : CustomKeyboardPreset.InputAxisPriority)
	{
		for (FAxisMappingPriority& Mapping : Preset.InputAction)
		{
			RebuildKey(Mapping.InputAction);
		}
	}
}

// Sends the same two notices as TransmitInputType, but changes no device state and does not mark
// the save dirty.
void UCorvainSaveGame::OnInputBindingsUpdated(UObject* WorldContextObject)
{
	TellHUDWidgetsControllerChanged(WorldContextObject);
	ControllerChanged.Broadcast();
}

// ---------------------------------------------------------------------------------------------
// Persistent flags

bool UCorvainSaveGame::GetFlag(FName Flag) const
{
	// Looks in the state being played, which may be a borrowed one; GetFlagNonTransient asks the
	// player's own.
	return GameState.GameplayFlags.Contains(Flag);
}

bool UCorvainSaveGame::GetFlagNonTransient(FName Flag) const
{
	return bStateBorrowed ? InitialGameState.GameplayFlags.Contains(Flag) : GetFlag(Flag);
}

// Adds the flag to the state in play and, during a borrowed state, also to the player's own if it
// is of a surviving kind. Returns true if either list grew.
bool UCorvainSaveGame::SetFlag(FName Flag)
{
	if (Flag.IsNone())
	{
		return false;
	}
	bool bGrew = false;
	if (!GameState.GameplayFlags.Contains(Flag))
	{
		GameState.GameplayFlags.Add(Flag);
		bGrew = true;
	}
	// Checked apart from the first list: a surviving flag that the borrowed state already had can
	// still be new to the player's own, and then it is saved and broadcast as well.
	if (bStateBorrowed && SurvivesBorrowedState(Flag) && !InitialGameState.GameplayFlags.Contains(Flag))
	{
		InitialGameState.GameplayFlags.Add(Flag);
		bGrew = true;
	}
	if (bGrew)
	{
		MarkAsDirty(ESavePriority::High);
		OnFlagChanged.Broadcast(this, Flag);
	}
	return bGrew;
}

// Works on the state in play only; a copy of the flag in InitialGameState stays, and
// GetFlagNonTransient still finds it while the state is borrowed.
bool UCorvainSaveGame::ClearFlag(FName Flag)
{
	// Remove keeps the order the remaining flags were added in.
	const bool bRemoved = GameState.GameplayFlags.Remove(Flag) > 0;
	if (bRemoved)
	{
		MarkAsDirty(ESavePriority::High);
		OnFlagChanged.Broadcast(this, Flag);
	}
	return bRemoved;
}

void UCorvainSaveGame::ClearAllFlags()
{
	// Quiet, unlike ClearFlag: no OnFlagChanged is sent and the save is not marked dirty.
	GameState.GameplayFlags.Empty();
}

const TArray<FName> UCorvainSaveGame::TutorialFlags = {TEXT("FirstPlay"), TEXT("FirstTimeSecondPlay"), TEXT("LockOnEnabled"), TEXT("CombatEnabled"),
	TEXT("StartWithWeaponProficiency"), TEXT("PistolIntro"), TEXT("AltFireUnlocked"), TEXT("MistIntroduced")};

void UCorvainSaveGame::SetAllTutorialFlag()
{
	for (const FName& Flag : TutorialFlags)
	{
		if (!GetFlag(Flag))
		{
			SetFlag(Flag);
		}
	}
}

bool UCorvainSaveGame::SetFlagInContext(const UObject* WorldContextObject, FName Flag)
{
	// Without a save game for the context the result is false, the same answer as for a flag that
	// was already set.
	UCorvainSaveGame* Save = Get(WorldContextObject);
	return Save && Save->SetFlag(Flag);
}

bool UCorvainSaveGame::ClearFlagInContext(const UObject* WorldContextObject, FName Flag)
{
	UCorvainSaveGame* Save = Get(WorldContextObject);
	return Save && Save->ClearFlag(Flag);
}

// ---------------------------------------------------------------------------------------------
// Progress

void UCorvainSaveGame::AddFutureMetaModifier(FName MetaModifierName)
{
	// Each name waits at most once; an empty name or a duplicate leaves the save clean.
	if (MetaModifierName.IsNone() || InventoryData.FutureMetaModifiers.Contains(MetaModifierName))
	{
		return;
	}
	InventoryData.FutureMetaModifiers.Add(MetaModifierName);
	MarkAsDirty(ESavePriority::High);
}

// Hands the waiting names over once: they are copied out and the stored list is emptied, so a
// second call returns nothing. The output is reset first, so the caller never sees names left over
// from earlier use.
void UCorvainSaveGame::PopFutureMetaModifiers(TArray<FName>& OutMetaModifiers)
{
	OutMetaModifiers.Reset();
	if (InventoryData.FutureMetaModifiers.IsEmpty())
	{
		return;
	}
	OutMetaModifiers.Append(InventoryData.FutureMetaModifiers);
	InventoryData.FutureMetaModifiers.Empty();
	MarkAsDirty(ESavePriority::High);
}

void UCorvainSaveGame::CacheWeaponTraitsProgress(FName WeaponName, const FInventoryWeaponTraitData& NewData, int32 KillCount)
{
	// The trait's own name follows the weapon's name and one separator.
	const FString TraitText = NewData.Name.ToString();
	// For weapon "Pistol" and trait "Pistol_Damage" this is 13 - 6 - 1 = 6, and the last six
	// characters are "Damage". A trait name too short to leave a rest is stored under None.
	const int32 ShortLength = TraitText.Len() - WeaponName.ToString().Len() - 1;
	const FName ShortName = ShortLength >= 1 ? FName(*TraitText.Right(ShortLength)) : FName(NAME_None);
	const float Progress = static_cast<float>(NewData.NextLevelProgress) / static_cast<float>(KillCount);

	// Finds or creates the weapon's entry, then the trait's entry inside it, so repeated calls
	// update one record. Adding a trait does not move the weapon array, so the Weapon pointer
	// stays good.
	FCachedWeaponData* Weapon = WeaponTraitsProgress.FindByPredicate([WeaponName](const FCachedWeaponData& Data) { return Data.WeaponName == WeaponName; });
	if (!Weapon)
	{
		Weapon = &WeaponTraitsProgress.AddDefaulted_GetRef();
		Weapon->WeaponName = WeaponName;
	}
	FCachedWeaponTraitData* Trait = Weapon->TraitsData.FindByPredicate([ShortName](const FCachedWeaponTraitData& Data) { return Data.Name == ShortName; });
	if (!Trait)
	{
		Trait = &Weapon->TraitsData.AddDefaulted_GetRef();
		Trait->Name = ShortName;
	}
	Trait->UnlockedLevel = NewData.UnlockedLevel;
	Trait->NextLevelProgress = Progress;
	// Low priority, whereas the bindings, flags and modifiers in this group of methods ask for
	// High.
	MarkAsDirty(ESavePriority::Low);
}

// ---------------------------------------------------------------------------------------------
// Queries

void UCorvainSaveGame::GetDefaultAimDirections(bool& bInvertX, bool& bInvertY) const
{
	bInvertX = false;
	bInvertY = false;
}

bool UCorvainSaveGame::IsMotionBlurAllowed() const
{
	return CorvainConsoleVariables::CVarMotionBlurAllowed.GetValueOnAnyThread();
}

// The result is a percentage of full size, and 100 is the answer wherever the real figure cannot
// be found.
float UCorvainSaveGame::GetScreenResolutionScaling(UObject* WorldContextObject) const
{
	if (!IsValid(WorldContextObject))
	{
		return 100.0f;
	}
	const UGameUserSettings* Settings = GEngine ? GEngine->GetGameUserSettings() : nullptr;
	switch (ScreenOptimisation)
	{
	case EScreenOptimisation::ResolutionScaling:
		return Settings ? Settings->GetResolutionQuality() : 100.0f;
	case EScreenOptimisation::DLSS:
		// Fixed figures per mode instead of a query: Quality at 66.6 turns a width of 3840 into
		// about 2557 rendered pixels. Off falls to the default, 100.
		switch (DLSS)
		{
		case EDLSSMode::Performance: return 50.0f;
		case EDLSSMode::Balanced: return 58.0f;
		case EDLSSMode::Quality: return 66.6f;
		case EDLSSMode::UltraPerformance: return 33.3f;
		default: return 100.0f;
		}
	case EScreenOptimisation::XeSS:
	case EScreenOptimisation::FSR:
	case EScreenOptimisation::NIS:
	{
		// For these three the scale is read back from the engine's variable, so it shows what is
		// in force now and not the stored mode.
		const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"));
		return Variable ? Variable->GetFloat() : 100.0f;
	}
	default:
		// Dynamic resolution never scales a headless frame: it stays at full size.
		return 100.0f;
	}
}

// Example: PosX 1800 on a 1920 by 1080 view, both aspect ratios 16:9, midpoint 960 and widget
// width 200. X stays 1800, Half is 960, Quarter 480, FromMiddle 840 - 480 = 360, Push 0.75 * 200 =
// 150, and the widget lands at 1650.
float UCorvainSaveGame::GetCollectibleDiscoveryHorizontalPosition(float PosX, float SizeX, float SizeY, float RenderAspectRatio, float UIAspectRatio,
	float DefaultWidthMidPoint, float WidgetSizeX) const
{
	// Rescales the position from the given size to the render width: 960 of 1920 becomes 1280 when
	// the render width is 2560.
	const float X = RenderAspectRatio / (SizeX / SizeY) * PosX;
	const float RenderWidth = SizeY * RenderAspectRatio;
	const float Half = RenderWidth * 0.5f;
	const float Quarter = Half * 0.5f;
	// Nothing moves in the middle half of the view; towards an edge the push grows to a widget's width.
	const float FromMiddle = FMath::Abs(Half - X) - Quarter;
	const float Push = (FromMiddle > 0.0f ? FromMiddle / Quarter : 0.0f) * WidgetSizeX;
	// The push always points inwards, to the right in the left half and to the left in the right
	// half, which keeps the widget off the edge.
	const float Placed = X < DefaultWidthMidPoint ? X + Push : X - Push;
	// If the UI is narrower than the picture, the position is made relative to the UI's left edge:
	// at height 1080, a 2560 wide picture with a 1920 wide UI takes off 320.
	return UIAspectRatio >= RenderAspectRatio ? Placed : Placed - (RenderWidth - SizeY * UIAspectRatio) * 0.5f;
}
