#include "Engine/GameEngine.h"

#include "Containers/Ticker.h"
#include "Engine/GameInstance.h"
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
	if (GameInstance->CreateInitialPlayer(Error) == nullptr)
	{
		UE_LOG(LogGameEngine, Warning, TEXT("Could not create the local player: %s"), *Error);
	}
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
	if (GameInstance != nullptr)
	{
		if (FWorldContext* Context = GameInstance->GetWorldContext())
		{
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
		if (GameWorld == nullptr && World->IsGameWorld())
		{
			GameWorld = World;
		}
	}

	FTickableGameObject::TickObjects(GameWorld, LEVELTICK_All, GameWorld != nullptr && GameWorld->IsPaused(), DeltaSeconds);
	FTSTicker::GetCoreTicker().Tick(DeltaSeconds);
	TickOnScreenDebugMessages(DeltaSeconds);
	ConditionalCollectGarbage(DeltaSeconds);
}
