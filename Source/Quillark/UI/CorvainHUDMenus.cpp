// The HUD's visibility decision and its menus: the gate, the openers and their close handlers.
#include "UI/CorvainHUD.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "Engine/Engine.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "UI/CorvainTutorialPanel.h"
#include "UI/GameHUDWidget.h"
#include "UI/PauseMenu.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UI/PhotoModeInterface.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

namespace
{
	// A pause-menu close adds this much; above the limit the collection purges fully, so a
	// second close within about two seconds does.
	constexpr float GarbageCollectionPressurePerClose = 6.f;
	// The comparison is strictly greater. A close from zero gives 6 and stays below; the next
	// needs more than 4 left over, for example 4.5 + 6 = 10.5.
	constexpr float GarbageCollectionFullPurgePressure = 10.f;

	// Handlers are bound and removed by these names, so each must match its method's name exactly.
	// The compiler does not check this, and renaming a method without its string breaks the
	// binding.
	const FName PauseMenuExitName(TEXT("PauseMenuExit"));
	const FName PauseMenuDestroyedName(TEXT("PauseMenuDestroyed"));
	const FName SystemMenuExitName(TEXT("SystemMenuExit"));
	const FName SystemMenuDestroyedName(TEXT("SystemMenuDestroyed"));
	const FName PhotoModeMenuExitName(TEXT("PhotoModeMenuExit"));
	const FName PhotoModeMenuDestroyedName(TEXT("PhotoModeMenuDestroyed"));

	// Read at each close, so a change at runtime applies from the next close on.
	TAutoConsoleVariable<float> CVarMenuOpenDelay(TEXT("Corvain.MenuOpenDelay"), 0.5f, TEXT("Corvain menu open delay after closing suit/options menu (in seconds)"));
}

// Each of these conditions can hide the HUD by itself, and all must clear before it shows again.
bool ACorvainHUD::IsHUDEnabled() const
{
	if (!bShowHUD || HUDDisableCount > 0 || HiddenHUDTags.Num() > 0 || !bBiomeReady)
	{
		return false;
	}
	// Without a cached player there is no tag to check, so the HUD counts as enabled.
	return CachedPlayer == nullptr || !CachedPlayer->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_HUD_Off);
}

// Stricter than IsHUDEnabled: whatever hides the whole HUD hides the combat part too.
bool ACorvainHUD::IsCombatHUDEnabled() const
{
	if (!IsHUDEnabled() || CombatHUDDisableCount > 0)
	{
		return false;
	}
	return CachedPlayer == nullptr || !CachedPlayer->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_HUD_CombatOff);
}

// Calls nest. After two disables, one enable leaves the count at 1 and the HUD hidden; the second
// brings it back.
void ACorvainHUD::DisableHUD()
{
	++HUDDisableCount;
	UpdateHUDVisibility();
}

void ACorvainHUD::EnableHUD()
{
	// The floor at 0 absorbs an unmatched enable. At -1, the next disable would only return the
	// count to 0 and hide nothing.
	HUDDisableCount = FMath::Max(HUDDisableCount - 1, 0);
	UpdateHUDVisibility();
}

void ACorvainHUD::DisableCombatHUD()
{
	++CombatHUDDisableCount;
	UpdateHUDVisibility();
}

void ACorvainHUD::EnableCombatHUD()
{
	CombatHUDDisableCount = FMath::Max(CombatHUDDisableCount - 1, 0);
	UpdateHUDVisibility();
}

// Lets separate systems hide the HUD under their own names. Showing one tag lifts only that
// reason, and the HUD stays hidden while another tag remains.
void ACorvainHUD::ShowHUDByTag(FName Tag, bool bNewShowHUD)
{
	if (Tag.IsNone())
	{
		return;
	}
	if (bNewShowHUD)
	{
		HiddenHUDTags.Remove(Tag);
	}
	else
	{
		HiddenHUDTags.Add(Tag);
	}
	UpdateHUDVisibility();
}

void ACorvainHUD::UpdateHUDVisibility()
{
	if (IsValid(HUDWidget))
	{
		// Hidden, unlike Collapsed, keeps the widget's space in the layout.
		HUDWidget->SetVisibility(IsHUDEnabled() ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
	}
}

// The general gate: play must be active, the cooldown over, no fade running and the game in its
// normal state.
bool ACorvainHUD::CanOpenMenu() const
{
	if (!bHUDGameplayActive || MenuOpenDelayLeft > 0.f || UZRNScreenBlueprintLibrary::IsScreenFading())
	{
		return false;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState == nullptr || GameState->GetCurrentGameState() != EGameState::Game)
	{
		return false;
	}
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	if (Screens == nullptr)
	{
		return false;
	}
	const FZRNScreenEntry Top = Screens->GetTopmostScreen();
	// A menu may open over an empty screen stack, the debug HUD or a tutorial panel; any other
	// topmost screen refuses it.
	return !Top.IsValid() || Top.IsA(DebugHUDWidgetClass.Get()) || Top.IsA(UCorvainTutorialPanel::StaticClass());
}

// Narrower than CanOpenMenu: it looks at neither the game state nor the topmost screen, but
// refuses a class that is already open. Its check for a screen manager is what lets the openers
// use that pointer without testing it again.
bool ACorvainHUD::CanOpenMenuClass(TSubclassOf<UPauseMenu> MenuClass) const
{
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	return bHUDGameplayActive && MenuOpenDelayLeft <= 0.f && MenuClass.Get() != nullptr && Screens != nullptr && !Screens->HasScreenByClass(MenuClass.Get());
}

bool ACorvainHUD::OpenPauseMenu()
{
	// The gate must be evaluated first, because OpenPauseTypeMenu uses the screen manager
	// unchecked. The hub hears of the menu only once it has really opened.
	if (!CanOpenMenuClass(PauseMenuClass) || OpenPauseTypeMenu(PauseMenuClass, PauseMenuExitName, PauseMenuDestroyedName) == nullptr)
	{
		return false;
	}
	if (UPlayerHUDInfo* Hub = PlayerOwner != nullptr ? PlayerOwner->FindComponentByClass<UPlayerHUDInfo>() : nullptr)
	{
		Hub->NotifyPauseMenuOpened();
	}
	return true;
}

bool ACorvainHUD::OpenSystemMenu()
{
	// Short-circuiting matters here: the menu is created only after both checks have passed.
	return bSystemMenuEnabled && CanOpenMenuClass(SystemMenuClass) && OpenPauseTypeMenu(SystemMenuClass, SystemMenuExitName, SystemMenuDestroyedName) != nullptr;
}

bool ACorvainHUD::OpenPhotoModeMenu()
{
	if (!CanOpenMenuClass(PhotoModeMenuClass) || UCorvainGameplayStatics::IsPhotoModeRestricted(this))
	{
		return false;
	}
	UZRNScreenWidget* Screen = OpenPauseTypeMenu(PhotoModeMenuClass, PhotoModeMenuExitName, PhotoModeMenuDestroyedName);
	if (Screen != nullptr && Screen->GetClass()->ImplementsInterface(UPhotoModeInterface::StaticClass()))
	{
		// The Execute_ form also works when a Blueprint implements the interface, where a direct
		// call on a cast pointer would not.
		IPhotoModeInterface::Execute_SetEnteredState(Screen, false);
	}
	return Screen != nullptr;
}

// Pushes its screen directly instead of going through OpenPauseTypeMenu, so no close handlers are
// bound and the player is not notified.
bool ACorvainHUD::OpenPeripheralDisconnect(EPeripheralType PeripheralType)
{
	if (!CanOpenMenuClass(PeripheralDisconnectClass))
	{
		return false;
	}
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	UPeripheralDisconnectWidget* Screen = Cast<UPeripheralDisconnectWidget>(Screens->PushScreenByClass(PeripheralDisconnectClass.Get(), PlayerOwner));
	if (Screen == nullptr)
	{
		return false;
	}
	Screen->PeripheralType = PeripheralType;
	return true;
}

// Opens a menu and ties its closing to the two named handlers. Callers must have passed
// CanOpenMenuClass, and null means that no screen was made.
UZRNScreenWidget* ACorvainHUD::OpenPauseTypeMenu(TSubclassOf<UPauseMenu> MenuClass, FName ExitHandler, FName DestroyedHandler)
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	const UZRNScreenWidget* Open = Screens->GetScreenByClass(UPauseMenu::StaticClass());
	// When a pause menu is already up, the new one takes its place under the same screen name
	// instead of stacking on top of it.
	UZRNScreenWidget* Screen = Open != nullptr ? Screens->ReplaceScreenByClass(MenuClass.Get(), PlayerOwner, Open->GetScreenName(), -1) : Screens->PushScreenByClass(MenuClass.Get(), PlayerOwner);
	if (Screen == nullptr)
	{
		return nullptr;
	}
	FScriptDelegate Exit;
	Exit.BindUFunction(this, ExitHandler);
	// AddUnique keeps a handler from being bound twice if the same screen object comes back, which
	// would run the close steps twice.
	Screen->OnScreenExit.AddUnique(Exit);
	FScriptDelegate Destroyed;
	Destroyed.BindUFunction(this, DestroyedHandler);
	Screen->OnScreenDestroyed.AddUnique(Destroyed);
	NotifyMenuOpened(MenuClass.Get());
	return Screen;
}

// Reports to both the cached player and the first-person pawn, since either can exist without the
// other.
void ACorvainHUD::NotifyMenuOpened(UClass* MenuClass)
{
	if (IsValid(CachedPlayer))
	{
		CachedPlayer->HUDMenuOpened(MenuClass);
	}
	if (AFirstPersonPlayerCharacter* FirstPerson = PlayerOwner != nullptr ? Cast<AFirstPersonPlayerCharacter>(PlayerOwner->GetPawn()) : nullptr)
	{
		FirstPerson->HUDMenuOpened(MenuClass);
	}
}

// Counterpart of NotifyMenuOpened. The pawn is looked up afresh, so it may differ from the one
// told about the opening.
void ACorvainHUD::NotifyMenuClosed(UClass* MenuClass)
{
	if (IsValid(CachedPlayer))
	{
		CachedPlayer->HUDMenuClosed(MenuClass);
	}
	if (AFirstPersonPlayerCharacter* FirstPerson = PlayerOwner != nullptr ? Cast<AFirstPersonPlayerCharacter>(PlayerOwner->GetPawn()) : nullptr)
	{
		FirstPerson->HUDMenuClosed(MenuClass);
	}
}

void ACorvainHUD::StartMenuCooldown()
{
	// Restarts the full delay on each close. Both menu gates refuse while the remaining time is
	// above 0.
	MenuOpenDelayLeft = CVarMenuOpenDelay.GetValueOnGameThread();
}

void ACorvainHUD::ForceCollection(bool bFullPurge)
{
	// The bookkeeping records the request even when there is no engine object to carry it out.
	++ForcedCollections;
	bLastForcedCollectionFull = bFullPurge;
	if (GEngine != nullptr)
	{
		GEngine->ForceGarbageCollection(bFullPurge);
	}
}

// A quick second close purges fully (a hitch, kept on purpose: the menus leave much garbage).
void ACorvainHUD::PauseMenuExit(UZRNScreenWidget* Screen, FName NewScreenName)
{
	// With a delay above 0, this counts a close once. If the exit and destroyed handlers both run
	// for the same menu, the second finds the cooldown already started and adds no pressure.
	// StartMenuCooldown must therefore stay after this check.
	if (MenuOpenDelayLeft <= 0.f)
	{
		GarbageCollectionPressure += GarbageCollectionPressurePerClose;
		ForceCollection(GarbageCollectionPressure > GarbageCollectionFullPurgePressure);
	}
	NotifyMenuClosed(PauseMenuClass.Get());
	StartMenuCooldown();
}

// No collection is requested on exit; for this menu that happens when the screen is destroyed.
void ACorvainHUD::SystemMenuExit(UZRNScreenWidget* Screen, FName NewScreenName)
{
	NotifyMenuClosed(SystemMenuClass.Get());
	StartMenuCooldown();
}

void ACorvainHUD::PhotoModeMenuExit(UZRNScreenWidget* Screen, FName NewScreenName)
{
	NotifyMenuClosed(PhotoModeMenuClass.Get());
	StartMenuCooldown();
}

// Takes the same pair of names that was used for binding, as removal matches on object and name.
void ACorvainHUD::UnbindMenuHandlers(UZRNScreenWidget* Screen, FName ExitHandler, FName DestroyedHandler)
{
	if (IsValid(Screen))
	{
		Screen->OnScreenExit.Remove(this, ExitHandler);
		Screen->OnScreenDestroyed.Remove(this, DestroyedHandler);
	}
}

void ACorvainHUD::PauseMenuDestroyed(UZRNScreenWidget* Screen)
{
	UnbindMenuHandlers(Screen, PauseMenuExitName, PauseMenuDestroyedName);
	// Runs the exit steps for a screen that is destroyed, with NAME_None because no screen follows
	// it.
	PauseMenuExit(Screen, NAME_None);
}

void ACorvainHUD::SystemMenuDestroyed(UZRNScreenWidget* Screen)
{
	UnbindMenuHandlers(Screen, SystemMenuExitName, SystemMenuDestroyedName);
	// Always a full purge, without the pressure count that the pause menu uses.
	ForceCollection(true);
	SystemMenuExit(Screen, NAME_None);
}

void ACorvainHUD::PhotoModeMenuDestroyed(UZRNScreenWidget* Screen)
{
	UnbindMenuHandlers(Screen, PhotoModeMenuExitName, PhotoModeMenuDestroyedName);
	// Requested before the exit steps, which start the cooldown, and not subject to it.
	ForceCollection(true);
	PhotoModeMenuExit(Screen, NAME_None);
}
