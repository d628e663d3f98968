/*
 * Carries out console cheats for one player controller: the debug-key switch, the gamepad hold
 * that opens the debug menu, the developer save game, loadouts and ability grants. Commands look
 * up the controller's pawn, world or save game afresh on each call and return early when the
 * lookup fails. The debug-key choice runs from the per-user settings into bDebugKeysEnabled and
 * from there into the input bindings, so a change to the flag must be followed by
 * UpdateDebugInputBindings. Ability commands meet in GetCheatAbilities for the target and
 * RecordAbility for the inventory's copy.
 */
#include "Game/Debug/CorvainCheatManager.h"

#include "ClassUtil.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Debug/CorvainCheatMessages.h"
#include "Game/Debug/CorvainDebugCameraController.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Misc/ConfigCacheIni.h"
#include "TimerManager.h"
#include "UI/CorvainHUD.h"
#include "UObject/UnrealType.h"

namespace
{
	// InitDebugSettings reads and ToggleDebugInputKeys writes under this same section and key; if
	// the two differed, a toggle would be lost at the next read.
	const TCHAR* const DebugSection = TEXT("Debug");
	const TCHAR* const DebugKeysKey = TEXT("bDebugKeysEnabled");
}

UCorvainCheatManager::UCorvainCheatManager()
{
	DebugCameraControllerClass = ACorvainDebugCameraController::StaticClass();
}

UCorvainCheatManager::UCorvainCheatManager(const FObjectInitializer& ObjectInitializer)
	: UZRNCheatManager(ObjectInitializer)
{
	DebugCameraControllerClass = ACorvainDebugCameraController::StaticClass();
}

UCorvainCheatManager::~UCorvainCheatManager() = default;

void UCorvainCheatManager::InitCheatManager()
{
	Super::InitCheatManager();
	const APlayerController* Controller = GetPlayerController();
	// Before begin play the flag keeps its loaded or default value, and the bindings are left
	// untouched here.
	if (Controller != nullptr && Controller->HasActorBegunPlay())
	{
		InitDebugSettings();
	}
}

APlayerCharacter* UCorvainCheatManager::GetOuterPlayerCharacter() const
{
	// The class default object belongs to no controller, so it is turned away before the lookup.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	const APlayerController* Controller = GetPlayerController();
	// The pawn is read on each call, so the answer follows possession: while the controller holds
	// a pawn of another class the cast gives null and player commands do nothing.
	APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	return IsValid(Player) ? Player : nullptr;
}

UInventory* UCorvainCheatManager::GetPlayerInventory() const
{
	const APlayerCharacter* Player = GetOuterPlayerCharacter();
	return Player != nullptr ? Player->Inventory : nullptr;
}

// TFunctionRef only refers to the caller's lambda, so Action has to run before this returns and
// must not be stored.
void UCorvainCheatManager::WithPlayer(TFunctionRef<void(APlayerCharacter&)> Action) const
{
	if (APlayerCharacter* Player = GetOuterPlayerCharacter())
	{
		Action(*Player);
	}
}

void UCorvainCheatManager::ForEachSelected(int32 Players, TFunctionRef<void(APlayerCharacter&)> Action) const
{
	UWorld* World = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetWorld();
	if (World == nullptr)
	{
		return;
	}
	TArray<APlayerCharacter*> Selected;
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		// The host counts as bit 1 and everyone else as bit 2. With Players = 2 the host gives 1 &
		// 2 = 0 and is skipped, while a client gives 2 & 2 = 2 and is taken; a mask of 0 selects
		// nobody.
		if (IsValid(*It) && ((It->IsHost() ? 1 : 2) & Players) != 0)
		{
			Selected.Add(*It);
		}
	}
	// Gathered first: an action may end a character (a kill), which the iterator must not see.
	for (APlayerCharacter* Player : Selected)
	{
		// Checked again because the action on an earlier character may have ended this one.
		if (IsValid(Player))
		{
			Action(*Player);
		}
	}
}

void UCorvainCheatManager::EditSaveGame(TFunctionRef<void(UCorvainSaveGame&)> Action) const
{
	UCorvainSaveGame* SaveGame = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : UCorvainSaveGame::Get(GetPlayerController());
	if (IsValid(SaveGame))
	{
		Action(*SaveGame);
		// Marked after the action, so the save request covers what the action has just written.
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

// ---- Debug keys.

void UCorvainCheatManager::InitDebugSettings()
{
	bool bEnabled = false;
	// A missing config system or key ends as off, which replaces the field's default of on.
	if (GConfig == nullptr || !GConfig->GetBool(DebugSection, DebugKeysKey, bEnabled, GEditorPerProjectIni))
	{
		bEnabled = false;
	}
	bDebugKeysEnabled = bEnabled;
	UpdateDebugInputBindings();
}

void UCorvainCheatManager::UpdateDebugInputBindings()
{
	const APlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetPlayerController();
	// With no input object there is nothing to switch, but bDebugKeysEnabled keeps the mode for a
	// later call.
	if (Controller == nullptr || Controller->PlayerInput == nullptr)
	{
		return;
	}
	// F10 is the developer's way back into debug keys: it always works.
	const FKey KeepKey(TEXT("F10"));
	// Taken by reference, since the disabled flag has to change in the input object's own array.
	for (FKeyBind& Binding : Controller->PlayerInput->DebugExecBindings)
	{
		if (Binding.Key != KeepKey)
		{
			Binding.bDisabled = !bDebugKeysEnabled;
		}
	}
}

void UCorvainCheatManager::ToggleDebugInputKeys()
{
	bDebugKeysEnabled = !bDebugKeysEnabled;
	if (GConfig != nullptr)
	{
		GConfig->SetBool(DebugSection, DebugKeysKey, bDebugKeysEnabled, GEditorPerProjectIni);
		// Flushing writes the file now, so the choice outlasts a session that ends abruptly; false
		// keeps the settings cached in memory.
		GConfig->Flush(false, GEditorPerProjectIni);
	}
	UpdateDebugInputBindings();
	CorvainCheatMessages::Show(bDebugKeysEnabled ? TEXT("Debug key mode enabled") : TEXT("Debug key mode disabled"),
		bDebugKeysEnabled ? FColor::Green : FColor::Red, 10.f);
}

void UCorvainCheatManager::CheckDebugModeEnabled(EDebugMode& Branches)
{
	Branches = bDebugKeysEnabled ? EDebugMode::Enabled : EDebugMode::Disabled;
}

// Unlike CheckDebugModeEnabled, which reads this object's flag, the static form asks the first
// player controller's cheat manager.
void UCorvainCheatManager::IsDebugModeEnabled(const UObject* WorldContextObject, EDebugMode& Branches)
{
	Branches = AreDebugKeysEnabled(WorldContextObject) ? EDebugMode::Enabled : EDebugMode::Disabled;
}

bool UCorvainCheatManager::AreDebugKeysEnabled(const UObject* WorldContextObject)
{
	// Each step of the chain may be null, and a break anywhere, such as cheats not being enabled,
	// reads as debug keys off.
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const ACorvainPlayerController* Controller = World != nullptr ? Cast<ACorvainPlayerController>(World->GetFirstPlayerController()) : nullptr;
	const UCorvainCheatManager* Cheats = Controller != nullptr ? Cast<UCorvainCheatManager>(Controller->CheatManager) : nullptr;
	return Cheats != nullptr && Cheats->bDebugKeysEnabled;
}

// ---- The gamepad's way into the debug menu.

void UCorvainCheatManager::SetGamepadButtons(bool bFirst, bool bSecond)
{
	GamepadDebugButtonDown[0] = bFirst;
	GamepadDebugButtonDown[1] = bSecond;
}

void UCorvainCheatManager::CheckGamepadDebugButtons(int32 ButtonIndex, bool bDown)
{
	if (ButtonIndex == 0 || ButtonIndex == 1)
	{
		GamepadDebugButtonDown[ButtonIndex] = bDown;
	}
	else
	{
		SetGamepadButtons(false, false);
	}
	const bool bHeld = GamepadDebugButtonDown[0] && GamepadDebugButtonDown[1];
	// Only a change of the combination goes further. A repeated report while both buttons are down
	// would otherwise restart the countdown each time.
	if (bHeld == bGamepadDebugComboHeld)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (bHeld)
	{
		// The engine's SetTimer clears a timer instead of starting one when the rate is zero or
		// less, so that setting opens the menu directly.
		if (DebugMenuHoldThreshold <= 0.f)
		{
			SetGamepadButtons(false, false);
			OpenDebugMenu();
		}
		else if (World != nullptr)
		{
			// The weak lambda does not run once this object is gone. The timer fires once: with
			// the default 0.7, letting go of either button after 0.5 seconds clears it and no menu
			// opens.
			World->GetTimerManager().SetTimer(DebugMenuHoldTimer, FTimerDelegate::CreateWeakLambda(this, [this] { OnDebugMenuHoldElapsed(); }), DebugMenuHoldThreshold, false);
		}
	}
	else if (World != nullptr)
	{
		World->GetTimerManager().ClearTimer(DebugMenuHoldTimer);
	}
	// Stays true after the menu opened, though both buttons were reset. The next press of button 0
	// then gives bHeld = false and clears it, and button 1 after that gives true and starts a new
	// hold.
	bGamepadDebugComboHeld = bHeld;
}

void UCorvainCheatManager::OnDebugMenuHoldElapsed()
{
	UWorld* World = GetWorld();
	if (World != nullptr && World->GetTimerManager().TimerExists(DebugMenuHoldTimer))
	{
		World->GetTimerManager().ClearTimer(DebugMenuHoldTimer);
	}
	DebugMenuHoldTimer.Invalidate();
	// The combination has to be pressed anew.
	SetGamepadButtons(false, false);
	OpenDebugMenu();
}

void UCorvainCheatManager::OpenDebugMenu()
{
	APlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetPlayerController();
	if (const ADebugCameraController* Camera = Cast<ADebugCameraController>(Controller))
	{
		// While the debug camera is active, the controller to stop is the one it took over from.
		Controller = Camera->OriginalControllerRef;
	}
	if (!IsValid(Controller))
	{
		return;
	}
	Controller->StopMovement();
	// The HUD's debug-menu hook opens nothing in our builds; the stop is what a player notices.
	CorvainCheatMessages::Log(TEXT("Debug menu opened"));
}

// ---- Blueprint cheats.

void UCorvainCheatManager::BPCheat(FName EventName)
{
	UFunction* Function = EventName.IsNone() ? nullptr : FindFunction(EventName);
	// NumParms counts a return value too, so a function that returns something is refused as well.
	// This is what allows ProcessEvent to be given no parameter block.
	if (Function == nullptr || Function->NumParms != 0)
	{
		return;
	}
	ProcessEvent(Function, nullptr);
}

// ---- The developer save game.

void UCorvainCheatManager::SetDeveloperSaveGame()
{
	UCorvainSaveGame* SaveGame = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : UCorvainSaveGame::Get(GetPlayerController());
	if (!IsValid(SaveGame))
	{
		return;
	}
	for (const FName& Flag : DeveloperFlags)
	{
		SaveGame->SetFlag(Flag);
	}
	GiveHeldAbilitiesAtLevelTwo();
	// Raised last, so a Blueprint handler runs after the flags and ability grants and can build on
	// them or override them.
	ReceiveSetDeveloperSaveGame(SaveGame);
}

void UCorvainCheatManager::ClearDeveloperSaveGame()
{
	UCorvainSaveGame* SaveGame = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : UCorvainSaveGame::Get(GetPlayerController());
	if (!IsValid(SaveGame))
	{
		return;
	}
	for (const FName& Flag : DeveloperFlags)
	{
		SaveGame->ClearFlag(Flag);
	}
	// The reset comes before the Blueprint event, so whatever its handler grants is not wiped
	// again.
	ResetAbilitiesToDefaults();
	ReceiveClearDeveloperSaveGame(SaveGame);
}

// ---- Loadouts.

void UCorvainCheatManager::SetLastLoadout()
{
	// -1 means no loadout was stored; 0 is a usable index.
	if (LastLoadoutIndex != -1)
	{
		SetLoadout(LastLoadoutIndex);
		return;
	}
	CorvainCheatMessages::Show(TEXT("No saved last loadout. Apply one from F6 menu"), FColor::Red, 3.f);
}

void UCorvainCheatManager::SetLastLoadoutIndex(int32 NewLastLoadoutIndex)
{
	LastLoadoutIndex = NewLastLoadoutIndex;
	// SaveConfig stores this object's other Config properties along with the index, under the
	// class's own section and not the "Debug" one that InitDebugSettings reads.
	SaveConfig();
}

void UCorvainCheatManager::TriggerCrash()
{
	CorvainCheatMessages::Log(TEXT("TriggerCrash refused: our builds have no crash command"));
}

// ---- Abilities.

UPlayerAbilitySystemComponent* UCorvainCheatManager::GetCheatAbilities() const
{
	const APlayerCharacter* Player = GetOuterPlayerCharacter();
	UPlayerAbilitySystemComponent* Abilities = Player != nullptr ? Cast<UPlayerAbilitySystemComponent>(Player->AbilitySystemComponent) : nullptr;
	return IsValid(Abilities) ? Abilities : nullptr;
}

void UCorvainCheatManager::RecordAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const
{
	if (UInventory* Inventory = GetPlayerInventory())
	{
		// A class outside UGameplayAbility_Corvain, or none, is handed to the inventory as an
		// empty class with the level unchanged.
		const bool bGameAbility = AbilityClass.Get() != nullptr && AbilityClass->IsChildOf(UGameplayAbility_Corvain::StaticClass());
		Inventory->SaveAbility(bGameAbility ? AbilityClass : TSubclassOf<UGameplayAbility>(), Level);
	}
}

void UCorvainCheatManager::GiveAndRecord(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const
{
	UPlayerAbilitySystemComponent* Abilities = GetCheatAbilities();
	// Without an ability component nothing is recorded either, so the inventory gets no entry for
	// a grant that was not made.
	if (Abilities == nullptr)
	{
		return;
	}
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = AbilityClass.Get();
	Info.AbilityLevel = Level;
	UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info);
	RecordAbility(AbilityClass, Level);
}

void UCorvainCheatManager::GiveHeldAbilitiesAtLevelTwo() const
{
	UPlayerAbilitySystemComponent* Abilities = GetCheatAbilities();
	if (Abilities == nullptr)
	{
		return;
	}
	// Granting replaces specs; walk the classes, not the list being changed.
	TArray<TSubclassOf<UGameplayAbility>> Held;
	for (const FGameplayAbilitySpec& Spec : Abilities->GetActivatableAbilities())
	{
		if (Spec.Ability != nullptr)
		{
			Held.Add(Spec.Ability->GetClass());
		}
	}
	for (const TSubclassOf<UGameplayAbility>& AbilityClass : Held)
	{
		GiveAndRecord(AbilityClass, 2);
	}
}

void UCorvainCheatManager::ResetAbilitiesToDefaults() const
{
	UPlayerAbilitySystemComponent* Abilities = GetCheatAbilities();
	if (Abilities == nullptr)
	{
		return;
	}
	// Cleared first, because granting the default set alone would leave abilities from outside it
	// in place.
	Abilities->ClearAllAbilities();
	UCorvainAbilitySystemComponent::GrantCorvainAbilities(Abilities, Abilities->DefaultAbilitySet);
	TArray<TPair<TSubclassOf<UGameplayAbility>, int32>> Granted;
	for (const FGameplayAbilitySpec& Spec : Abilities->GetActivatableAbilities())
	{
		if (Spec.Ability != nullptr)
		{
			// The level comes from the spec just granted, so the inventory records what the player
			// really holds. The pairs are copied out so that recording does not run while the spec
			// list is being walked.
			Granted.Emplace(Spec.Ability->GetClass(), Spec.Level);
		}
	}
	for (const TPair<TSubclassOf<UGameplayAbility>, int32>& Entry : Granted)
	{
		RecordAbility(Entry.Key, Entry.Value);
	}
}

void UCorvainCheatManager::GivePlayerAbility(const FString& ClassName, int32 Level)
{
	UClass* Class = FClassUtil::GetClassByName(ClassName, true);
	// An unknown name, or a class that is not an ability, ends the command before anything is
	// granted.
	if (Class == nullptr || !Class->IsChildOf(UGameplayAbility::StaticClass()))
	{
		return;
	}
	// Only negative levels are replaced: -1 becomes 2, while 0 and 5 are passed on as typed.
	GiveAndRecord(Class, Level < 0 ? 2 : Level);
}

void UCorvainCheatManager::MaxPlayerAbilities()
{
	GiveHeldAbilitiesAtLevelTwo();
}

void UCorvainCheatManager::ResetPlayerAbilities()
{
	ResetAbilitiesToDefaults();
}
