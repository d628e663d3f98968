#pragma once

#include "CoreMinimal.h"
#include "VariantActor.h"
#include "CorvainMeshVariantActor.generated.h"

class UStaticMeshComponent;

// A variant actor that shows one static mesh; the variants are its base's.
UCLASS()
class QUILLARK_API ACorvainMeshVariantActor : public AVariantActor
{
	GENERATED_BODY()

public:
	ACorvainMeshVariantActor();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Mesh")
	UStaticMeshComponent* StaticMeshComponent = nullptr;
};
