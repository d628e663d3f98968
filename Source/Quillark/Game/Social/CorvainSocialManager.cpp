#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameInstance.h"
#include "Quillark.h"

UCorvainSocialManager* UCorvainSocialManager::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetSocialManager() : nullptr;
}

void UCorvainSocialManager::Initialize()
{
	bInitialized = true;
}

void UCorvainSocialManager::Tick(float DeltaTime)
{
}

void UCorvainSocialManager::HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer)
{
	if (!bIsServer)
	{
		ShowNetworkError(static_cast<int32>(FailureType));
	}
}

void UCorvainSocialManager::BeginConnecting(int32 LocalUserNum, bool bShowErrors)
{
	// No online services stand behind this build: a connection attempt ends at once, unconnected.
	bConnecting = false;
}

void UCorvainSocialManager::ShowNetworkError(int32 ErrorId)
{
	LastShownNetworkError = ErrorId;
	UE_LOG(LogQuillark, Warning, TEXT("Network error %d"), ErrorId);
}
