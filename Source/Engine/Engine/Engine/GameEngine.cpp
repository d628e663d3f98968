/*
 * Drives a game process from startup to exit: Init builds the game instance, a local player and
 * the viewport client, Start opens the first map, and Tick runs one frame. A frame goes through
 * travel, input, worlds, tickable objects, widgets, the core ticker, screenshots and finally
 * garbage collection, so later stages work on what earlier ones produced. Start and PreExit accept
 * a missing game instance.
 */
#include "Engine/GameEngine.h"

#include "Containers/Ticker.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/World.h"
#include "IInputDevice.h"
#include "Tickable.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameEngine, Log, All);

UGameEngine::UGameEngine() = default;

void UGameEngine::Init()
{
	Super::Init();

	UClass* GameInstanceClass = UGameMapsSettings::GetGameInstanceClass();
	GameInstance = NewObject<UGameInstance>(this, GameInstanceClass);
	GameInstance->InitializeStandalone();

	FString Error;
	ULocalPlayer* Player = GameInstance->CreateInitialPlayer(Error);
	// A missing player is only logged; the viewport client is still created below.
	if (Player == nullptr)
	{
		UE_LOG(LogGameEngine, Warning, TEXT("Could not create the local player: %s"), *Error);
	}
	else
	{
		// The window's size: 1920x1080 unless the command line asks for another.
		int32 ResX = 0;
		int32 ResY = 0;
		const TCHAR* CommandLine = FCommandLine::Get();
		// Values outside 1 to 16384 are ignored: ResX=1280 sets the width, while ResX=0 or
		// ResX=20000 leaves it as it was.
		if (FParse::Value(CommandLine, TEXT("ResX="), ResX) && ResX > 0 && ResX <= 16384)
		{
			Player->ViewportSize.X = ResX;
		}
		if (FParse::Value(CommandLine, TEXT("ResY="), ResY) && ResY > 0 && ResY <= 16384)
		{
			Player->ViewportSize.Y = ResY;
		}
	}
	GameViewport = NewObject<UGameViewportClient>(this, TEXT("GameViewport"));
	GameViewport->Init(nullptr, GameInstance);
}

void UGameEngine::Start()
{
	if (GameInstance != nullptr)
	{
		GameInstance->StartGameInstance();
	}
}

void UGameEngine::PreExit()
{
	InputDevices.Reset();
	if (GameViewport != nullptr)
	{
		GameViewport->RemoveAllViewportWidgets();
	}
	if (GameInstance != nullptr)
	{
		if (FWorldContext* Context = GameInstance->GetWorldContext())
		{
			// The world is shut down before the instance, so actors ending play can still reach
			// the instance's local players and timer manager.
			ShutdownWorld(*Context, EEndPlayReason::Quit);
		}
		GameInstance->Shutdown();
	}
	Super::PreExit();
}

void UGameEngine::AddInputDevice(TSharedPtr<IInputDevice> Device)
{
	if (Device.IsValid())
	{
		InputDevices.Add(MoveTemp(Device));
	}
}

bool UGameEngine::HasPendingScriptedInput() const
{
	for (const TSharedPtr<IInputDevice>& Device : InputDevices)
	{
		if (Device->HasPendingInput())
		{
			return true;
		}
	}
	return false;
}

void UGameEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	// Travel first: contexts may change while their worlds tick.
	for (int32 Index = 0; Index < GetWorldContexts().Num(); ++Index)
	{
		// Num() is read again on each pass, which keeps the index in bounds when travel adds or
		// removes a context.
		TickPendingNetGame(const_cast<FWorldContext&>(GetWorldContexts()[Index]), DeltaSeconds);
		TickWorldTravel(const_cast<FWorldContext&>(GetWorldContexts()[Index]));
	}

	for (const TSharedPtr<IInputDevice>& Device : InputDevices)
	{
		Device->Tick(DeltaSeconds);
		Device->SendControllerEvents();
	}

	UWorld* GameWorld = nullptr;
	for (int32 Index = 0; Index < GetWorldContexts().Num(); ++Index)
	{
		UWorld* World = GetWorldContexts()[Index].World();
		if (World == nullptr)
		{
			continue;
		}
		World->Tick(LEVELTICK_All, DeltaSeconds);
		// The first game world alone decides whether tickable objects see a pause; without one
		// they run unpaused.
		if (GameWorld == nullptr && World->IsGameWorld())
		{
			GameWorld = World;
		}
	}

	FTickableGameObject::TickObjects(GameWorld, LEVELTICK_All, GameWorld != nullptr && GameWorld->IsPaused(), DeltaSeconds);
	// Widgets are laid out after the world moved and tick on real time, paused or not.
	if (GameViewport != nullptr)
	{
		GameViewport->Tick(DeltaSeconds);
	}
	FTSTicker::GetCoreTicker().Tick(DeltaSeconds);
	TickPerformanceMonitoring(DeltaSeconds);
	TickOnScreenDebugMessages(DeltaSeconds);
	if (GameViewport != nullptr)
	{
		GameViewport->ProcessScreenShots();
	}
	ConditionalCollectGarbage(DeltaSeconds);
}
