#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BulletStaticMesh.generated.h"

class UMaterialInterface;
class UStaticMesh;

// A mesh type bullets are drawn with, as instances of one component per type.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UBulletStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Bullet")
	UStaticMesh* StaticMesh = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Bullet")
	UMaterialInterface* Material = nullptr;
};
