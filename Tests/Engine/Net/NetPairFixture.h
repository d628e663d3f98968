#pragma once

#include "CoreMinimal.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Engine/GameInstance.h"
#include "GameFramework/PlayerController.h"
#include "Net/InProcessNetLink.h"

#include <gtest/gtest.h>

// A listen server world and a client world joined in process, stepped frame by frame.
class FNetPairTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	// Ticks the server world, then the client world.
	void Step(int32 Frames = 1);
	bool StepUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 240);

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
	// Steps until the server actor has a client copy.
	template <class T>
	T* ReplicateToClient(const AActor* ServerActor)
	{
		StepUntil([&] { return FindClientCopy(ServerActor) != nullptr; });
		Step(2);
		return ClientCopy<T>(ServerActor);
	}

	UNetConnection* ServerSide() const { return Link->GetServerSideConnection(); }
	UNetConnection* ClientSide() const { return Link->GetClientSideConnection(); }
	// The client's player controller as the server has it.
	APlayerController* ServerSidePC() const;

	// Queues a message from the server to the client, or from the client to the server.
	void SendToClient(uint8 Kind, TArray<uint8>&& Body, bool bReliable = true);
	void SendToServer(uint8 Kind, TArray<uint8>&& Body, bool bReliable = true);

	UWorld* ServerWorld = nullptr;
	UWorld* ClientWorld = nullptr;
	// The client has a local player, as a joining game does.
	UGameInstance* ClientGameInstance = nullptr;
	TSharedPtr<FInProcessNetLink> Link;
	float DeltaSeconds = 1.f / 60.f;
};
