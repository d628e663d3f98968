/*
 * Drives a client's connection from hello to join. Initialize must succeed before the other calls
 * do anything; Tick then runs the driver until the welcome callback sets WelcomedMap,
 * AttachToWorld hands the driver over, and Join ends the wait.
 */
#include "Engine/PendingNetGame.h"

#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Net/IpNetDriver.h"
#include "Net/NetLog.h"
#include "UObject/Package.h"

bool UPendingNetGame::Initialize(const FURL& InURL, FString& Error)
{
	URL = InURL;
	UIpNetDriver* Driver = NewObject<UIpNetDriver>(GetTransientPackage());
	Driver->NetDriverName = NAME_PendingNetDriver;
	Driver->OwningGameInstance = OwningGameInstance;
	// The callback captures this object, and Join clears it.
	Driver->OnWelcome = [this](const FString& MapName)
	{
		WelcomedMap = MapName;
		bWelcomed = true;
	};
	if (!Driver->InitConnect(URL, Error))
	{
		bFailed = true;
		ConnectionError = Error;
		return false;
	}
	NetDriver = Driver;
	return true;
}

void UPendingNetGame::Tick(float DeltaSeconds)
{
	if (NetDriver == nullptr || bFailed)
	{
		return;
	}
	NetDriver->TickNet(DeltaSeconds);
	// A driver that shut down or lost its server connection counts as a failed attempt, after
	// which Tick does nothing.
	if (NetDriver->IsShutDown() || NetDriver->ServerConnection == nullptr || NetDriver->ServerConnection->IsClosed())
	{
		bFailed = true;
		ConnectionError = FString::Printf(TEXT("Could not connect to %s:%d"), *URL.Host, URL.Port);
	}
}

void UPendingNetGame::AttachToWorld(UWorld* World)
{
	if (NetDriver != nullptr)
	{
		NetDriver->NetDriverName = NAME_GameNetDriver;
		NetDriver->SetWorld(World);
	}
}

void UPendingNetGame::Join()
{
	if (NetDriver != nullptr)
	{
		NetDriver->OnWelcome = nullptr;
		NetDriver->SendJoin();
	}
}
