#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "UObject/Object.h"
#include "BulletType.generated.h"

// A bullet as designers describe it; guns copy its description and adjust it when they fire.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UBulletType : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Bullet")
	FBulletSpawnData SpawnData;
};
