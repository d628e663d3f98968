#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "EnemyMessageManager.generated.h"

// Passes messages between the enemies of a level.
UCLASS()
class QUILLARK_API AEnemyMessageManager : public AActor
{
	GENERATED_BODY()
};
