/*
 * Answers questions about the current network game from live engine state and keeps none of its
 * own. Player questions walk the game state's player array and filter it through the helpers in
 * the anonymous namespace. Connection statistics all start from one remote connection, found
 * through the world's net driver, and fall back to 0 when there is none. Session questions ask the
 * social manager instead. The one function that acts rather than answers sends a spawn request
 * through the relay of each remote player.
 */
#include "CorvainMultiplayerStatics.h"

#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// ReturnNull makes a context without a world yield null quietly instead of logging or
	// asserting, so callers must test the result. The GEngine test covers calls made before the
	// engine object exists.
	UWorld* FindWorld(const UObject* WorldContextObject)
	{
		return GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	}

	// Also accepts null, which IsValid rejects. The second test drops an actor whose destruction
	// has begun.
	bool IsLive(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	// Reads the player state without a null test, so callers run IsLive first. One set flag is
	// enough to exclude the player.
	bool HasExcludingFlag(const APlayerState* PlayerState)
	{
		return PlayerState->bIsSpectator || PlayerState->bIsABot || PlayerState->bIsInactive || PlayerState->bFromPreviousLevel;
	}

	// A name kept in the game mode's inactive players: the player left and may reconnect.
	bool IsKeptForReconnection(const UWorld* World, const APlayerState* PlayerState)
	{
		// The game mode exists only on the server, so on a client this yields null and the answer
		// is false. The cast is needed because the inactive list belongs to AGameMode, not to
		// AGameModeBase.
		const AGameMode* GameMode = Cast<AGameMode>(World->GetAuthGameMode());
		if (!IsLive(GameMode))
		{
			return false;
		}
		// Players are matched by name without regard to case: an inactive entry Anna also matches
		// anna.
		const FString Name = PlayerState->GetPlayerName();
		for (const APlayerState* Inactive : GameMode->InactivePlayerArray)
		{
			if (IsLive(Inactive) && Inactive->GetPlayerName().Equals(Name, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}

	// Accepts a null world, so FindWorld's result can be passed straight in. A client's driver has
	// a server connection and is answered first; a server's driver has client connections instead.
	// With two clients joined, the statistics describe the first one only.
	UNetConnection* FindRemoteConnection(const UWorld* World)
	{
		const UNetDriver* Driver = World ? World->GetNetDriver() : nullptr;
		if (Driver == nullptr)
		{
			return nullptr;
		}
		if (Driver->ServerConnection != nullptr)
		{
			return Driver->ServerConnection;
		}
		return Driver->ClientConnections.IsEmpty() ? nullptr : Driver->ClientConnections[0];
	}

	// The divisor is raised to at least 1, so a period without packets gives 0 rather than a
	// division by zero. The fraction is cut off, not rounded: 3 lost of 200 is 1.5 and returns 1.
	float WholePercent(int32 Lost, int32 Divisor)
	{
		const double Percent = double(Lost) * 100.0 / double(FMath::Max(Divisor, 1));
		return static_cast<float>(static_cast<int64>(Percent));
	}
}

bool UCorvainMultiplayerStatics::IsMultiplayer(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	if (!IsLive(GameState))
	{
		return false;
	}
	const UWorld* World = GameState->GetWorld();
	int32 Counted = 0;
	for (const APlayerState* PlayerState : GameState->PlayerArray)
	{
		// IsLive must come first, since both other tests read the player state.
		if (!IsLive(PlayerState) || IsKeptForReconnection(World, PlayerState) || HasExcludingFlag(PlayerState))
		{
			continue;
		}
		// A player state without a name adds nothing. A host beside one unnamed entry counts 1,
		// which is not multiplayer; once that entry has a name the count is 2 and the answer turns
		// true.
		Counted += PlayerState->GetPlayerName().IsEmpty() ? 0 : 1;
	}
	return Counted > 1;
}

// Collects player states in the order of the player array. Unlike IsMultiplayer it does not
// consult the inactive list, and it demands a remote role, so its length can differ from that
// function's count.
TArray<ACorvainPlayerState*> UCorvainMultiplayerStatics::GetActivePlayerStates(const UObject* WorldContextObject)
{
	TArray<ACorvainPlayerState*> Result;
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	if (GameState == nullptr)
	{
		return Result;
	}
	for (APlayerState* Entry : GameState->PlayerArray)
	{
		ACorvainPlayerState* PlayerState = Cast<ACorvainPlayerState>(Entry);
		// The cast gives null for an entry of another class, and IsLive, tested first, stops the
		// rest from reading it.
		if (IsLive(PlayerState) && !HasExcludingFlag(PlayerState) && !PlayerState->GetPlayerName().IsEmpty() && PlayerState->GetRemoteRole() != ROLE_None)
		{
			Result.Add(PlayerState);
		}
	}
	return Result;
}

bool UCorvainMultiplayerStatics::HasMultiplayerConnection(const UObject* WorldContextObject)
{
	const UWorld* World = FindWorld(WorldContextObject);
	// A host has a connection only once a client has joined, so hosting alone gives false. The net
	// mode test keeps a client's answer true even when no connection is found.
	return World != nullptr && (FindRemoteConnection(World) != nullptr || World->GetNetMode() == NM_Client);
}

bool UCorvainMultiplayerStatics::IsHostingMultiplayer(const UObject* WorldContextObject)
{
	const UWorld* World = FindWorld(WorldContextObject);
	// Relies on the engine's order of net modes: standalone, dedicated server and listen server
	// all come before NM_Client.
	return World != nullptr && World->GetNetMode() < NM_Client;
}

bool UCorvainMultiplayerStatics::IsMultiplayerClient(const UObject* WorldContextObject)
{
	const UWorld* World = FindWorld(WorldContextObject);
	return World != nullptr && World->GetNetMode() == NM_Client;
}

UNetConnection* UCorvainMultiplayerStatics::GetRemoteNetConnection(const UObject* WorldContextObject)
{
	return FindRemoteConnection(FindWorld(WorldContextObject));
}

// Goes from the connection to its player controller and on to the player state; a missing link
// gives 0. The ping is in milliseconds with its fraction cut off, so 47.9 returns 47.
float UCorvainMultiplayerStatics::GetPing(const UObject* WorldContextObject)
{
	const UNetConnection* Connection = GetRemoteNetConnection(WorldContextObject);
	const APlayerController* PC = Connection ? Connection->PlayerController : nullptr;
	const APlayerState* PlayerState = PC ? PC->PlayerState : nullptr;
	return PlayerState ? static_cast<float>(static_cast<int64>(PlayerState->ExactPing)) : 0.f;
}

float UCorvainMultiplayerStatics::GetLoss(const UObject* WorldContextObject, bool In)
{
	const UNetConnection* Connection = GetRemoteNetConnection(WorldContextObject);
	if (Connection == nullptr)
	{
		return 0.f;
	}
	// The two directions need different divisors. InPackets counts packets that arrived, so the
	// lost ones are added to get the total: 190 received and 10 lost is 10 of 200, or 5.
	// OutPackets counts packets sent, which already includes those lost on the way.
	return In ? WholePercent(Connection->InPacketsLost, Connection->InPackets + Connection->InPacketsLost)
	          : WholePercent(Connection->OutPacketsLost, Connection->OutPackets);
}

float UCorvainMultiplayerStatics::GetRate(const UObject* WorldContextObject, bool In)
{
	const UNetConnection* Connection = GetRemoteNetConnection(WorldContextObject);
	if (Connection == nullptr)
	{
		return 0.f;
	}
	return static_cast<float>(In ? Connection->InBytesPerSecond : Connection->OutBytesPerSecond);
}

float UCorvainMultiplayerStatics::GetSaturation(const UObject* WorldContextObject)
{
	const UNetConnection* Connection = GetRemoteNetConnection(WorldContextObject);
	if (Connection == nullptr)
	{
		return 0.f;
	}
	const FNetConnectionSaturationAnalytics& Analytics = Connection->GetSaturationAnalytics();
	const uint32 Tracked = Analytics.GetNumberOfTrackedFrames();
	// A fraction from 0 to 1, not a percentage as in GetLoss: 15 saturated frames of 60 tracked
	// give 0.25. Dividing as double keeps the fraction that integer division would drop, and the
	// zero test covers a connection with no tracked frames yet.
	return Tracked == 0 ? 0.f : static_cast<float>(double(Analytics.GetNumberOfSaturatedFrames()) / double(Tracked));
}

int32 UCorvainMultiplayerStatics::GetNetworkActorCount(const UObject* WorldContextObject, bool bOnlyActive)
{
	const UWorld* World = FindWorld(WorldContextObject);
	const UNetDriver* Driver = World ? World->GetNetDriver() : nullptr;
	if (Driver == nullptr)
	{
		return 0;
	}
	const FNetworkObjectList& Objects = Driver->GetNetworkObjectList();
	return bOnlyActive ? Objects.GetNumAll() : Objects.GetNumActive();
}

int32 UCorvainMultiplayerStatics::GetRemoteRelevantActorCount(const UObject* WorldContextObject)
{
	const UNetConnection* Connection = GetRemoteNetConnection(WorldContextObject);
	return Connection ? Connection->NumRelevantActors : 0;
}

int32 UCorvainMultiplayerStatics::GetRemoteTotalActorCount(const UObject* WorldContextObject)
{
	const UNetConnection* Connection = GetRemoteNetConnection(WorldContextObject);
	return Connection ? Connection->NumTotalActors : 0;
}

bool UCorvainMultiplayerStatics::IsJoiningOnlineSession(const UObject* WorldContextObject, bool bCountConnecting)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
	if (Social == nullptr)
	{
		return false;
	}
	// bCountConnecting switches only the first test; the other four count whatever its value.
	return (bCountConnecting && Social->IsConnecting()) || Social->HasPendingInvite() || Social->IsPartyJoinInProgress()
		|| Social->IsGameJoinInProgress() || Social->IsConnectingToHost();
}

// Blueprint functions cannot be overloaded, so only this form is a UFUNCTION and the one with two
// arguments is for C++ callers.
bool UCorvainMultiplayerStatics::IsJoiningOnlineSession(const UObject* WorldContextObject)
{
	return IsJoiningOnlineSession(WorldContextObject, true);
}

bool UCorvainMultiplayerStatics::IsJoiningOnlineSessionForInteraction(const UObject* WorldContextObject)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
	// A pending invite alone gives false here, while IsJoiningOnlineSession gives true for it.
	return Social != nullptr && (Social->IsPartyJoinInProgress() || Social->IsGameJoinInProgress() || Social->IsConnectingToHost());
}

// Must run on the server to have an effect: a client's world lists only its local controllers, and
// those are skipped. Nothing is spawned on the calling machine, so a host that wants the actor too
// has to spawn it separately.
void UCorvainMultiplayerStatics::SpawnActorForClients(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FTransform SpawnTransform,
	ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* ActorOwner, APawn* ActorInstigator, TSubclassOf<UActorComponent> MaterializerComponentClass,
	bool bPooled, bool bShouldFlyOut, bool bCollectDuringFlyOut, bool bAutoSuckAfterFlyOut, float FlyOutMaxDistance)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		// The iterator holds weak pointers, so a controller may come back null.
		APlayerController* Controller = It->Get();
		// The relay is looked up only for a valid, remote controller; a player without a valid
		// relay is passed over and the others are still served.
		AServerRelay* Relay = IsValid(Controller) && !Controller->IsLocalController() ? AServerRelay::GetPlayerControllerServerRelay(Controller) : nullptr;
		if (IsValid(Relay))
		{
			Relay->ClientSpawnActor(ActorClass, SpawnTransform, CollisionHandlingOverride, ActorOwner, ActorInstigator, MaterializerComponentClass, bPooled, bShouldFlyOut,
				bCollectDuringFlyOut, bAutoSuckAfterFlyOut, FlyOutMaxDistance);
		}
	}
}
