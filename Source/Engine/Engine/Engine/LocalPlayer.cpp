#include "Engine/LocalPlayer.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

ULocalPlayer::ULocalPlayer() = default;

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}

UWorld* ULocalPlayer::GetWorld() const
{
	UGameInstance* GameInstance = GetGameInstance();
	return GameInstance != nullptr ? GameInstance->GetWorld() : nullptr;
}

int32 ULocalPlayer::GetLocalPlayerIndex() const
{
	UGameInstance* GameInstance = GetGameInstance();
	return GameInstance != nullptr ? GameInstance->GetLocalPlayers().Find(const_cast<ULocalPlayer*>(this)) : INDEX_NONE;
}

void ULocalPlayer::PlayerAdded(UGameInstance* InGameInstance, int32 InControllerId)
{
	SetControllerId(InControllerId);
}

APlayerController* ULocalPlayer::SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld)
{
	if (InWorld == nullptr || InWorld->IsNetMode(NM_Client))
	{
		OutError = TEXT("No world to spawn the player in");
		return nullptr;
	}
	FURL PlayerURL(nullptr, *URL, TRAVEL_Absolute);
	const FString Nickname = GetNickname();
	if (!Nickname.IsEmpty())
	{
		PlayerURL.AddOption(*FString::Printf(TEXT("Name=%s"), *Nickname));
	}
	const int32 Index = GetLocalPlayerIndex();
	PlayerController = InWorld->SpawnPlayActor(this, ROLE_SimulatedProxy, PlayerURL, OutError, static_cast<uint8>(Index < 0 ? 0 : Index));
	return PlayerController;
}
