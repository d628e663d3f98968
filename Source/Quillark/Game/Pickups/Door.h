#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Door.generated.h"

// A door between two rooms.
UCLASS(Blueprintable)
class QUILLARK_API ADoor : public AActor
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadWrite, Category = "Door")
	bool bHasBeenOpened = false;
};
