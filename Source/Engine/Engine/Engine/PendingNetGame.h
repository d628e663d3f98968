#pragma once

#include "CoreMinimal.h"
#include "Engine/URL.h"
#include "UObject/Object.h"
#include "PendingNetGame.generated.h"

class UGameInstance;
class UNetDriver;
class UWorld;
struct FWorldContext;

/*
 * A client on its way into a server's game: the net driver says hello, and once the server's
 * welcome names its map, the engine opens that map as a client world (LoadMap hands the driver
 * to it) and the driver joins.
 */
UCLASS(Transient)
class ENGINE_API UPendingNetGame : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient)
	UNetDriver* NetDriver = nullptr;

	// Answers the connection's encryption questions until the client world exists.
	UPROPERTY(Transient)
	UGameInstance* OwningGameInstance = nullptr;

	FURL URL;
	// Set when the server's welcome arrived: the map to open.
	FString WelcomedMap;
	bool bWelcomed = false;
	// Welcomed, and the game instance holds the travel (the driver goes on meanwhile).
	bool bTravelHeld = false;
	bool bFailed = false;
	FString ConnectionError;

	// Creates the IP driver and sends hello to URL's host; false with Error when that fails.
	bool Initialize(const FURL& InURL, FString& Error);
	// Runs the driver (named NAME_PendingNetDriver) until the map is opened or the connection
	// fails; a failure is raised by the driver.
	void Tick(float DeltaSeconds);
	// LoadMap's client world takes over the driver, as its game driver.
	void AttachToWorld(UWorld* World);
	// After the client world began play: join the server's game.
	void Join();
};
