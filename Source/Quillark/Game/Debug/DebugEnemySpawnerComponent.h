#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "UObject/SoftObjectPtr.h"
#include "DebugEnemySpawnerComponent.generated.h"

class AActor;

// Debug tool that remembers which enemy the user wants spawned (a per-user editor setting);
// content does the spawning. Game modes only reserve its slots.
UCLASS(ClassGroup = (Corvain), Config = EditorPerProjectUserSettings)
class QUILLARK_API UDebugEnemySpawnerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Reads the user's settings again, so EnemyType is theirs and not the class default's.
	virtual void BeginPlay() override
	{
		Super::BeginPlay();
		LoadConfig();
	}

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Debug")
	TSoftClassPtr<AActor> EnemyType;
};
