#pragma once

#include "CoreMinimal.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainGameState.h"
#include "GameModeTestTypes.h"
#include "Net/NetPairTest.h"

class ACorvainPlayerController;
class UHealthComponent;

// A fast-boot level on a listen server with one co-op client, the game's own mode, game state,
// controllers and characters, and a recording analytics provider. The match is started once the
// client has joined and both characters exist on both machines.
class FGameModeCoopTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override;
	virtual void SetUp() override;
	virtual void TearDown() override;

	// Starts the match and waits until both players have characters on both machines.
	void StartMatchAndWaitForCharacters();

	AGameModeTestGameMode* GameMode() const;
	ACorvainGameState* ServerState() const { return ServerGameState<ACorvainGameState>(); }
	ACorvainGameState* ClientState() const { return ClientGameState<ACorvainGameState>(); }
	AGameModeTestCharacter* ServerCharacterOf(APlayerController* Controller) const;
	UHealthComponent* ServerHealthOf(APlayerController* Controller) const;
	// Sets the run state on the server and lets it reach the client.
	void SetRunState(EGameState State);
	int32 CountEvents(const TCHAR* EventName) const;

	FString MapName = TEXT("FastBoot_GameModeTest");
	TSharedPtr<FAnalyticsProviderRecording> Analytics;
};
