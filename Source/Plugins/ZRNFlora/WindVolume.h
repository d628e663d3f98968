#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "WindVolume.generated.h"

class UWindVolumeComponent;

// A placed wind of the flora plug-in; one without extent blows over the whole level.
UCLASS(ClassGroup = (ZRN))
class ZRNFLORA_API AWindVolume : public AActor
{
	GENERATED_BODY()

public:
	AWindVolume();

	UWindVolumeComponent* GetWindComponent() const { return WindComponent; }

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Wind", meta = (AllowPrivateAccess = "true"))
	UWindVolumeComponent* WindComponent = nullptr;
};
