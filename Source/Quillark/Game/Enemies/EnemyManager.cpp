#include "EnemyManager.h"

#include "CorvainGameState.h"
#include "Kismet/GameplayStatics.h"

AEnemyManager* AEnemyManager::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	UClass* ManagerClass = GameState && GameState->GetEnemyManagerClass() ? GameState->GetEnemyManagerClass().Get() : AEnemyManager::StaticClass();
	return Cast<AEnemyManager>(UGameplayStatics::GetActorOfClass(WorldContextObject, ManagerClass));
}
