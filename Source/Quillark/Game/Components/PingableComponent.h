#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PingableComponent.generated.h"

// Lets a co-op player ping its owner; enemy pings show the enemy adornment.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPingableComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	bool bIsEnemyPing = false;
};
