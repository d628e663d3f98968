/*
 * Tracks the local player's dealings with the house and runs the leave countdown that a partner
 * triggers. A countdown goes from BeginLeaveCountdown through the server relay to
 * RecieveLeaveCountdown, and TickComponent then counts it down. Only the tick broadcasts the
 * delegates, so a change made by another method is reported at the next tick.
 */
#include "Game/Biomes/HouseManager.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/PlayerController.h"

UHouseManager::UHouseManager()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

UHouseManager* UHouseManager::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	UHouseManager* Manager = GameState != nullptr ? GameState->GetHouseManager() : nullptr;
	return IsValid(Manager) ? Manager : nullptr;
}

void UHouseManager::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &UHouseManager::OnBiomeStateChanged);
	}
}

void UHouseManager::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	// No broadcast happens here; if a countdown was active, the next tick sees the difference and
	// reports it as inactive.
	bCountdownRunning = false;
	HouseData = FHouseManagerData();
}

void UHouseManager::EnterHouse()
{
	HouseData.InHouse = true;
	HouseData.bBeenInHouse = true;
}

void UHouseManager::LeftHouse()
{
	HouseData.InHouse = false;
}

bool UHouseManager::CanEnterHouse() const
{
	// A co-op client counts as a multiplayer game whatever its copy of the player list holds.
	if (UCorvainMultiplayerStatics::IsMultiplayer(this) || UCorvainMultiplayerStatics::IsMultiplayerClient(this))
	{
		return false;
	}
	// One visit only: after LeftHouse the pair is outside and been inside, which refuses entry
	// until the data is reset or restored.
	if (!HouseData.InHouse && HouseData.bBeenInHouse)
	{
		return false;
	}
	return !HouseData.HouseLocked;
}

bool UHouseManager::CanExitHouse() const
{
	const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return true;
	}
	const AFirstPersonPlayerCharacter* FirstPerson = Cast<AFirstPersonPlayerCharacter>(Controller->GetPawn());
	if (FirstPerson != nullptr && !FirstPerson->IsMovementEnabled())
	{
		return false;
	}
	return !UCinematicsBlueprintLibrary::IsCinematicRunning(Controller);
}

void UHouseManager::BeginLeaveCountdown(float Delay, float Duration)
{
	bCountdownRunning = false;
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
	{
		Relay->ServerBeginHouseLeaveCountdown(Controller, Delay, Duration);
	}
}

void UHouseManager::RecieveLeaveCountdown(APlayerController* Triggerer, float Delay, float Duration)
{
	// The triggerer's machine returns before the lock below, so neither the countdown nor the lock
	// applies there.
	if (Triggerer != nullptr && Triggerer == UCorvainGameplayStatics::GetLocalPlayerController(this, 0))
	{
		return;
	}
	if (HouseData.InHouse)
	{
		CountdownDelayRemaining = Delay;
		CountdownTimeRemaining = Duration;
		bCountdownRunning = true;
	}
	// The lock is set for players outside as well; it bars entry, while CanExitHouse does not look
	// at it.
	HouseData.HouseLocked = true;
}

bool UHouseManager::IsCountdownActive() const
{
	return bCountdownRunning && CountdownDelayRemaining <= 0.f && HouseData.InHouse;
}

void UHouseManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (bCountdownRunning && !HouseData.InHouse)
	{
		bCountdownRunning = false;
	}
	else if (bCountdownRunning)
	{
		CountdownDelayRemaining -= DeltaTime;
		// The tick that ends the delay also takes its whole DeltaTime from the duration: with 0.1
		// s of delay left and a 0.25 s tick, the delay becomes -0.15 and the duration loses 0.25.
		if (CountdownDelayRemaining <= 0.f && CanExitHouse())
		{
			CountdownTimeRemaining -= DeltaTime;
			if (CountdownTimeRemaining <= 0.f)
			{
				CountdownTimeRemaining = 0.f;
				OnCountdownExpired.Broadcast();
				bCountdownRunning = false;
			}
		}
	}
	// Evaluated after the countdown step, so listeners hear of the expiry before they hear that
	// the countdown is inactive. A paused countdown still counts as active.
	const bool bActive = IsCountdownActive();
	if (bActive != bLastReportedCountdownActive)
	{
		bLastReportedCountdownActive = bActive;
		OnCountdownActiveChanged.Broadcast(bActive);
	}
}
