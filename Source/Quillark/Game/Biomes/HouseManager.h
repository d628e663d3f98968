#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "HouseManager.generated.h"

// The level's house manager; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UHouseManager : public UActorComponent
{
	GENERATED_BODY()
};
