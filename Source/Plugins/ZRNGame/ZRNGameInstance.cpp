#include "ZRNGameInstance.h"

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
	bInitialized = false;
	Super::Shutdown();
}

void UZRNGameInstance::HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer)
{
	HandleNetworkError_Implementation(FailureType, bIsServer);
}

void UZRNGameInstance::HandleNetworkError_Implementation(ENetworkFailure::Type FailureType, bool bIsServer)
{
	Super::HandleNetworkError(FailureType, bIsServer);
}

void UZRNGameInstance::SetPhotoModeActive(bool bActive)
{
	if (bPhotoModeActive == bActive)
	{
		return;
	}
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
