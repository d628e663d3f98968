#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "FirstPersonPlayerStart.generated.h"

// A place a level marks for a first-person pawn; the controller finds it by its tag.
UCLASS(Blueprintable)
class QUILLARK_API AFirstPersonPlayerStart : public AActor
{
	GENERATED_BODY()

public:
	AFirstPersonPlayerStart();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Player")
	FName FirstPersonStartTag;
};
