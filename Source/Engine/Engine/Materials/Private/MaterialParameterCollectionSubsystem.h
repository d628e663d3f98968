#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "MaterialParameterCollectionSubsystem.generated.h"

class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;

// A world's instances of the parameter collections it was asked about.
UCLASS()
class UMaterialParameterCollectionSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	UMaterialParameterCollectionInstance* FindOrAddInstance(const UMaterialParameterCollection* Collection);

private:
	UPROPERTY(Transient)
	TArray<UMaterialParameterCollectionInstance*> Instances;
};
