/*
 * Implements the shared co-op fixture: it records analytics around the whole life of the net pair
 * and offers helpers that act on the server and then step until the client has caught up.
 */
#include "GameModeCoopTest.h"

#include "Analytics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/CorvainPlayerController.h"

void FGameModeCoopTest::ConfigureNetPair(FNetPairOptions& InOptions)
{
	InOptions.MapName = MapName;
	InOptions.GameModeClass = AGameModeTestGameMode::StaticClass();
}

void FGameModeCoopTest::SetUp()
{
	// The provider is in place before the base class logs the players in, so events sent during
	// login are recorded too.
	Analytics = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
	Analytics->StartSession(TArray<FAnalyticsEventAttribute>());
	FNetPairTest::SetUp();
}

void FGameModeCoopTest::TearDown()
{
	FNetPairTest::TearDown();
	FAnalytics::Get().ResetDefaultConfiguredProvider();
}

AGameModeTestGameMode* FGameModeCoopTest::GameMode() const
{
	return ServerWorld->GetAuthGameMode<AGameModeTestGameMode>();
}

// Null for a missing controller and for one without a pawn of this class, so it can be polled
// before the match starts.
AGameModeTestCharacter* FGameModeCoopTest::ServerCharacterOf(APlayerController* Controller) const
{
	return Controller != nullptr ? Controller->GetPawn<AGameModeTestCharacter>() : nullptr;
}

UHealthComponent* FGameModeCoopTest::ServerHealthOf(APlayerController* Controller) const
{
	AGameModeTestCharacter* Character = ServerCharacterOf(Controller);
	return Character != nullptr ? Character->GetHealthComponent() : nullptr;
}

void FGameModeCoopTest::StartMatchAndWaitForCharacters()
{
	GameMode()->StartMatch();
	// A failed ASSERT leaves only this helper, and the calling test goes on.
	ASSERT_TRUE(StepUntil([&] {
		return ServerCharacterOf(HostPC()) != nullptr && ServerCharacterOf(ServerSidePC()) != nullptr
			&& ClientCopy<AGameModeTestCharacter>(ServerCharacterOf(HostPC())) != nullptr
			&& ClientCopy<AGameModeTestCharacter>(ServerCharacterOf(ServerSidePC())) != nullptr;
	}));
	Step(2);
}

void FGameModeCoopTest::SetRunState(EGameState State)
{
	ServerState()->SetCurrentGameState(State);
	// The client's game state may not have arrived yet, hence the null check.
	StepUntil([&] { return ClientState() != nullptr && ClientState()->GetCurrentGameState() == State; });
}

int32 FGameModeCoopTest::CountEvents(const TCHAR* EventName) const
{
	return Analytics->FindEvents(EventName).Num();
}
