#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "KillZVolume.generated.h"

// A region that kills what enters it: an actor that starts to overlap it falls out of the world,
// with the world settings' kill damage type.
UCLASS(Blueprintable)
class ENGINE_API AKillZVolume : public AVolume
{
	GENERATED_BODY()

public:
	AKillZVolume();
	explicit AKillZVolume(const FObjectInitializer& ObjectInitializer);

	virtual void NotifyActorBeginOverlap(AActor* OtherActor) override;
};
