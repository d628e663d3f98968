#include "AudioManager.h"

#include "CorvainGameState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"

AAudioManager* AAudioManager::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	UClass* ManagerClass = GameState && GameState->GetAudioManagerClass() ? GameState->GetAudioManagerClass().Get() : AAudioManager::StaticClass();
	return Cast<AAudioManager>(UGameplayStatics::GetActorOfClass(WorldContextObject, ManagerClass));
}

void AAudioManager::AddPlayer(APlayerCharacter* Player)
{
	if (Player != nullptr)
	{
		Players.AddUnique(Player);
	}
}

void AAudioManager::RemovePlayer(APlayerCharacter* Player)
{
	Players.Remove(Player);
}

void AAudioManager::UpdateDoorTickStatus(ADoor* Door, bool bTicking)
{
	TickingDoors.RemoveAll([Door](const TWeakObjectPtr<ADoor>& Entry) { return !Entry.IsValid() || Entry.Get() == Door; });
	if (bTicking && Door != nullptr)
	{
		TickingDoors.Add(Door);
	}
}
