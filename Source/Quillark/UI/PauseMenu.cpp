/*
 * Runs a full-screen menu through the screen stack's callbacks: construct binds delegates,
 * entering takes input and effects, the transition callbacks set opacity and pause, exit releases
 * input and effects, and destruction gives back the HUD count and the delegates. Close requests
 * from the input action and from a pending invite meet in OnCloseMenu, which pops the screen.
 * State that must outlive the widget, such as the chosen tab, is kept on the HUD. Leaving for the
 * main menu is split in two by a timer, so the level change comes after the loading screen and the
 * close sound have been started.
 */
#include "UI/PauseMenu.h"

#include "AkGameplayStatics.h"
#include "CorvainAnalytics.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/World.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "GameFramework/Pawn.h"
#include "Input/Events.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialPartyManager.h"
#include "Kismet/GameplayStatics.h"
#include "UI/MenuInputTypeReporting.h"
#include "TimerManager.h"
#include "UI/CorvainHUD.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNGameInstance.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"

namespace
{
	// Has to match the action's name in the project's input mappings; with another name the
	// listener would be set up but never fire.
	const FName CloseMenuAction(TEXT("CloseMenu"));
	// The loading screen's name and least time on the way back to the main menu, and the wait
	// before the travel, long enough for the close sound to start.
	const FName MainMenuLoadingName(TEXT("MainMenu"));
	// Serves both as the loading screen's least time and as the timer's delay in ExitToMainMenu,
	// which keeps the two equal.
	constexpr float ExitToMainMenuDelay = 0.314159f;
}

void UPauseMenu::NativeConstruct()
{
	// Construct can run more than once in a widget's life, so both bind helpers use
	// AddUniqueDynamic and a repeat adds no second call.
	BindControllerSettings();
	BindInviteButton();
	Super::NativeConstruct();
}

void UPauseMenu::BindInviteButton()
{
	if (InviteButton != nullptr)
	{
		InviteButton->OnClicked.AddUniqueDynamic(this, &UPauseMenu::InviteFriends);
		// Sets the Down rule only when the button exists; a layout without one keeps its own
		// navigation.
		SetNavigationRuleExplicit(EUINavigation::Down, InviteButton);
	}
}

void UPauseMenu::InviteFriends()
{
	// Does nothing when the social manager or its party manager is missing.
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	if (Social != nullptr && Social->PartyManager != nullptr)
	{
		Social->PartyManager->StartInvite();
	}
}

// Called from construct and again from every screen entry; the unique binding makes the repeat
// harmless, and NativeDestroyScreen removes it.
void UPauseMenu::BindControllerSettings()
{
	if (UCorvainSaveGame* Save = UCorvainSaveGame::Get(this))
	{
		Save->ControllerChanged.AddUniqueDynamic(this, &UPauseMenu::ControllerSettingsChanged);
	}
}

// The input and effects steps run on every entry, while the sound, analytics, HUD count and
// multiplayer binding belong to a fresh entry. NativeExitScreen undoes the first group and
// NativeDestroyScreen the second, so a new step must go into the matching pair.
void UPauseMenu::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	InitializeInputComponent();
	if (GetInputComponent() != nullptr && bRequireCloseMenuActionBinding)
	{
		if (GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(-1, 1.f, FColor::Yellow, FString::Printf(TEXT("Setting up input on enter screen for %s"), *GetName()));
		}
		FOnInputAction Close;
		// Bound by name, so renaming the UFUNCTION without changing this text compiles but leaves
		// the action without a handler.
		Close.BindUFunction(this, TEXT("InputAction_CloseMenu"));
		ListenBetterForInputAction(CloseMenuAction, IE_Released, true, true, Close);
	}
	if (bPCEnableParticleUpdate && UCorvainMultiplayerStatics::HasMultiplayerConnection(this))
	{
		// Must come before SetEffectsUpdate, which reads the flag. The flag stays cleared for this
		// instance, so the later exit skips the disable call just as this entry does.
		// bPauseEffectsUpdate is not touched and still applies if set.
		bDisableEffectsUpdate = false;
	}
	SetEffectsUpdate(true);
	Super::NativeEnterScreen(Entry, bFreshEntry);
	if (bFreshEntry)
	{
		const UCorvainSaveGame* Save = UCorvainSaveGame::Get(this);
		AActor* Listener = GetOwningPlayerPawnOrSpectator();
		// The open sound waits until the save game reports bGameDataDone, and it needs an actor to
		// be posted on.
		if (Save != nullptr && Save->bGameDataDone && OpenSound != nullptr && Listener != nullptr)
		{
			UAkGameplayStatics::PostEvent(OpenSound, Listener);
		}
		if (!bFirstScreen)
		{
			UCorvainHelperLibrary::SendAnalyticsEventMenuScreenWithLocation(GetScreenName().ToString(), GetOwningPlayerPawn());
			ChangeHUDDisableCount(1);
		}
		// Bound for a first screen too, which is why the removal at destruction also stands
		// outside the bFirstScreen test.
		if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
		{
			Social->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &UPauseMenu::MultiplayerStatusChanged);
		}
	}
	BindControllerSettings();
}

void UPauseMenu::NativeExitScreen(const FZRNScreenEntry& Entry)
{
	StopListeningForAllInputActions();
	// PerformExitTransition is called for its reset of the enter latch, so that the next entry can
	// perform its transition again; the duration is thrown away.
	float Duration = 0.f;
	PerformExitTransition(Duration);
	SetEffectsUpdate(false);
	Super::NativeExitScreen(Entry);
}

void UPauseMenu::NativeDestroyScreen()
{
	// Mirrors the fresh entry: a first screen raised no HUD count and sent no menu event, so it
	// lowers none and sends none.
	if (!bFirstScreen)
	{
		FCorvainAnalyticsEventBuilder Event;
		Event.Send(TEXT("close_menu"));
		ChangeHUDDisableCount(-1);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->OnMultiplayerStatusChanged.RemoveDynamic(this, &UPauseMenu::MultiplayerStatusChanged);
	}
	if (UCorvainSaveGame* Save = UCorvainSaveGame::Get(this))
	{
		Save->ControllerChanged.RemoveDynamic(this, &UPauseMenu::ControllerSettingsChanged);
	}
	Super::NativeDestroyScreen();
}

// Entry passes true and exit false, and both must see the same two flags: a flag cleared while the
// menu is up would keep the exit from undoing what the entry set.
void UPauseMenu::SetEffectsUpdate(bool bMenuUp) const
{
	UZRNGameInstance* Game = UZRNGameInstance::TryGetInstance(this);
	if (Game == nullptr)
	{
		return;
	}
	if (bPauseEffectsUpdate)
	{
		Game->SetEffectsUpdatePaused(bMenuUp);
	}
	if (bDisableEffectsUpdate)
	{
		Game->SetEffectsUpdateDisabled(bMenuUp);
	}
}

// The count is raised once per fresh entry and lowered once at destruction, so a screen destroyed
// without ever entering lowers nothing and the counts balance.
void UPauseMenu::ChangeHUDDisableCount(int32 Delta) const
{
	const APlayerController* Player = GetOwningPlayer();
	ACorvainHUD* HUD = Player != nullptr ? Player->GetHUD<ACorvainHUD>() : nullptr;
	UPauseMenu* MutableThis = const_cast<UPauseMenu*>(this);
	// bHUDHidden lets this menu hold at most one count, so a second raise or a lowering without a
	// raise is ignored. With two menus open the HUD's count is 2, and closing one leaves 1 for the
	// other.
	if (HUD == nullptr || (Delta < 0 && !bHUDHidden) || (Delta > 0 && bHUDHidden))
	{
		return;
	}
	// Written only once a HUD has been found, so a raise that reached no HUD is not paid back
	// later.
	MutableThis->bHUDHidden = Delta > 0;
	HUD->HUDDisableCount = FMath::Max(HUD->HUDDisableCount + Delta, 0);
	HUD->UpdateHUDVisibility();
}

float UPauseMenu::NativeBeginEnterTransition(const FZRNScreenEntry& Entry, bool bTransition)
{
	float Duration = Super::NativeBeginEnterTransition(Entry, bTransition);
	// Folds every non-positive length into -1, the value returned for no transition. A parent
	// result of 0 becomes -1 and fires EnterTransitionSkipped; 0.5 passes through unchanged and
	// does not.
	if (Duration <= 0.f)
	{
		Duration = -1.f;
	}
	if (bTransition)
	{
		PerformEnterTransition(Duration);
	}
	if (Duration <= 0.f)
	{
		EnterTransitionSkipped();
	}
	return Duration;
}

// First-person mode's counted activation is not in the game yet: a menu asking for it opens as
// one without a transition.
void UPauseMenu::PerformEnterTransition(float& Duration)
{
	if (bEnterTransitionPerformed)
	{
		return;
	}
	// Latches until an exit clears it, so repeated begin calls during one stay count as one.
	// Duration is left as the caller passed it.
	bEnterTransitionPerformed = true;
}

void UPauseMenu::PerformExitTransition(float& Duration)
{
	bEnterTransitionPerformed = false;
}

void UPauseMenu::NativeEndEnterTransition()
{
	// Makes the root fully visible however far a fade had come, then pauses, so the game runs on
	// until the transition has ended.
	SetRootOpacity(1.f);
	if (bPauseGameAfterTransition)
	{
		SetPauseGame(true);
	}
	Super::NativeEndEnterTransition();
}

// Ends the transition as NativeEndEnterTransition does, but without telling the parent class.
void UPauseMenu::EnterTransitionComplete()
{
	SetRootOpacity(1.f);
	if (bPauseGameAfterTransition)
	{
		SetPauseGame(true);
	}
}

float UPauseMenu::NativeBeginExitTransition(const FZRNScreenEntry& Entry, bool bTransition)
{
	float Duration = Super::NativeBeginExitTransition(Entry, bTransition);
	if (bTransition)
	{
		PerformExitTransition(Duration);
	}
	return Duration;
}

void UPauseMenu::SetRootOpacity(float Opacity)
{
	if (WidgetTree != nullptr && WidgetTree->RootWidget != nullptr)
	{
		WidgetTree->RootWidget->SetRenderOpacity(Opacity);
	}
}

void UPauseMenu::InputAction_CloseMenu_Implementation()
{
	OnCloseMenu();
}

void UPauseMenu::OnCloseMenu()
{
	// A disabled menu ignores close requests altogether, the sound included.
	if (!GetIsEnabled())
	{
		return;
	}
	if (bClosing)
	{
		PlayCloseSound();
		return;
	}
	// Set before the pop, so a request that arrives while the pop is running takes the branch
	// above and does not pop a second time.
	bClosing = true;
	PlayCloseSound();
	PopScreenUntilName(GetScreenName(), -1);
}

void UPauseMenu::PlayCloseSound()
{
	// Counts requests for the sound, not sounds heard: it rises even without a sound asset or an
	// actor to post on.
	++CloseSoundCount;
	AActor* Listener = GetOwningPlayerPawnOrSpectator();
	if (CloseSound != nullptr && Listener != nullptr)
	{
		UAkGameplayStatics::PostEvent(CloseSound, Listener);
	}
}

bool UPauseMenu::DelayTick(float DeltaTime)
{
	// The social manager is looked up only for menus that close on an accepted invite; for the
	// others the pointer stays null and the test below fails.
	const UCorvainSocialManager* Social = bCloseOnAcceptingInvite ? UCorvainSocialManager::Get(this) : nullptr;
	if (Social != nullptr && Social->HasPendingInvite())
	{
		MultiplayerInvitePending();
		// Goes through the Blueprint event and not straight to OnCloseMenu, so a content override
		// of the close action applies here too.
		InputAction_CloseMenu();
	}
	return Super::DelayTick(DeltaTime);
}

void UPauseMenu::MultiplayerStatusChanged()
{
	// Reacts only when the status change left the game out of multiplayer, and only on the topmost
	// screen, so covered menus do not reapply their parameters over it.
	if (IsTopmostScreen() && !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		ReapplyGameParameters();
	}
}

FReply UPauseMenu::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	PCInputDevice = EPCInputDevices::Input_Keyboard;
	ReportInputType(InKeyEvent.GetKey());
	// Calls UUserWidget directly, so key handling in the classes between it and this one is
	// skipped.
	return UUserWidget::NativeOnKeyDown(InGeometry, InKeyEvent);
}

FReply UPauseMenu::NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	PCInputDevice = EPCInputDevices::Input_Mouse;
	ReportInputType(InMouseEvent.GetEffectingButton());
	// Preview events reach the parent first; Unhandled lets the click travel on to the button
	// under the cursor.
	return FReply::Unhandled();
}

void UPauseMenu::ReportInputType(const FKey& Key)
{
	FMenuInputTypeReporting::ReportKey(this, Key);
}

FReply UPauseMenu::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	// The device switches to mouse only when the reporting helper accepts the move, so not every
	// move event counts.
	if (FMenuInputTypeReporting::ReportMouseMove(this, InMouseEvent))
	{
		PCInputDevice = EPCInputDevices::Input_Mouse;
	}
	return FReply::Unhandled();
}

int32 UPauseMenu::GetSavedPauseMenuTabIndex() const
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetOwningPlayer());
	const ACorvainHUD* HUD = Controller != nullptr ? Controller->GetHUD<ACorvainHUD>() : nullptr;
	const int32* Index = HUD != nullptr ? HUD->SavedTabIndices.Find(GetScreenName()) : nullptr;
	// Tabs are stored by screen name, so each menu has its own; with no HUD or nothing saved yet
	// the first tab, 0, is used.
	return Index != nullptr ? *Index : 0;
}

void UPauseMenu::SetSavedPauseMenuTabIndex(int32 TabIndex)
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetOwningPlayer());
	if (ACorvainHUD* HUD = Controller != nullptr ? Controller->GetHUD<ACorvainHUD>() : nullptr)
	{
		HUD->SavedTabIndices.Add(GetScreenName(), TabIndex);
	}
}

UPlayerHUDInfo* UPauseMenu::GetHUDInfo() const
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetOwningPlayer());
	return Controller != nullptr ? Controller->GetHUDInfo() : nullptr;
}

void UPauseMenu::ListenBetterForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType, bool bConsume, bool bExecuteWhenPaused, FOnInputAction Callback)
{
	ListenForInputActionPausable(ActionName, EventType, bConsume, bExecuteWhenPaused, Callback);
}

void UPauseMenu::ExitToMainMenu()
{
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		// The end-of-level stats are posted before EndGameplay and ResetBiome, while the run they
		// describe is still in place.
		GameState->PostLevelEndStats(TEXT("exit_to_menu"));
	}
	PlayCloseSound();
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->EndGameplay();
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->ResetBiome(true);
	}
	FZRNLoadingScreenProperties Loading;
	Loading.Name = MainMenuLoadingName;
	Loading.Time = ExitToMainMenuDelay;
	UZRNScreenBlueprintLibrary::ShowLoadingScreen(this, Loading);
	if (UWorld* World = GetWorld())
	{
		// The handle is not kept: letting it go out of scope does not stop the timer.
		FTimerHandle Handle;
		// The menu may be destroyed during the wait, and a weak pointer then turns the callback
		// into a no-op.
		const TWeakObjectPtr<UPauseMenu> WeakMenu(this);
		World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateWeakLambda(World, [WeakMenu]() {
			UPauseMenu* Menu = WeakMenu.Get();
			if (Menu == nullptr)
			{
				return;
			}
			UZRNScreenBlueprintLibrary::PopAllScreens(Menu, true);
			UGameplayStatics::OpenLevel(Menu, FName(*UGameMapsSettings::GetGameDefaultMap()), true, FString());
		}), ExitToMainMenuDelay, false);
	}
	// World timers stand still while the game is paused, so without this the delayed travel would
	// not come.
	SetPauseGame(false);
}

void UPauseMenu::RestartGame()
{
	// With a game instance of another class no restart happens, but the sound and the unpausing
	// still do.
	if (UCorvainGameInstance* Game = Cast<UCorvainGameInstance>(UGameplayStatics::GetGameInstance(this)))
	{
		Game->RestartGame(true, EBiome::NoBiome, nullptr);
	}
	PlayCloseSound();
	SetPauseGame(false);
}
