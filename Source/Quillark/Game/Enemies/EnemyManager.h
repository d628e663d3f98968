#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "EnemyManager.generated.h"

// The world's register of enemies.
UCLASS()
class QUILLARK_API AEnemyManager : public AActor
{
	GENERATED_BODY()

public:
	// The world's enemy manager, of the game state's enemy manager class; null when there is none.
	static AEnemyManager* Get(const UObject* WorldContextObject);
};
