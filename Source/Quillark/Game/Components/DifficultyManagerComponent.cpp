#include "Game/Components/DifficultyManagerComponent.h"

#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"

UDifficultyManagerComponent* UDifficultyManagerComponent::GetDifficultyManager(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	return GameState != nullptr ? GameState->FindComponentByClass<UDifficultyManagerComponent>() : nullptr;
}

void UDifficultyManagerComponent::CollectGameTags(TSet<FName>& Tags) const
{
	if (!IsActive())
	{
		return;
	}
	Tags.Append(ScriptedGameTags);
	Tags.Append(ActiveGameTags);
}
