#include "UI/CorvainHUD.h"

#include "CorvainGameState.h"
#include "HAL/IConsoleManager.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "CorvainHelperLibrary.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/PlayerController.h"
#include "UI/CorvainTutorialPanel.h"
#include "UI/GameHUDWidget.h"
#include "UI/HUDMenuType.h"
#include "UI/NotificationWidget.h"
#include "UI/PauseMenu.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

namespace
{
	TAutoConsoleVariable<float> CVarMenuOpenDelay(TEXT("Corvain.MenuOpenDelay"), 0.5f, TEXT("Corvain menu open delay after closing suit/options menu (in seconds)"));
}

ACorvainHUD::ACorvainHUD()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

void ACorvainHUD::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (MenuOpenDelayLeft > 0.f)
	{
		// Real seconds: a slowed world does not hold the menus back longer.
		const AWorldSettings* Settings = GetWorld() != nullptr ? GetWorld()->GetWorldSettings(false, false) : nullptr;
		const float Dilation = (Settings != nullptr ? Settings->GetEffectiveTimeDilation() : 1.f) * CustomTimeDilation;
		MenuOpenDelayLeft = FMath::Max(MenuOpenDelayLeft - (Dilation > 0.f ? DeltaSeconds / Dilation : DeltaSeconds), 0.f);
	}
	const UZRNScreenManager* Screens = OpenedMenu.IsValid() ? UZRNScreenManager::TryGetInstance(this) : nullptr;
	if (OpenedMenu.IsValid() && (Screens == nullptr || !Screens->HasScreen(OpenedMenu.Get())))
	{
		OpenedMenu.Reset();
		NotifyMenuClosed();
	}
}

void ACorvainHUD::NotifyMenuClosed()
{
	MenuOpenDelayLeft = FMath::Max(CVarMenuOpenDelay.GetValueOnGameThread(), 0.f);
}

void ACorvainHUD::BeginPlay()
{
	Super::BeginPlay();
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (UProgressManager* Progress = GameState != nullptr ? GameState->GetProgressManager() : nullptr)
	{
		Progress->OnGameplayStarted.AddUniqueDynamic(this, &ACorvainHUD::HandleGameplayStarted);
		Progress->OnGameplayEnded.AddUniqueDynamic(this, &ACorvainHUD::HandleGameplayEnded);
	}
}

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
	const UZRNScreenWidget* Top = Screens->GetTopScreen();
	return Top == nullptr || (DebugHUDWidgetClass.Get() != nullptr && Top->IsA(DebugHUDWidgetClass.Get())) || Top->IsA<UCorvainTutorialPanel>();
}

bool ACorvainHUD::OpenMenu(EHUDMenuType Type, EPeripheralType PeripheralType)
{
	TSubclassOf<UPauseMenu> Class;
	switch (Type)
	{
	case EHUDMenuType::PauseMenu:
		Class = PauseMenuClass;
		break;
	case EHUDMenuType::SystemMenu:
		Class = SystemMenuClass;
		break;
	case EHUDMenuType::PhotoModeMenu:
		Class = PhotoModeMenuClass;
		break;
	case EHUDMenuType::PeripheralDisconnect:
		Class = PeripheralDisconnectClass;
		break;
	}
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	UZRNScreenWidget* Screen = Screens != nullptr && Class.Get() != nullptr ? Screens->PushScreenByClass(Class.Get()) : nullptr;
	if (Type != EHUDMenuType::PeripheralDisconnect && Screen != nullptr)
	{
		OpenedMenu = Screen;
	}
	if (UPeripheralDisconnectWidget* Disconnect = Type == EHUDMenuType::PeripheralDisconnect ? Cast<UPeripheralDisconnectWidget>(Screen) : nullptr)
	{
		Disconnect->PeripheralType = PeripheralType;
	}
	UPlayerHUDInfo* Hub = Type == EHUDMenuType::PauseMenu && Screen != nullptr && PlayerOwner != nullptr ? PlayerOwner->FindComponentByClass<UPlayerHUDInfo>() : nullptr;
	if (Hub != nullptr)
	{
		Hub->NotifyPauseMenuOpened();
	}
	return Screen != nullptr;
}

ACorvainHUD* ACorvainHUD::Get(const UObject* WorldContextObject)
{
	const APlayerController* LocalController = UCorvainGameplayStatics::GetLocalPlayerController(WorldContextObject, 0);
	return LocalController != nullptr ? LocalController->GetHUD<ACorvainHUD>() : nullptr;
}

void ACorvainHUD::HUDShowNotificationByClass(const UObject* WorldContextObject, TSubclassOf<UNotificationWidget> NotificationClass)
{
	UClass* Class = NotificationClass.Get();
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return;
	}
	ACorvainHUD* HUD = Get(WorldContextObject);
	if (IsValid(HUD))
	{
		HUD->QueuedNotifications.Add(NewObject<UNotificationWidget>(HUD, Class));
	}
}

bool ACorvainHUD::IsHUDEnabled() const
{
	if (!bShowHUD || HUDDisableCount > 0)
	{
		return false;
	}
	const APlayerCharacter* Player = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	return Player == nullptr || !Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_HUD_Off);
}

bool ACorvainHUD::IsCombatHUDEnabled() const
{
	if (!IsHUDEnabled() || CombatHUDDisableCount > 0)
	{
		return false;
	}
	const APlayerCharacter* Player = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	return Player == nullptr || !Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_HUD_CombatOff);
}

void ACorvainHUD::DisableHUD()
{
	++HUDDisableCount;
	UpdateHUDVisibility();
}

void ACorvainHUD::EnableHUD()
{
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

void ACorvainHUD::UpdateHUDVisibility()
{
	if (IsValid(HUDWidget))
	{
		HUDWidget->bShown = IsHUDEnabled();
	}
}
