#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "Engine/StaticMesh.h"
#include "StaticMeshComponent.generated.h"

// A component that shows one static mesh. Without override materials its slots are the mesh's.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UStaticMeshComponent();
	explicit UStaticMeshComponent(const FObjectInitializer& ObjectInitializer);

	// False when the mesh was already set.
	UFUNCTION(BlueprintCallable, Category = "Components|StaticMesh")
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	virtual int32 GetNumMaterials() const override;
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
	virtual int32 GetMaterialIndex(FName MaterialSlotName) const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "StaticMesh")
	UStaticMesh* StaticMesh = nullptr;
};
