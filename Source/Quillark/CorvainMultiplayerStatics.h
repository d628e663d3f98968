#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/NetConnection.h"
#include "Templates/SubclassOf.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainMultiplayerStatics.generated.h"

class ACorvainPlayerState;
class UActorComponent;
class UNetConnection;

// The co-op questions every subsystem asks, and the network statistics of the debug screens.
// Every answer is neutral (false, 0, empty, null) without a world.
UCLASS()
class QUILLARK_API UCorvainMultiplayerStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// More than one active player; a player kept for reconnection does not count.
	UFUNCTION(BlueprintPure, Category = "Multiplayer", meta = (WorldContext = "WorldContextObject"))
	static bool IsMultiplayer(const UObject* WorldContextObject);

	// The social manager is connecting (when bCountConnecting), has an invite pending, is joining
	// a party or a game, or connecting to a host; false without a social manager.
	static bool IsJoiningOnlineSession(const UObject* WorldContextObject, bool bCountConnecting);
	// The same, connecting counted.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Multiplayer", meta = (WorldContext = "WorldContextObject"))
	static bool IsJoiningOnlineSession(const UObject* WorldContextObject);
	// The interaction manager's test: joining a party or a game, or connecting to a host;
	// connecting to the services and pending invitations do not count.
	static bool IsJoiningOnlineSessionForInteraction(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Multiplayer", meta = (WorldContext = "WorldContextObject"))
	static TArray<ACorvainPlayerState*> GetActivePlayerStates(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Multiplayer", meta = (WorldContext = "WorldContextObject"))
	static bool HasMultiplayerConnection(const UObject* WorldContextObject);

	// Standalone counts as hosting.
	UFUNCTION(BlueprintPure, Category = "Multiplayer", meta = (WorldContext = "WorldContextObject"))
	static bool IsHostingMultiplayer(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Multiplayer", meta = (WorldContext = "WorldContextObject"))
	static bool IsMultiplayerClient(const UObject* WorldContextObject);

	// The connection to the server on a client, the first client's on a host, else null.
	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static UNetConnection* GetRemoteNetConnection(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static float GetPing(const UObject* WorldContextObject);

	// Packet loss of the current statistics period, in whole percent.
	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static float GetLoss(const UObject* WorldContextObject, bool In);

	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static float GetRate(const UObject* WorldContextObject, bool In);

	// Share of tracked frames that had to hold back updates for lack of bandwidth.
	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static float GetSaturation(const UObject* WorldContextObject);

	// All network objects with bOnlyActive, the active ones without: the debug screens read them so.
	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static int32 GetNetworkActorCount(const UObject* WorldContextObject, bool bOnlyActive);

	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static int32 GetRemoteRelevantActorCount(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Multiplayer|Stats", meta = (WorldContext = "WorldContextObject"))
	static int32 GetRemoteTotalActorCount(const UObject* WorldContextObject);

	// Has every remote player's machine spawn the actor for itself (through its relay).
	UFUNCTION(BlueprintCallable, Category = "Multiplayer", meta = (WorldContext = "WorldContextObject"))
	static void SpawnActorForClients(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FTransform SpawnTransform,
		ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* ActorOwner, APawn* ActorInstigator, TSubclassOf<UActorComponent> MaterializerComponentClass,
		bool bPooled, bool bShouldFlyOut, bool bCollectDuringFlyOut, bool bAutoSuckAfterFlyOut, float FlyOutMaxDistance);
};
