/*
 * Keeps named flags, photo mode and the initialized mark that gates ticking: Init opens the gate,
 * Shutdown closes it, and IsTickable reads it whenever it is asked.
 */
#include "ZRNGameInstance.h"

#include "Engine/World.h"

UZRNGameInstance* UZRNGameInstance::TryGetInstance(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? Cast<UZRNGameInstance>(World->GetGameInstance()) : nullptr;
}

void UZRNGameInstance::SetFlag(FName Flag, bool bSet)
{
	if (bSet)
	{
		Flags.Add(Flag);
	}
	else
	{
		Flags.Remove(Flag);
	}
}

void UZRNGameInstance::Init()
{
	Super::Init();
	bInitialized = true;
}

void UZRNGameInstance::OnStart()
{
	Super::OnStart();
}

void UZRNGameInstance::Shutdown()
{
	// Cleared before the engine's shutdown, so IsTickable is already false while that runs.
	bInitialized = false;
	Super::Shutdown();
}

void UZRNGameInstance::HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer)
{
	HandleNetworkError_Implementation(FailureType, bIsServer);
}

void UZRNGameInstance::HandleNetworkError_Implementation(ENetworkFailure::Type FailureType, bool bIsServer)
{
	// Names the base class outright: a plain HandleNetworkError call would come back here without
	// end.
	Super::HandleNetworkError(FailureType, bIsServer);
}

void UZRNGameInstance::SetPhotoModeActive(bool bActive)
{
	if (bPhotoModeActive == bActive)
	{
		return;
	}
	// Stored before the broadcast, so a listener that reads the state, or sets the same one again,
	// finds it current.
	bPhotoModeActive = bActive;
	OnPhotoModeChanged.Broadcast(bActive);
}

void UZRNGameInstance::Tick(float DeltaTime)
{
}

bool UZRNGameInstance::IsTickable() const
{
	// Only a live instance between Init and Shutdown ticks; never the class default.
	return bInitialized && !HasAnyFlags(RF_ClassDefaultObject) && !IsPendingKill();
}
