#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "AudioManager.generated.h"

// The world's music, ambience and sound manager.
UCLASS()
class QUILLARK_API AAudioManager : public AActor
{
	GENERATED_BODY()

public:
	// The world's audio manager, of the game state's audio manager class; null when there is none.
	static AAudioManager* Get(const UObject* WorldContextObject);
};
