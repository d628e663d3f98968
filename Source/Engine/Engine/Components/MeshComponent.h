#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "MeshComponent.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;

// A primitive drawn from a mesh; nothing is drawn by this engine. Its material slots are the
// override materials (content gives a mesh component one entry per slot of its mesh).
UCLASS(ClassGroup = (Engine))
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UMeshComponent();
	explicit UMeshComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, Category = "Rendering")
	TArray<UMaterialInterface*> OverrideMaterials;

	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	virtual int32 GetNumMaterials() const { return OverrideMaterials.Num(); }
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
	// Sets a slot's material; slots up to the index are added as needed.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
	// A dynamic instance of the slot's material (or of SourceMaterial), put into the slot. A slot
	// that already holds a dynamic instance keeps it when no other source is given. Null for a
	// negative index.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* SourceMaterial = nullptr, FName OptionalName = NAME_None);
	UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamic(int32 ElementIndex) { return CreateDynamicMaterialInstance(ElementIndex); }
	// The parameter on every slot that holds a material, each made a dynamic instance once.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetScalarParameterValueOnMaterials(FName ParameterName, float ParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetVectorParameterValueOnMaterials(FName ParameterName, const FVector ParameterValue);
	// The mesh's slot of that name, INDEX_NONE when there is none (or no mesh).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	virtual int32 GetMaterialIndex(FName MaterialSlotName) const { return INDEX_NONE; }
	// Sets the named slot's material; nothing for a name the mesh has no slot of.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material);

	// Rendering switches that nothing here draws, kept for the game to read back.
	UPROPERTY(EditAnywhere, Category = "Rendering")
	bool CastShadow = true;
	// Casts its shadow while hidden.
	UPROPERTY(EditAnywhere, Category = "Rendering")
	bool bCastHiddenShadow = false;

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetCastShadow(bool NewCastShadow) { CastShadow = NewCastShadow; }
};
