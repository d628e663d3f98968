#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/NetPairTest.h"

// The pickup tests' co-op pair: the game's controller, state and player character on both peers,
// the match started, both players hovering (there is no floor).
class FPickupNetPairTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override;
	virtual void SetUp() override;
	virtual void TearDown() override;

	APlayerCharacter* HostPawn() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerCharacter>() : nullptr; }
	APlayerCharacter* ClientPawn() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerCharacter>() : nullptr; }

	// Spawns the pickup on the host beside the client's player and has the client collect it.
	template <class T>
	T* CollectOnClient(TFunctionRef<void(T&)> Configure)
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		T* Pickup = ServerWorld->SpawnActor<T>(ClientPawn()->GetActorLocation() + FVector(60.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
		Configure(*Pickup);
		T* OnClient = ReplicateToClient<T>(Pickup);
		EXPECT_NE(OnClient, nullptr);
		if (OnClient != nullptr)
		{
			OnClient->Collect(ClientPC()->GetPawn<APlayerCharacter>(), true);
			EXPECT_TRUE(StepUntil([&] { return !IsValid(Pickup) || Pickup->IsCollected(); }));
			Step(5);
		}
		return Pickup;
	}
};
