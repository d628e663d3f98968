/*
 * Hooks the state event at class level to record it, and wires the reduced game mode and game
 * instance.
 */
#include "GameStateTestTypes.h"

#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/CorvainSocialManager.h"

void AGameStateUnderTest::RecordStateEvents()
{
	// Parms points at the event's parameter block, which starts with the new state.
	StaticClass()->SetScriptOverride(FName(TEXT("OnCurrentGameStateChanged")), [](UObject* Context, void* Parms) {
		static_cast<AGameStateUnderTest*>(Context)->StateEvents.Add(*static_cast<EGameState*>(Parms));
	});
}

AGameStateTestGameMode::AGameStateTestGameMode()
{
	GameStateClass = AGameStateUnderTest::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
}

void UGameStateTestGameInstance::Init()
{
	// Names the engine's Init outright, which bypasses UCorvainGameInstance.
	UGameInstance::Init();
	SocialManager = NewObject<UCorvainSocialManager>(this);
}
