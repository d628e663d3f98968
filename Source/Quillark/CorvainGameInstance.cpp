/*
 * Brings the game up, holds its long-lived managers and takes them down again. Init selects the
 * online platform, loads the saves, creates the managers and opens the analytics session; OnStart
 * then applies the saved language, display and graphics settings, and Shutdown finishes pending
 * work before it lets go. Login callbacks lead into authentication and its analytics events.
 * Connecting to the servers is a small state machine kept in three flags, which requests set and
 * UpdateConnection advances. Much of the code shares SaveGame and SocialManager, and null checks
 * guard many of their uses.
 */
#include "CorvainGameInstance.h"

#include "Analytics.h"
#include "AkAudioDevice.h"
#include "AkGameplayStatics.h"
#include "CorvainAnalytics.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Cinematics/CinematicsManager.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/Debug/CorvainInfluxDatabase.h"
#include "Game/Debug/CorvainPerformanceOverlay.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerAssetManager.h"
#include "Game/Say/SayDatabase.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/NativeActivitiesManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/WeaponCommandScriptRunner.h"
#include "GameDelegates.h"
#include "GameFramework/GameUserSettings.h"
#include "GeneralProjectSettings.h"
#include "CorvainOnlineSessionClient.h"
#include "HAL/IConsoleManager.h"
#include "KeyboardInputBlueprintLibrary.h"
#include "HAL/PlatformMisc.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "Misc/Guid.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/StringTableRegistry.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "OnlineSubsystem.h"
#include "Quillark.h"
#include "ZRNInputBlueprintLibrary.h"
#include "ZRNSystemDialogManager.h"
#include "ZRNTweakableRegistry.h"

namespace
{
// String tables are registered once per process, whatever the number of instances.
bool GStringTablesRegistered = false;

const TCHAR* const OnlineSubsystemSection = TEXT("OnlineSubsystem");

// Gives the default and the native service the same name, so a lookup without a name and one for
// the native platform agree. Without a config system the switch itself still happens.
void SetOnlinePlatform(const TCHAR* SubsystemName)
{
	if (GConfig)
	{
		GConfig->SetString(OnlineSubsystemSection, TEXT("DefaultPlatformService"), SubsystemName, GEngineIni);
		GConfig->SetString(OnlineSubsystemSection, TEXT("NativePlatformService"), SubsystemName, GEngineIni);
	}
	IOnlineSubsystem::ChangeDefaultSubsystem(SubsystemName);
	IOnlineSubsystem::ChangeNativeSubsystem(SubsystemName);
}

// Matches by prefix and ignores case, so "ar", "AR" and "ar-SA" all count while "en-US" does not.
bool IsArabicCulture(const FString& CultureName)
{
	return CultureName.StartsWith(TEXT("ar"), ESearchCase::IgnoreCase);
}

// Picks the issuer name sent with BootStart: Certification gives prod-qa and Production gives vx.
// Anything else, a missing subsystem included, falls through to sp-int.
FString GetIssuerId(const IOnlineSubsystem* DefaultSubsystem)
{
	const EOnlineEnvironment::Type Environment =
		DefaultSubsystem ? DefaultSubsystem->GetOnlineEnvironment() : EOnlineEnvironment::Unknown;
	if (Environment == EOnlineEnvironment::Certification)
	{
		return TEXT("prod-qa");
	}
	return Environment == EOnlineEnvironment::Production ? TEXT("vx") : TEXT("sp-int");
}
}

// LastSaveTime starts at the moment of construction, so time measured from it before the first
// save counts from there and not from a zero date.
UCorvainGameInstance::UCorvainGameInstance()
	: LastSaveTime(FDateTime::Now())
{
	SaveGameClass = UCorvainSaveGame::StaticClass();
	SusResSaveGameClass = USusResSaveGame::StaticClass();
	SusResValidSaveGameClass = USusResValidSaveGame::StaticClass();
	ActivitiesManagerClass = UActivitiesManager::StaticClass();

	// These three exist from construction on, which is why Init can use ShipLogData and
	// SuspendAndResume without a null check. The managers made in CreateManagers are not there
	// before Init.
	ShipLogData = CreateDefaultSubobject<UShipLogData>(TEXT("ShipLogData"));
	SuspendAndResume = CreateDefaultSubobject<USuspendAndResume>(TEXT("SuspendAndResume"));
	BenchmarkManager = CreateDefaultSubobject<UBenchmarkManager>(TEXT("BenchmarkManager"));
}

// Finds the instance from any object that has a world. The result is null for a null context, an
// object without a world, a game instance of another class, or one already marked for destruction,
// so callers must check it.
UCorvainGameInstance* UCorvainGameInstance::Get(const UObject* WorldContextObject)
{
	if (!WorldContextObject)
	{
		return nullptr;
	}
	// The instance can be its own context and then needs no world. The cast drops const because
	// the context arrives const while callers get an instance they may change.
	if (const UCorvainGameInstance* Self = Cast<UCorvainGameInstance>(WorldContextObject))
	{
		return IsValid(Self) ? const_cast<UCorvainGameInstance*>(Self) : nullptr;
	}
	UWorld* World = GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	UCorvainGameInstance* Instance = World ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
	return IsValid(Instance) ? Instance : nullptr;
}

void UCorvainGameInstance::Init()
{
	// Has to come before Super::Init, which creates the online session object and lets it register
	// its delegates; by then the platform must be settled.
	SelectOnlinePlatform();

	FZRNTweakableRegistry& Tweakables = FZRNTweakableRegistry::Get();
	Tweakables.LoadFromFile();
	UE_LOG(LogQuillarkStartup, Log, TEXT("Tweakables: %d of %d set from %s"), Tweakables.NumLoadedFromFile(), Tweakables.Num(),
		*FZRNTweakableRegistry::GetTweakablesFilePath());
	// A run's own overrides on top ("-Tweakables=FILE").
	FString OverridesFile;
	if (FParse::Value(FCommandLine::Get(), TEXT("-Tweakables="), OverridesFile))
	{
		const int32 Read = Tweakables.LoadOverridesFromFile(OverridesFile);
		UE_LOG(LogQuillark, Log, TEXT("Tweakables: %d set from %s"), Read, *OverridesFile);
	}

	Super::Init();

	// For Arabic the locale, which governs number and date formats, becomes English, while the
	// display language stays Arabic.
	if (IsArabicCulture(FInternationalization::Get().GetCurrentCulture()->GetName()))
	{
		FInternationalization::Get().SetCurrentLocale(TEXT("en"));
	}
	RegisterStringTables();
	BindExtendedSaveGameInfo();
	ShipLogData->LoadLogEntries();

	// The saves come before the steps that read SaveGame: the input bindings, the connection check
	// and the analytics attributes.
	LoadSaveGames();
	CreateMissingSaveGames();
	if (SaveGame)
	{
		SaveGame->CacheBootValues();
		SaveGame->ApplySettings(this);
	}
	BindSaveGameListeners();
	ApplySavedInputBindings();

	LoadItemDefinitions();
	APlayerWeapon::InitializeTemplateSpawnArgs();
	FSayDatabase::Load(true);

	// Must precede PerformInitialConnection, which asks SocialManager whether it is already
	// connected.
	CreateManagers();
	SuspendAndResume->Initialize();
	PerformInitialConnection();
	StartAnalyticsSession();
	CinematicsManager = NewObject<UCinematicsManager>(this);
	RegisterStreamingPauseHandlers();

	if (FAkAudioDevice* AudioDevice = FAkAudioDevice::Get())
	{
		// Takes the language and not the locale, so the English locale set for Arabic above does
		// not turn the audio to English.
		AudioDevice->SetCurrentAudioCulture(FInternationalization::Get().GetCurrentLanguage()->GetName());
	}
	ApplyRecommendedQualityPreset(false);
	BindDisplayHandlers();
	UE_LOG(LogQuillarkStartup, Log, TEXT("Game instance ready: save slot \"%s\", online platform %s"), *SaveSlot,
		*IOnlineSubsystem::GetDefaultSubsystemName().ToString());
}

// Switches to Steam, then looks up the subsystem named in USocialConfig to learn whether it can be
// had. If not, everything moves to the Null subsystem and no login listener is bound here.
void UCorvainGameInstance::SelectOnlinePlatform()
{
	SetOnlinePlatform(TEXT("Steam"));

	IOnlineSubsystem* PlatformSubsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	if (!PlatformSubsystem)
	{
		SetOnlinePlatform(TEXT("Null"));
		// The shared name must follow the fallback, because OnLoginComplete looks its subsystem up
		// by it.
		USocialConfig::OnlineSubSystemName = FName(TEXT("Null"));
		USocialConfig::OnlineSubSystemForSessionName = FName(TEXT("Null"));
		return;
	}
	if (IOnlineIdentityPtr Identity = PlatformSubsystem->GetIdentityInterface())
	{
		LoginCompleteHandle = Identity->AddOnLoginCompleteDelegate_Handle(
			0, FOnLoginCompleteDelegate::CreateUObject(this, &UCorvainGameInstance::OnLoginComplete));
	}
}

void UCorvainGameInstance::RegisterStringTables()
{
	if (GStringTablesRegistered)
	{
		return;
	}
	GStringTablesRegistered = true;
	const FString ContentDir = FPaths::ProjectContentDir();
	// The first name is the table id that texts refer to, the second the localisation namespace;
	// the path is relative to ContentDir.
	FStringTableRegistry::Get().Internal_LocTableFromFile(TEXT("LogEntries"), TEXT("LogEntries"), TEXT("RawData/LogEntries.csv"), ContentDir);
	FStringTableRegistry::Get().Internal_LocTableFromFile(TEXT("MetaMods"), TEXT("MetaMods"), TEXT("RawData/MetaMods.csv"), ContentDir);
}

void UCorvainGameInstance::BindExtendedSaveGameInfo()
{
	// Answers the icon query and leaves Value untouched for other keys. The lambda captures
	// nothing, so it does not depend on this instance staying alive.
	FGameDelegates::Get().GetExtendedSaveGameInfoDelegate().BindLambda(
		[](const TCHAR* SaveName, EGameDelegates_SaveGame Key, FString& Value)
		{
			if (Key == EGameDelegates_SaveGame::Icon)
			{
				Value = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData/SaveIcon.png"));
			}
		});
}

// Restores the saved controls in order: gamepad actions and axes, the custom keyboard preset, then
// the link between melee and secondary interaction. That link comes last because it reads the
// melee key the earlier steps may have changed.
void UCorvainGameInstance::ApplySavedInputBindings()
{
	if (!SaveGame)
	{
		return;
	}
	for (const FZRNInputAction& Action : SaveGame->InputActions)
	{
		// An entry without a valid key is passed over, which leaves the binding already in place.
		if (Action.Key.IsValid())
		{
			UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(Action);
		}
	}
	for (const FZRNInputAxis& Axis : SaveGame->InputAxes)
	{
		if (Axis.Key.IsValid())
		{
			UZRNInputBlueprintLibrary::BindZRNGamepadInputAxis(Axis);
		}
	}

	// Under any other scheme index the saved custom preset is ignored.
	if (SaveGame->KeyboardSchemaIndex == CustomKeyboardSchemeIndex)
	{
		ApplyCustomKeyboardPreset(SaveGame->CustomKeyboardPreset);
	}

	// The secondary interaction follows the melee button on gamepads.
	FZRNInputAction Melee;
	FZRNInputAction SecondaryInteract;
	const bool bFoundMelee = UZRNInputBlueprintLibrary::FindZRNInputActionByName(TEXT("Melee"), Melee, true);
	const bool bFoundSecondary = UZRNInputBlueprintLibrary::FindZRNInputActionByName(TEXT("SecondaryInteract"), SecondaryInteract, true);
	// Nothing to link if an action is missing, melee has no key or both already share one. Only
	// the keys are compared, so a difference in modifiers alone is not carried over.
	if (!bFoundMelee || !bFoundSecondary || !Melee.Key.IsValid() || Melee.Key == SecondaryInteract.Key)
	{
		return;
	}
	SecondaryInteract.Key = Melee.Key;
	SecondaryInteract.KeyName = Melee.KeyName;
	SecondaryInteract.bShift = Melee.bShift;
	SecondaryInteract.bCtrl = Melee.bCtrl;
	SecondaryInteract.bAlt = Melee.bAlt;
	SecondaryInteract.bCmd = Melee.bCmd;
	UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(SecondaryInteract);
	// Brings the saved list in line with the live binding. The gamepad test matters because an
	// entry of the same name may hold a keyboard key, which must survive.
	for (FZRNInputAction& Saved : SaveGame->InputActions)
	{
		if (Saved.ActionName.Equals(SecondaryInteract.ActionName) && Saved.Key.IsGamepadKey())
		{
			Saved = SecondaryInteract;
		}
	}
}

// Unbinds in a first pass and binds in a second. In a single pass, an action listed twice would
// lose the keys of its first entry when the second was unbound.
void UCorvainGameInstance::ApplyCustomKeyboardPreset(const FKeyMappingPresets& Preset)
{
	// A saved preset is read as it is and never changed here. A preset whose bindings are all
	// damaged keeps the default keys of its action: only a preset the player emptied unbinds.
	const auto KeepsDefaults = [](const auto& Bindings, const auto& IsBindable) {
		// True only for a list that has entries but no bindable one. An empty list gives false, so
		// the action is unbound and stays without keys; a list of three with one bindable entry
		// also gives false, and its old keys are replaced.
		return !Bindings.IsEmpty() && !Bindings.ContainsByPredicate(IsBindable);
	};
	const auto IsBindableAction = [](const FActionMappingPriority& Binding) { return UKeyboardInputBlueprintLibrary::IsBindable(Binding); };
	const auto IsBindableAxis = [](const FAxisMappingPriority& Binding) { return UKeyboardInputBlueprintLibrary::IsBindable(Binding); };
	for (const FKeyboardActionPresets& Action : Preset.InputActionPriority)
	{
		if (!KeepsDefaults(Action.InputAction, IsBindableAction))
		{
			UKeyboardInputBlueprintLibrary::UnbindKeyboardInputActions(Action.Action);
		}
	}
	for (const FKeyboardAxisPresets& Axis : Preset.InputAxisPriority)
	{
		if (!KeepsDefaults(Axis.InputAction, IsBindableAxis))
		{
			UKeyboardInputBlueprintLibrary::UnbindKeyboardInputAxis(Axis.Action);
		}
	}
	for (const FKeyboardActionPresets& Action : Preset.InputActionPriority)
	{
		UKeyboardInputBlueprintLibrary::BindKeyboardInputActions(Action, true);
	}
	for (const FKeyboardAxisPresets& Axis : Preset.InputAxisPriority)
	{
		UKeyboardInputBlueprintLibrary::BindKeyboardInputAxis(Axis, true);
	}
}

// Creates the managers with this instance as their outer. Listeners are attached to SocialManager
// before its Initialize runs, so a connection made during that call is not missed.
void UCorvainGameInstance::CreateManagers()
{
	SystemDialogManager = NewObject<UZRNSystemDialogManager>(this);
	CollectibleManager = NewObject<UCollectibleManager>(this);
	LootManager = NewObject<ULootManager>(this);
	// The item classes load in the background; the first decision finishes what is left.
	CollectibleManager->LoadCollectibleClasses();
	LootManager->LoadLootTable();
	InfluxDatabase = NewObject<UCorvainInfluxDatabase>(this);
	InfluxDatabase->ReadSettings();
	InfluxDatabase->Initialize();
	PerformanceOverlay = NewObject<UCorvainPerformanceOverlay>(this);
	PerformanceOverlay->ReadSettings();
	PerformanceOverlay->Initialize();
	SocialManager = NewObject<UCorvainSocialManager>(this, GetConfiguredClass(SocialManagerClass_Steam));

	FInternationalization::Get().OnCultureChanged().AddUObject(this, &UCorvainGameInstance::UpdateEpicOverlayLanguage);
	if (SocialManager)
	{
		SocialManager->OnConnected.AddUniqueDynamic(this, &UCorvainGameInstance::UpdateEpicOverlayLanguage);
	}
	if (IOnlineSubsystem* DefaultSubsystem = IOnlineSubsystem::Get())
	{
		// Only success is bound here; the failure listener is added in OnLoginComplete, just
		// before authentication is requested.
		DefaultSubsystem->OnAuthenticationSuccess().AddUObject(this, &UCorvainGameInstance::ReportAuthSuccess);
	}
	if (SocialManager)
	{
		SocialManager->Initialize();
	}
	// Without a configured class there is no tower manager and its pointer is left alone.
	if (UClass* TowerClass = GetConfiguredClass(TimelessTowerManagerClass))
	{
		TimelessTowerManager = NewObject<UTimelessTowerManager>(this, TowerClass);
		TimelessTowerManager->Initialize();
	}
	CreateActivitiesAndAssetManagers();
}

// Second stage of start-up, for work that needs a game state. The caller supplies the world, which
// LootManager alone receives, and managers that were never created are skipped.
void UCorvainGameInstance::InitializeManagersPostGameState(UWorld* GameStateWorld)
{
	if (SocialManager)
	{
		SocialManager->InitializePostGameState();
	}
	if (LootManager)
	{
		LootManager->InitializePostGameState(GameStateWorld);
	}
	if (ActivitiesManager)
	{
		ActivitiesManager->InitializePostGameState();
	}
}

void UCorvainGameInstance::CreateActivitiesAndAssetManagers()
{
	// Created first, so that it is already set when ActivitiesManager initialises.
	NativeActivitiesManager = NewObject<UNativeActivitiesManager>(this);
	ActivitiesManager = NewObject<UActivitiesManager>(this, GetConfiguredClass(ActivitiesManagerClass));
	if (ActivitiesManager)
	{
		ActivitiesManager->Initialize();
	}
	PlayerAssetManager = NewObject<UPlayerAssetManager>(this, GetConfiguredClass(PlayerAssetManagerClass));
	if (PlayerAssetManager)
	{
		PlayerAssetManager->Initialize();
	}
}

// Collects the session attributes before StartSession, which takes them as its argument. Without a
// configured provider it returns early, and the boot events are not sent either.
void UCorvainGameInstance::StartAnalyticsSession()
{
	TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider();
	if (!Provider.IsValid())
	{
		return;
	}
	TArray<FAnalyticsEventAttribute> Attributes;
	Attributes.Emplace(TEXT("analytics_version"), 27.0);
	FString UserIdOverride;
	// Added only when the command line has it: USERID=tester1 yields userid_override with the
	// value tester1.
	if (FParse::Value(FCommandLine::Get(), TEXT("USERID="), UserIdOverride))
	{
		Attributes.Emplace(TEXT("userid_override"), UserIdOverride);
	}
	if (const IOnlineSubsystem* DefaultSubsystem = IOnlineSubsystem::Get())
	{
		Attributes.Emplace(TEXT("title_id"), DefaultSubsystem->GetAppId());
	}
	if (SaveGame)
	{
		// The account id goes out whatever the link state; the child flag below, by contrast, also
		// needs a linked account.
		Attributes.Emplace(TEXT("vx_account_id"), SaveGame->KLNLinkData.AccountId);
	}
	Provider->StartSession(Attributes);

	if (SaveGame && SaveGame->KLNLinkData.LinkState == EKLNLinkState::Linked && SaveGame->KLNLinkData.bIsChild)
	{
		Provider->SetChildAccount(true);
	}
	SendBootEvents();
}

// Sends BootStart in any case and HardwareProfile only if the engine has user settings. After the
// event name the arguments alternate between attribute name and value, so a new attribute needs
// both.
void UCorvainGameInstance::SendBootEvents()
{
	const UGeneralProjectSettings* ProjectSettings = GetDefault<UGeneralProjectSettings>();
	// "platform" names the store build, not the online subsystem in use (Null when Steam is absent).
	SendAnalyticsEvent(TEXT("BootStart"), TEXT("build_version"), ProjectSettings->ProjectVersion, TEXT("platform"), TEXT("Steam"),
		TEXT("device_type"), TEXT("Windows"), TEXT("title_name"), ProjectSettings->ProjectName, TEXT("issuer_id"),
		GetIssuerId(IOnlineSubsystem::Get()));

	UGameUserSettings* UserSettings = GEngine ? GEngine->GetGameUserSettings() : nullptr;
	if (!UserSettings)
	{
		return;
	}
	// This is the desktop's size and not the window's: a 2560 by 1440 desktop is reported as
	// "2560x1440" even if the game runs in a smaller window.
	const FIntPoint Resolution = UserSettings->GetDesktopResolution();
	SendAnalyticsEvent(TEXT("HardwareProfile"), TEXT("platform"), TEXT("Steam"), TEXT("device_type"), TEXT("Windows"),
		TEXT("language_setting"), FPlatformMisc::GetLocalCurrencyCode(), TEXT("resolution"),
		FString::Printf(TEXT("%dx%d"), Resolution.X, Resolution.Y), TEXT("float:refresh_rate"),
		UserSettings->GetDisplayRefreshRate(), TEXT("bool:hdr_capable"), UserSettings->SupportsHDRDisplayOutput());
}

// Without a save only the base class's start runs; the -Benchmark switch is then not looked at
// either.
void UCorvainGameInstance::OnStart()
{
	Super::OnStart();
	if (!SaveGame)
	{
		return;
	}
	if (PlayerAssetManager)
	{
		PlayerAssetManager->OnStart();
	}
	ApplySavedLanguage();
	BindWindowMoveHandlers();
	// Unlike the plain null test above, IsValid also turns away a save that is marked for
	// destruction.
	if (!IsValid(SaveGame))
	{
		return;
	}
	RestoreMonitorAndResolution();
	ApplyRecommendedQualityPreset(true);
	SyncFrameRateLimitOnBoot();
	UpdateHDROutput(SaveGame->EnableHDROnStart);
	// Follows SyncFrameRateLimitOnBoot, which may just have put a new frame limit into the save.
	SaveGame->ApplyGraphics(true);
	// -Benchmark: the host plays the benchmark level at once.
	if (FParse::Param(FCommandLine::Get(), TEXT("Benchmark")))
	{
		BenchmarkManager->StartBenchmark(nullptr);
	}
}

// An empty saved language keeps the current culture. SetCurrentCulture sets language and locale
// together, which undoes the Arabic exception made in Init, so it is made again here. The caller
// must have checked SaveGame.
void UCorvainGameInstance::ApplySavedLanguage()
{
	if (SaveGame->GameLanguage.IsEmpty())
	{
		return;
	}
	FInternationalization::Get().SetCurrentCulture(SaveGame->GameLanguage);
	if (IsArabicCulture(SaveGame->GameLanguage))
	{
		FInternationalization::Get().SetCurrentLocale(TEXT("en"));
	}
}

// A one-time step: copies the vsync-capped limit into the save, then clears the request so that
// later boots leave the player's own limit alone. Needs a SaveGame.
void UCorvainGameInstance::SyncFrameRateLimitOnBoot()
{
	UGameUserSettings* UserSettings = GEngine ? GEngine->GetGameUserSettings() : nullptr;
	if (!UserSettings || !UserSettings->ShouldSyncFrameRateLimitOnBoot())
	{
		return;
	}
	SaveGame->FramesPerSecLimit = UserSettings->GetVsyncCappedFrameRateLimit();
	SaveGame->MarkAsDirty(ESavePriority::High);
	// Cleared before SaveSettings, so that the cleared state is what gets written.
	UserSettings->DisableSyncFrameRateLimitOnBoot();
	UserSettings->SaveSettings();
}

// Work that still needs the managers, the save or this module's code is finished before
// Super::Shutdown; the remaining references and handlers are released after it.
void UCorvainGameInstance::Shutdown()
{
	UAkGameplayStatics::StopAll();
	if (TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider())
	{
		Provider->EndSession();
	}
	// A challenge run cut short by the exit gives the player's profile back first.
	if (USocialChallengeManager* Challenges = SocialManager != nullptr ? SocialManager->GetChallengeManager() : nullptr)
	{
		Challenges->AbortChallenge();
	}
	// A clean exit never leaves a write half done.
	WaitForSaveWrite();
	// The binding's code lives in this module, which is unloaded before the engine's delegates go.
	FGameDelegates::Get().GetExtendedSaveGameInfoDelegate().Unbind();

	Super::Shutdown();
	// The pooled weapon script runners are game memory, returned once the worlds are gone.
	FWeaponCommandScriptRunner::ReleasePool();

	CinematicsManager = nullptr;
	// Can be dropped only now, since the challenge abort above is reached through it.
	SocialManager = nullptr;
	UnregisterStreamingPauseHandlers();
	UnbindDisplayHandlers();
	// Null if Init never ran, hence the test here and for the overlay.
	if (InfluxDatabase)
	{
		InfluxDatabase->Shutdown();
	}
	if (PerformanceOverlay)
	{
		PerformanceOverlay->Shutdown();
	}
}

// Binds handlers that do nothing, so the engine finds bound delegates at a streaming pause but
// draws no screen of its own. It keeps pointers to the two members, not copies, so they must stay
// alive until they are unregistered.
void UCorvainGameInstance::RegisterStreamingPauseHandlers()
{
	if (!GEngine)
	{
		return;
	}
	BeginStreamingPauseDelegate.BindLambda([](FViewport*) {});
	EndStreamingPauseDelegate.BindLambda([]() {});
	GEngine->RegisterBeginStreamingPauseRenderingDelegate(&BeginStreamingPauseDelegate);
	GEngine->RegisterEndStreamingPauseRenderingDelegate(&EndStreamingPauseDelegate);
}

// Takes the two pointers back from the engine, which would otherwise hold addresses inside a
// destroyed instance.
void UCorvainGameInstance::UnregisterStreamingPauseHandlers()
{
	BeginStreamingPauseDelegate.Unbind();
	EndStreamingPauseDelegate.Unbind();
	if (GEngine)
	{
		GEngine->RegisterBeginStreamingPauseRenderingDelegate(nullptr);
		GEngine->RegisterEndStreamingPauseRenderingDelegate(nullptr);
	}
}

// SocialManager is told first, then the OnNetworkError listeners, and the base class last, so
// listeners see the state SocialManager has left.
void UCorvainGameInstance::HandleNetworkError_Implementation(ENetworkFailure::Type FailureType, bool bIsServer)
{
	if (SocialManager)
	{
		SocialManager->HandleNetworkError(FailureType, bIsServer);
	}
	OnNetworkError.Broadcast(FailureType);
	Super::HandleNetworkError_Implementation(FailureType, bIsServer);
}

// While this returns true the engine holds back the travel of a pending network game. Without a
// SocialManager nothing is held back.
bool UCorvainGameInstance::DelayPendingNetGameTravel()
{
	return SocialManager ? SocialManager->GetDelayPendingNetGameTravel() : false;
}

// Asked by the base class during Super::Init, so it must not depend on anything Init sets up after
// that call.
TSubclassOf<UOnlineSession> UCorvainGameInstance::GetOnlineSessionClass()
{
	return UCorvainOnlineSessionClient::StaticClass();
}

void UCorvainGameInstance::UpdateEpicOverlayLanguage()
{
	// The overlay belongs to the "Epic" platform, which this build does not have.
}

void UCorvainGameInstance::DoSaveGameImGui()
{
}

// Arms the fixed seed for one use or, with bSticky, for repeated use. The seed value itself is not
// changed here.
void UCorvainGameInstance::EnableFixedDungeonSeed(bool bEnable, bool bSticky)
{
	bFixedDungeonSeedEnabled = bEnable;
	bFixedDungeonSeedSticky = bSticky;
}

// Hands out the seed and uses up a one-time setting: after EnableFixedDungeonSeed(true, false) the
// first call turns the enabled flag off, while with (true, true) it stays on. Check that flag
// before calling, since the seed is returned either way and the sticky flag overwrites it.
int32 UCorvainGameInstance::ConsumeFixedDungeonSeed()
{
	bFixedDungeonSeedEnabled = bFixedDungeonSeedSticky;
	return FixedDungeonSeed;
}

void UCorvainGameInstance::EnabledFixedLevelGenParameters(const FLevelGenParameters& Params, bool bEnable, bool bSticky)
{
	// Stored even when bEnable is false.
	FixedLevelGenParameters = Params;
	bFixedLevelGenParametersEnabled = bEnable;
	bFixedLevelGenParametersSticky = bSticky;
}

// Follows the same one-time or sticky rule as the seed and returns a copy, leaving the stored
// parameters as they are.
FLevelGenParameters UCorvainGameInstance::ConsumeFixedLevelGenParameters()
{
	bFixedLevelGenParametersEnabled = bFixedLevelGenParametersSticky;
	return FixedLevelGenParameters;
}

// Initialises the game managers at most once per instance. The flag is set even if
// ActivitiesManager is null, so call this after CreateManagers.
void UCorvainGameInstance::InitializeManagers()
{
	if (!bManagersInitialized && ActivitiesManager)
	{
		ActivitiesManager->InitializeGameManagers();
	}
	bManagersInitialized = true;
}

// ---------------------------------------------------------------------------------------------
// Online

void UCorvainGameInstance::OnLoginComplete(int32 LocalUserNum, bool bWasSuccessful, const FUniqueNetId& UserId, const FString& Error)
{
	// A successful login is only half the way: authentication is requested next, and its outcome
	// arrives through the success and failure listeners. A failed login or a missing subsystem is
	// reported as a failure at once.
	IOnlineSubsystem* PlatformSubsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	if (!PlatformSubsystem || !bWasSuccessful)
	{
		ReportAuthFailure();
		return;
	}
	// Bound before the request, so a failure raised during that call is still heard.
	PlatformSubsystem->OnAuthenticationFailure().AddUObject(this, &UCorvainGameInstance::ReportAuthFailure);
	PlatformSubsystem->RequestAuthentication();
}

void UCorvainGameInstance::ReportAuthSuccess()
{
	if (TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider())
	{
		Provider->SetStatusText(TEXT("SUCCESS"));
	}
	SendAnalyticsEvent(TEXT("authsuccess"), TEXT("machine_id"), FPlatformMisc::GetMachineId().ToString());
}

// Reached in two ways: directly from OnLoginComplete, and as the listener for a failed
// authentication.
void UCorvainGameInstance::ReportAuthFailure()
{
	if (TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider())
	{
		Provider->SetStatusText(TEXT("FAIL"));
	}
	SendAnalyticsEvent(TEXT("authfailure"), TEXT("machine_id"), FPlatformMisc::GetMachineId().ToString());
}

// Asks for a connection at boot if the save says to start online and the initial settings are
// done. A request already waiting, an attempt in progress or an existing connection makes it do
// nothing.
void UCorvainGameInstance::PerformInitialConnection()
{
	if (bConnectionRequested || bConnecting || (SocialManager && SocialManager->IsConnectedToServers()))
	{
		return;
	}
	if (SaveGame && SaveGame->bStartOnline && SaveGame->bInitialSettingsDone)
	{
		RequestInitialConnection();
	}
}

// Sets flags and leaves the connecting to UpdateConnection. Clearing the pending error keeps an
// old failure from being shown during the new attempt.
void UCorvainGameInstance::RequestInitialConnection()
{
	bConnectionErrorPending = false;
	bConnectionRequested = true;
}

// Takes at most one step per call, so it has to be called repeatedly. A request waits until
// SocialManager is ready, then becomes an attempt; a later call sees the attempt end and either
// finishes or leaves an error for another call to show. SocialManager must exist whenever one of
// the flags is set.
void UCorvainGameInstance::UpdateConnection()
{
	if (bConnectionRequested)
	{
		if (SocialManager->IsReadyToConnect())
		{
			bConnectionRequested = false;
			bConnecting = true;
			SocialManager->BeginConnecting(false, true);
		}
	}
	else if (bConnecting)
	{
		if (!SocialManager->IsConnecting())
		{
			bConnecting = false;
			// An attempt that has ended without a connection counts as failed.
			bConnectionErrorPending = !SocialManager->IsConnectedToServers();
		}
	}
	else if (bConnectionErrorPending && SocialManager->ShouldAllowNotifications())
	{
		// The error waits until notifications are allowed, and clearing the flag afterwards shows
		// it once per failed attempt.
		SocialManager->ShowNetworkError(ESocialNetworkError::UnableToConnectToKln);
		bConnectionErrorPending = false;
	}
}
