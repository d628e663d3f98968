#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PlayerHUDInfo.generated.h"

// The HUD event hub of a local player controller: widgets bind to it alone, and it relays the
// gameplay events they need. Only local controllers keep one.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerHUDInfo : public UActorComponent
{
	GENERATED_BODY()
};
