/*
 * Handles the loss of a connection in two passes. HandleDisconnect either lets the engine deal
 * with it at once or stores the world and driver and returns; Tick then waits for the error to go,
 * fades the screen, counts down and calls HandleDisconnect again with what was stored. A delayed
 * disconnect therefore finishes only while Tick keeps being called. bDisconnectPending marks the
 * time between the two passes.
 */
#include "CorvainOnlineSessionClient.h"

#include "CorvainGameInstance.h"
#include "Engine/Engine.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Quillark.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	// The boot map as a listen server, told why it is there.
	constexpr const TCHAR* ReturnFromDisconnectURL = TEXT("%s?listen?disconnected?ReturningFromMP");
	constexpr const TCHAR* ReturnMapName = TEXT("boot");
}

UCorvainSocialManager* UCorvainOnlineSessionClient::GetSocialManager() const
{
	const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GetOuter());
	return Instance != nullptr ? Instance->GetSocialManager() : nullptr;
}

bool UCorvainOnlineSessionClient::ShouldDelayDisconnect() const
{
	const UCorvainSocialManager* Social = GetSocialManager();
	return Social != nullptr && (Social->IsShowingNetworkError(!bDisconnectFading) || Social->ShouldDelayDisconnection());
}

void UCorvainOnlineSessionClient::HandleDisconnect(UWorld* World, UNetDriver* NetDriver)
{
	// Further reports during the wait stop here, so the stored world and driver are not
	// overwritten.
	if (bDisconnectPending || World == nullptr || NetDriver == nullptr)
	{
		return;
	}
	UCorvainSocialManager* Social = GetSocialManager();
	if (Social != nullptr)
	{
		// Reached on both passes of a delayed disconnect, so the manager is told twice.
		Social->NotifyGameDisconnect();
	}
	if (Social != nullptr && NetDriver == World->GetNetDriver() && NetDriver->NetDriverName == NAME_GameNetDriver && Social->ShouldRemainInMapOnNetworkError())
	{
		return;
	}
	if (ShouldDelayDisconnect())
	{
		if (!NetDriver->IsServer() && GEngine != nullptr)
		{
			GEngine->DestroyNamedNetDriver(World, NetDriver->NetDriverName);
		}
		bDisconnectPending = true;
		DisconnectWorld = World;
		DisconnectNetDriver = NetDriver;
		UE_LOG(LogQuillark, Display, TEXT("Social: disconnect delayed, returning to boot"));
		return;
	}
	Super::HandleDisconnect(World, NetDriver);
	UZRNScreenBlueprintLibrary::PopAllScreens(World, true);
	FWorldContext* Context = GEngine != nullptr ? GEngine->GetWorldContextFromWorld(World) : nullptr;
	// On a client the base call has just set this travel URL; setting it again before the engine
	// acts on it redirects the journey.
	if (Context != nullptr && Context->TravelURL.Contains(TEXT("?closed")))
	{
		GEngine->SetClientTravel(World, *FString::Printf(ReturnFromDisconnectURL, ReturnMapName), TRAVEL_Absolute);
	}
}

void UCorvainOnlineSessionClient::Tick(float DeltaTime)
{
	if (!bDisconnectPending || ShouldDelayDisconnect())
	{
		return;
	}
	// Zero means the fade has not begun. With frames of 0.5 s the wait then reads 1.5, 1.0, 0.5
	// and 0.0, and the last of these leaves.
	if (DisconnectDelay == 0.0f)
	{
		UZRNScreenBlueprintLibrary::FadeOutScreen(DisconnectWorld.Get(), DisconnectFadeSeconds, 0.0f, FLinearColor::Black);
		DisconnectDelay = DisconnectWaitSeconds;
		bDisconnectFading = true;
		return;
	}
	DisconnectDelay -= DeltaTime;
	if (DisconnectDelay > 0.0f)
	{
		return;
	}
	DisconnectDelay = 0.0f;
	// Cleared before the call, or HandleDisconnect would return at its first check.
	// bDisconnectFading is cleared only afterwards, so that an error still waiting does not start
	// a second delay.
	bDisconnectPending = false;
	UNetDriver* Driver = DisconnectNetDriver;
	DisconnectNetDriver = nullptr;
	HandleDisconnect(DisconnectWorld.Get(), Driver);
	bDisconnectFading = false;
}
