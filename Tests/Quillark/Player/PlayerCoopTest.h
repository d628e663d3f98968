/*
 * Steps a host and a joined client until both characters can be tested from either side. SetUp
 * starts the match if it is not running, then waits until the client drives its own pawn and holds
 * the host's player state. The lookups search again on each call, so they follow possession
 * changes and can return null.
 */
#pragma once

#include "GameFramework/GameMode.h"
#include "Net/NetPairTest.h"
#include "PlayerTestTypes.h"

// A listen server with its host player and one joined client, each with its test character,
// both characters present on both machines.
class FPlayerCoopTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		InOptions.MapName = TEXT("PlayerCoop");
		InOptions.GameModeClass = APlayerTestGameMode::StaticClass();
		InOptions.ServerGameInstanceClass = UPlayerTestGameInstance::StaticClass();
		InOptions.ClientGameInstanceClass = UPlayerTestGameInstance::StaticClass();
	}

	virtual void SetUp() override
	{
		LoadPlayerTestConfig();
		FNetPairTest::SetUp();
		AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
		if (!GameMode->HasMatchStarted())
		{
			GameMode->StartMatch();
		}
		// Pawns and player state reach the client over several steps, so nothing may be read
		// before this holds. A fatal failure here keeps the test body from running.
		ASSERT_TRUE(StepUntil([&] {
			return HostOnServer() != nullptr && ClientOnServer() != nullptr && HostOnClient() != nullptr && ClientOnClient() != nullptr
				&& ClientOnClient()->IsLocallyControlled() && ClientOnClient()->HasBeenLocallyControlled()
				&& HostOnClient()->GetPlayerState() != nullptr;
		}));
		Step(3);
	}

	APlayerTestCharacter* HostOnServer() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerTestCharacter>() : nullptr; }
	APlayerTestCharacter* ClientOnServer() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerTestCharacter>() : nullptr; }
	// The client has no controller for the host's pawn, so the copy is found from the server's
	// character.
	APlayerTestCharacter* HostOnClient() const { return ClientCopy<APlayerTestCharacter>(HostOnServer()); }
	APlayerTestCharacter* ClientOnClient() const { return ClientPC() != nullptr ? ClientPC()->GetPawn<APlayerTestCharacter>() : nullptr; }
};
