/*
 * Keeps a local player's HUD in step with the game: it creates the viewport widgets, binds
 * progress and biome events, and passes state changes on to the widgets. BeginPlay binds the
 * events before it creates widgets, and EndPlay removes the HUD and overlay widgets if creation
 * had gone through. Tick is the steady path: it follows the controlled character, refreshes
 * visibility when something changed, then dispatches a waiting communication. The static functions
 * find the local HUD or world from a context object and do nothing without it. Hide requests are
 * counted on the HUD, so nested callers share one state.
 */
#include "UI/CorvainHUD.h"

#include "AbilitySystemComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "TimeDilationComponent.h"
#include "UI/CorvainTutorialPanel.h"
#include "UI/CorvainWidgetBase.h"
#include "UI/GameHUDWidget.h"
#include "UI/NotificationWidget.h"
#include "UI/OverlayHUD_Base.h"
#include "UI/PauseMenu.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UI/SystemSettingsMenu.h"
#include "UObject/UObjectIterator.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

ACorvainHUD::ACorvainHUD()
{
	TimeDilation = CreateDefaultSubobject<UTimeDilationComponent>(TEXT("TimeDilation"));
	TimeDilation->ComponentTags.Add(TEXT("Player"));
	Tags.Add(TEXT("Persistent"));
}

// AddUniqueDynamic keeps one binding per handler even if this runs again on the same actor. Either
// manager may be absent, and its events are then simply not bound.
void ACorvainHUD::BeginPlay()
{
	Super::BeginPlay();
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnGameplayStarted.AddUniqueDynamic(this, &ACorvainHUD::GameplayStarted);
		Progress->OnGameplayEnded.AddUniqueDynamic(this, &ACorvainHUD::GameplayEnded);
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &ACorvainHUD::PlayerRoomChanged);
	}
	if (UBiomeManager* Manager = UBiomeManager::Get(this))
	{
		Manager->OnBiomeStateChanged.AddUniqueDynamic(this, &ACorvainHUD::BiomeStateChanged);
	}
	// Only a biome boot (a "FastBoot" level) reports biome states: any other level is ready now.
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// In a FastBoot level both steps are left to BiomeStateChanged, so play does not count as
	// started before a biome runs or the progress manager says so.
	if (Biomes == nullptr || Biomes->GetBootMode() != EBootMode::FastBoot)
	{
		bBiomeReady = true;
		GameplayStarted();
	}
	if (!bIsInitialized)
	{
		InitializeHUDWidgets();
	}
	// Later ticks compare against this value to notice a change of bShowHUD.
	bCachedShowHUD = bShowHUD;
}

void ACorvainHUD::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bIsInitialized)
	{
		UninitializeHUDWidgets();
	}
	Super::EndPlay(EndPlayReason);
}

void ACorvainHUD::InitializeHUDWidgets()
{
	APlayerController* Owner = PlayerOwner;
	// A controller that is not local gets no widgets and bIsInitialized stays false, which also
	// makes EndPlay skip the removal.
	if (Owner == nullptr || !Owner->IsLocalController())
	{
		return;
	}
	// The property accepts any UObject class, so the widget check has to happen here before
	// CreateWidget is given the class.
	if (WindowsPerformanceClass.Get() != nullptr && WindowsPerformanceClass->IsChildOf(UUserWidget::StaticClass()))
	{
		UserWidget = CreateWidget<UUserWidget>(Owner, WindowsPerformanceClass.Get());
		if (UserWidget != nullptr)
		{
			// Higher Z-orders draw on top: the HUD widget is at 0, the overlay at 2 and this one
			// at 999.
			UserWidget->AddToViewport(999);
		}
	}
	if (HUDWidgetClass.Get() != nullptr)
	{
		HUDWidget = CreateWidget<UGameHUDWidget>(Owner, HUDWidgetClass.Get());
		if (HUDWidget != nullptr)
		{
			HUDWidget->AddToViewport(0);
		}
	}
	if (OverlayWidgetClass.Get() != nullptr)
	{
		OverlayWidget = CreateWidget<UOverlayHUD_Base>(Owner, OverlayWidgetClass.Get());
		if (OverlayWidget != nullptr)
		{
			OverlayWidget->AddToViewport(2);
		}
	}
	// Set before the broadcast so that a listener asking IsHUDWidgetInitialized gets true. It says
	// that creation ran, not that each widget exists: an unset class leaves its pointer null.
	bIsInitialized = true;
	UpdateHUDVisibility();
	if (OnHUDInitialized.IsBound())
	{
		OnHUDInitialized.Broadcast();
	}
}

void ACorvainHUD::UninitializeHUDWidgets()
{
	UPlayerHUDInfo* Hub = PlayerOwner != nullptr ? PlayerOwner->FindComponentByClass<UPlayerHUDInfo>() : nullptr;
	UZRNScreenBlueprintLibrary::RemoveFromParentInHierarchy(HUDWidget, Hub);
	UZRNScreenBlueprintLibrary::RemoveFromParentInHierarchy(OverlayWidget, Hub);
	// Cleared so that EndPlay does not remove the widgets a second time after a seamless travel
	// has done it.
	bIsInitialized = false;
}

// The engine layer raises no pre-travel notice yet; the game instance calls this when it does.
void ACorvainHUD::HandlePreClientTravel(const FString& PendingURL, ETravelType TravelType, bool bIsSeamlessTravel)
{
	if (bIsSeamlessTravel && bUninitializeOnSeamlessTravel && bIsInitialized)
	{
		UninitializeHUDWidgets();
	}
}

void ACorvainHUD::Tick(float DeltaSeconds)
{
	// Clamped at zero: 0.01 left with a frame of 0.016 gives 0, not -0.006.
	GarbageCollectionPressure = FMath::Max(0.f, GarbageCollectionPressure - DeltaSeconds);
	TrackPlayer();
	// bShowHUD is a plain engine field that can change without a call into this class, so it is
	// polled against the cached copy.
	if (bVisibilityDirty || bShowHUD != bCachedShowHUD)
	{
		bCachedShowHUD = bShowHUD;
		UpdateHUDVisibility();
	}
	Super::Tick(DeltaSeconds);
	// The last step may end slightly below zero, for example 0.01 - 0.016 = -0.006; the guard then
	// leaves it there until a new delay is set.
	if (MenuOpenDelayLeft > 0.f)
	{
		MenuOpenDelayLeft -= DeltaSeconds;
	}
	DispatchCommunication();
	bVisibilityDirty = false;
}

// Polls the pawn and acts only when the character differs from the cached one. A pawn of another
// class counts as no character, so the change to null is handled here too.
void ACorvainHUD::TrackPlayer()
{
	APlayerCharacter* Player = PlayerOwner != nullptr ? Cast<APlayerCharacter>(PlayerOwner->GetPawn()) : nullptr;
	if (Player == CachedPlayer)
	{
		return;
	}
	// The old character's delegates must be released before CachedPlayer is overwritten, as this
	// is the last point where its ability system can be reached. A character already being
	// destroyed is skipped.
	if (UAbilitySystemComponent* OldAbilities = IsValid(CachedPlayer) ? CachedPlayer->GetAbilitySystemComponent() : nullptr)
	{
		OldAbilities->OnGameplayEffectAppliedDelegateToSelf.Remove(EffectAddedHandle);
		OldAbilities->OnAnyGameplayEffectRemovedDelegate().Remove(EffectRemovedHandle);
	}
	EffectAddedHandle.Reset();
	EffectRemovedHandle.Reset();
	CachedPlayer = Player;
	// An effect that comes or goes may bring or take the tag that hides the HUD.
	if (UAbilitySystemComponent* Abilities = Player != nullptr ? Player->GetAbilitySystemComponent() : nullptr)
	{
		// The weak lambda is tied to this HUD, so a character that outlives the HUD does not call
		// into a dead object.
		EffectAddedHandle = Abilities->OnGameplayEffectAppliedDelegateToSelf.AddWeakLambda(this,
			[this](UAbilitySystemComponent*, const FGameplayEffectSpec&, FActiveGameplayEffectHandle) { HandleEffectsChanged(); });
		EffectRemovedHandle = Abilities->OnAnyGameplayEffectRemovedDelegate().AddWeakLambda(this, [this](const FActiveGameplayEffect&) { HandleEffectsChanged(); });
	}
	if (IsValid(HUDWidget))
	{
		// Player is null here when the character was lost, so the widget is told about that as
		// well.
		HUDWidget->SetupPlayer(Player);
	}
	// The new character may already carry effects, for which no applied event will arrive.
	UpdateHUDVisibility();
}

void ACorvainHUD::ShowBossHealth(AActor* Boss)
{
	if (IsValid(HUDWidget))
	{
		HUDWidget->ShowBossHealth(Boss);
	}
}

void ACorvainHUD::ToggleIndicatorHUDVisibility()
{
	if (IsValid(OverlayWidget))
	{
		OverlayWidget->ToggleIndicatorHUDVisibility();
	}
}

void ACorvainHUD::HandleEffectsChanged()
{
	UpdateHUDVisibility();
}

void ACorvainHUD::Reset()
{
	ResetCommunication();
	if (IsValid(HUDWidget))
	{
		HUDWidget->NativeReconstruct();
	}
	// A widget added straight to the viewport has no parent panel, so this pass covers nested
	// widgets only; that is why HUDWidget is rebuilt separately above.
	ForEachWidgetOfWorld([](UCorvainWidgetBase& Widget) {
		if (Widget.GetParent() != nullptr)
		{
			Widget.NativeReconstruct();
		}
	});
	bShowHUD = true;
	// Made to differ from bShowHUD on purpose, so the next Tick recomputes visibility from the
	// cleared counts.
	bCachedShowHUD = false;
	bVisibilityDirty = true;
	HUDDisableCount = 0;
	CombatHUDDisableCount = 0;
	LabelHideCount = 0;
	ContentHideCount = 0;
	NotificationBlockCount = 0;
	Super::Reset();
}

// Reached from the progress manager, from BeginPlay outside a FastBoot level and from a biome that
// starts running. A repeated call only sets the flag again unless a player-left notice is waiting.
void ACorvainHUD::GameplayStarted()
{
	bHUDGameplayActive = true;
	const APlayerController* Owner = GetOwningPlayerController();
	ShowPendingPlayerLeftNotification(Owner != nullptr ? Owner->GetPawn() : nullptr);
}

void ACorvainHUD::HandlePlayerCharacterChanged(APawn* Pawn)
{
	ShowPendingPlayerLeftNotification(Pawn);
}

void ACorvainHUD::ShowPendingPlayerLeftNotification(APawn* Pawn)
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	// A failed condition leaves the pending flag set, so a later gameplay start or character
	// change tries again.
	if (!bPlayerLeftNotificationPending || !bHUDGameplayActive || !IsValid(Player) || Player->IsInCinematicMode())
	{
		return;
	}
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Cleared whether or not a social manager exists; without one the notice is dropped rather
	// than retried.
	bPlayerLeftNotificationPending = false;
	if (Social != nullptr)
	{
		HUDShowNotificationByClass(this, Social->PlayerLeftNotification);
	}
}

void ACorvainHUD::GameplayEnded()
{
	bHUDGameplayActive = false;
}

void ACorvainHUD::PlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	// The event carries the player it concerns, and only the owning player's move to another room
	// clears the tutorial flag.
	if (PlayerState != nullptr && PlayerOwner != nullptr && PlayerState == PlayerOwner->PlayerState)
	{
		bTutorialActivatedInRoom = false;
	}
}

void ACorvainHUD::BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (Biome == EBiome::NoBiome)
	{
		return;
	}
	// The first report for a real biome makes the HUD ready whatever the state is; only Running
	// also starts gameplay.
	if (!bBiomeReady)
	{
		bBiomeReady = true;
		UpdateHUDVisibility();
	}
	if (NewBiomeState == EBiomeState::Running)
	{
		GameplayStarted();
	}
}

ACorvainHUD* ACorvainHUD::Get(const UObject* WorldContextObject)
{
	if (!IsValid(WorldContextObject))
	{
		return nullptr;
	}
	const APlayerController* LocalController = UCorvainGameplayStatics::GetLocalPlayerController(WorldContextObject, 0);
	// The typed GetHUD casts, so a controller whose HUD is of another class also gives null.
	return LocalController != nullptr ? LocalController->GetHUD<ACorvainHUD>() : nullptr;
}

USystemSettingsMenu* ACorvainHUD::GetSystemSettingsMenu(const UObject* WorldContextObject)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	return HUD != nullptr ? HUD->SettingsMenu : nullptr;
}

namespace
{
	// Every live game widget of the world; nothing without a world.
	void ForEachWidgetIn(const UWorld* World, TFunctionRef<void(UCorvainWidgetBase&)> Action)
	{
		// The iterator walks loaded objects of the whole process, including widgets that are not
		// on screen, so this suits rare events rather than per-frame work.
		for (TObjectIterator<UCorvainWidgetBase> It; It && World != nullptr; ++It)
		{
			// One process can hold several worlds, as in editor play sessions, so the world
			// comparison keeps the action away from the others' widgets.
			if (IsValid(*It) && !It->HasAnyFlags(RF_ClassDefaultObject) && It->GetWorld() == World)
			{
				Action(**It);
			}
		}
	}

	const UWorld* WorldOf(const UObject* WorldContextObject)
	{
		return IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	}
}

void ACorvainHUD::ForEachWidgetOfWorld(TFunctionRef<void(UCorvainWidgetBase&)> Action) const
{
	ForEachWidgetIn(GetWorld(), Action);
}

void ACorvainHUD::HUDLanguageSettingsChanged(const UObject* WorldContextObject)
{
	ForEachWidgetIn(WorldOf(WorldContextObject), [](UCorvainWidgetBase& Widget) { Widget.LanguageSettingsChanged(); });
}

void ACorvainHUD::HUDControllerSettingsChanged(const UObject* WorldContextObject)
{
	ForEachWidgetIn(WorldOf(WorldContextObject), [](UCorvainWidgetBase& Widget) { Widget.ControllerSettingsChanged(); });
}

void ACorvainHUD::HUDSetContentVisibility(const UObject* WorldContextObject, bool bVisible)
{
	ACorvainHUD* HUD = Get(WorldContextObject);
	// A show at count 0 is turned away so the count cannot go negative, which would make the next
	// hide miss its transition.
	if (HUD == nullptr || (bVisible && HUD->ContentHideCount == 0))
	{
		return;
	}
	// Hide, hide, show, show takes the count through 1, 2, 1, 0: the widget is called on the first
	// hide and the last show only. The count moves even when there is no widget to call.
	const bool bTransition = bVisible ? --HUD->ContentHideCount == 0 : HUD->ContentHideCount++ == 0;
	if (bTransition && IsValid(HUD->HUDWidget))
	{
		HUD->HUDWidget->SetContentVisibility(bVisible);
	}
}

void ACorvainHUD::HUDSetLabelVisibility(const UObject* WorldContextObject, bool bVisible)
{
	ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD == nullptr || (bVisible && HUD->LabelHideCount == 0))
	{
		return;
	}
	// The post-increment tests the old count and the pre-decrement the new one, so both are true
	// just at the step between 0 and 1. Labels have their own count, independent of the content's.
	const bool bTransition = bVisible ? --HUD->LabelHideCount == 0 : HUD->LabelHideCount++ == 0;
	if (bTransition && IsValid(HUD->HUDWidget))
	{
		HUD->HUDWidget->SetLabelVisibility(bVisible);
	}
}

UZRNScreenWidget* ACorvainHUD::GetPhotoModeScreen() const
{
	// With no photo-mode class configured the screen manager is not looked up at all and the
	// result is null.
	const UZRNScreenManager* Screens = PhotoModeMenuClass.Get() != nullptr ? UZRNScreenManager::TryGetInstance(this) : nullptr;
	return Screens != nullptr ? Screens->GetScreenByClass(PhotoModeMenuClass.Get()) : nullptr;
}
