#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ZRNLightData.h"
#include "ZRNLightModifierComponent.generated.h"

/**
 * A light modifier of the flora plug-in: while active it takes over the level's lights that
 * carry its tags (a tag of None takes over nothing) with the data set beside each tag. The
 * lights are outside this system: the modifier keeps what it was set to for tests to read.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNFLORA_API UZRNLightModifierComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Which modifier wins where several are active; a higher one does.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	int32 Priority = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FName DirectionalLightTag;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FZRNDirectionalLightData DirectionalLightData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FName PointLightTag;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FZRNPointLightData PointLightData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FName SkyLightTag;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	FZRNSkyLightData SkyLightData;
};
