#pragma once

/*
 * A listen server world and a client world joined in process, stepped frame by frame.
 *
 * Usage (link QuillarkNetTestSupport, include "Net/NetPairTest.h"):
 *
 *   class FMyCoopTest : public FNetPairTest
 *   {
 *   protected:
 *       virtual void ConfigureNetPair(FNetPairOptions& Options) override
 *       {
 *           Options.GameModeClass = ACorvainGameMode::StaticClass();
 *           Options.GameStateClass = ACorvainGameState::StaticClass(); // only to override the mode's
 *       }
 *   };
 *
 *   TEST_F(FMyCoopTest, RunStateReachesTheClient)
 *   {
 *       auto* Server = ServerGameState<ACorvainGameState>();
 *       ... change it on the server ...
 *       Step();                                    // one frame: server world, then client world
 *       auto* Client = ClientCopy<ACorvainGameState>(Server);   // or ClientGameState<...>()
 *       AdvanceTime(0.25f);                        // frames until 0.25 s of world time passed
 *   }
 *
 * SetUp creates the worlds (map "NetMap" unless set), joins the client and returns once the
 * client's player controller arrived. By default the server has a host player (a local player
 * of its game instance, like a listen server started with "?listen") and the client a local
 * player bound to the controller the server made for it. Both game instances (UGameInstance
 * unless a class is given) are initialised with InitializeStandalone, so their world contexts
 * lead to the worlds; a GEngine is created when the test has none. The link can hold, delay and
 * drop packets in either direction (FInProcessNetLink). TearDown clears the link's drop filter
 * before it closes the connections, so a filter may capture the test body's locals by reference.
 */

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "Private/Net/InProcessNetLink.h"
#include "Templates/SubclassOf.h"

#include <gtest/gtest.h>

class FNetPacketWriter;
class UEngine;

struct FNetPairOptions
{
	FString MapName = TEXT("NetMap");
	// A map file's text (Private/MapFileLoader.h) placed in both worlds, as each peer loads its map.
	FString MapText;
	// Extra URL options for the server's map, such as "?Name=Host".
	FString URLOptions;
	// Null: the configured default game mode. The client never has one.
	TSubclassOf<AGameModeBase> GameModeClass;
	// Null: the game mode's own GameStateClass.
	TSubclassOf<AGameStateBase> GameStateClass;
	TSubclassOf<UGameInstance> ServerGameInstanceClass;
	TSubclassOf<UGameInstance> ClientGameInstanceClass;
	// The server has a local player with a controller of its own (the host).
	bool bServerHasLocalPlayer = true;
	// SetUp waits until the client joined.
	bool bJoinInSetUp = true;
	float DeltaSeconds = 1.f / 60.f;
};

class FNetPairTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;
	// Called at the start of SetUp.
	virtual void ConfigureNetPair(FNetPairOptions& Options) {}

	// Ticks the server world, then the client world.
	void Step(int32 Frames = 1);
	// Steps until Predicate holds; false when it still fails after MaxFrames.
	bool StepUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 240);
	// Steps whole frames until the server world's time advanced by at least Seconds.
	void AdvanceTime(float Seconds);
	bool IsJoined() const;

	template <class T>
	T* SpawnOnServer(AActor* Owner = nullptr)
	{
		FActorSpawnParameters Params;
		Params.Owner = Owner;
		return ServerWorld->SpawnActor<T>(Params);
	}

	// The client's copy of a server actor, by network id; null until it arrived.
	AActor* FindClientCopy(const AActor* ServerActor) const;
	template <class T>
	T* ClientCopy(const AActor* ServerActor) const
	{
		return Cast<T>(FindClientCopy(ServerActor));
	}
	// Steps until the server actor has a client copy, then two more frames.
	template <class T>
	T* ReplicateToClient(const AActor* ServerActor)
	{
		StepUntil([&] { return FindClientCopy(ServerActor) != nullptr; });
		Step(2);
		return ClientCopy<T>(ServerActor);
	}

	template <class T = AGameStateBase>
	T* ServerGameState() const
	{
		return ServerWorld->GetGameState<T>();
	}
	template <class T = AGameStateBase>
	T* ClientGameState() const
	{
		return ClientWorld->GetGameState<T>();
	}

	UNetConnection* ServerSide() const { return Link->GetServerSideConnection(); }
	UNetConnection* ClientSide() const { return Link->GetClientSideConnection(); }
	// The client's player controller as the server has it, and as the client has it.
	APlayerController* ServerSidePC() const;
	APlayerController* ClientPC() const;
	// The host's own controller; null without bServerHasLocalPlayer.
	APlayerController* HostPC() const;

	// Queues a message from the server to the client, or from the client to the server.
	void SendToClient(uint8 Kind, TArray<uint8>&& Body, bool bReliable = true);
	void SendToServer(uint8 Kind, TArray<uint8>&& Body, bool bReliable = true);
	// A remote call of Target's FunctionName (an actor or one of its subobjects) written as a
	// hostile client would write it, whatever the call's kind and owner, the parameters by
	// WriteParams; send it with SendToServer(ENetMessageKind::Rpc, ...).
	TArray<uint8> ForgeCall(const UObject* Target, const TCHAR* FunctionName, TFunctionRef<void(FNetPacketWriter&)> WriteParams) const;

	// Called before each world's tick (true: the server's) and before the client connects, so a
	// test can give each peer process-wide state of its own, as two processes would have.
	TFunction<void(bool bServer)> BeforePeerTick;

	FNetPairOptions Options;
	UWorld* ServerWorld = nullptr;
	UWorld* ClientWorld = nullptr;
	UGameInstance* ServerGameInstance = nullptr;
	UGameInstance* ClientGameInstance = nullptr;
	TSharedPtr<FInProcessNetLink> Link;
	float DeltaSeconds = 1.f / 60.f;

private:
	UGameInstance* CreateGameInstance(TSubclassOf<UGameInstance> Class);
	UWorld* CreatePeerWorld(const TCHAR* Name, UGameInstance* GameInstance);
	void ReplaceGameState();

	UEngine* OwnEngine = nullptr;
};
