#include "CorvainHelperLibrary.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"

APlayerCharacter* UCorvainHelperLibrary::GetLocalPlayerCharacter(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	const UGameInstance* GameInstance = World != nullptr ? World->GetGameInstance() : nullptr;
	const APlayerController* Controller = GameInstance != nullptr ? GameInstance->GetFirstLocalPlayerController(World) : nullptr;
	return IsValid(Controller) ? Controller->GetPawn<APlayerCharacter>() : nullptr;
}

void UCorvainHelperLibrary::GetAllPlayersCharacter(const UObject* WorldContextObject, bool bOnlyAlive, TArray<APlayerCharacter*>& InArray)
{
	UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		APlayerCharacter* Character = *It;
		const UHealthComponent* Health = Character->GetHealthComponent();
		if (!bOnlyAlive || (Health != nullptr && Health->IsAlive()))
		{
			InArray.Add(Character);
		}
	}
}
