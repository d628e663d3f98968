#pragma once

#include "CoreMinimal.h"
#include "GameFramework/NavigationObjectBase.h"
#include "FirstPersonPlayerStart.generated.h"

// Where a level places a first-person pawn; the controller finds it by its tag.
UCLASS(Blueprintable)
class QUILLARK_API AFirstPersonPlayerStart : public ANavigationObjectBase
{
	GENERATED_BODY()

public:
	AFirstPersonPlayerStart();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Player")
	FName FirstPersonStartTag;
};
